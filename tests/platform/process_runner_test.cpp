/*
 * Tests EnvironmentRunner, which runs a program with an argument list, working folder, input and
 * environment changes. It returns the exit code and output, with an error when the program can't
 * be run or times out, either blocking through run() or on the event loop through start(). Also
 * tests the login-environment helpers, which read the environment a login shell prints and fall
 * back to the process's own when that fails. The read can run in the background for the first
 * command to await.
 */
#include <QCoreApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QFile>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/process_runner.h"
#include "test_support.h"

using namespace tarvex::platform;

namespace {
// A runner built on this process's environment.
EnvironmentRunner systemRunner() { return EnvironmentRunner(QProcessEnvironment::systemEnvironment()); }
}  // namespace

TEST(ProcessRunnerTest, RunsAnArgumentVectorInAFolder) {
  QTemporaryDir dir;
  EnvironmentRunner runner = systemRunner();
  ProcessRequest req;
  req.program = "sh";
  // The data travels as separate arguments: nothing in them is parsed by a shell.
  req.arguments = QStringList{"-c", "pwd; printf '%s|' \"$@\"; echo oops >&2; exit 3", "sh", "a b", "$(touch x)", ";"};
  req.workingFolder = Address::fromPath(dir.path());
  const ProcessResult r = runner.run(req);
  ASSERT_FALSE(r.error.failed()) << r.error.message().toStdString();
  EXPECT_EQ(r.exitCode, 3);
  // pwd prints the folder's resolved path, so the expected text uses canonicalFilePath.
  EXPECT_EQ(r.out, (QFileInfo(dir.path()).canonicalFilePath() + "\na b|$(touch x)|;|").toUtf8());
  EXPECT_EQ(r.err, "oops\n");
  // No file x exists: "$(touch x)" arrived as text and was never run.
  EXPECT_FALSE(QFile::exists(dir.filePath("x")));
  // Exit code 3 is not an error, only an unsuccessful result.
  EXPECT_FALSE(r.succeeded());
}

TEST(ProcessRunnerTest, FeedsInputAndAdjustsTheEnvironment) {
  EnvironmentRunner runner = systemRunner();
  ProcessRequest req;
  req.program = "sh";
  // ${HOME-unset} prints "unset" only when HOME is absent, not when it is empty, so the output
  // shows the variable was removed.
  req.arguments = QStringList{"-c", "cat; printf '[%s][%s]' \"$TARVEX_SET\" \"${HOME-unset}\""};
  req.input = "in\n";
  req.setEnvironment = {{"TARVEX_SET", "yes"}};
  req.unsetEnvironment = QStringList{"HOME"};
  const ProcessResult r = runner.run(req);
  EXPECT_TRUE(r.succeeded());
  EXPECT_EQ(r.out, "in\n[yes][unset]");
}

TEST(ProcessRunnerTest, MissingProgramsAndTimeoutsAreErrors) {
  EnvironmentRunner runner = systemRunner();
  // find looks the program up and gives a result whose value is an absolute path.
  EXPECT_FALSE(runner.find("tarvex-no-such-program").ok());
  auto sh = runner.find("sh");
  ASSERT_TRUE(sh.ok());
  EXPECT_TRUE(sh.value().startsWith("/"));

  ProcessRequest missing;
  missing.program = "tarvex-no-such-program";
  EXPECT_TRUE(runner.run(missing).error.failed());

  ProcessRequest slow;
  slow.program = "sleep";
  slow.arguments = QStringList{"10"};
  // 200 ms is far below the 10 s sleep.
  slow.timeoutMs = 200;
  const ProcessResult r = runner.run(slow);
  EXPECT_TRUE(r.error.failed());
  EXPECT_TRUE(r.error.message().contains("timed out"));
}

