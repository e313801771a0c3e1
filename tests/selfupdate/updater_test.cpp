/*
 * Tests Updater and Manage against FakeSource, an in-memory Source that records the name of each
 * call under a mutex and counts how many LatestVersion calls run at once. The fixture writes an
 * "old executable" file and signs the new body with a fresh Ed25519 TestKey. It records questions,
 * progress, progress errors and failures through Config callbacks. The tests show that an update
 * is offered only when latest.Date is later than the current version's time. A full update then
 * calls LatestVersion, GetSignature and Get in that order.
 */
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>

#include "print_qt.h"
#include <mutex>
#include <thread>

#include "selfupdate/osext.h"
#include "selfupdate/updater.h"
#include "test_keys.h"
#include "test_support.h"

using namespace tarvex;
using namespace tarvex::selfupdate;

namespace {

// A source in memory that records what was asked of it.
class FakeSource : public Source {
 public:
  platform::Result<Download> Get(const std::optional<Version> &current,
                                 const platform::CancelTokenPtr & = nullptr) override {
    std::lock_guard<std::mutex> lock(mutex);
    calls << "Get";
    getCurrent = current;
    // Each Get returns a new stream over the body. declaredLength stays -1 unless a test sets it.
    return Download{std::make_shared<BufferStream>(body), declaredLength};
  }
  platform::Result<QByteArray> GetSignature(const platform::CancelTokenPtr & = nullptr) override {
    std::lock_guard<std::mutex> lock(mutex);
    calls << "GetSignature";
    // A set signatureError is returned instead of the signature.
    if (signatureError) return *signatureError;
    return signature;
  }
  platform::Result<Version> LatestVersion(const platform::CancelTokenPtr & = nullptr) override {
    {
      std::lock_guard<std::mutex> lock(mutex);
      calls << "LatestVersion";
    }
    // The counter is kept outside the mutex so that overlapping calls can be seen. The sleep
    // widens the window in which an overlap would show.
    const int now = ++running;
    maxRunning = std::max(maxRunning.load(), now);
    QThread::msleep(latestDelayMs);
    --running;
    return latest;
  }
  QStringList callList() {
    std::lock_guard<std::mutex> lock(mutex);
    return calls;
  }

  std::mutex mutex;
  QStringList calls;
  Version latest;
  QByteArray body, signature;
  qint64 declaredLength = -1;
  std::optional<platform::Error> signatureError;
  std::optional<Version> getCurrent;
  int latestDelayMs = 0;
  std::atomic<int> running{0}, maxRunning{0};
};

class UpdaterTest : public testing::Test {
 protected:
  void SetUp() override {
    exe = dir.filePath("tarvex");
    ASSERT_TRUE(test::writeFile(exe, "old executable"));
    // Each test sets latest.Date relative to this time, the file's modification time in UTC.
    modified = QFileInfo(exe).lastModified().toUTC();
    source = std::make_shared<FakeSource>();
    source->body = "new executable";
    // The signature covers exactly the body bytes. A test that wants a bad signature replaces it.
    source->signature = key.sign(source->body);
    conf.Source = source;
    conf.PublicKey = key.publicRaw();
    conf.Executable = exe;
    conf.UpgradeConfirmCallback = [this](const QString &message) {
      questions << message;
      return upgradeAnswer;
    };
    conf.RestartConfirmCallback = [this] {
      questions << "restart?";
      return false;
    };
    conf.ProgressCallback = [this](double f, const platform::Error &e) { progress << f; if (e) progressErrors << e.message(); };
    conf.UpdateFailedCallback = [this](const platform::Error &e) { failures << e.message(); };
  }

