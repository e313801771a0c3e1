/*
 * Tests how self-update management starts, runs and stops, through app::selfManage given window,
 * shell, dialogs, an address and key, and a stub update source. Settings that are refused make it
 * return nullptr with one log line and no version request; accepted settings give a running
 * manager that checks at once, logs a failed check without reporting it to telemetry, and ends on
 * stop() or reset. The sources count their checks under a mutex because waitFor only sleeps the
 * test thread while the checks run elsewhere. The update settings' environment override and
 * unsavedWork's view of edited tabs are tested too.
 */
#include <QDir>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QThread>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>

#include "app/self_manage.h"
#include "app/shell.h"
#include "editors/editor.h"
#include "platform/error_log.h"
#include "shell_fixture.h"
#include "studio_fixture.h"
#include "test_support.h"

using namespace tarvex;

namespace {

// A source that counts its checks; it never offers an update.
class CountingSource : public selfupdate::Source {
 public:
  // Get and GetSignature fail with messages naming themselves, so a test that reached either would
  // see that error.
  platform::Result<selfupdate::Download> Get(const std::optional<selfupdate::Version> &,
                                             const platform::CancelTokenPtr & = nullptr) override {
    return platform::Error("unexpected download");
  }
  platform::Result<QByteArray> GetSignature(const platform::CancelTokenPtr & = nullptr) override {
    return platform::Error("unexpected signature request");
  }
  // Each call is counted under the lock; with failure set it returns that error, which the tests
  // expect logged as "Update check failed: " followed by the same text.
  platform::Result<selfupdate::Version> LatestVersion(const platform::CancelTokenPtr & = nullptr) override {
    std::lock_guard<std::mutex> lock(mutex);
    ++checks;
    if (!failure.isEmpty()) return platform::Error(failure);
    return selfupdate::Version{};
  }
  // Reads under the same lock as LatestVersion, since the count grows on the checking thread.
  int count() {
    std::lock_guard<std::mutex> lock(mutex);
    return checks;
  }
  std::mutex mutex;
  int checks = 0;
  QString failure;
};

class SelfManageTest : public test::StudioFixture {
 protected:
  void SetUp() override {
    StudioFixture::SetUp();
    shell = std::make_unique<app::TarvexShell>(gui, *t, *prefs);
  }
  // Polls every 10 ms at most 1000 times, about 10 s, without running the Qt event loop; the
  // result is done() checked once more, so a wait that ran out gives false.
  template <class Pred>
  bool waitFor(Pred done) {
    for (int i = 0; i < 1000 && !done(); ++i) QThread::msleep(10);
    return done();
  }

  std::unique_ptr<app::TarvexShell> shell;
  const QByteArray validKey = QByteArray::fromHex("a7d5a5729be978690ad6a53e0f5d60ccea36d72110b748cd40380bbf2c648526");
};

// Each case leaves one of the two settings empty; the message goes to the standard log rather than
// the error log, exactly once.
TEST_F(SelfManageTest, AnEmptyAddressOrKeyTurnsUpdatesOffAndSaysSoOnce) {
  const struct {
    app::UpdateSettings settings;
    const char *said;
  } cases[] = {
      {{"", validKey}, "Self-update is off: no update server address is set"},
      {{"https://updates.example", {}}, "Self-update is off: no update public key is set"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.said);
    platform::StandardLogCapture log;
    auto source = std::make_shared<CountingSource>();
    EXPECT_EQ(app::selfManage(*window, *shell, dialogs, c.settings, source), nullptr);
    EXPECT_EQ(log.lines(), QStringList{c.said});
    EXPECT_EQ(source->count(), 0);
  }
}

TEST_F(SelfManageTest, AKeyThatCantCheckSignaturesIsRefusedAtStart) {
  // Only the message's start is checked, so the reason that follows it may vary from key to key.
  for (const QByteArray &key : {QByteArray(32, '\0'), QByteArray::fromHex("01") + QByteArray(31, '\0')}) {
    platform::ErrorLogCapture log;
    auto source = std::make_shared<CountingSource>();
    EXPECT_EQ(app::selfManage(*window, *shell, dialogs, {"https://updates.example", key}, source), nullptr);
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines()[0].startsWith("Error while setting up update manager: the update public key is "))
        << log.lines()[0].toStdString();
    EXPECT_EQ(source->count(), 0);
  }
}

TEST_F(SelfManageTest, AnAddressThatIsNotHttpsIsRefusedBeforeAnyRequest) {
  // An http address, an http address with a port, and one with no scheme; each is named at the end
  // of the logged error.
  for (const char *address : {"http://updates.example", "http://192.0.2.1:8080", "updates.example"}) {
    SCOPED_TRACE(address);
    platform::ErrorLogCapture log;
    auto source = std::make_shared<CountingSource>();
    EXPECT_EQ(app::selfManage(*window, *shell, dialogs, {address, validKey}, source), nullptr);
    EXPECT_EQ(log.lines(), QStringList{QString("Error while setting up update manager: the update address must be an "
                                               "https address: ") +
                                       address});
    EXPECT_EQ(source->count(), 0);
  }
}

TEST_F(SelfManageTest, ChecksAtOnceLogsAFailedCheckAndStopsWhenDestroyed) {
  platform::ErrorLogCapture log;
  auto source = std::make_shared<CountingSource>();
  source->failure = "no Last-Modified served";
  auto running = app::selfManage(*window, *shell, dialogs, {"https://updates.example", validKey}, source);
  ASSERT_NE(running, nullptr);
  // The first check comes without waiting for any interval: its failure is logged while waitFor is
  // still polling.
  EXPECT_TRUE(waitFor([&] { return log.lines().size() == 1; }));
  EXPECT_EQ(log.lines(), QStringList{"Update check failed: no Last-Modified served"});
  running.reset();  // the next check is 12 hours away: stopping doesn't wait for it
  // A count of 1 shows that reset ended the manager before any second check.
  EXPECT_EQ(source->count(), 1);
}

