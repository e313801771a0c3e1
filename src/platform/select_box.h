#pragma once

#include <QComboBox>

namespace tarvex::platform {

// A drop-down list that shows its placeholder text while nothing is chosen.
// Qt 5's QComboBox keeps a non-editable list blank then, whatever its
// placeholder; every list with a placeholder is one of these.
class SelectBox : public QComboBox {
  Q_OBJECT
 public:
  explicit SelectBox(QWidget *parent = nullptr);

  // A choice that is not among the items (such as one just made elsewhere),
  // shown like a chosen item while nothing is chosen, in place of the faint
  // placeholder. Choosing an item drops it.
  void setShownText(const QString &text);
  QString shownText() const { return shownText_; }

 protected:
  void paintEvent(QPaintEvent *event) override;

 private:
  QString shownText_;
};

}  // namespace tarvex::platform
