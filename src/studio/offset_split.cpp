/*
 * Keeps the divider of a horizontal two-widget splitter at a stored fraction of its width. The
 * constructor and SetOffset store the fraction and apply it, resizes and layout requests apply it
 * again, and a drag stores the fraction the user left; apply sets applying_ so the handlers skip
 * its own resizing.
 */
#include "studio/offset_split.h"

#include <QResizeEvent>
#include <cmath>

namespace tarvex::studio {

OffsetSplit::OffsetSplit(QWidget *leading, QWidget *trailing, double offset, QWidget *parent)
    : QSplitter(Qt::Horizontal, parent), offset_(0) {
  setChildrenCollapsible(false);
  addWidget(leading);
  addWidget(trailing);
  SetOffset(offset);
  connect(this, &QSplitter::splitterMoved, this, [this] {
    if (applying_) return;
    const QList<int> s = sizes();
    const int total = s.value(0) + s.value(1);
    if (total > 0) offset_ = double(s.value(0)) / total;
  });
}

void OffsetSplit::SetOffset(double offset) {
  offset_ = std::isfinite(offset) ? qBound(0.0, offset, 1.0) : 0.5;
  apply();
}

void OffsetSplit::resizeEvent(QResizeEvent *e) {
  QSplitter::resizeEvent(e);
  apply();
}

bool OffsetSplit::event(QEvent *e) {
  const bool handled = QSplitter::event(e);
  // A side's minimum or preferred size changed (the splitter has clamped its
  // sizes to it): the sizes follow the offset again.
  if (e->type() == QEvent::LayoutRequest && !applying_) apply();
  return handled;
}

void OffsetSplit::apply() {
  const int total = width() - handleWidth();
  if (total <= 0) return;
  applying_ = true;
  // E.g. 1000 px wide with a 4 px handle: total is 996, and offset 0.27 gives 269 and 727.
  const int first = int(std::lround(total * offset_));
  setSizes({first, total - first});
  applying_ = false;
}

}  // namespace tarvex::studio
