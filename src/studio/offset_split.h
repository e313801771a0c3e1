#pragma once

#include <QSplitter>

namespace tarvex::studio {

// A horizontal split whose divider sits at a fraction of its width (the
// offset), kept when the split is resized and followed when the user drags it.
// A side that needs more room than the offset leaves pushes the divider only
// while it needs it: when the sides' needs change, the divider goes back to
// the offset as far as they allow.
class OffsetSplit : public QSplitter {
  Q_OBJECT
 public:
  OffsetSplit(QWidget *leading, QWidget *trailing, double offset, QWidget *parent = nullptr);

  double Offset() const { return offset_; }
  // Clamped to [0, 1].
  void SetOffset(double offset);

 protected:
  void resizeEvent(QResizeEvent *e) override;
  bool event(QEvent *e) override;

 private:
  void apply();

  double offset_;
  bool applying_ = false;
};

}  // namespace tarvex::studio
