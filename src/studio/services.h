#pragma once

#include "platform/browser.h"
#include "platform/dialogs.h"
#include "platform/preferences.h"
#include "platform/process_runner.h"

namespace tarvex::studio {

// The outside-world services the workspace uses; the shell passes the real
// ones, tests pass fakes. None is owned here, all outlive the workspace.
struct StudioServices {
  platform::Preferences *preferences = nullptr;
  platform::Dialogs *dialogs = nullptr;
  platform::Browser *browser = nullptr;
  platform::ProcessRunner *runner = nullptr;
};

}  // namespace tarvex::studio
