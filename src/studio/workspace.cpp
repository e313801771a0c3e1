// The workspace areas: explorer, editor area, palette area, tool panel slot,
// banner slot and the drag overlay, arranged in the two splits.
#include <QGridLayout>
#include <QMainWindow>
#include <QVBoxLayout>

#include "studio/app_palette.h"
#include "studio/gui.h"
#include "studio/tool_actions.h"

namespace tarvex::studio {

QWidget *Gui::MakeGUI() {
  QWidget *explorerArea = explorer_->make();
  tabs_->make(makeAppPalette());

  // The tool panel (developer tools) under the editor area.
  DevTools *tools = devTools(*this);
  frame_ = arrangeWorkspace(*this, tabs_->editorStack(), explorerArea, tabs_->palette(),
                            tools ? tools->makeDevToolsContainer(nullptr) : nullptr);

  auto *overlay = new QWidget;
  overlay->setObjectName(QStringLiteral("dragOverlay"));
  overlay->setAttribute(Qt::WA_TransparentForMouseEvents);
  overlay->setAttribute(Qt::WA_NoSystemBackground);
  dragOverlay_ = overlay;
  auto *stack = new QWidget;
  auto *grid = new QGridLayout(stack);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->addWidget(frame_.workspace, 0, 0);
  grid->addWidget(overlay, 0, 0);
  overlay->raise();
  return stack;
}

// The "App" tab: the app metadata form in a padded container.
QWidget *Gui::makeAppPalette() {
  auto *padded = new QWidget;
  padded->setObjectName(QStringLiteral("appPalette"));
  auto *layout = new QVBoxLayout(padded);
  AppPalette *form = studio::makeAppPalette(project_, services_.dialogs, win_, [this] { saveOffsets(); });
  // "Other Files" lists the icon it writes and drops the one it deletes.
  QObject::connect(form, &AppPalette::fileWritten, explorer_.get(), &Explorer::fileCreated);
  QObject::connect(form, &AppPalette::fileRemoved, explorer_.get(), &Explorer::fileDeleted);
  layout->addWidget(form);
  layout->addStretch(1);
  return padded;
}

}  // namespace tarvex::studio
