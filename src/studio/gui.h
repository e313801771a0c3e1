#pragma once

#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTabWidget>
#include <QWidget>
#include <memory>

#include "editors/editor.h"
#include "editors/registry.h"
#include "editors/ui.h"
#include "model/assistant.h"
#include "model/project_binding.h"
#include "platform/address.h"
#include "studio/accordion.h"
#include "studio/explorer_tree.h"
#include "studio/gui_action.h"
#include "studio/home.h"
#include "studio/main_menu.h"
#include "studio/offset_split.h"
#include "studio/project_files.h"
#include "studio/screen_branch.h"
#include "studio/screen_tree.h"
#include "studio/workspace_frame.h"
#include "studio/services.h"
#include "studio/workspace_host.h"

class QMainWindow;
class QStackedWidget;
class QTreeWidgetItem;

namespace tarvex::editors {
class GuiEditor;
}

namespace tarvex::studio {

// One open editor and its tab.
struct tabItem {
  std::shared_ptr<editors::Editor> editor;
  QPointer<QWidget> tab;       // the page in `content` (the editor's content)
  platform::Address address;   // the file
  QString baseTitle;           // the title without the edited marker
  QPointer<WindowBranch> branch;  // a window editor's rows in the Windows tree
};

// The tab title for a file name: a window file "main.gui.json" reads "main.gui".
QString filterName(const QString &name);
// The shown tab title: the base title, with " *" while edited.
QString tabTitle(const QString &baseTitle, bool edited);

// The text of a new window file: 200 x 140, an empty vertical box.
QByteArray newWindowText();
// The file of a new window: the typed name in lower case and ".gui.json".
QString newWindowFileName(const QString &name);

// The workspace state: the window, the current project, the assistant, the
// shell's hooks, and the areas of the workspace. It is the UI every editor
// receives. Lives on the UI thread.
//
// Two phases: the constructor makes the binding, its title listener and the
// main menu; MakeLanding (called once by the studio widget when it is placed
// in the window) builds the workspace areas.
class Gui : public QObject, public WorkspaceHost {
  Q_OBJECT
 public:
  Gui(QMainWindow *win, const StudioServices &services);
  ~Gui() override;

  // editors::UI
  void AddOverlay(QWidget *object) override;
  model::Assistant *Assistant() override { return assist.get(); }
  model::ProjectBinding &Project() override { return project; }
  void RemoveOverlay(QWidget *object) override;
  platform::Dialogs *Dialogs() override { return services.dialogs; }
  QWidget *Window() override;
  platform::Preferences *Preferences() override { return services.preferences; }
  editors::Editor *OpenEditor(const platform::Address &file) override;

  // WorkspaceHost
  QMainWindow *mainWindow() override { return win; }
  const StudioServices &studioServices() const override { return services; }
  QObject *context() override { return this; }
  void showHome() override;
  const MenuActions &menuActions() const override { return menu; }
  const ActionsHook &actionsHook() const override { return Actions; }
  const QList<GuiAction> &homeActions() const override { return HomeActions; }

  void SetAssistant(std::shared_ptr<model::Assistant> assistant) { assist = std::move(assistant); }
  void SaveCurrentEditor() override;

  // Makes the folder the open project: closes the previous project's tabs
  // (saving edited ones), publishes the new Project, records it among the
  // recent projects, restores its split positions, fills the explorer and
  // opens the first window.
  void OpenProject(const platform::Address &folder) override;
  // Stores the split positions of the open project.
  void saveOffsets();

  // The home page wrapped around the workspace; builds the workspace.
  QWidget *MakeLanding();
  // The workspace areas. Called once.
  QWidget *MakeGUI() override;

  // Opens the file in a tab, or selects its tab when it is open already.
  // `tree` is the explorer tree that window editors select their objects in.
  platform::Result<editors::EditorPtr> openFile(const platform::Address &u, ExplorerTree *tree);
  // Shows the editor's palettes after the "App" tab.
  void setPalette(editors::Editor *editor);
  // The editor of the selected tab, or nullptr.
  editors::Editor *getCurrentEditor() const;
  // Closes the tab of the file: an edited editor is saved first; when that
  // save fails the error is shown and the tab stays. Returns whether it closed.
  bool closeTab(const QString &key);
  // The folder-open dialog; a chosen folder is opened.
  void openProjectDialog() override;
  // File › Save: saves the selected tab's editor, showing a failure.
  void saveFromMenu() override;

