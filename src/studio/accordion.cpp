/*
 * Stacks toggle headers and their content widgets in a vertical layout that ends in a stretch.
 * Append inserts each pair ahead of that stretch. Header clicks, Open, Close and CloseAll all go
 * through setOpen, which sets the check state, the arrow and the visibility. relayout then decides
 * whether the stretch takes the spare height.
 */
#include "studio/accordion.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace tarvex::studio {

Accordion::Accordion(QWidget *parent) : QWidget(parent), layout_(new QVBoxLayout(this)) {
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(0);
  // The stretch stays the last layout item, which Append and relayout rely on by using count() -
  // 1.
  layout_->addStretch(1);
}

void Accordion::Append(const QString &title, QWidget *content) {
  auto *header = new QToolButton(this);
  header->setText(title);
  header->setCheckable(true);
  header->setAutoRaise(true);
  header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  header->setArrowType(Qt::RightArrow);
  header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  content->setParent(this);
  content->hide();
  // The index is captured by value; it stays valid because no item is ever removed.
  const int index = items_.size();
  items_.append(Item{header, content});
  // Before the trailing stretch.
  layout_->insertWidget(layout_->count() - 1, header);
  // Stretch factor 1 lets open contents share the free height equally.
  layout_->insertWidget(layout_->count() - 1, content, 1);
  connect(header, &QToolButton::clicked, this, [this, index](bool checked) { setOpen(index, checked); });
}

QString Accordion::title(int index) const { return index >= 0 && index < items_.size() ? items_[index].header->text() : QString(); }

bool Accordion::isOpen(int index) const { return index >= 0 && index < items_.size() && items_[index].header->isChecked(); }

void Accordion::Open(int index) { setOpen(index, true); }
void Accordion::Close(int index) { setOpen(index, false); }

void Accordion::CloseAll() {
  for (int i = 0; i < items_.size(); ++i) setOpen(i, false);
}

void Accordion::setOpen(int index, bool open) {
  // An out-of-range index is ignored.
  if (index < 0 || index >= items_.size()) return;
  // In single-open mode the others are closed first; those calls pass false, so the recursion goes
  // only one level deep.
  if (open && !multiOpen_)
    for (int i = 0; i < items_.size(); ++i)
      if (i != index) setOpen(i, false);
  Item &item = items_[index];
  item.header->setChecked(open);
  item.header->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
  // The QPointer is null if the content was deleted elsewhere; the header still toggles.
  if (item.content) item.content->setVisible(open);
  relayout();
}

// The trailing stretch takes the free height only while every item is closed.
void Accordion::relayout() {
  bool anyOpen = false;
  for (int i = 0; i < items_.size(); ++i) anyOpen = anyOpen || isOpen(i);
  // For example, with every item closed the stretch gets factor 1 and pushes the headers to the
  // top.
  layout_->setStretch(layout_->count() - 1, anyOpen ? 0 : 1);
}

}  // namespace tarvex::studio
