#pragma once

#include <QHash>
#include <QPoint>
#include <QTreeWidget>
#include <functional>

#include "studio/observable_tree.h"

namespace tarvex::studio {

// A tree widget that shows an ObservableTree and follows its changes. Rows are
// keyed by node id; `updateRow` fills a row from its node.
class ExplorerTree : public QTreeWidget {
  Q_OBJECT
 public:
  using ChildrenFunc = std::function<QStringList(const QString &id)>;
  using UpdateFunc = std::function<void(const QString &id, QTreeWidgetItem *row)>;

  ExplorerTree(TreeNotifier &data, ChildrenFunc children, UpdateFunc updateRow, QWidget *parent = nullptr);

  // Selects the row; `selected` is emitted when the selection changes.
  void Select(const QString &id);
  void Unselect(const QString &id);
  void UnselectAll();
  void OpenBranch(const QString &id);
  QString SelectedID() const;
  QStringList RowIDs() const;  // every row in display order (depth first)
  QTreeWidgetItem *row(const QString &id) const { return rows_.value(id); }
  // The node id a row shows ("" for a row of another tree).
  static QString idOf(const QTreeWidgetItem *row);

  // Room kept after every row's label for tools shown beside it: the column
  // is at least as wide as the widest label and this room, and the tree
  // scrolls sideways when the view is narrower. 0 (the start): the column
  // fits the view and long labels are elided.
  void setTrailingRoom(int width);
  // Where the row's icon and label end, in the viewport's coordinates.
  int labelEnd(QTreeWidgetItem *row) const;

 signals:
  // A row was chosen: by the user (also a second tap on the selected row) or by Select().
  void selected(const QString &id);
  // The context-menu gesture on a row, at the pointer's global position.
  void secondaryTapped(const QString &id, const QPoint &globalPos);

 protected:
  void mousePressEvent(QMouseEvent *e) override;
  void updateGeometries() override;

 private:
  void rebuild();
  void add(const QString &parentId, const QString &id, int index = -1);
  void moveRow(const QString &parentId, const QString &id, int index);
  void remove(const QString &id);
  void onSelectionChanged();

  TreeNotifier &data_;
  ChildrenFunc children_;
  UpdateFunc updateRow_;
  QHash<QString, QTreeWidgetItem *> rows_;
  bool quiet_ = false;          // selection changes made here are not the user's
  bool changedByPress_ = false;  // the current press changed the selection
  int trailingRoom_ = 0;
  bool fitting_ = false;
  bool fitQueued_ = false;
  // Widens (or narrows) the column to the labels and the trailing room, soon.
  void queueFit();
  void fitColumn();
};

}  // namespace tarvex::studio
