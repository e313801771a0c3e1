#pragma once

#include <QAction>
#include <QPointer>
#include <QUrl>
#include <functional>

#include "studio/gui_action.h"

class QMenu;
class QMenuBar;

class QWidget;

namespace tarvex::platform {
class Browser;
class Dialogs;
}  // namespace tarvex::platform

namespace tarvex::studio {

class WorkspaceHost;

// The main menu: "File", "Developer" and "Help", in that order. The shell
// edits it by position, so the order of menus and items is fixed. Shortcuts
// use the primary modifier (Command on macOS, Ctrl elsewhere). Registers the
// menu's project listener, which keeps the recent list's name current. Its
// items are put in `m`; "Recent Projects" holds the rebuilt submenu.
QMenuBar *makeMainMenu(WorkspaceHost &g, MenuActions &m);

// Fills the "Recent Projects" submenu from the preference store: one item per
// recent project, most recent first, opening it.
void makeRecentsMenu(WorkspaceHost &g, QMenu *submenu);

// An action that opens `address` in the user's browser; the address is
// parsed once, when the action is made. A failure, an address that doesn't
// parse included, is shown in the error dialog on `window`.
std::function<void()> menuURLAction(platform::Browser *browser, platform::Dialogs *dialogs, QWidget *window,
                                    const QString &address);

}  // namespace tarvex::studio
