#pragma once

// The project explorer: the "Windows" and "Other Files" sections with their
// trees, buttons, context menus and the note under the file tree. It keeps
// the trees' data, opens what the user picks through the editor area, and
// follows the editor area's tabs and window editors.

#include <QAction>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QString>

#include "editors/editor.h"
#include "editors/gui_tree.h"
#include "platform/address.h"
#include "platform/error.h"
#include "studio/accordion.h"
#include "studio/explorer_tree.h"
#include "studio/project_files.h"
#include "studio/screen_branch.h"
#include "studio/screen_tree.h"

class QPoint;
class QTreeWidgetItem;
class QWidget;

namespace tarvex::editors {
class GuiEditor;
}

namespace tarvex::studio {

class EditorArea;
class WorkspaceHost;

// The text of a new window file: 200 x 140, an empty vertical box.
QByteArray newWindowText();
// The file of a new window: the typed name in lower case and ".gui.json".
QString newWindowFileName(const QString &name);

class Explorer : public QObject {
  Q_OBJECT
 public:
  // Opens files in `tabs`; the project, dialogs and window come from `host`.
  Explorer(WorkspaceHost &host, EditorArea &tabs);
  ~Explorer() override;

  // Builds the sections with their trees, buttons and menus. Called once.
  QWidget *make();
  // Fills the trees from the project folder and shows under the file tree
  // what the fill left out. With windows in the project, only "Windows" is
  // open and its first window is selected.
  void showProject(const platform::Address &folder);
  // Empties both trees.
  void clear();
  // Selects the row of an open tab's file: in "Windows" for a window file,
  // else in "Other Files".
  void selectTab(const QString &key);
  // Called for each new editor: a window editor gets its branch of the
  // Windows tree, which follows its document and its selection.
  void followEditor(const platform::Address &file, editors::Editor *editor);

  // A file of the open project's folder that the studio wrote or deleted
  // elsewhere (the App palette's icon): its row is added in name order, or
  // removed. Files outside the folder's top level, and skipped names, are
  // left alone.
  void fileCreated(const platform::Address &file);
  void fileDeleted(const platform::Address &file);

  // File tree actions (the "Add File" button and the file context menu).
  void showAddFile();
  void showRenameFile();
  void showDeleteFile();
  // The Windows tree's "Add Window" button: asks for a name and adds the window.
  void showAddWindow();
  // Creates the window file (the name in lower case and ".gui.json") with a
  // new window's text, lists it and opens it. An existing file is refused.
  platform::Error addWindow(const QString &name);

  // The Windows tree's object rows: the hover tools and their moves, and the
  // widget context menu with its "Delete" and "Layout" items, which act on
  // the row it was last shown for through the window's open editor.
  void showScreenTools(QTreeWidgetItem *row);
  void moveScreenObject(const QString &id, editors::Move move);
  void showScreenMenu(const QString &id, const QPoint &globalPos);
  // "Delete": removes the row's object when its parent is a plain container.
  void deleteCurrentWidget();
  // A "Layout" entry: gives the row's plain container the named layout and
  // selects it in its editor.
  void setCurrentWidgetLayout(const QString &layoutName);

  // What the sections show (null before make()).
  Accordion *accordion() const { return accordion_; }
  ExplorerTree *files() const { return files_; }
  ExplorerTree *screens() const { return screens_; }
  QLabel *fileNote() const { return fileNote_; }
  QMenu *fileMenu() const { return fileMenu_; }
  QMenu *widgetMenu() const { return widgetMenu_; }
  QAction *widgetMenuLayout() const { return widgetMenuLayout_; }
  QWidget *hoveredTools() const { return hoveredTools_; }
  // The trees' data.
  const FileTree &fileTree() const { return fileTree_; }
  const screenNodeTree &screenTree() const { return screenTree_; }
  // The row of an object of an open window (`windowId` is the window file's
  // address text), or "" when it has none.
  QString objectRow(const QString &windowId, const vumo::Object &obj) const;
  // The file the file context menu acts on, and the object row the widget
  // menu acts on.
  const platform::Address &fileMenuCurrentURI() const { return fileMenuCurrentURI_; }
  const QString &currentWidgetID() const { return currentWidgetID_; }

 private:
  QWidget *makeFileTree();
  QWidget *makeScreenTree();
  void onFileSelected(const QString &id);
  void onScreenSelected(const QString &id);
  void showError(const platform::Error &error);
  platform::Error addFile(const QString &name);
  platform::Error renameFile(const platform::Address &from, const QString &newName);
  platform::Error deleteFile(const platform::Address &address);
  WindowBranch *installScreenBranch(const platform::Address &u, editors::GuiEditor *editor);
  void showScreenSelection(WindowBranch *branch, const vumo::ObjectPtr &selected);
  void selectScreenObject(const QString &id, editors::Editor *editor);
  void dropScreenTools();
  // The width of an object row's hover tools and the gap before them.
  static int screenToolsWidth();
  // The open GUI editor of the window an object row belongs to, or nullptr
  // (the rows of a closed tab hold objects no editor shows any more).
  editors::GuiEditor *windowEditorOf(const QString &nodeId) const;

  WorkspaceHost &host_;
  EditorArea &tabs_;

  FileTree fileTree_;
  screenNodeTree screenTree_;
  QPointer<Accordion> accordion_;
  QPointer<ExplorerTree> files_;
  // Under the file tree: what the last fill left out (hidden when nothing).
  QPointer<QLabel> fileNote_;
  QPointer<ExplorerTree> screens_;
  QPointer<QMenu> fileMenu_;
  platform::Address fileMenuCurrentURI_;
  QPointer<QMenu> widgetMenu_;
  QPointer<QAction> widgetMenuLayout_;
  QString currentWidgetID_;
  bool screenSelectionFromEditor_ = false;           // a branch refresh selects its row
  QHash<QString, QPointer<WindowBranch>> branches_;  // of the open windows, by window id
  QPointer<QWidget> hoveredTools_;                   // the one row's tools on show
  QString hoveredToolsRow_;                          // and the row that shows them
};

}  // namespace tarvex::studio
