#pragma once

#include <QComboBox>

namespace tarvex::platform {

// A drop-down list that shows its placeholder text while nothing is chosen.
// Qt 5's QComboBox keeps a non-editable list blank then, whatever its
// placeholder; every list with a placeholder is one of these.
class SelectBox : public QComboBox {
  Q_OBJECT
 public:
  using QComboBox::QComboBox;

 protected:
  void paintEvent(QPaintEvent *event) override;
};

}  // namespace tarvex::platform