  // File tree actions (the "Add File" button and the file context menu).
  void showAddFile();
  // The Windows tree's "Add Window" button: asks for a name and adds the window.
  void showAddWindow();
  // Creates the window file (the name in lower case and ".gui.json") with a
  // new window's text, lists it and opens it. An existing file is refused.
  platform::Error addWindow(const QString &name);
  void showRenameFile();
  void showDeleteFile();

  QMainWindow *win;
  model::ProjectBinding project;
  std::shared_ptr<model::Assistant> assist;
  ActionsHook Actions;
  QList<GuiAction> HomeActions;

  // The explorer's data and its trees ("Other Files" and "Windows").
  FileTree fileTree;
  screenNodeTree screenTree;
  QPointer<ExplorerTree> files;
  // Under the file tree: what the last fill left out (hidden when nothing).
  QPointer<QLabel> fileNote;
  QPointer<ExplorerTree> screens;
  QPointer<Accordion> explorer;
  // The file context menu and the file it acts on.
  QPointer<QMenu> fileMenu;
  platform::Address fileMenuCurrentURI;
  // The Windows tree's object rows (screen_tree_view.cpp): the branch that
  // follows a window editor's document, the row of the editor's selection,
  // selecting an object row, the hover tools and their moves.
  WindowBranch *installScreenBranch(const platform::Address &u, editors::GuiEditor *editor);
  void showScreenSelection(WindowBranch *branch, const vumo::ObjectPtr &selected);
  void selectScreenObject(const QString &id, editors::Editor *editor);
  void moveScreenObject(const QString &id, editors::Move move);
  void showScreenTools(QTreeWidgetItem *row);
  void dropScreenTools();
  void showScreenMenu(const QString &id, const QPoint &globalPos);
  bool screenSelectionFromEditor = false;  // a branch refresh selects its row
  QPointer<QWidget> hoveredTools;          // the one row's tools on show
  QString hoveredToolsRow;                 // and the row that shows them

  // The widget context menu of the Windows tree with its "Layout" item; the
  // screen tree's object rows show it. Its actions act on the row it was
  // last shown for, `currentWidgetID`, through the window's open editor.
  QPointer<QMenu> widgetMenu;
  QPointer<QAction> widgetMenuLayout;
  QString currentWidgetID;
  // "Delete": removes the row's object when its parent is a plain container.
  void deleteCurrentWidget();
  // A "Layout" entry: gives the row's plain container the named layout and
  // selects it in its editor.
  void setCurrentWidgetLayout(const QString &layoutName);
  // The open GUI editor of the window an object row belongs to, or nullptr
  // (the rows of a closed tab hold objects no editor shows any more).
  editors::GuiEditor *windowEditorOf(const QString &nodeId) const;

  // Editor tabs and the open editors, keyed by the address's text form.
  QPointer<QTabWidget> content;
  QHash<QString, tabItem> openTabs;
  // The side palette area: "App" first, then the selected editor's palettes.
  QPointer<QTabWidget> palette;

  // The editor stack: the welcome text, and the tabs over it once one is open.
  QPointer<QStackedWidget> editorStack;
  // Top layer for objects dragged over the workspace.
  QPointer<QWidget> dragOverlay;

  // Main menu: File, Developer, Help (the shell edits it by position).
  QPointer<QMenuBar> mainMenu;
  QPointer<QMenu> recentsMenu;
  MenuActions menu;
  // The sliding home page (set by MakeLanding before the workspace is built),
  // the page itself, and the frame of the workspace with the banner.
  QPointer<HomeOverlay> root;
  HomePage home;
  WorkspaceFrame frame;

  const StudioServices services;

 private:
  QMenuBar *makeMenu();
  void closeProjectTabs();
  // Takes the tab away without saving (its file was renamed or deleted).
  void forgetTab(const QString &key);
  QString keyForTab(QWidget *page) const;
  void refreshTabTitle(const QString &key);
  void onTabChanged(int index);
  void onTabSelected(QWidget *page);

  QWidget *makeExplorer();
  QWidget *makeFileTree();
  QWidget *makeScreenTree();
  QWidget *makeAppPalette();
  QWidget *makeEditorStack();
  void onFileSelected(const QString &id);
  void onScreenSelected(const QString &id);
  void showError(const platform::Error &error);
  platform::Error addFile(const QString &name);
  platform::Error renameFile(const platform::Address &from, const QString &newName);
  platform::Error deleteFile(const platform::Address &address);
  QStringList tabsUnder(const platform::Address &address) const;

  QString titlePrefix_;
  QPointer<QWidget> lastTab_;
};

}  // namespace tarvex::studio
