#pragma once

#include <QPointer>
#include <QSplitter>
#include <QWidget>
#include <memory>

#include "studio/banner.h"
#include "studio/offset_split.h"
#include "studio/workspace_layout.h"

namespace tarvex::studio {

class WorkspaceHost;

// The frame of the workspace around its areas: the banner on top, the main
// split below it (explorer | editor area with the tool panel | palettes), and
// the compact arrangement that shows the editor stack alone with the explorer
// and the palettes in the banner's drawers.
struct WorkspaceFrame {
  QWidget *workspace = nullptr;  // the container laid out by TarvexLayout
  QPointer<Banner> banner;
  QPointer<OffsetSplit> filesSplit, mainUI;  // offsets 0.27 and 0.79 at first
  QPointer<QWidget> leftFullHolder, rightFullHolder, leftMobileHolder, rightMobileHolder;
  QPointer<SingleSlot> root, body;
  std::shared_ptr<CompactSwitch> compact;
};

// Builds the frame around the editor stack (welcome text and document tabs),
// the explorer, the palette area and the tool panel (each may be null).
// Builds the banner, which runs the shell's Actions hook once.
WorkspaceFrame arrangeWorkspace(WorkspaceHost &g, QWidget *editorStack, QWidget *explorer, QWidget *palette,
                                QWidget *toolPanel);

}  // namespace tarvex::studio
