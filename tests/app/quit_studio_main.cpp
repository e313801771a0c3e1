// A studio session that is quit while its background work runs, for
// studio_quit_test.cpp: the studio's services set up as at start-up, then a
// generation, a Run, a Deploy upload and the telemetry reports all started
// through the studio's own components, and the session ended by the studio's
// own quit sequence once SIGTERM ends the event loop.
//
//   quit_studio <project folder> <GitHub address>
//
// The model service, the telemetry server and the build server come from the
// environment as in the studio (ANTHROPIC_BASE_URL, TELEMETRY_SERVER,
// TAMBORIX_HOST); the GitHub sign-in goes to the given address. "started" is
// printed once everything has been started.

#include <QApplication>
#include <QMainWindow>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrlQuery>
#include <cstdio>

#include "app/app_info.h"
#include "app/deploy/deploy_flow.h"
#include "app/deploy/deploy_settings.h"
#include "app/describe_page.h"
#include "app/quit_signals.h"
#include "app/startup.h"
#include "app/template_page.h"
#include "local_http_server.h"
#include "model/project.h"
#include "model/project_binding.h"
#include "platform/browser.h"
#include "platform/dialogs.h"
#include "platform/http_client.h"
#include "platform/preferences.h"
#include "platform/process_runner.h"
#include "platform/task_runner.h"
#include "studio/dev_run.h"
#include "studio/wizard.h"
#include "telemetry/telemetry.h"
#include "telemetry/telemetry_settings.h"

using namespace tarvex;

namespace {

// The studio's dialogs, with every error and notice also written to standard
// error, where the test shows it.
class EchoingDialogs : public platform::QtDialogs {
 public:
  void showError(const platform::Error &error, QWidget *parent) override {
    std::fprintf(stderr, "error dialog: %s\n", qPrintable(error.message()));
    QtDialogs::showError(error, parent);
  }
  void showInformation(const QString &title, const QString &message, QWidget *parent) override {
    std::fprintf(stderr, "information dialog: %s: %s\n", qPrintable(title), qPrintable(message));
    QtDialogs::showInformation(title, message, parent);
  }
};

// A browser whose user is signed in to GitHub already: the authorisation
// page sends it straight on to the login's callback with a code.
class SignedInBrowser : public platform::Browser {
 public:
  explicit SignedInBrowser(int callbackPort) : callbackPort_(callbackPort) {}

  platform::Error open(const QUrl &url) override {
    const QString state = QUrlQuery(url).queryItemValue(QStringLiteral("state"), QUrl::FullyEncoded);
    const QUrl callback(QStringLiteral("http://127.0.0.1:%1/callback?code=c1&state=%2").arg(callbackPort_).arg(state));
    QNetworkReply *reply = network_.get(QNetworkRequest(callback));
    QObject::connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    return {};
  }

 private:
  int callbackPort_;
  QNetworkAccessManager network_;
};

}  // namespace

int main(int argc, char **argv) {
  QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets);
  int status = 0;
  bool reportsEnded = true;
  {
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3) {
      std::fprintf(stderr, "usage: quit_studio <project folder> <GitHub address>\n");
      return 2;
    }
    const platform::Address folder = platform::Address::fromPath(arguments.at(1));
    const QString github = arguments.at(2);

    // The services as runStudio sets them up.
    platform::startReadingLoginEnvironment();
    app::QuitOnSignals quitOnSignals;
    platform::Preferences preferences;
    const std::unique_ptr<telemetry::Telemetry> t =
        telemetry::Telemetry::Init(preferences, QString::fromLatin1(app::kAppID), telemetry::accessCode());
    EchoingDialogs dialogs;
    app::deploy::DeploySettings settings = app::deploy::DeploySettings::fromBuild();
    settings.client = {QStringLiteral("quit-test"), QStringLiteral("secret")};
    settings.authorizeUrl = github + QStringLiteral("/authorize");
    settings.tokenUrl = github + QStringLiteral("/token");
    settings.apiBase = github;
    settings.callbackPort = test::unusedLocalPort();
    SignedInBrowser browser(settings.callbackPort);
    QMainWindow window;
    window.resize(1024, 768);
    window.show();
    const model::ProjectPtr project = model::NewProject(folder);

    // A generation: "Generate" on the "Describe your app idea" page.
    studio::Wizard *wizard = app::setupWizard(
        QStringLiteral("Describe your app idea"),
        [&window](studio::Wizard *w) { return app::aiContent(w, {}, &window); }, &window, &dialogs);
    wizard->content()
        ->findChild<QPlainTextEdit *>(QStringLiteral("description"))
        ->setPlainText(QStringLiteral("A notes app"));
    wizard->content()->findChild<QPushButton *>(QStringLiteral("generate"))->click();

    // Run of the project.
    model::ProjectBinding binding;
    binding.SetProject(project);
    platform::EnvironmentRunner runner(QProcessEnvironment::systemEnvironment());
    studio::DevActions devActions(binding, nullptr, &dialogs, &runner, &window);
    devActions.devRun();

    // Deploy of the project, after the GitHub sign-in; it reports its submission.
    app::deploy::DeployFlow deployFlow(settings, platform::defaultHttpClient(), browser, dialogs, t.get());
    deployFlow.submit(app::deploy::Submission{project, {QStringLiteral("linux/amd64")}, QString()}, &window);

    // A setting changed just before the quit, still waiting to be written.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &preferences,
                     [&preferences] { preferences.setString(QStringLiteral("quitTest"), QStringLiteral("kept")); });

    std::printf("started\n");
    std::fflush(stdout);
    status = app.exec();
    reportsEnded = app::endStudio(window, nullptr, *t, preferences, platform::taskRunner(), status);
  }
  if (!reportsEnded) app::exitNow(status);
  return status;
}
