/*
 * Tests what the shell and the studio binary send to the telemetry server. logError writes the
 * error log and sends one error report, the Feedback button opens the feedback dialog, and opening
 * deploy sends an event. SIGTERM and SIGINT must end the binary's session with a session-end
 * report and exit 0. Reports arrive asynchronously, so each check polls with waitFor.
 */
#include <QElapsedTimer>
#include <QMainWindow>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>

#include "app/shell.h"
#include "local_http_server.h"
#include "platform/error_log.h"
#include "platform/preferences.h"
#include "shell_fixture.h"
#include "telemetry/telemetry.h"

using namespace tarvex;

namespace {

// Checks done every 10 ms until it holds or ms milliseconds pass (60 s by default). It ends with
// one last check, so a condition that turns true at the deadline still counts. No Qt events are
// processed while it sleeps.
bool waitFor(const std::function<bool()> &done, int ms = 60'000) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < ms) QThread::msleep(10);
  return done();
}

using ShellTelemetryTest = test::ShellFixture;

}  // namespace

// The log line and the report's "detail" are both the message, ": ", then the error text. The
// report's "stack" must start with two spaces.
TEST_F(ShellTelemetryTest, LogErrorWritesTheErrorLogAndSendsOneErrorReport) {
  platform::ErrorLogCapture log;
  shell->logError("Error while setting up update manager", platform::Error("no key & no luck"));
  EXPECT_EQ(log.lines(), QStringList{"Error while setting up update manager: no key & no luck"});
  ASSERT_TRUE(waitFor([&] { return !requestsTo("/api/v1/error").isEmpty(); }));
  const auto reports = requestsTo("/api/v1/error");
  ASSERT_EQ(reports.size(), 1);
  EXPECT_EQ(reports[0].queryValue("detail"), "Error while setting up update manager: no key & no luck");
  EXPECT_TRUE(reports[0].queryValue("stack").startsWith("  ")) << reports[0].query.data();
}

// The first widget from actions is a Feedback button with an icon. Clicking it shows exactly one
// custom dialog titled "Send Feedback". openDeploy then sends a "deploy.open" event.
TEST_F(ShellTelemetryTest, FeedbackComesFirstAndOpensTheDialogDeployOpenIsAnEvent) {
  QPushButton run("Run"), install("Install");
  const QList<QWidget *> shown = shell->actions({&run, &install});
  ASSERT_EQ(shown.size(), 5);
  // Only the three widgets actions creates get owners here; shown[1] and shown[2] are the stack
  // buttons.
  std::unique_ptr<QWidget> owner(shown[0]), previewOwner(shown[3]), deployOwner(shown[4]);
  auto *feedback = qobject_cast<QPushButton *>(shown[0]);
  ASSERT_NE(feedback, nullptr);
  EXPECT_EQ(feedback->text(), "Feedback");
  EXPECT_FALSE(feedback->icon().isNull());
  feedback->click();
  ASSERT_EQ(dialogs.count(test::FakeDialogs::Kind::Custom), 1);
  EXPECT_EQ(dialogs.calls.last().title, "Send Feedback");

  shell->openDeploy();
  ASSERT_TRUE(waitFor([&] { return !requestsTo("/api/v1/event").isEmpty(); }));
  EXPECT_EQ(requestsTo("/api/v1/event")[0].query, "name=deploy.open&session=s");
}

// The studio as the user starts it, ended by a signal as a service manager or
// Ctrl+C in a terminal ends it.
TEST(StudioProcess, TerminationSignalsEndTheSessionAndExitZero) {
  // Each signal gets a fresh server, config folder and process, so the two runs share no state.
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
    // The first "/api/v1/session" request shows start-up has reached telemetry. Its uuid must be
    // the one in the single session-end request.
    ASSERT_TRUE(waitFor([&] { return !test::requestsTo(server, "/api/v1/session").isEmpty(); }))
        << studio.readAllStandardError().toStdString();
    const QString session = test::requestsTo(server, "/api/v1/session")[0].queryValue("uuid");
    // Start-up may not have reached the event loop yet: the signal then waits for it.
    ::kill(static_cast<pid_t>(studio.processId()), signal);
    ASSERT_TRUE(studio.waitForFinished(30'000));
    // A normal exit with code 0 means the signal was handled, not left to kill the process.
    EXPECT_EQ(studio.exitStatus(), QProcess::NormalExit) << signal;
    EXPECT_EQ(studio.exitCode(), 0) << studio.readAllStandardError().toStdString();
    const auto ends = test::requestsTo(server, "/api/v1/sessionend");
    ASSERT_EQ(ends.size(), 1) << signal;
    EXPECT_EQ(ends[0].query, "uuid=" + session.toLatin1());
  }
}
