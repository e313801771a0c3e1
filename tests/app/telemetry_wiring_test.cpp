#include <QElapsedTimer>
#include <QMainWindow>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>

#include "app/shell.h"
#include "fake_dialogs.h"
#include "local_http_server.h"
#include "platform/error_log.h"
#include "platform/preferences.h"
#include "telemetry/telemetry.h"

using namespace tarvex;

namespace {

bool waitFor(const std::function<bool()> &done, int ms = 60'000) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < ms) QThread::msleep(10);
  return done();
}

QList<test::FakeHttpRequest> requestsTo(const test::LocalHttpServer &server, const QByteArray &path) {
  QList<test::FakeHttpRequest> out;
  for (const auto &r : server.requests())
    if (r.path == path) out << r;
  return out;
}

class ShellTelemetryTest : public testing::Test {
 protected:
  void SetUp() override {
    server.routeAll([](const test::FakeHttpRequest &) { return test::FakeHttpReply{200, {}, {}, "text/plain"}; });
    ASSERT_TRUE(server.start());
    prefs = std::make_unique<platform::Preferences>(tmp.filePath("prefs.ini"));
    t = telemetry::Telemetry::InitWithID("app.tarvex", "u", "s", "ABCDEFGHIJK",
                                         telemetry::Service{server.baseUrl(), nullptr});
    window.setWindowTitle("Tarvex");
    auto owned = studio::NewTarvexGUI(&window, studio::StudioServices{prefs.get(), &dialogs, nullptr, nullptr});
    gui = owned.get();
    window.setCentralWidget(owned.release());
    shell = std::make_unique<app::TarvexShell>(gui, *t, *prefs);
  }
  void TearDown() override { t->waitForReports(20'000); }

  QTemporaryDir tmp;
  test::LocalHttpServer server;
  test::FakeDialogs dialogs;
  std::unique_ptr<platform::Preferences> prefs;
  std::unique_ptr<telemetry::Telemetry> t;
  QMainWindow window;
  studio::TarvexGUI *gui = nullptr;
  std::unique_ptr<app::TarvexShell> shell;
};

}  // namespace

TEST_F(ShellTelemetryTest, LogErrorWritesTheErrorLogAndSendsOneErrorReport) {
  platform::ErrorLogCapture log;
  shell->logError("Error while setting up update manager", platform::Error("no key & no luck"));
  EXPECT_EQ(log.lines(), QStringList{"Error while setting up update manager: no key & no luck"});
  ASSERT_TRUE(waitFor([&] { return !requestsTo(server, "/api/v1/error").isEmpty(); }));
  const auto reports = requestsTo(server, "/api/v1/error");
  ASSERT_EQ(reports.size(), 1);
  EXPECT_EQ(reports[0].queryValue("detail"), "Error while setting up update manager: no key & no luck");
  EXPECT_TRUE(reports[0].queryValue("stack").startsWith("  ")) << reports[0].query.data();
}

TEST_F(ShellTelemetryTest, FeedbackComesFirstAndOpensTheDialogDeployOpenIsAnEvent) {
  QPushButton run("Run"), install("Install");
  const QList<QWidget *> shown = shell->actions({&run, &install});
  ASSERT_EQ(shown.size(), 4);
  std::unique_ptr<QWidget> owner(shown[0]), deployOwner(shown[3]);
  auto *feedback = qobject_cast<QPushButton *>(shown[0]);
  ASSERT_NE(feedback, nullptr);
  EXPECT_EQ(feedback->text(), "Feedback");
  EXPECT_FALSE(feedback->icon().isNull());
  feedback->click();
  ASSERT_EQ(dialogs.count(test::FakeDialogs::Kind::Custom), 1);
  EXPECT_EQ(dialogs.calls.last().title, "Send Feedback");

  shell->openDeploy();
  ASSERT_TRUE(waitFor([&] { return !requestsTo(server, "/api/v1/event").isEmpty(); }));
  EXPECT_EQ(requestsTo(server, "/api/v1/event")[0].query, "name=deploy.open&session=s");
}

// The studio as the user starts it, ended by a signal as a service manager or
// Ctrl+C in a terminal ends it.
TEST(StudioProcess, TerminationSignalsEndTheSessionAndExitZero) {
  for (const int signal : {SIGTERM, SIGINT}) {
    test::LocalHttpServer server;
    server.routeAll([](const test::FakeHttpRequest &) { return test::FakeHttpReply{200, {}, {}, "text/plain"}; });
    ASSERT_TRUE(server.start());
    QTemporaryDir config;
    QProcess studio;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_CONFIG_HOME", config.path());
    env.insert("TELEMETRY_SERVER", server.baseUrl());
    studio.setProcessEnvironment(env);
    studio.start(qEnvironmentVariable("TARVEX_BINARY_DIR") + "/bin/tarvex", {});
    ASSERT_TRUE(studio.waitForStarted(30'000));
    ASSERT_TRUE(waitFor([&] { return !requestsTo(server, "/api/v1/session").isEmpty(); }))
        << studio.readAllStandardError().toStdString();
    const QString session = requestsTo(server, "/api/v1/session")[0].queryValue("uuid");
    // Start-up may not have reached the event loop yet: the signal then waits for it.
    ::kill(static_cast<pid_t>(studio.processId()), signal);
    ASSERT_TRUE(studio.waitForFinished(30'000));
    EXPECT_EQ(studio.exitStatus(), QProcess::NormalExit) << signal;
    EXPECT_EQ(studio.exitCode(), 0) << studio.readAllStandardError().toStdString();
    const auto ends = requestsTo(server, "/api/v1/sessionend");
    ASSERT_EQ(ends.size(), 1) << signal;
    EXPECT_EQ(ends[0].query, "uuid=" + session.toLatin1());
  }
}
