// Opening a project folder, and the split positions stored for each project.
#include "model/project.h"
#include "platform/preferences.h"
#include "studio/gui.h"
#include "studio/recent.h"

namespace tarvex::studio {

void Gui::OpenProject(const platform::Address &folder) {
  if (root_) root_->hideHome();
  if (project_.GetProject()) {
    tabs_->closeProjectTabs();
    explorer_->clear();
  }

  const model::ProjectPtr opened = model::NewProject(folder);
  project_.SetProject(opened);
  if (services_.preferences) {
    AddRecent(*opened, *services_.preferences);
    const platform::Preferences &prefs = *services_.preferences;
    if (frame_.filesSplit)
      frame_.filesSplit->SetOffset(
          prefs.doubleValue(splitOffsetPreference(*opened, QStringLiteral("left")), kDefaultLeftOffset));
    if (frame_.mainUI)
      frame_.mainUI->SetOffset(
          prefs.doubleValue(splitOffsetPreference(*opened, QStringLiteral("right")), kDefaultRightOffset));
  }

  explorer_->showProject(folder);
  focusOpenedProject();
}

void Gui::focusOpenedProject() {
  // The page the project was opened from (the home page, the wizard, a menu)
  // is gone: the keyboard goes to the explorer's row of what opened (the
  // first window), not to whatever comes first in the window.
  ExplorerTree *tree = explorer_->screens();
  if (tree && tree->SelectedID().isEmpty()) tree = explorer_->files();
  if (tree) tree->setFocus(Qt::OtherFocusReason);
}

void Gui::saveOffsets() {
  const model::ProjectPtr p = project_.GetProject();
  if (!p || !services_.preferences) return;
  if (frame_.filesSplit)
    services_.preferences->setDouble(splitOffsetPreference(*p, QStringLiteral("left")), frame_.filesSplit->Offset());
  if (frame_.mainUI)
    services_.preferences->setDouble(splitOffsetPreference(*p, QStringLiteral("right")), frame_.mainUI->Offset());
}

}  // namespace tarvex::studio