TEST(ProcessRunnerTest, StartReportsOnTheEventLoop) {
  EnvironmentRunner runner = systemRunner();
  QObject context;
  QEventLoop loop;
  std::optional<ProcessResult> got;
  ProcessRequest req;
  req.program = "true";
  runner.start(req, [&](ProcessResult r) { got = r; loop.quit(); }, &context);
  // start returns before the callback has run.
  EXPECT_FALSE(got.has_value());  // asynchronous
  // A 20 s timer ends the loop if the callback never comes.
  QTimer::singleShot(20000, &loop, &QEventLoop::quit);
  loop.exec();
  ASSERT_TRUE(got.has_value());
  EXPECT_TRUE(got->succeeded());

  std::optional<ProcessResult> failed;
  ProcessRequest bad;
  bad.program = "tarvex-no-such-program";
  runner.start(bad, [&](ProcessResult r) { failed = r; loop.quit(); }, &context);
  loop.exec();
  ASSERT_TRUE(failed.has_value());
  // A program that can't be started still reports through the callback, with an error.
  EXPECT_TRUE(failed->error.failed());
}

TEST(LoginEnvironmentTest, ReadsTheShellsEnvironmentWithValuesIntact) {
  // A value holding a line break and "=" shows that entries are NUL-separated.
  qputenv("TARVEX_PROBE", "line one\nTWO=2");
  const QProcessEnvironment env = readLoginEnvironment("sh");
  // Removed right after the read so that later tests don't see it.
  qunsetenv("TARVEX_PROBE");
  EXPECT_EQ(env.value("TARVEX_PROBE"), "line one\nTWO=2");
  EXPECT_FALSE(env.value("PATH").isEmpty());
}

TEST(LoginEnvironmentTest, FallsBackToOwnEnvironmentWhenTheShellFails) {
  qputenv("TARVEX_PROBE", "own");
  const QProcessEnvironment env = readLoginEnvironment("/nonexistent/shell");
  // Both a shell that can't start and one that exits with failure give this process's own
  // environment.
  const QProcessEnvironment failing = readLoginEnvironment("false");
  qunsetenv("TARVEX_PROBE");
  EXPECT_EQ(env.value("TARVEX_PROBE"), "own");
  EXPECT_EQ(failing.value("TARVEX_PROBE"), "own");
}

TEST(LoginEnvironmentTest, ShellDefaultsToBash) {
  const QByteArray saved = qgetenv("SHELL");
  qunsetenv("SHELL");
  EXPECT_EQ(loginShell(), "bash");
  qputenv("SHELL", "/bin/zsh");
  EXPECT_EQ(loginShell(), "/bin/zsh");
  qputenv("SHELL", saved);
}

// The start-up read runs on its own: a shell held at a gate doesn't hold up
// the caller, and the environment it prints is what the first command gets.
// (The read is once per process; ctest runs each test in a process of its own.)
TEST(LoginEnvironmentTest, ReadInTheBackgroundAndAwaitedByTheFirstCommand) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString started = dir.filePath("started"), gate = dir.filePath("gate"), shell = dir.filePath("shell");
  // The fake shell marks that it started and waits for the gate file. It then prints a marker line
  // and NUL-separated entries setting FROM_PROFILE and PATH.
  ASSERT_TRUE(tarvex::test::writeFile(
      shell, QStringLiteral("#!/bin/sh\ntouch '%1'\nwhile [ ! -e '%2' ]; do sleep 0.02; done\n"
                            "printf '\\n__tarvex_login_environment__\\n'\n"
                            "printf 'FROM_PROFILE=yes\\0PATH=/usr/bin:/bin\\0'\n")
                 .arg(started, gate)
                 .toUtf8()));
  ASSERT_TRUE(QFile::setPermissions(shell, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  const QByteArray saved = qgetenv("SHELL");
  qputenv("SHELL", shell.toLocal8Bit());
  startReadingLoginEnvironment();  // returns with the shell waiting at its gate
  // Waits up to 30 s, 3000 times 10 ms, for the shell to start.
  for (int i = 0; i < 3000 && !QFile::exists(started); ++i) QThread::msleep(10);
  EXPECT_TRUE(QFile::exists(started)) << "the shell was never started";
  ASSERT_TRUE(tarvex::test::writeFile(gate, ""));
  // This waits for the background read, which the gate file just written lets finish.
  EXPECT_EQ(loginEnvironment().value("FROM_PROFILE"), "yes");
  const auto sh = loginShellRunner().find("sh");
  ASSERT_TRUE(sh.ok());
  // The program is found on the PATH the fake shell printed, /usr/bin:/bin.
  EXPECT_TRUE(sh.value().startsWith("/usr/bin/") || sh.value().startsWith("/bin/")) << sh.value().toStdString();
  qputenv("SHELL", saved);
}