// A source whose version request waits until it is let go.
class HeldSource : public CountingSource {
 public:
  // The count and notify_all let waitFor see the check begin; wait then gives up the lock, so
  // count() still works while the check is held until release().
  platform::Result<selfupdate::Version> LatestVersion(const platform::CancelTokenPtr & = nullptr) override {
    std::unique_lock<std::mutex> lock(mutex);
    ++checks;
    changed.notify_all();
    changed.wait(lock, [this] { return released; });
    return platform::Error("no Last-Modified served");
  }
  void release() {
    std::lock_guard<std::mutex> lock(mutex);
    released = true;
    changed.notify_all();
  }
  std::condition_variable changed;
  bool released = false;
};

// The order matters: stop() before release() shows stop doesn't wait for the check, and release()
// before reset lets the held check return, since reset waits for it.
TEST_F(SelfManageTest, StopReturnsWhileACheckIsInProgressAndSilencesIt) {
  platform::ErrorLogCapture log;
  auto source = std::make_shared<HeldSource>();
  auto running = app::selfManage(*window, *shell, dialogs, {"https://updates.example", validKey}, source);
  ASSERT_NE(running, nullptr);
  ASSERT_TRUE(waitFor([&] { return source->count() == 1; }));
  running->stop();  // returns with the request still held
  source->release();
  running.reset();  // waits for the check, which ends unlogged
  EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join('\n').toStdString();
  EXPECT_EQ(source->count(), 1);
}

// The shell reporting to a fake telemetry server.
class SelfManageReportsTest : public test::ShellFixture {
 protected:
  const QByteArray validKey = QByteArray::fromHex("a7d5a5729be978690ad6a53e0f5d60ccea36d72110b748cd40380bbf2c648526");
};

// clearRequests makes the request counts cover only what this test causes; Close with a 3 s
// deadline sends what was queued, so exactly one session end and no error report are expected.
TEST_F(SelfManageReportsTest, AFailedCheckIsOnlyLoggedNotReported) {
  platform::ErrorLogCapture log;
  auto source = std::make_shared<CountingSource>();
  source->failure = "no Last-Modified served";
  server.clearRequests();
  auto running = app::selfManage(*window, *shell, dialogs, {"https://updates.example", validKey}, source);
  ASSERT_NE(running, nullptr);
  for (int i = 0; i < 1000 && log.lines().isEmpty(); ++i) QThread::msleep(10);
  EXPECT_EQ(log.lines(), QStringList{"Update check failed: no Last-Modified served"});
  running.reset();
  // Whatever was queued goes before the session end.
  EXPECT_TRUE(t->Close(std::chrono::steady_clock::now() + std::chrono::seconds(3)));
  EXPECT_EQ(requestsTo("/api/v1/sessionend").size(), 1);
  EXPECT_TRUE(requestsTo("/api/v1/error").isEmpty());
}

// The override is taken even though it is plain http; once unset, the build's default comes back,
// and the template appends a fixed path ending in placeholders.
TEST(UpdateSettings, TheEnvironmentOverridesOnlyTheAddress) {
  qputenv("TARVEX_UPDATE_SERVER", "http://127.0.0.1:9");
  EXPECT_EQ(app::updateSettings().baseAddress, "http://127.0.0.1:9");
  qunsetenv("TARVEX_UPDATE_SERVER");
  EXPECT_EQ(app::updateSettings().baseAddress, QString(TARVEX_UPDATE_SERVER_DEFAULT));
  EXPECT_EQ(app::updateAddressTemplate("https://u.example"),
            "https://u.example/self-update/be/5f2a9c71-3e8d-4b06-a1c4-7d90e3b2f658/{{.OS}}-{{.Arch}}/"
            "{{.Executable}}{{.Ext}}");
}

TEST_F(SelfManageTest, UnsavedWorkSeesEditedTabsAndSavesThem) {
  const QString project = tmp.filePath("project");
  ASSERT_TRUE(test::writeFile(project + "/notes.txt", "first"));
  gui->OpenProject(platform::Address::fromPath(project));
  const auto opened = gui->gui().editorArea().openFile(platform::Address::fromPath(project + "/notes.txt"), gui->gui().explorer().files());
  ASSERT_TRUE(opened.ok()) << opened.error().message().toStdString();
  // The value is taken before any edit yet sees later ones, so edited() reads the tabs at each
  // call.
  const selfupdate::UnsavedWork unsaved = app::unsavedWork(gui, dialogs, *window);
  EXPECT_FALSE(unsaved.edited());

  opened.value()->Edited().set(true);
  EXPECT_TRUE(unsaved.edited());
  // Only the edited flag was set, so saving writes the unchanged text and the file still holds
  // "first".
  EXPECT_TRUE(unsaved.saveAll());
  EXPECT_FALSE(unsaved.edited());
  EXPECT_EQ(test::readFile(project + "/notes.txt"), "first");
  EXPECT_TRUE(dialogs.calls.isEmpty());

  // A save that fails is shown and counts as not saved.
  opened.value()->Edited().set(true);
  // A directory in the file's place makes the write fail: saveAll returns false, the tab stays
  // edited, and one error dialog is shown.
  ASSERT_TRUE(QFile::remove(project + "/notes.txt"));
  ASSERT_TRUE(QDir().mkpath(project + "/notes.txt/inside"));
  EXPECT_FALSE(unsaved.saveAll());
  EXPECT_TRUE(unsaved.edited());
  ASSERT_EQ(dialogs.count(test::FakeDialogs::Kind::Error), 1);
}

}  // namespace
