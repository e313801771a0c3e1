#pragma once

#include <QAction>
#include <QIcon>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

namespace tarvex::studio {

// A home-page action supplied by the shell.
struct GuiAction {
  QString Text;
  QIcon Icon;
  std::function<void()> Action;
  bool Disabled = false;  // shown greyed out and can't be chosen
};

// The shell's banner hook: receives the studio's own banner buttons (Run and
// Install) and returns the buttons the banner shows.
using ActionsHook = std::function<QList<QWidget *>(const QList<QWidget *> &)>;

// The main menu's actions that other parts of the workspace run or follow
// (the banner's Run and Install buttons, the home page's Create button).
struct MenuActions {
  QPointer<QAction> open, create, save, about, run, install, terminal;
  QPointer<QAction> recents;  // "Recent Projects", whose submenu is rebuilt
};

}  // namespace tarvex::studio
