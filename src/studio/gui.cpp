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
#include "studio/recent.h"

namespace tarvex::studio {

Gui::Gui(QMainWindow *window, const StudioServices &svc) : win(window), services(svc) {
  titlePrefix_ = win->windowTitle();
  project.AddListener([this](const model::ProjectPtr &p) {
    // With no project the title stays as it is.
    if (p) win->setWindowTitle(titlePrefix_ + QStringLiteral(": ") + p->Meta.Details.Name);
    // The represented folder exists only on macOS; nothing to do elsewhere.
  });
  win->setMenuBar(makeMenu());
}

Gui::~Gui() = default;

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

editors::Editor *Gui::getCurrentEditor() const {
  if (!content) return nullptr;
  QWidget *selected = content->currentWidget();
  if (!selected) return nullptr;
  for (const tabItem &item : openTabs)
    if (item.tab == selected) return item.editor.get();
  return nullptr;
}

void Gui::SaveCurrentEditor() {
  if (editors::Editor *e = getCurrentEditor()) (void)e->Save();  // saved on the user's behalf: errors stay quiet
}

void Gui::OpenProject(const platform::Address &folder) {
  if (root) root->hideHome();
  if (project.GetProject()) closeProjectTabs();
  const model::ProjectPtr opened = model::NewProject(folder);
  project.SetProject(opened);
  if (services.preferences) AddRecent(*opened, *services.preferences);
  // Still to come when those areas exist: the split positions, the explorer
  // trees and opening the first window.
}

void Gui::closeProjectTabs() {
  if (!content) return;
  QStringList keys;
  for (auto it = openTabs.cbegin(); it != openTabs.cend(); ++it) {
    const int index = content->indexOf(it.value().tab);
    if (index < 0 || content->tabText(index) != QLatin1String("Home")) keys << it.key();
  }
  for (const QString &key : keys) closeTab(key);
}

// Closing a tab saves an edited editor first; a failed save doesn't stop it.
void Gui::closeTab(const QString &key) {
  const tabItem item = openTabs.take(key);
  if (item.editor && item.editor->Edited().get()) (void)item.editor->Save();
  if (content && item.tab) content->removeTab(content->indexOf(item.tab));
}

QWidget *Gui::MakeLanding() { return studio::MakeLanding(*this); }

QWidget *Gui::MakeGUI() {
  auto *tabs = new QTabWidget;
  tabs->setDocumentMode(true);
  tabs->setTabsClosable(true);
  content = tabs;
  // The explorer, the palette area and the tool panel are placed into the
  // frame once they exist; for now the editor stack is the tabs alone.
  frame = arrangeWorkspace(*this, tabs, nullptr, nullptr, nullptr);

  auto *stack = new QWidget;
  auto *grid = new QGridLayout(stack);
  grid->setContentsMargins(0, 0, 0, 0);
  auto *overlay = new QWidget(stack);
  overlay->setAttribute(Qt::WA_TransparentForMouseEvents);
  overlay->setAttribute(Qt::WA_NoSystemBackground);
  dragOverlay = overlay;
  grid->addWidget(frame.workspace, 0, 0);
  grid->addWidget(overlay, 0, 0);
  overlay->raise();
  return stack;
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
  // The split positions of the open project are stored here once the splits exist.
}

QMenuBar *Gui::makeMenu() {
  mainMenu = makeMainMenu(*this);
  return mainMenu;
}

}  // namespace tarvex::studio
