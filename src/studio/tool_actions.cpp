/*
 * Connects the workspace's project creation and developer tools to the main menu, and looks those
 * tools up again later. installToolActions makes the tool panel and the Run/Install actions with
 * the host's context object. It then connects each menu item that exists to its handler and
 * enables it. devTools and devActions search the context's direct children for those objects, so
 * they return nullptr until installation has run. ShowCreate builds a wizard that creates a blank
 * project and opens it through the host.
 */
#include "studio/tool_actions.h"

#include <QMainWindow>

#include "studio/create_project.h"
#include "studio/workspace_host.h"
#include "studio/wizard.h"

namespace tarvex::studio {

void installToolActions(WorkspaceHost &g) {
  const StudioServices &services = g.studioServices();
  auto *tools = new DevTools(g.Project(), g.context());
  // The save callback holds the host by reference, so the host must outlive these actions.
  auto *actions = new DevActions(g.Project(), [&g] { g.SaveCurrentEditor(); }, services.dialogs, services.runner,
                                 g.mainWindow(), g.context());
  const MenuActions &m = g.menuActions();
  // A menu item that is nullptr is skipped and stays as it was; the connection uses the host's
  // context object, so it ends when that object is destroyed.
  auto hook = [&g](QAction *item, auto run) {
    if (!item) return;
    QObject::connect(item, &QAction::triggered, g.context(), run);
    item->setEnabled(true);
  };
  hook(m.create, [&g] { ShowCreate(g, g.mainWindow()); });
  hook(m.run, [actions] { actions->devRun(); });
  hook(m.install, [actions] { actions->devInstall(); });
  hook(m.terminal, [tools] { tools->showDevTerminal(); });
}

DevTools *devTools(WorkspaceHost &g) {
  return g.context()->findChild<DevTools *>(QString(), Qt::FindDirectChildrenOnly);
}

DevActions *devActions(WorkspaceHost &g) {
  return g.context()->findChild<DevActions *>(QString(), Qt::FindDirectChildrenOnly);
}

void ShowCreate(WorkspaceHost &g, QWidget *window) {
  Wizard *wizard = NewCreateProjectWizard(
      QStringLiteral("Blank App"), {}, g.mainWindow(),
      [](const QString &name, const platform::Address &parent, const CreationOverrides &files) {
        return CreateProject(name, parent, files);
      },
      [&g](const platform::Address &folder) { g.OpenProject(folder); }, g.studioServices().dialogs,
      g.mainWindow());
  // The wizard deletes its own dialog in its destructor, so deleting it once hidden removes the
  // whole dialog.
  QObject::connect(wizard, &Wizard::hidden, wizard, &QObject::deleteLater);
  wizard->Show(window);
  // Resizing after Show resizes the live dialog, and the size is also kept for any later Show.
  wizard->Resize(QSize(360, 200));
}

}  // namespace tarvex::studio
