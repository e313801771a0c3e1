// Opening a project folder, and the split positions stored for each project.
#include "model/project.h"
#include "platform/preferences.h"
#include "studio/gui.h"
#include "studio/recent.h"

namespace tarvex::studio {

void Gui::OpenProject(const platform::Address &folder) {
  if (root) root->hideHome();
  if (project.GetProject()) {
    closeProjectTabs();
    screenTree.Clear();
    fileTree.Clear();
  }

  const model::ProjectPtr opened = model::NewProject(folder);
  project.SetProject(opened);
  if (services.preferences) {
    AddRecent(*opened, *services.preferences);
    const platform::Preferences &prefs = *services.preferences;
    if (frame.filesSplit)
      frame.filesSplit->SetOffset(prefs.doubleValue(splitOffsetPreference(*opened, QStringLiteral("left")), kDefaultLeftOffset));
    if (frame.mainUI)
      frame.mainUI->SetOffset(prefs.doubleValue(splitOffsetPreference(*opened, QStringLiteral("right")), kDefaultRightOffset));
  }

  fileTree.Clear();
  const FillReport filled = addFilesToTree(folder, fileTree, screenTree, QString(), folder);
  if (fileNote) {
    fileNote->setText(filled.note());
    fileNote->setVisible(!filled.complete());
  }

  const QStringList windows = screenTree.ChildIDs(QString());
  if (windows.isEmpty()) return;
  if (explorer) {
    explorer->CloseAll();
    explorer->Open(0);
  }
  if (screens) screens->Select(windows.first());
}

void Gui::saveOffsets() {
  const model::ProjectPtr p = project.GetProject();
  if (!p || !services.preferences) return;
  if (frame.filesSplit)
    services.preferences->setDouble(splitOffsetPreference(*p, QStringLiteral("left")), frame.filesSplit->Offset());
  if (frame.mainUI)
    services.preferences->setDouble(splitOffsetPreference(*p, QStringLiteral("right")), frame.mainUI->Offset());
}

}  // namespace tarvex::studio
