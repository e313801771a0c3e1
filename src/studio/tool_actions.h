#pragma once

#include <QWidget>

#include "studio/dev_run.h"
#include "studio/dev_tools.h"

namespace tarvex::studio {

class WorkspaceHost;

// The workspace's own project creation and developer tools: builds the tool
// list and the Run/Install actions for the workspace and hooks them to the
// main menu's "Create Project...", "Run", "Install" and "Show Terminal..."
// (the banner's buttons and the home page's button trigger those items).
// Called once, after the main menu is made.
void installToolActions(WorkspaceHost &g);

// The workspace's tool panel and Run/Install (installed by installToolActions).
DevTools *devTools(WorkspaceHost &g);
DevActions *devActions(WorkspaceHost &g);

// The create-project wizard for a blank project on the window: "Blank App",
// no overrides, creating with CreateProject and opening with OpenProject;
// shown, then sized 360 x 200. It goes once it is hidden.
void ShowCreate(WorkspaceHost &g, QWidget *window);

}  // namespace tarvex::studio
