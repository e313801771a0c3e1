#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>

#include "guibuilder/go_format.h"

namespace tarvex::guibuilder {
namespace {

// Counts the programs it runs.
class CountingRunner : public platform::EnvironmentRunner {
 public:
  using EnvironmentRunner::EnvironmentRunner;
  platform::ProcessResult run(const platform::ProcessRequest &request) override {
    ++runs;
    return EnvironmentRunner::run(request);
  }
  std::atomic<int> runs{0};
};

// A folder holding a "gofmt" script with the given body, or none when empty.
QString toolFolder(const QTemporaryDir &dir, const QString &name, const QByteArray &script) {
  const QString folder = dir.filePath(name);
  QDir().mkpath(folder);
  if (script.isEmpty()) return folder;
  QFile file(folder + "/gofmt");
  if (!file.open(QIODevice::WriteOnly)) return folder;
  file.write("#!/bin/sh\n" + script);
  file.close();
  file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return folder;
}

QProcessEnvironment withPath(const QString &path) {
  QProcessEnvironment env;
  env.insert("PATH", path);
  return env;
}

TEST(PathFirstGofmt, TheOwnPathComesFirstAndTheLoginShellOnlyOnceRead) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString own = toolFolder(dir, "own", "printf own\n");
  const QString none = toolFolder(dir, "none", "");
  const QString slow = toolFolder(dir, "slow", "exec /bin/sleep 30\n");
  const QString login = toolFolder(dir, "login", "printf login\n");
  struct Case {
    const char *what;
    QString ownPath;
    bool loginRead;
    int timeoutMs;
    std::string formatted;  // empty: fails
    QString error;          // part of the error
    int loginRuns;
  };
  const Case cases[] = {
      {"on the own PATH, before the login shell is read", own, false, 5000, "own", "", 0},
      {"on the own PATH, the login shell read", own, true, 5000, "own", "", 0},
      {"only on the login shell's PATH, read", none, true, 5000, "login", "", 1},
      {"only on the login shell's PATH, not read yet", none, false, 5000, "", "still being read", 0},
      {"a formatter that doesn't finish in time", slow, false, 200, "", "gofmt timed out", 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    CountingRunner loginShell(withPath(login));
    const bool read = c.loginRead;
    PathFirstGofmt gofmt(withPath(c.ownPath), loginShell, [read] { return read; }, c.timeoutMs);
    const platform::Result<std::string> out = gofmt.format("package main\n");
    if (c.formatted.empty()) {
      ASSERT_FALSE(out.ok());
      EXPECT_TRUE(out.error().message().contains(c.error)) << out.error().message().toStdString();
    } else {
      ASSERT_TRUE(out.ok()) << out.error().message().toStdString();
      EXPECT_EQ(out.value(), c.formatted);
    }
    EXPECT_EQ(loginShell.runs, c.loginRuns);
  }
}

TEST(PathFirstGofmt, WithoutAReadinessCheckTheLoginShellIsAsked) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  CountingRunner loginShell(withPath(toolFolder(dir, "login", "printf login\n")));
  PathFirstGofmt gofmt(withPath(toolFolder(dir, "none", "")), loginShell, nullptr, 5000);
  const platform::Result<std::string> out = gofmt.format("package main\n");
  ASSERT_TRUE(out.ok()) << out.error().message().toStdString();
  EXPECT_EQ(out.value(), "login");
  EXPECT_EQ(loginShell.runs, 1);
}

// On the UI thread the formatter runs as a job while the event loop turns;
// elsewhere it runs in place.
TEST(OffUiThreadFormatter, RunsAsAJobWhileTheUiThreadTurns) {
  platform::TaskRunner tasks;
  std::atomic<QThread *> ranOn{nullptr};
  OffUiThreadFormatter formatter(
      [&](const std::string &source, const platform::CancelTokenPtr &cancel) -> platform::Result<std::string> {
        ranOn = QThread::currentThread();
        if (cancel) cancel->sleepFor(std::chrono::milliseconds(300));
        return "formatted " + source;
      },
      5000, tasks);
  int ticks = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
  timer.start(10);
  const platform::Result<std::string> out = formatter.format("x");
  ASSERT_TRUE(out.ok()) << out.error().message().toStdString();
  EXPECT_EQ(out.value(), "formatted x");
  EXPECT_NE(ranOn.load(), QThread::currentThread());
  EXPECT_GT(ticks, 0);

  // From a job of another runner: in place.
  platform::TaskRunner other;
  std::atomic<QThread *> caller{nullptr};
  std::string inPlace;
  other.start("caller", [&](const platform::CancelTokenPtr &) {
    caller = QThread::currentThread();
    inPlace = formatter.format("y").value();
  })->wait(std::chrono::seconds(10));
  EXPECT_EQ(inPlace, "formatted y");
  EXPECT_EQ(ranOn.load(), caller.load());
}

// formatLater returns at once; the result reaches `done` on the UI thread,
// unless its context is gone by then.
TEST(OffUiThreadFormatter, FormatLaterDeliversOnTheUiThreadWhileTheContextLives) {
  platform::TaskRunner tasks;
  std::atomic<QThread *> ranOn{nullptr};
  OffUiThreadFormatter formatter(
      [&](const std::string &source, const platform::CancelTokenPtr &cancel) -> platform::Result<std::string> {
        ranOn = QThread::currentThread();
        cancel->sleepFor(std::chrono::milliseconds(50));
        return "formatted " + source;
      },
      5000, tasks);
  QObject context;
  std::optional<std::string> delivered;
  QThread *deliveredOn = nullptr;
  formatter.formatLater(
      "x",
      [&](platform::Result<std::string> out) {
        deliveredOn = QThread::currentThread();
        delivered = out.ok() ? out.value() : out.error().message().toStdString();
      },
      &context);
  EXPECT_FALSE(delivered);
  for (int i = 0; i < 1000 && !delivered; ++i) {
    QCoreApplication::processEvents();
    QThread::msleep(5);
  }
  EXPECT_EQ(delivered, std::optional<std::string>("formatted x"));
  EXPECT_EQ(deliveredOn, QThread::currentThread());
  EXPECT_NE(ranOn.load(), QThread::currentThread());

  int lateCalls = 0;
  auto gone = std::make_unique<QObject>();
  formatter.formatLater("y", [&](platform::Result<std::string>) { ++lateCalls; }, gone.get());
  gone.reset();
  // The job ends on its own (no cancel) and hands its result over.
  for (int i = 0; i < 1000 && !tasks.running().isEmpty(); ++i) QThread::msleep(5);
  EXPECT_TRUE(tasks.running().isEmpty());
  QCoreApplication::processEvents();
  EXPECT_EQ(lateCalls, 0);
}

// A run past the limit is cancelled (its process would be ended) and fails;
// once the runner is shutting down nothing runs.
TEST(OffUiThreadFormatter, ATimeOutCancelsTheRunAndAShutDownRunnerRunsNothing) {
  platform::TaskRunner tasks;
  platform::CancelTokenPtr seen;
  std::atomic<int> runs{0};
  OffUiThreadFormatter formatter(
      [&](const std::string &, const platform::CancelTokenPtr &cancel) -> platform::Result<std::string> {
        ++runs;
        seen = cancel;
        cancel->sleepFor(std::chrono::seconds(60));
        return platform::Error(QStringLiteral("ended"));
      },
      100, tasks);
  const platform::Result<std::string> out = formatter.format("x");
  ASSERT_FALSE(out.ok());
  EXPECT_EQ(out.error().message(), "gofmt timed out");
  ASSERT_TRUE(seen);
  EXPECT_TRUE(seen->cancelled());
  EXPECT_TRUE(tasks.shutdown(std::chrono::seconds(5)));

  const platform::Result<std::string> refused = formatter.format("x");
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error().message(), "gofmt was cancelled");
  EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace tarvex::guibuilder
