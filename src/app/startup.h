#pragma once

#include <QIcon>
#include <QTextStream>

#include "app/commandline.h"
#include "studio/tarvex_gui.h"

namespace tarvex::app {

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

// Starts the studio: application, main window, workspace, event loop and
// shut-down. Returns the process's exit status.
int runStudio(int argc, char **argv, const CommandLine &commandLine);

}  // namespace tarvex::app
