#pragma once

#include <QList>
#include <QMenu>
#include <QMenuBar>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

#include "editors/editor.h"
#include "model/assistant.h"
#include "model/project_binding.h"
#include "platform/address.h"
#include "studio/editor_area.h"
#include "studio/explorer.h"
#include "studio/gui_action.h"
#include "studio/home.h"
#include "studio/main_menu.h"
#include "studio/services.h"
#include "studio/workspace_frame.h"
#include "studio/workspace_host.h"

class QMainWindow;

namespace tarvex::studio {

// The workspace state: the window, the current project, the assistant, the
// shell's hooks, the main menu and the parts of the workspace, which it wires
// together. It is the UI every editor receives and the WorkspaceHost of the
// parts. Lives on the UI thread.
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
  model::Assistant *Assistant() override { return assist_.get(); }
  model::ProjectBinding &Project() override { return project_; }
  void RemoveOverlay(QWidget *object) override;
  platform::Dialogs *Dialogs() override { return services_.dialogs; }
  QWidget *Window() override;
  platform::Preferences *Preferences() override { return services_.preferences; }
  editors::Editor *OpenEditor(const platform::Address &file) override;

  // WorkspaceHost
  QMainWindow *mainWindow() override { return win_; }
  const StudioServices &studioServices() const override { return services_; }
  QObject *context() override { return this; }
  void showHome() override;
  const MenuActions &menuActions() const override { return menu_; }
  const ActionsHook &actionsHook() const override { return actions_; }
  const QList<GuiAction> &homeActions() const override { return homeActions_; }

  // The shell's hooks, set before the workspace is built.
  void SetAssistant(std::shared_ptr<model::Assistant> assistant) { assist_ = std::move(assistant); }
  void SetActions(ActionsHook actions) { actions_ = std::move(actions); }
  void SetHomeActions(QList<GuiAction> actions) { homeActions_ = std::move(actions); }

  void SaveCurrentEditor() override;

  // Makes the folder the open project: closes the previous project's tabs
  // (saving edited ones), publishes the new Project, records it among the
  // recent projects, restores its split positions, fills the explorer and
  // opens the first window.
  void OpenProject(const platform::Address &folder) override;
  // Stores the split positions of the open project.
  void saveOffsets();
  // Gives the keyboard to the explorer's row of the opened project's first
  // window (or to the file tree).
  void focusOpenedProject();

  // The home page wrapped around the workspace; builds the workspace.
  QWidget *MakeLanding();
  // The workspace areas. Called once.
  QWidget *MakeGUI() override;

  // The folder-open dialog; a chosen folder is opened.
  void openProjectDialog() override;
  // File › Save: saves the selected tab's editor, showing a failure.
  void saveFromMenu() override;

  // Closing the main window (which quits the studio) with tabs marked " *"
  // asks once, listing them: "Save All" saves every one and closes when all
  // saved (a failure is shown and the studio stays), "Discard" closes without
  // saving, "Cancel" keeps the studio as it is. Without such tabs the window
  // closes at once.
  bool eventFilter(QObject *watched, QEvent *event) override;

  // The workspace's parts: the editor area with its tabs and palettes, the
  // explorer, the sliding home page and its page, the frame with the banner
  // and the splits (null until MakeLanding and MakeGUI built them), and the
  // top layer for objects dragged over the workspace.
  EditorArea &editorArea() { return *tabs_; }
  Explorer &explorer() { return *explorer_; }
  HomeOverlay *homeOverlay() const { return root_; }
  const HomePage &homePage() const { return home_; }
  const WorkspaceFrame &frame() const { return frame_; }
  QWidget *dragOverlay() const { return dragOverlay_; }

 private:
  QMenuBar *makeMenu();
  QWidget *makeAppPalette();
  // Whether the window may close now; otherwise the question is (or was
  // already) shown and decides.
  bool mayClose();
  void answerQuitQuestion(int choice);

  QMainWindow *win_;
  const StudioServices services_;
  model::ProjectBinding project_;
  std::shared_ptr<model::Assistant> assist_;
  ActionsHook actions_;
  QList<GuiAction> homeActions_;
  QString titlePrefix_;

  // The main menu's items (File, Developer, Help; the window owns the menu).
  MenuActions menu_;

  std::unique_ptr<EditorArea> tabs_;
  std::unique_ptr<Explorer> explorer_;
  QPointer<HomeOverlay> root_;
  HomePage home_;
  WorkspaceFrame frame_;
  QPointer<QWidget> dragOverlay_;
  bool quitAsked_ = false;    // the quit question is showing
  bool quitAllowed_ = false;  // answered: the next close goes through
};

}  // namespace tarvex::studio
