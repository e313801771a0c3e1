#include "app/startup.h"

#include <QApplication>
#include <QIcon>
#include <QMainWindow>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "app/app_info.h"
#include "app/assistant.h"
#include "app/describe_page.h"
#include "app/quit_signals.h"
#include "app/self_manage.h"
#include "app/settled_probe.h"
#include "app/shell.h"
#include "app/template_page.h"
#include "editors/gui_editor.h"
#include "platform/address.h"
#include "platform/browser.h"
#include "platform/dialogs.h"
#include "platform/image_resource.h"
#include "platform/preferences.h"
#include "platform/process_runner.h"
#include "platform/storage.h"
#include "platform/task_runner.h"
#include "telemetry/telemetry.h"
#include "telemetry/telemetry_settings.h"

// Resources of a static library are registered by name, outside any namespace.
static void initAppAssets() { Q_INIT_RESOURCE(app_assets); }

namespace tarvex::app {

QList<studio::GuiAction> homeActions(studio::TarvexGUI &gui, bool hasAI) {
  initAppAssets();
  studio::TarvexGUI *g = &gui;
  studio::GuiAction templ{QStringLiteral("Template"), QIcon(QStringLiteral(":/app/template.svg")),
                          [g] { showTemplateWizard(*g); }, false};
  studio::GuiAction ai{QStringLiteral("AI Assistant"), QIcon(QStringLiteral(":/app/ai.svg")),
                       [g] { showDescribeWizard(*g); }, !hasAI};
  return {templ, ai};
}

QIcon studioIcon() {
  initAppAssets();
  return QIcon(QStringLiteral(":/app/Icon.png"));
}

void setStudioIcon(QWidget &mainWindow) {
  const QIcon icon = studioIcon();
  QApplication::setWindowIcon(icon);
  mainWindow.setWindowIcon(icon);
}

bool openCommandLineProject(const CommandLine &commandLine, studio::TarvexGUI &gui, QTextStream &out) {
  if (!commandLine.projectPath) return false;
  const platform::Address folder = platform::Address::fromPath(*commandLine.projectPath);
  if (const platform::Error e = platform::storage::checkListable(folder)) {
    out << "Unable to open project: " << e.message() << '\n';
    out.flush();
    return false;
  }
  gui.OpenProject(folder);
  return true;
}

bool endStudio(QWidget &window, SelfUpdate *selfUpdate, telemetry::Telemetry &telemetry,
               platform::Preferences &preferences, platform::TaskRunner &runner, int status,
               std::chrono::milliseconds budget) {
  const auto deadline = std::chrono::steady_clock::now() + budget;
  // The process may end below without destructors: nothing the user set is lost.
  preferences.flush();
  window.hide();
  if (selfUpdate) selfUpdate->stop();
  // The reports go on until the deadline while every job is cancelled now:
  // they end side by side, not one after the other.
  telemetry.BeginClose(deadline);
  runner.beginShutdown();
  const bool reportsEnded = telemetry.Close(deadline);
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  // A job still runs: end the process now rather than tear down what it uses.
  if (!runner.shutdown(std::max(left, std::chrono::milliseconds(0)))) exitNow(status);
  return reportsEnded;
}

void exitNow(int status) {
  std::fflush(nullptr);
  std::_Exit(status);
}

int runStudio(int argc, char **argv, const CommandLine &commandLine) {
  QCoreApplication::setOrganizationName(QString::fromLatin1(kAppID));
  QCoreApplication::setApplicationName(QString::fromLatin1(kAppName));
  QCoreApplication::setApplicationVersion(QString::fromLatin1(kAppVersion));
  QGuiApplication::setDesktopFileName(QString::fromLatin1(kAppID));
  // Every widget paints in software: the window needs no OpenGL set-up.
  QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets);
  int status = 0;
  bool reportsEnded = true;
  {
    QApplication app(argc, argv);
    app.setProperty("tarvex.build", kAppBuild);  // shown in the About window
    // The user's shell profile runs beside the start-up; Run and Install
    // wait for it off the UI thread, and a save's gofmt only uses it once read.
    platform::startReadingLoginEnvironment();
    // Ready by the first paint, which reads the style's picture files.
    platform::startLoadingImageFormats();
    QuitOnSignals quitOnSignals;

    platform::Preferences preferences;
    const std::unique_ptr<telemetry::Telemetry> t =
        telemetry::Telemetry::Init(preferences, QString::fromLatin1(kAppID), telemetry::accessCode());

    platform::QtDialogs dialogs;
    platform::DesktopBrowser browser;
    const studio::StudioServices services{&preferences, &dialogs, &browser, &platform::loginShellRunner()};
    editors::registerGuiEditor();

    QMainWindow window;
    window.setWindowTitle(QString::fromLatin1(kAppName));
    setStudioIcon(window);
    window.setContentsMargins(0, 0, 0, 0);

    std::unique_ptr<studio::TarvexGUI> owned = studio::NewTarvexGUI(&window, services);
    studio::TarvexGUI *gui = owned.get();
    const bool hasAI = mainAISetup(*gui);
    gui->SetHomeActions(homeActions(*gui, hasAI));

    TarvexShell shell(gui, *t, preferences);
    shell.setupMenu(&window);
    gui->SetActions([&shell](const QList<QWidget *> &buttons) { return shell.actions(buttons); });

    window.setCentralWidget(owned.release());
    window.resize(1025, 681);

    QTextStream out(stdout);
    openCommandLineProject(commandLine, *gui, out);

    // Kept for the whole run: destroying it stops the update engine.
    const std::unique_ptr<SelfUpdate> selfUpdate = selfManage(window, shell, dialogs, updateSettings());

    quitWhenSettledForBenchmark(&window);
    window.show();
    window.resize(1024, 768);
    status = app.exec();
    reportsEnded = endStudio(window, selfUpdate.get(), *t, preferences, platform::taskRunner(), status);
  }
  // A report still waits on the network: end the process now rather than
  // wait for it at exit.
  if (!reportsEnded) exitNow(status);
  return status;
}

}  // namespace tarvex::app
