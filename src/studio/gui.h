#pragma once

#include <QHash>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QWidget>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

#include "editors/editor.h"
#include "editors/ui.h"
#include "model/assistant.h"
#include "model/project_binding.h"
#include "platform/address.h"
#include "studio/gui_action.h"
#include "studio/home.h"
#include "studio/main_menu.h"
#include "studio/workspace_frame.h"
#include "studio/services.h"

class QMainWindow;

namespace tarvex::studio {

// One open editor and its tab.
struct tabItem {
  std::shared_ptr<editors::Editor> editor;
  QPointer<QWidget> tab;  // the page in `content`
};

// The workspace state: the window, the current project, the assistant, the
// shell's hooks, and the areas of the workspace. It is the UI every editor
// receives. Lives on the UI thread.
//
// Two phases: the constructor makes the binding, its title listener and the
// main menu; MakeLanding (called once by the studio widget when it is placed
// in the window) builds the workspace areas.
class Gui : public QObject, public editors::UI {
  Q_OBJECT
 public:
  Gui(QMainWindow *win, const StudioServices &services);
  ~Gui() override;

  // editors::UI
  void AddOverlay(QWidget *object) override;
  model::Assistant *Assistant() override { return assist.get(); }
  model::ProjectBinding &Project() override { return project; }
  void RemoveOverlay(QWidget *object) override;

  void SetAssistant(std::shared_ptr<model::Assistant> assistant) { assist = std::move(assistant); }
  void SaveCurrentEditor();

  // Makes the folder the open project: closes the previous project's tabs,
  // builds the Project and sets it into the binding.
  void OpenProject(const platform::Address &folder);

  // The home page wrapped around the workspace; builds the workspace.
  QWidget *MakeLanding();
  // The workspace areas.
  QWidget *MakeGUI();

  // The editor of the selected tab, or nullptr.
  editors::Editor *getCurrentEditor() const;
  // The folder-open dialog; a chosen folder is opened.
  void openProjectDialog();
  // File › Save: saves the selected tab's editor, showing a failure.
  void saveFromMenu();

  QMainWindow *win;
  model::ProjectBinding project;
  std::shared_ptr<model::Assistant> assist;
  ActionsHook Actions;
  QList<GuiAction> HomeActions;
  // Editor tabs and the open editors, keyed by the address's text form.
  QPointer<QTabWidget> content;
  QHash<QString, tabItem> openTabs;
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
  void closeTab(const QString &key);

  QString titlePrefix_;
};

}  // namespace tarvex::studio
