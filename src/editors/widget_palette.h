#pragma once

// The GUI editor's "Widgets" palette: the property form of the selected
// object ("Type", "ID", the catalogue's rows, "OnTapped" for buttons), the
// searchable class tree, "Insert", delete, and dragging a class from the tree
// onto the canvas.

#include <QPoint>
#include <QPointer>
#include <QSplitter>

#include "canvas/design_view.h"
#include "editors/design_document.h"
#include "editors/gui_editor_host.h"
#include "editors/ui.h"
#include "editors/widget_palette_model.h"
#include "guibuilder/property_row.h"
#include "vumo/object.h"

class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace tarvex::editors {

class WidgetPalette : public QSplitter {
  Q_OBJECT

 public:
  explicit WidgetPalette(GuiEditorHost &editor);
  ~WidgetPalette() override;

  // The form for the selected object, or its two fixed rows without one.
  void showObject(const vumo::ObjectPtr &o);
  void showNone();

  // The search text; the class tree follows it.
  void setSearch(const QString &text);
  // Selects a node of the class tree ("*widget.Button" or a category).
  void selectClass(const QString &id);
  const QString &toAdd() const { return toAdd_; }

  // "Insert": the class selected in the tree goes into the selected
  // container at its end, or right after the selected object in its plain
  // container; otherwise the information dialog "Cannot insert widget".
  void insert();
  // The delete button: the selected object leaves its plain container
  // (its property tables go with it) and its parent becomes the selection.
  void deleteSelected();

  // Dragging a class: the floating copy follows the pointer on the
  // workspace's overlay and the container under it is outlined; the end
  // drops the new object at that container's end.
  void dragStart(const QString &classId, QPoint offsetInNode);
  void dragMove(QPoint globalPos);
  void dragEnd();
  bool dragging() const { return static_cast<bool>(dragObject_); }
  const vumo::Object *dropTarget() const { return dropping_.get(); }
  QWidget *floatingCopy() const { return float_; }

  // For tests and the screenshot.
  QLabel *typeLabel() const { return type_; }
  QLineEdit *idEntry() const { return id_; }
  // The ID entry's validation message ("" when the ID is fine).
  QString idMessage() const;
  QLineEdit *searchEntry() const { return search_; }
  QTreeWidget *classTree() const { return tree_; }
  QPushButton *insertButton() const { return insertButton_; }
  QPushButton *deleteButton() const { return deleteButton_; }
  // The labels of the form's rows in order.
  QStringList rowLabels() const;

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  void rebuildTree();
  void addTreeChildren(QTreeWidgetItem *parent, const QString &id);
  void setRows(guibuilder::PropertyRows rows);
  // Takes the rows after "Type" and "ID" away. When one of them has the
  // focus, the form holds it meanwhile and keepFocusAt names the row.
  void clearRows();
  // Gives the focus to the control of the row that had it before clearRows,
  // when the form has such a row again.
  void restoreRowFocus();
  void onIdEdited(const QString &text);
  void checkId();

  GuiEditorHost &editor_;
  QPointer<QWidget> form_;
  QFormLayout *formLayout_ = nullptr;
  QLabel *type_ = nullptr;
  QLineEdit *id_ = nullptr;
  QLabel *idError_ = nullptr;
  QLineEdit *search_ = nullptr;
  QAction *clearSearch_ = nullptr;
  QTreeWidget *tree_ = nullptr;
  QPushButton *insertButton_ = nullptr;
  QPushButton *deleteButton_ = nullptr;
  ClassTree treeIDs_;
  QString toAdd_;
  vumo::ObjectPtr shown_;       // the object of the form
  bool buildingRows_ = false;   // EditorFor is still building rows
  bool applying_ = false;       // the form is handing a change to the document
  unsigned formGeneration_ = 0;  // refresh calls of an older form are ignored
  int keepFocusAt_ = -1;          // the row whose control had the focus, while rows are rebuilt

  // Drag state.
  QString pressId_;
  QPoint pressPos_;
  QPoint tapDown_;
  vumo::ObjectPtr dragObject_;
  QPointer<QWidget> float_;
  vumo::ObjectPtr dropping_;
};

}  // namespace tarvex::editors
