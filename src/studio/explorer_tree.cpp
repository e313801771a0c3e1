/*
 * Shows a data tree that announces its changes through a TreeNotifier as QTreeWidget rows, one per
 * node id, with each id stored on its item and indexed in `rows_`. The constructor connects the
 * notifier's signals to add, moveRow, remove, the row-update callback and rebuild, then builds
 * every row once. Any change of selection made by this code sets `quiet_`, so only the user's own
 * selections reach onSelectionChanged, while Select emits `selected` itself. Once trailing room is
 * set, changes of the rows queue one deferred fitColumn that sizes column 0 to the widest label
 * plus that room.
 */
#include "studio/explorer_tree.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTimer>
#include <algorithm>

namespace tarvex::studio {

namespace {
// Each item keeps its node id under this role; idOf reads it back, so an item not made here gives
// an empty id.
constexpr int kIdRole = Qt::UserRole + 1;

// Item views draw an expanded row's icon in its "on" state, which theme icons
// paint in the highlighted-text colour (light on a light row). Rows ask for
// "on" only while selected, so the icon takes the colour of the row's text.
class RowDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override {
    QStyleOptionViewItem row(option);
    // The option is a copy, so the state can be forced for this one row without touching the
    // view's own option.
    if (row.state & QStyle::State_Selected)
      row.state |= QStyle::State_Open;
    else
      row.state &= ~QStyle::State_Open;
    QStyledItemDelegate::paint(painter, row, index);
  }
};
}  // namespace

ExplorerTree::ExplorerTree(TreeNotifier &data, ChildrenFunc children, UpdateFunc updateRow, QWidget *parent)
    : QTreeWidget(parent), data_(data), children_(std::move(children)), updateRow_(std::move(updateRow)) {
  setHeaderHidden(true);
  setColumnCount(1);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setContextMenuPolicy(Qt::CustomContextMenu);
  setUniformRowHeights(true);
  setItemDelegate(new RowDelegate(this));
  // The appended signal carries no index, so add takes its default of -1, which puts the row last.
  connect(&data_, &TreeNotifier::appended, this, [this](const QString &parentId, const QString &id) { add(parentId, id); });
  connect(&data_, &TreeNotifier::inserted, this, &ExplorerTree::add);
  connect(&data_, &TreeNotifier::moved, this, &ExplorerTree::moveRow);
  connect(&data_, &TreeNotifier::removed, this, &ExplorerTree::remove);
  connect(&data_, &TreeNotifier::valueChanged, this, [this](const QString &id) {
    if (QTreeWidgetItem *r = rows_.value(id)) updateRow_(id, r);
  });
  connect(&data_, &TreeNotifier::reset, this, &ExplorerTree::rebuild);
  connect(this, &QTreeWidget::itemSelectionChanged, this, &ExplorerTree::onSelectionChanged);
  // mousePressEvent clears `changedByPress_` and onSelectionChanged sets it, so a press that
  // changed the selection has emitted already; only a click that left the selection as it was
  // emits here, and each tap emits once.
  connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
    // A tap on the row that is selected already chooses it again.
    if (changedByPress_ || !item) return;
    emit selected(idOf(item));
  });
  // Looking up the row at x 0 counts the whole row width, whatever part of it was tapped.
  connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
    // Anywhere on the row: its label, the room beside it, its indentation.
    if (QTreeWidgetItem *item = itemAt(QPoint(0, pos.y())))
      emit secondaryTapped(idOf(item), viewport()->mapToGlobal(pos));
  });
  rebuild();
}

void ExplorerTree::setTrailingRoom(int width) {
  // A negative width counts as 0; the last section stretches to the view only when no room is
  // kept.
  trailingRoom_ = std::max(0, width);
  header()->setStretchLastSection(trailingRoom_ == 0);
  if (trailingRoom_ > 0) {
    // Any change of the rows may change the widest label.
    connect(this, &QTreeWidget::itemExpanded, this, &ExplorerTree::queueFit, Qt::UniqueConnection);
    connect(this, &QTreeWidget::itemCollapsed, this, &ExplorerTree::queueFit, Qt::UniqueConnection);
    connect(&data_, &TreeNotifier::appended, this, &ExplorerTree::queueFit, Qt::UniqueConnection);
    connect(&data_, &TreeNotifier::inserted, this, &ExplorerTree::queueFit, Qt::UniqueConnection);
    connect(&data_, &TreeNotifier::moved, this, &ExplorerTree::queueFit, Qt::UniqueConnection);
    connect(&data_, &TreeNotifier::removed, this, &ExplorerTree::queueFit, Qt::UniqueConnection);
    connect(&data_, &TreeNotifier::valueChanged, this, &ExplorerTree::queueFit, Qt::UniqueConnection);
    connect(&data_, &TreeNotifier::reset, this, &ExplorerTree::queueFit, Qt::UniqueConnection);
  }
  fitColumn();
}

