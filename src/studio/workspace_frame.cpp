/*
 * Builds the workspace frame and hands the result back as a WorkspaceFrame of guarded pointers.
 * Explorer and palette go into the wide holders, the mobile holders go to the banner, and a
 * CompactSwitch moves content between the two sets. The editor area, made of `body` and the tool
 * panel, is nested with the holders into two OffsetSplits that sit in the `root` slot. All of this
 * is handed to a TarvexLayout installed on a new workspace widget.
 */
#include "studio/workspace_frame.h"

#include <QFrame>
#include <QGridLayout>
#include <QVBoxLayout>

#include "studio/workspace_host.h"
#include "studio/project_files.h"

namespace tarvex::studio {

namespace {

// An empty container with a margin-less vertical box; moveChildren relies on it having a layout to
// take widgets from and add them to.
QWidget *holder() {
  auto *w = new QWidget;
  auto *layout = new QVBoxLayout(w);
  layout->setContentsMargins(0, 0, 0, 0);
  return w;
}

}  // namespace

WorkspaceFrame arrangeWorkspace(WorkspaceHost &g, QWidget *editorStack, QWidget *explorer, QWidget *palette,
                                QWidget *toolPanel) {
  WorkspaceFrame f;
  f.leftFullHolder = holder();
  f.rightFullHolder = holder();
  f.leftMobileHolder = holder();
  f.rightMobileHolder = holder();
  // The banner is made before the switch because the switch needs the banner's mLeft and mRight
  // stacks.
  f.banner = makeBanner(g, f.leftMobileHolder, f.rightMobileHolder);
  f.compact = std::make_shared<CompactSwitch>(f.leftFullHolder, f.rightFullHolder, f.leftMobileHolder,
                                              f.rightMobileHolder, f.banner->mLeft, f.banner->mRight);
  // A null explorer or palette leaves its holder empty.
  if (explorer) f.leftFullHolder->layout()->addWidget(explorer);
  if (palette) f.rightFullHolder->layout()->addWidget(palette);

  f.body = new SingleSlot;
  f.body->set(editorStack);
  // The editor area: `body` above the tool panel. The developer tools' panel
  // is a vertical split that takes `body` as its top part.
  QWidget *editorArea = f.body;
  // A splitter panel receives `body` as its first pane, with stretch 4:1 in favour of `body`; any
  // other panel is overlaid on `body` in one grid cell, pinned to the bottom; with no panel the
  // editor area is `body` itself.
  if (auto *split = qobject_cast<QSplitter *>(toolPanel)) {
    split->insertWidget(0, f.body);
    split->setStretchFactor(0, 4);
    split->setStretchFactor(1, 1);
    editorArea = split;
  } else if (toolPanel) {
    editorArea = new QWidget;
    auto *areaStack = new QGridLayout(editorArea);
    areaStack->setContentsMargins(0, 0, 0, 0);
    areaStack->addWidget(f.body, 0, 0);
    areaStack->addWidget(toolPanel, 0, 0, Qt::AlignBottom);
  }

  // filesSplit is left holder | editor area, and mainUI nests that with the right holder, giving
  // three columns.
  f.filesSplit = new OffsetSplit(f.leftFullHolder, editorArea, kDefaultLeftOffset);
  f.mainUI = new OffsetSplit(f.filesSplit, f.rightFullHolder, kDefaultRightOffset);

  // `root` starts on the wide arrangement; TarvexLayout swaps it for the editor stack at compact
  // widths.
  f.root = new SingleSlot;
  f.root->set(f.mainUI);
  auto *divider = new QFrame;
  divider->setFrameShape(QFrame::HLine);
  divider->setFrameShadow(QFrame::Plain);
  divider->setForegroundRole(QPalette::Mid);
  divider->setFixedHeight(1);

  f.workspace = new QWidget;
  f.workspace->setObjectName(QStringLiteral("workspace"));
  // The lambda holds its own copy of the shared pointer, so the switch outlives the returned
  // struct as long as the layout lives.
  std::shared_ptr<CompactSwitch> compact = f.compact;
  // Constructed with f.workspace as parent, the layout installs itself there and is owned by it,
  // so no pointer to it is kept.
  new TarvexLayout(f.banner, editorStack, f.mainUI, divider, f.root, f.body,
                   [compact](bool small) { (*compact)(small); }, f.workspace);
  return f;
}

}  // namespace tarvex::studio
