#include "studio/gui.h"

#include <QAction>
#include <QGridLayout>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "model/project.h"
#include "studio/tool_actions.h"

namespace tarvex::studio {

Gui::Gui(QMainWindow *window, const StudioServices &svc) : win(window), services(svc) {
  titlePrefix_ = win->windowTitle();
  project.AddListener([this](const model::ProjectPtr &p) {
    // With no project the title stays as it is.
    if (p) win->setWindowTitle(titlePrefix_ + QStringLiteral(": ") + p->Meta.Details.Name);
    // The represented folder exists only on macOS; nothing to do elsewhere.
  });
  win->setMenuBar(makeMenu());
  installToolActions(*this);
}

Gui::~Gui() {
  // The tabs and trees outlive this object (the window deletes them): stop
  // their notifications before the editors go.
  if (content) content->disconnect(this);
  if (files) files->disconnect(this);
  if (screens) screens->disconnect(this);
  openTabs.clear();
}

QWidget *Gui::Window() { return win; }

void Gui::AddOverlay(QWidget *object) {
  if (!dragOverlay || !object) return;
  object->setParent(dragOverlay);
  object->show();
  dragOverlay->update();
}

void Gui::RemoveOverlay(QWidget *object) {
  if (!dragOverlay || !object || object->parentWidget() != dragOverlay) return;
  object->hide();
  object->setParent(nullptr);
  dragOverlay->update();
}

void Gui::SaveCurrentEditor() {
  if (editors::Editor *e = getCurrentEditor()) (void)e->Save();  // saved on the user's behalf: errors stay quiet
}

QWidget *Gui::MakeLanding() { return studio::MakeLanding(*this, root, home); }

void Gui::showHome() {
  if (root) root->showHome();
}

void Gui::openProjectDialog() {
  if (!services.dialogs) return;
  services.dialogs->openFolder(
      platform::OpenDialog{QStringLiteral("Open Project"), {}, {}},
      [this](std::optional<platform::Address> chosen, platform::Error error) {
        if (error) {
          services.dialogs->showError(error, win);
          return;
        }
        if (chosen) OpenProject(*chosen);
      },
      win);
}

void Gui::saveFromMenu() {
  if (editors::Editor *e = getCurrentEditor()) {
    if (const platform::Error err = e->Save(); err && services.dialogs) services.dialogs->showError(err, win);
  }
  saveOffsets();
}

QMenuBar *Gui::makeMenu() {
  mainMenu = makeMainMenu(*this, menu, recentsMenu);
  return mainMenu;
}

}  // namespace tarvex::studio