int ExplorerTree::labelEnd(QTreeWidgetItem *row) const {
  const QModelIndex index = indexFromItem(row);
  if (!index.isValid()) return 0;
  QStyleOptionViewItem option;
  option.initFrom(this);
  option.font = font();
  const int side = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
  option.decorationSize = iconSize().isValid() ? iconSize() : QSize(side, side);
  // The visual rect's left edge already includes the indentation; the delegate's size hint adds
  // the icon and the label, and an item outside this view gives 0.
  return visualRect(index).left() + itemDelegate(index)->sizeHint(option, index).width();
}

void ExplorerTree::queueFit() {
  // Many changes in one pass of the event loop give a single fit, made after the view has laid
  // them out; the timer's context drops it if the tree is deleted first.
  if (trailingRoom_ == 0 || fitQueued_) return;
  fitQueued_ = true;
  QTimer::singleShot(0, this, [this] {
    fitQueued_ = false;
    fitColumn();
  });
}

void ExplorerTree::fitColumn() {
  // `fitting_` stops re-entry, since resizing the section can lead back through updateGeometries
  // to this method.
  if (trailingRoom_ == 0 || fitting_) return;
  fitting_ = true;
  // The widest label with its indentation (of the shown rows, at most a
  // thousand of them measured in a large tree).
  const int widest = std::max(0, sizeHintForColumn(0));
  // With a viewport of 300, room 60 and a widest label of 220, 280 is less than 300, so the column
  // stays 300; a widest label of 280 gives 340, and the tree scrolls sideways.
  const int width = std::max(viewport()->width(), widest + trailingRoom_);
  if (header()->sectionSize(0) != width) header()->resizeSection(0, width);
  fitting_ = false;
}

void ExplorerTree::updateGeometries() {
  // Fitting before the base layout lets the scroll bars see the new column width.
  fitColumn();
  QTreeWidget::updateGeometries();
}

void ExplorerTree::mousePressEvent(QMouseEvent *e) {
  changedByPress_ = false;
  QTreeWidget::mousePressEvent(e);
}

void ExplorerTree::onSelectionChanged() {
  if (quiet_) return;
  changedByPress_ = true;
  const QString id = SelectedID();
  // An empty selection emits nothing.
  if (!id.isEmpty()) emit selected(id);
}

void ExplorerTree::rebuild() {
  // Clearing deletes every item, so the selection and expanded rows are remembered by node id and
  // restored afterwards.
  const QString wasSelected = SelectedID();
  QSet<QString> expanded;
  for (auto it = rows_.cbegin(); it != rows_.cend(); ++it)
    if (it.value()->isExpanded()) expanded.insert(it.key());
  {
    const QSignalBlocker block(this);
    clear();
    rows_.clear();
  }
  // Depth first from the top level, whose parent id is "", so each parent's row exists before its
  // children are added.
  std::function<void(const QString &)> addChildren = [&](const QString &parentId) {
    for (const QString &id : children_(parentId)) {
      add(parentId, id);
      addChildren(id);
    }
  };
  addChildren(QString());
  for (const QString &id : expanded)
    if (QTreeWidgetItem *r = rows_.value(id)) r->setExpanded(true);
  if (QTreeWidgetItem *r = rows_.value(wasSelected)) {
    // The same node stays selected, so restoring it quietly emits no new `selected`.
    quiet_ = true;
    r->setSelected(true);
    quiet_ = false;
  }
}

void ExplorerTree::add(const QString &parentId, const QString &id, int index) {
  // A node already shown is skipped, and so is one whose parent has no row.
  if (rows_.contains(id)) return;
  QTreeWidgetItem *parentRow = parentId.isEmpty() ? nullptr : rows_.value(parentId);
  if (!parentId.isEmpty() && !parentRow) return;
  auto *item = new QTreeWidgetItem;
  item->setData(0, kIdRole, id);
  const int count = parentRow ? parentRow->childCount() : topLevelItemCount();
  // An index out of range puts the row last: with 3 rows, both -1 and 7 become 3.
  if (index < 0 || index > count) index = count;
  if (parentRow)
    parentRow->insertChild(index, item);
  else
    insertTopLevelItem(index, item);
  rows_.insert(id, item);
  // The row is in place before the callback fills it.
  updateRow_(id, item);
  // Rows of the node's children that the data holds already (an insert of a
  // whole branch announces its nodes parent first, so this is rare).
  for (const QString &child : children_(id)) add(id, child);
}

