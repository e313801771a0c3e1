#pragma once

#include <QIcon>
#include <QList>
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

}  // namespace tarvex::studio
