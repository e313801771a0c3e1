#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "platform/dialogs.h"

namespace tarvex::app::deploy {

// The wait dialog of Deploy and the login: the title, a running activity
// indicator over a 64 x 64 square and "Cancel", which only closes it.
// `closed` runs once when the dialog closes by Cancel.
std::shared_ptr<platform::DialogHandle> newWaitDialog(platform::Dialogs &dialogs, const QString &title, QWidget *window,
                                                      std::function<void()> closed = {});

}  // namespace tarvex::app::deploy
