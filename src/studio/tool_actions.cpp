#include "studio/tool_actions.h"

#include <QMainWindow>

#include "studio/create_project.h"
#include "studio/gui.h"
#include "studio/wizard.h"

namespace tarvex::studio {

void installToolActions(Gui &g) {
  auto *tools = new DevTools(g.project, &g);
  auto *actions = new DevActions(g.project, [&g] { g.SaveCurrentEditor(); }, g.services.dialogs, g.services.runner,
                                 g.win, &g);
  const MenuActions &m = g.menu;
  auto hook = [&g](QAction *item, auto run) {
    if (!item) return;
    QObject::connect(item, &QAction::triggered, &g, run);
    item->setEnabled(true);
  };
  hook(m.create, [&g] { ShowCreate(g, g.win); });
  hook(m.run, [actions] { actions->devRun(); });
  hook(m.install, [actions] { actions->devInstall(); });
  hook(m.terminal, [tools] { tools->showDevTerminal(); });
}

DevTools *devTools(Gui &g) { return g.findChild<DevTools *>(QString(), Qt::FindDirectChildrenOnly); }

DevActions *devActions(Gui &g) { return g.findChild<DevActions *>(QString(), Qt::FindDirectChildrenOnly); }

void ShowCreate(Gui &g, QWidget *window) {
  Wizard *wizard = NewCreateProjectWizard(
      QStringLiteral("Blank App"), {}, g.win,
      [](const QString &name, const platform::Address &parent, const CreationOverrides &files) {
        return CreateProject(name, parent, files);
      },
      [&g](const platform::Address &folder) { g.OpenProject(folder); }, g.services.dialogs, g.win);
  QObject::connect(wizard, &Wizard::hidden, wizard, &QObject::deleteLater);
  wizard->Show(window);
  wizard->Resize(QSize(360, 200));
}

}  // namespace tarvex::studio
