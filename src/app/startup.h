#pragma once

#include <QIcon>
#include <QTextStream>
#include <chrono>

#include "app/commandline.h"
#include "studio/tarvex_gui.h"

namespace tarvex::platform {
class Preferences;
class TaskRunner;
}
namespace tarvex::telemetry {
class Telemetry;
}

namespace tarvex::app {

class SelfUpdate;

// Opens the command line's project folder, if one was named. A folder that
// can't be listed prints "Unable to open project: <error>" on `out` and the
// studio starts on its home page. Returns whether a project was opened.
bool openCommandLineProject(const CommandLine &commandLine, studio::TarvexGUI &gui, QTextStream &out);

// The home actions "Template" (the "App Creation" wizard on "Use Template")
// and "AI Assistant" (the wizard on "Describe your app idea"), the latter
// disabled without the assistant.
QList<studio::GuiAction> homeActions(studio::TarvexGUI &gui, bool hasAI);

// The studio's own icon, the built-in Icon.png: the application's icon (the
// default of every window) and the main window's.
QIcon studioIcon();
void setStudioIcon(QWidget &mainWindow);

// The longest a quit waits for the reports and the background jobs.
inline constexpr std::chrono::milliseconds kQuitBudget{3000};

// Ends a studio whose event loop has returned, within `budget`: the
// preferences not yet on disk are written, the window goes, the update engine
// stops, and while the reports end (the session end
// sent) every job of `runner` is cancelled, its process trees ended, and
// waited for. A job still running after the budget ends the process here with
// `status` rather than have what it uses torn down. Returns whether every
// report went out; when not, the caller ends the process with exitNow once
// its own objects are gone, rather than wait for the report at exit.
[[nodiscard]] bool endStudio(QWidget &window, SelfUpdate *selfUpdate, telemetry::Telemetry &telemetry,
                             platform::Preferences &preferences, platform::TaskRunner &runner, int status, std::chrono::milliseconds budget = kQuitBudget);

// Ends the process at once with `status`: the standard streams are flushed
// and no destructor runs.
[[noreturn]] void exitNow(int status);

// Starts the studio: application, main window, workspace, event loop and
// shut-down. Returns the process's exit status.
int runStudio(int argc, char **argv, const CommandLine &commandLine);

}  // namespace tarvex::app
