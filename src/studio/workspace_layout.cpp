/*
 * Implements the workspace's size rules and its layouts. SingleSlot moves one widget at a time
 * between slots, hiding what it lets go. On every geometry pass TarvexLayout places the banner,
 * the divider and `root`; depending on the width it swaps `root` between the main split and the
 * bare editor stack, then reports the arrangement to its callback. That callback drives
 * CompactSwitch, which moves the holders' children and turns the banner's faces. InsetLayout pads
 * a single item by the container size.
 */
#include "studio/workspace_layout.h"

#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

namespace tarvex::studio {

// Example: a banner whose minimum height is 40 gives 540x140.
QSize workspaceMinSize(int bannerMinHeight) { return QSize(540, bannerMinHeight + 100); }

// Example: 800x600 is not compact, but it is lower than 620, so the inset is 20.
int homeInset(const QSize &size) {
  return isCompactWidth(size.width()) || size.height() < 620 ? 20 : 100;
}

// SingleSlot

SingleSlot::SingleSlot(QWidget *parent) : QWidget(parent) {
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
}

void SingleSlot::set(QWidget *widget) {
  // Setting the widget already held returns here, so that widget is neither hidden nor re-added.
  if (widget == held_) return;
  clear();
  if (!widget) return;
  // Taking it from the other slot first clears that slot's held_, so a later clear there cannot
  // hide a widget it no longer holds.
  if (auto *other = qobject_cast<SingleSlot *>(widget->parentWidget())) other->take(widget);
  layout()->addWidget(widget);
  held_ = widget;
  widget->show();
}

void SingleSlot::take(QWidget *widget) {
  // A widget that is not held is left untouched; a released one stays a child, but hidden.
  if (!widget || widget != held_) return;
  layout()->removeWidget(widget);
  widget->hide();
  held_ = nullptr;
}

// TarvexLayout

TarvexLayout::TarvexLayout(QWidget *top, QWidget *editor, QWidget *mainUI, QWidget *divider, SingleSlot *root,
                           SingleSlot *body, std::function<void(bool)> layoutMobile, QWidget *parent)
    : QLayout(parent),
      top_(top),
      editor_(editor),
      mainUI_(mainUI),
      divider_(divider),
      root_(root),
      body_(body),
      layoutMobile_(std::move(layoutMobile)) {
  setContentsMargins(0, 0, 0, 0);
  // The divider comes last so that it is drawn over the top edge of `root`.
  for (QWidget *w : {top, static_cast<QWidget *>(root), divider}) addWidget(w);
  divider->raise();
}

// Only the layout items are deleted; the widgets belong to their parent.
TarvexLayout::~TarvexLayout() { qDeleteAll(items_); }

void TarvexLayout::addItem(QLayoutItem *item) { items_.append(item); }
QLayoutItem *TarvexLayout::itemAt(int index) const { return items_.value(index); }
QLayoutItem *TarvexLayout::takeAt(int index) {
  // Out-of-range indexes return null, which ends the usual takeAt(0) loops.
  return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

QSize TarvexLayout::minimumSize() const { return workspaceMinSize(top_ ? top_->minimumSizeHint().height() : 0); }
QSize TarvexLayout::sizeHint() const { return minimumSize(); }

// Example: a 1000x700 rect with a banner hint of 48 puts the banner at 0..48, a divider of at
// least 1px at 48 and `root` from 48 with height 652, so the divider covers root's top edge.
// Widths under 720 go compact; otherwise a previous compact pass is undone. The callback runs
// every pass and relies on CompactSwitch ignoring repeats.
void TarvexLayout::setGeometry(const QRect &rect) {
  QLayout::setGeometry(rect);
  if (!top_ || !root_ || !divider_) return;
  const int width = rect.width(), height = rect.height();
  const int h = top_->minimumSizeHint().height();
  const int t = qMax(1, divider_->sizeHint().height());
  top_->setGeometry(rect.x(), rect.y(), width, h);
  divider_->setGeometry(rect.x(), rect.y() + h, width, t);
  // qMax keeps the height at zero or above when the rect is shorter than the banner.
  root_->setGeometry(rect.x(), rect.y() + h, width, qMax(0, height - h));
  if (isCompactWidth(width)) {
    layoutCompact(rect.size());
    if (layoutMobile_) layoutMobile_(true);
    return;
  }
  // body->set takes the editor out of `root` first, so `root` holds nothing when it gets mainUI
  // and does not hide the editor again.
  if (editor_ && root_->held() == editor_) {
    if (body_) body_->set(editor_);
    root_->set(mainUI_);
    if (mainUI_) mainUI_->show();
  }
  if (layoutMobile_) layoutMobile_(false);
}

void TarvexLayout::layoutCompact(const QSize &size) {
  top_->resize(size.width(), top_->minimumSizeHint().height());
  // Clearing `body` first means `root` can then take the editor, because a slot's take ignores
  // widgets it no longer holds.
  if (mainUI_ && root_->held() == mainUI_) {
    if (body_) body_->clear();
    mainUI_->hide();
    root_->set(editor_);
  }
}

// InsetLayout

InsetLayout::~InsetLayout() { delete item_; }

void InsetLayout::addItem(QLayoutItem *item) {
  // A second item replaces the first, and the first one's layout item is deleted.
  delete item_;  // holds exactly one object
  item_ = item;
}

QLayoutItem *InsetLayout::takeAt(int index) {
  if (index != 0 || !item_) return nullptr;
  QLayoutItem *out = item_;
  item_ = nullptr;
  return out;
}

QSize InsetLayout::minimumSize() const { return item_ ? item_->minimumSize() : QSize(); }
QSize InsetLayout::sizeHint() const { return item_ ? item_->sizeHint() : QSize(); }

void InsetLayout::setGeometry(const QRect &rect) {
  QLayout::setGeometry(rect);
  if (!item_) return;
  // Example: 1000x800 gives a pad of 100, so the item gets an 800x600 rect, centred.
  const int pad = homeInset(rect.size());
  item_->setGeometry(rect.adjusted(pad, pad, -pad, -pad));
}

// CompactSwitch

CompactSwitch::CompactSwitch(QWidget *leftFull, QWidget *rightFull, QWidget *leftMobile, QWidget *rightMobile,
                             QStackedWidget *mLeft, QStackedWidget *mRight)
    : leftFull_(leftFull),
      rightFull_(rightFull),
      leftMobile_(leftMobile),
      rightMobile_(rightMobile),
      mLeft_(mLeft),
      mRight_(mRight) {}

namespace {

// Moves every child widget of `from` into `to` (both laid out by a box or stack).
void moveChildren(QWidget *from, QWidget *to) {
  if (!from || !to || !from->layout() || !to->layout()) return;
  // takeAt(0) repeats until the layout is empty; addWidget reparents each widget and only the item
  // wrapper is deleted.
  while (QLayoutItem *item = from->layout()->takeAt(0)) {
    if (QWidget *w = item->widget()) {
      to->layout()->addWidget(w);
      w->show();
    }
    delete item;
  }
  from->update();
  to->update();
}

}  // namespace

void CompactSwitch::operator()(bool small) {
  // Repeating the current state does nothing, which lets setGeometry call this on every pass.
  if (small == compact_) return;
  compact_ = small;
  const int face = small ? 1 : 0;
  if (mLeft_) mLeft_->setCurrentIndex(face);
  if (mRight_) mRight_->setCurrentIndex(face);
  if (small) {
    moveChildren(leftFull_, leftMobile_);
    moveChildren(rightFull_, rightMobile_);
  } else {
    moveChildren(leftMobile_, leftFull_);
    moveChildren(rightMobile_, rightFull_);
  }
}

}  // namespace tarvex::studio