void ExplorerTree::moveRow(const QString &parentId, const QString &id, int index) {
  QTreeWidgetItem *item = rows_.value(id);
  if (!item) return;
  QTreeWidgetItem *parentRow = parentId.isEmpty() ? nullptr : rows_.value(parentId);
  // Only moves inside the same parent are followed; a node moved to another parent keeps its old
  // row.
  if (item->parent() != parentRow) return;
  // Taking a row out forgets its expansion and selection: keep them.
  QSet<QTreeWidgetItem *> expanded;
  std::function<void(QTreeWidgetItem *)> note = [&](QTreeWidgetItem *r) {
    if (r->isExpanded()) expanded.insert(r);
    for (int i = 0; i < r->childCount(); ++i) note(r->child(i));
  };
  note(item);
  const QString selectedId = SelectedID();
  // Taking the selected row out deselects it, which would otherwise reach onSelectionChanged as a
  // user's change.
  quiet_ = true;
  if (parentRow) {
    parentRow->takeChild(parentRow->indexOfChild(item));
    // The index is bounded after the take, so the count leaves the row out: among 4 children,
    // index 9 becomes 3, the last place.
    parentRow->insertChild(qBound(0, index, parentRow->childCount()), item);
  } else {
    takeTopLevelItem(indexOfTopLevelItem(item));
    insertTopLevelItem(qBound(0, index, topLevelItemCount()), item);
  }
  for (QTreeWidgetItem *r : expanded) r->setExpanded(true);
  if (QTreeWidgetItem *r = rows_.value(selectedId); r && !r->isSelected()) {
    r->setSelected(true);
    setCurrentItem(r);
  }
  quiet_ = false;
}

void ExplorerTree::remove(const QString &id) {
  QTreeWidgetItem *item = rows_.value(id);
  if (!item) return;
  // Deleting an item deletes its children too, so every id of the branch leaves `rows_` first and
  // no stale pointer stays.
  std::function<void(QTreeWidgetItem *)> forget = [&](QTreeWidgetItem *r) {
    rows_.remove(idOf(r));
    for (int i = 0; i < r->childCount(); ++i) forget(r->child(i));
  };
  forget(item);
  // Deleting the selected row changes the selection; being quiet keeps that from emitting.
  quiet_ = true;
  delete item;
  quiet_ = false;
}

void ExplorerTree::Select(const QString &id) {
  QTreeWidgetItem *item = rows_.value(id);
  // A row that is already selected returns without emitting.
  if (!item || item->isSelected()) return;
  quiet_ = true;
  clearSelection();
  item->setSelected(true);
  setCurrentItem(item);
  quiet_ = false;
  scrollToItem(item);
  // Emitted once, after `quiet_` is cleared, so a selection made by code is announced like a
  // user's.
  emit selected(id);
}

void ExplorerTree::Unselect(const QString &id) {
  QTreeWidgetItem *item = rows_.value(id);
  if (!item) return;
  quiet_ = true;
  // Unselecting emits nothing.
  item->setSelected(false);
  quiet_ = false;
}

void ExplorerTree::UnselectAll() {
  quiet_ = true;
  clearSelection();
  quiet_ = false;
}

void ExplorerTree::OpenBranch(const QString &id) {
  if (QTreeWidgetItem *item = rows_.value(id)) item->setExpanded(true);
}

QString ExplorerTree::SelectedID() const {
  const QList<QTreeWidgetItem *> items = selectedItems();
  // With single selection the first item is the only one.
  return items.isEmpty() ? QString() : idOf(items.first());
}

QString ExplorerTree::idOf(const QTreeWidgetItem *row) { return row ? row->data(0, kIdRole).toString() : QString(); }

QStringList ExplorerTree::RowIDs() const {
  QStringList out;
  std::function<void(QTreeWidgetItem *)> walk = [&](QTreeWidgetItem *r) {
    out << idOf(r);
    for (int i = 0; i < r->childCount(); ++i) walk(r->child(i));
  };
  for (int i = 0; i < topLevelItemCount(); ++i) walk(topLevelItem(i));
  return out;
}

}  // namespace tarvex::studio
