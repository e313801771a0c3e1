#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "platform/dialogs.h"

namespace tarvex::app::deploy {

// The wait dialog of Deploy and the login: the title, a running activity
// indicator over a 64 x 64 square and "Cancel". `closed` runs once when the
// dialog closes, by Cancel or hidden.
std::shared_ptr<platform::DialogHandle> newWaitDialog(platform::Dialogs &dialogs, const QString &title, QWidget *window,
                                                      std::function<void()> closed = {});

// A dialog that gives an address to open by hand: the text, the address in a
// read-only field the user can select and copy, and "Cancel". `closed` runs
// once when the dialog closes.
std::shared_ptr<platform::DialogHandle> newAddressDialog(platform::Dialogs &dialogs, const QString &title,
                                                         const QString &text, const QString &address, QWidget *window,
                                                         std::function<void()> closed = {});

}  // namespace tarvex::app::deploy
