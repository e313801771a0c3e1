#pragma once

#include <QString>
#include <functional>

#include "platform/error.h"

namespace tarvex::selfupdate {

// Told whether the new executable started (no error) or why it didn't.
using ExitCallback = std::function<void(const platform::Error &error)>;

// Starts `executable` (empty: the running executable) as a new process with
// this process's argument list, environment and standard streams, in the
// working folder this process started in. With an exit callback, the callback
// is told the outcome and decides what follows; without one, a successful
// start ends this process at once with status 0. Returns the error of
// starting the process.
platform::Error restart(const ExitCallback &exitCallback, const QString &executable);

}  // namespace tarvex::selfupdate
