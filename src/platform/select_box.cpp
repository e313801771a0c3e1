#include "platform/select_box.h"

#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace tarvex::platform {

SelectBox::SelectBox(QWidget *parent) : QComboBox(parent) {
  connect(this, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int index) {
    if (index >= 0) shownText_.clear();
  });
}

void SelectBox::setShownText(const QString &text) {
  shownText_ = text;
  update();
}

void SelectBox::paintEvent(QPaintEvent *event) {
  const bool shown = !shownText_.isEmpty();
  if (currentIndex() >= 0 || isEditable() || (!shown && placeholderText().isEmpty())) {
    QComboBox::paintEvent(event);
    return;
  }
  // What QComboBox paints, with the shown text as the label, or else the
  // placeholder in the label's colour at half strength (whatever the theme,
  // light or dark).
  QStylePainter painter(this);
  QStyleOptionComboBox option;
  initStyleOption(&option);
  option.currentText = shown ? shownText_ : placeholderText();
  if (!shown) {
    QColor faint = option.palette.color(QPalette::ButtonText);
    faint.setAlpha(128);
    option.palette.setColor(QPalette::ButtonText, faint);
    painter.setPen(faint);
  }
  painter.drawComplexControl(QStyle::CC_ComboBox, option);
  painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

}  // namespace tarvex::platform
