#include "platform/select_box.h"

#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace tarvex::platform {

void SelectBox::paintEvent(QPaintEvent *event) {
  if (currentIndex() >= 0 || isEditable() || placeholderText().isEmpty()) {
    QComboBox::paintEvent(event);
    return;
  }
  // What QComboBox paints, with the placeholder as the label in the label's
  // colour at half strength (whatever the theme, light or dark).
  QStylePainter painter(this);
  QStyleOptionComboBox option;
  initStyleOption(&option);
  option.currentText = placeholderText();
  QColor faint = option.palette.color(QPalette::ButtonText);
  faint.setAlpha(128);
  option.palette.setColor(QPalette::ButtonText, faint);
  painter.setPen(faint);
  painter.drawComplexControl(QStyle::CC_ComboBox, option);
  painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

}  // namespace tarvex::platform
