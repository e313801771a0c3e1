#pragma once

#include <functional>

namespace tarvex::platform {

// Runs `work` on the UI thread (the thread of the application object): at
// once when called there, otherwise queued to its event loop.
void runOnUiThread(std::function<void()> work);

// Whether the caller runs on the UI thread.
bool onUiThread();

}  // namespace tarvex::platform