  QTemporaryDir dir;
  QString exe;
  QDateTime modified;
  test::TestKey key;
  std::shared_ptr<FakeSource> source;
  Config conf;
  QStringList questions;
  bool upgradeAnswer = true;
  QList<double> progress;
  QStringList progressErrors, failures;
};

TEST_F(UpdaterTest, TheSameModificationTimeIsNoUpdate) {
  // An equal date, and later an hour older one, both lead to only a LatestVersion call and no
  // question. So only a strictly newer date is an update.
  source->latest.Date = modified;
  Updater u(conf);
  EXPECT_FALSE(u.CheckNow().failed());
  EXPECT_EQ(source->callList(), QStringList{"LatestVersion"});
  EXPECT_TRUE(questions.isEmpty());
  source->latest.Date = modified.addSecs(-3600);
  EXPECT_FALSE(u.CheckNow().failed());
  EXPECT_TRUE(questions.isEmpty());
}

TEST_F(UpdaterTest, ADeclinedUpgradeDownloadsNothingAndIsAskedAgainNextTime) {
  source->latest.Date = modified.addSecs(60);
  upgradeAnswer = false;
  Updater u(conf);
  EXPECT_FALSE(u.CheckNow().failed());
  EXPECT_FALSE(u.CheckNow().failed());
  EXPECT_EQ(source->callList(), (QStringList{"LatestVersion", "LatestVersion"}));
  // A declined upgrade never fetches the signature or the body, and the next check asks again.
  EXPECT_EQ(questions, (QStringList{"New version found", "New version found"}));
  EXPECT_EQ(test::readFile(exe), "old executable");
  EXPECT_TRUE(failures.isEmpty());
}

TEST_F(UpdaterTest, NoSignatureMeansNoDownload) {
  source->latest.Date = modified.addSecs(60);
  source->signatureError = platform::Error("ed25519 signature must be 64 bytes long and was 9");
  Updater u(conf);
  EXPECT_EQ(u.CheckNow().message(), "ed25519 signature must be 64 bytes long and was 9");
  // The signature is fetched before the download. Its failure stops the check before Get, and no
  // progress is reported.
  EXPECT_EQ(source->callList(), (QStringList{"LatestVersion", "GetSignature"}));
  EXPECT_TRUE(progress.isEmpty());
  EXPECT_EQ(failures, QStringList{"ed25519 signature must be 64 bytes long and was 9"});  // the user said yes
}

TEST_F(UpdaterTest, AnUpdateIsSwappedInAndADeclinedRestartLeavesItForTheNextStart) {
  source->latest.Date = modified.addSecs(60);
  // The declared length equals the body size, so the last progress report is exactly 1.
  source->declaredLength = source->body.size();
  Updater u(conf);
  EXPECT_FALSE(u.CheckNow().failed());
  EXPECT_EQ(source->callList(), (QStringList{"LatestVersion", "GetSignature", "Get"}));
  ASSERT_TRUE(source->getCurrent);
  // Get receives the current version, whose Date is the old file's modification time.
  EXPECT_EQ(source->getCurrent->Date, modified);
  EXPECT_EQ(questions, (QStringList{"New version found", "restart?"}));
  EXPECT_EQ(test::readFile(exe), "new executable");
  // After a successful swap, executable() names the replaced file. After a failed one it is empty,
  // as the bad-signature test shows.
  EXPECT_EQ(u.executable(), exe);
  ASSERT_FALSE(progress.isEmpty());
  EXPECT_EQ(progress.last(), 1);

  // The next check compares with the new file's time and finds nothing newer.
  QFile file(exe);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The file is given a time one second past latest.Date, so the next check finds nothing newer.
  ASSERT_TRUE(file.setFileTime(source->latest.Date.addSecs(1), QFileDevice::FileModificationTime));
  file.close();
  source->calls.clear();
  EXPECT_FALSE(u.CheckNow().failed());
  EXPECT_EQ(source->callList(), QStringList{"LatestVersion"});
}

TEST_F(UpdaterTest, ABadSignatureKeepsTheExecutableAndDoesntRestart) {
  source->latest.Date = modified.addSecs(60);
  source->signature = key.sign("something else");
  Updater u(conf);
  EXPECT_EQ(u.CheckNow().message(), "invalid ed25519 signature");
  EXPECT_EQ(test::readFile(exe), "old executable");
  EXPECT_EQ(questions, QStringList{"New version found"});
  EXPECT_EQ(u.executable(), "");
  // The user said yes to this update: they are told why it didn't happen.
  EXPECT_EQ(failures, QStringList{"invalid ed25519 signature"});
  EXPECT_TRUE(progressErrors.isEmpty());
}

TEST_F(UpdaterTest, AGivenCurrentVersionIsComparedInsteadOfTheFile) {
  // A configured Current an hour past the file's time outranks the file. The latest version, 60
  // seconds past the file, is then older, and no question is asked.
  conf.Current = Version{"1.0", 3, modified.addSecs(3600)};
  source->latest.Date = modified.addSecs(60);
  Updater u(conf);
  EXPECT_FALSE(u.CheckNow().failed());
  EXPECT_TRUE(questions.isEmpty());
}

TEST_F(UpdaterTest, ChecksNeverOverlap) {
  source->latest.Date = modified;
  source->latestDelayMs = 50;
  Updater u(conf);
  std::vector<std::thread> threads;
  // Only the overlap is checked here; each check's outcome is another test's.
  for (int i = 0; i < 4; ++i) threads.emplace_back([&u] { (void)u.CheckNow(); });
  for (auto &t : threads) t.join();
  EXPECT_EQ(source->maxRunning.load(), 1);
  EXPECT_EQ(source->callList().size(), 4);
}

TEST_F(UpdaterTest, ACheckThatFailsBeforeTheQuestionTellsTheUserNothing) {
  source->latest.Date = modified;
  Config noFile = conf;
  noFile.Executable = dir.filePath("missing");
  // A missing executable makes the check fail before the question, so the failure callback is not
  // called.
  EXPECT_TRUE(Updater(noFile).CheckNow().failed());
  EXPECT_TRUE(questions.isEmpty());
  EXPECT_TRUE(failures.isEmpty());
}

TEST_F(UpdaterTest, ManageChecksAtStartThenAfterEachIntervalAndLogsFailures) {
  source->latest.Date = modified.addSecs(60);
  source->signatureError = platform::Error("no signature");
  std::mutex logMutex;
  QStringList logged;
  conf.LogError = [&](const QString &line) {
    std::lock_guard<std::mutex> lock(logMutex);
    logged << line;
  };
  conf.Schedule.FetchOnStart = true;
  conf.Schedule.Interval = std::chrono::milliseconds(30);
  // With these callbacks cleared, the check still goes on to fetch the signature, as the logged
  // "no signature" shows. Its failures reach LogError.
  conf.UpgradeConfirmCallback = {};
  conf.UpdateFailedCallback = {};
  platform::TaskRunner runner;
  auto managed = Manage(conf, runner);
  ASSERT_TRUE(managed.ok());
  // The loop polls every 10 ms for at most 5 seconds. Three logged failures cover the check at
  // start and at least two 30 ms intervals.
  for (int i = 0; i < 500; ++i) {
    {
      std::lock_guard<std::mutex> lock(logMutex);
      if (logged.size() >= 3) break;
    }
    QThread::msleep(10);
  }
  // stopAndWait is true when the schedule has ended within 10 seconds.
  EXPECT_TRUE(managed.value()->stopAndWait(std::chrono::seconds(10)));
  std::lock_guard<std::mutex> lock(logMutex);
  ASSERT_GE(logged.size(), 3);
  EXPECT_EQ(logged[0], "no signature");
}

TEST_F(UpdaterTest, WithoutFetchOnStartTheFirstCheckWaitsForTheInterval) {
  source->latest.Date = modified;
  conf.Schedule.Interval = std::chrono::hours(12);
  platform::TaskRunner runner;
  auto managed = Manage(conf, runner);
  QThread::msleep(100);
  EXPECT_TRUE(source->callList().isEmpty());
  // The schedule runs as a runner job named "update checks". With a 12-hour interval it makes no
  // call yet.
  EXPECT_EQ(runner.running(), QStringList{"update checks"});
  EXPECT_TRUE(managed.value()->stopAndWait(std::chrono::seconds(10)));  // wakes the sleeping schedule
  EXPECT_TRUE(runner.running().isEmpty());
}

TEST_F(UpdaterTest, TheRunnersShutdownEndsTheSchedule) {
  source->latest.Date = modified;
  conf.Schedule.Interval = std::chrono::hours(12);
  platform::TaskRunner runner;
  // The handle is thrown away at once, yet the job keeps the schedule alive until the runner shuts
  // it down.
  ASSERT_TRUE(Manage(conf, runner).ok());  // kept by nobody: its job holds it
  EXPECT_TRUE(runner.shutdown(std::chrono::seconds(3)));
  EXPECT_TRUE(source->callList().isEmpty());
}

}  // namespace
