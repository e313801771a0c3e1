#pragma once

// What the workspace's parts (main menu, home page, banner, About window,
// tool actions, frame) ask of the workspace. The workspace state (Gui)
// implements it; the parts include this instead of the workspace record, keep
// their own state, and reach the rest of the workspace only through here.

#include <QList>

#include "editors/ui.h"
#include "platform/address.h"
#include "studio/gui_action.h"
#include "studio/services.h"

class QMainWindow;
class QObject;
class QWidget;

namespace tarvex::studio {

class WorkspaceHost : public editors::UI {
 public:
  // The studio's main window.
  virtual QMainWindow *mainWindow() = 0;
  // The outside services (preferences, dialogs, browser, process runner).
  virtual const StudioServices &studioServices() const = 0;
  // An object that lives as long as the workspace: the owner of the parts'
  // helper objects and the context of their connections.
  virtual QObject *context() = 0;

  // The operations the parts start, under their names.
  virtual void OpenProject(const platform::Address &folder) = 0;
  virtual void SaveCurrentEditor() = 0;
  virtual void openProjectDialog() = 0;
  virtual void saveFromMenu() = 0;
  // Builds the workspace areas (once, by the landing).
  virtual QWidget *MakeGUI() = 0;
  // Slides the home page back over the workspace.
  virtual void showHome() = 0;

  // The main menu's actions, the shell's banner hook and home actions.
  virtual const MenuActions &menuActions() const = 0;
  virtual const ActionsHook &actionsHook() const = 0;
  virtual const QList<GuiAction> &homeActions() const = 0;
};

}  // namespace tarvex::studio
