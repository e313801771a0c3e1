/*
 * Tests CancelToken, TaskRunner, OwnedTasks and EnvironmentRunner. A token runs each stop callback
 * once and runs late ones at once; the runner's shutdown cancels running jobs and refuses new
 * ones. The process tests start a shell that puts a sleeping child in the background and writes
 * the child's ID to a file, then check by that ID that a time-out, a cancel or a normal end leaves
 * the child no longer running.
 */
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <optional>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

#include "platform/process_runner.h"
#include "platform/task_runner.h"
#include "test_support.h"

using namespace tarvex;
using namespace tarvex::platform;
using namespace std::chrono_literals;

namespace {

// Waits up to 5 s for the process to end.
bool endsSoon(qint64 pid) {
  // 500 rounds of 10 ms give the 5 s; the final check is returned so a process that ends in the
  // last round still counts.
  for (int i = 0; i < 500 && test::processRuns(pid); ++i) std::this_thread::sleep_for(10ms);
  return !test::processRuns(pid);
}

// Waits up to 20 s for a file to be written.
void waitForFile(const QString &path) {
  // 2000 rounds of 10 ms give the 20 s; it returns silently on time-out, leaving the caller's ID
  // check to fail.
  for (int i = 0; i < 2000 && QFile(path).size() == 0; ++i) std::this_thread::sleep_for(10ms);
}

EnvironmentRunner systemRunner() { return EnvironmentRunner(QProcessEnvironment::systemEnvironment()); }

// A shell that starts a sleeping child, writes the child's process ID to
// `pidPath` and then sleeps itself (or ends at once with `wait` false).
ProcessRequest treeRequest(bool wait, const QString &pidPath) {
  ProcessRequest request;
  request.program = "sh";
  // After -c the next word sh becomes $0 and pidPath becomes $1; $! is the background sleep's ID.
  // Without wait the shell ends at once and only its child remains.
  request.arguments = QStringList{"-c", wait ? "sleep 60 & echo $! > \"$1\"; sleep 60" : "sleep 60 & echo $! > \"$1\"",
                                  "sh", pidPath};
  return request;
}

qint64 pidFrom(const QString &path) {
  QFile file(path);
  // Gives 0 when the file can't be opened or holds no number, which callers reject with ASSERT_GT.
  return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toLongLong() : 0;
}

}  // namespace

TEST(CancelTokenTest, StopsRunOnceAndLateStopsRunAtOnce) {
  CancelToken token;
  int first = 0, removed = 0, late = 0;
  token.addStop([&] { ++first; });
  const quint64 key = token.addStop([&] { ++removed; });
  // A stop removed by its key before the cancel never runs, and the second cancel runs nothing
  // again.
  token.removeStop(key);
  EXPECT_FALSE(token.cancelled());
  token.cancel();
  token.cancel();
  EXPECT_TRUE(token.cancelled());
  EXPECT_EQ(first, 1);
  EXPECT_EQ(removed, 0);
  token.addStop([&] { ++late; });
  EXPECT_EQ(late, 1);
}

TEST(CancelTokenTest, SleepEndsAtTheCancel) {
  auto token = std::make_shared<CancelToken>();
  // sleepFor returns false when the full time passes and true when a cancel cuts it short.
  EXPECT_FALSE(token->sleepFor(1ms));
  std::thread canceller([token] {
    std::this_thread::sleep_for(50ms);
    token->cancel();
  });
  const auto began = std::chrono::steady_clock::now();
  EXPECT_TRUE(token->sleepFor(60s));
  // 30 s is far under the 60 s asked for, so the sleep must have ended at the cancel without a
  // tight timing bound.
  EXPECT_LT(std::chrono::steady_clock::now() - began, 30s);
  canceller.join();
}

TEST(TaskRunnerTest, ShutdownCancelsJobsAndRefusesNewOnes) {
  TaskRunner runner;
  std::atomic<bool> sawCancel{false};
  // The job runs on another thread, so its result goes into an atomic.
  TaskPtr sleeper = runner.start("sleeper", [&](const CancelTokenPtr &token) { sawCancel = token->sleepFor(60s); });
  TaskPtr quick = runner.start("quick", [](const CancelTokenPtr &) {});
  EXPECT_TRUE(quick->wait(10s));
  // running names only the jobs not yet finished; quick was waited for.
  EXPECT_EQ(runner.running(), QStringList{"sleeper"});

  EXPECT_TRUE(runner.shutdown(3s));
  EXPECT_TRUE(sleeper->finished());
  EXPECT_TRUE(sawCancel);
  EXPECT_TRUE(runner.running().isEmpty());

  bool ran = false;
  // After shutdown, start returns a task already finished and cancelled without calling the
  // function.
  TaskPtr late = runner.start("late", [&](const CancelTokenPtr &) { ran = true; });
  EXPECT_TRUE(late->finished());
  EXPECT_TRUE(late->cancelled());
  EXPECT_FALSE(ran);
}

TEST(TaskRunnerTest, OwnedTasksCancelTheirOwnersJobsWhenTheyGo) {
  TaskRunner runner;
  OwnedTasks kept;
  TaskPtr other = runner.start("other", [](const CancelTokenPtr &token) { token->sleepFor(60s); });
  kept.add(other);
  TaskPtr a, b;
  {
    OwnedTasks owned;
    owned.add(runner.start("quick", [](const CancelTokenPtr &) {}));
    a = runner.start("a", [](const CancelTokenPtr &token) { token->sleepFor(60s); });
    owned.add(a);
    b = runner.start("b", [](const CancelTokenPtr &token) { token->sleepFor(60s); });
    owned.add(b);
    EXPECT_FALSE(a->cancelled());
  }
  EXPECT_TRUE(a->cancelled());
  EXPECT_TRUE(b->cancelled());
  EXPECT_TRUE(a->wait(10s) && b->wait(10s));
  EXPECT_FALSE(other->cancelled());
  kept.cancelAll();
  EXPECT_TRUE(other->wait(10s));
}

TEST(TaskRunnerTest, ShutdownGivesUpOnAJobThatIgnoresItsCancel) {
  auto release = std::make_shared<CancelToken>();
  TaskRunner runner;
  // The job sleeps on release, not on the token the runner passes, so its cancel has no effect;
  // shutdown gives up after 100 ms and the job stays listed until release lets it end.
  TaskPtr stubborn = runner.start("stubborn", [release](const CancelTokenPtr &) { release->sleepFor(60s); });
  EXPECT_FALSE(runner.shutdown(100ms));
  EXPECT_EQ(runner.running(), QStringList{"stubborn"});
  release->cancel();
  EXPECT_TRUE(stubborn->wait(10s));
}

// A time-out, a cancel and a normal end each leave nothing of the program's
// process group running.
TEST(ProcessTreeTest, NothingAStepStartedOutlivesIt) {
  struct Case {
    const char *name;
    bool programWaits;
    int timeoutMs;
    bool cancel;
  };
  // time-out gives 3000 ms against a 60 s sleep; cancel comes from another thread once the ID file
  // has content; normal end has the shell exit at once, leaving a child that must still be ended.
  const Case cases[] = {
      {"time-out", true, 3000, false},
      {"cancel", true, -1, true},
      {"normal end", false, -1, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    EnvironmentRunner runner = systemRunner();
    QTemporaryDir dir;
    const QString pidPath = dir.filePath("child");
    ProcessRequest request = treeRequest(c.programWaits, pidPath);
    request.timeoutMs = c.timeoutMs;
    request.cancel = std::make_shared<CancelToken>();
    std::thread canceller;
    if (c.cancel) {
      canceller = std::thread([token = request.cancel, pidPath] {
        waitForFile(pidPath);
        token->cancel();
      });
    }
    const ProcessResult result = runner.run(request);
    if (canceller.joinable()) canceller.join();
    const qint64 child = pidFrom(pidPath);
    ASSERT_GT(child, 0);
    EXPECT_TRUE(endsSoon(child));
    EXPECT_EQ(result.timedOut, c.timeoutMs >= 0);
    EXPECT_EQ(result.cancelled, c.cancel);
    // Only a time-out or a cancel counts as a failure; a normal end does not.
    EXPECT_EQ(result.error.failed(), c.cancel || c.timeoutMs >= 0);
  }
}

TEST(ProcessTreeTest, CancelEndsAStartedProgramsTree) {
  EnvironmentRunner runner = systemRunner();
  QTemporaryDir dir;
  const QString pidPath = dir.filePath("child");
  ProcessRequest request = treeRequest(true, pidPath);
  request.cancel = std::make_shared<CancelToken>();
  QObject context;
  QEventLoop loop;
  std::optional<ProcessResult> result;
  // The asynchronous start calls back through context; polling every 20 ms cancels once the ID is
  // written, and the 20 s single shot quits the loop so a hang fails instead of blocking.
  runner.start(request, [&](ProcessResult r) { result = r; loop.quit(); }, &context);
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (QFile(pidPath).size() > 0) request.cancel->cancel();
  });
  poll.start(20);
  QTimer::singleShot(20000, &loop, &QEventLoop::quit);
  loop.exec();
  ASSERT_TRUE(result.has_value());
  EXPECT_TRUE(result->cancelled);
  const qint64 child = pidFrom(pidPath);
  ASSERT_GT(child, 0);
  EXPECT_TRUE(endsSoon(child));
}

TEST(ProcessTreeTest, AProgramWhoseTokenIsAlreadyCancelledEndsCancelled) {
  EnvironmentRunner runner = systemRunner();
  QTemporaryDir dir;
  ProcessRequest request = treeRequest(false, dir.filePath("run"));
  request.cancel = std::make_shared<CancelToken>();
  // The token is cancelled before either run, so both must end cancelled before the shell runs its
  // commands.
  request.cancel->cancel();
  const ProcessResult ran = runner.run(request);
  EXPECT_TRUE(ran.cancelled);
  EXPECT_TRUE(ran.error.failed());

  // A separate file for start keeps its outcome apart from run's.
  request.arguments.last() = dir.filePath("start");
  QObject context;
  std::optional<ProcessResult> started;
  runner.start(request, [&](ProcessResult r) { started = r; }, &context);
  QElapsedTimer waited;
  waited.start();
  while (!started && waited.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  ASSERT_TRUE(started.has_value());
  EXPECT_TRUE(started->cancelled);
  // Neither program got as far as writing its child's ID.
  EXPECT_FALSE(QFile::exists(dir.filePath("run")));
  EXPECT_FALSE(QFile::exists(dir.filePath("start")));
}
