/*
 * Runs Telemetry against a LocalHttpServer on loopback and checks what reaches it and what it
 * logs. The TelemetryTest fixture routes every path to an empty 200 reply and gives each client a
 * TaskRunner; started() makes a client with fixed user and session ids, waits for its session
 * report and clears it. Reports are sent in the background, one at a time, so each test waits on
 * the server's request count or on waitForReports before checking; StandardLogCapture records the
 * log lines. Other tests cover a dead port, a silent server, a full queue, the runner's cancel
 * around Close and BeginClose, and a missing or unusable server address.
 */
#include <gtest/gtest.h>
#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "local_http_server.h"
#include "platform/error_log.h"
#include "platform/preferences.h"
#include "platform/task_runner.h"
#include "telemetry/telemetry.h"
#include "telemetry/telemetry_settings.h"

using namespace tarvex;
using telemetry::Feeling;
using telemetry::Telemetry;

namespace {

// A version-4 UUID in lower case: the version digit is 4 and the variant digit 8, 9, a or b.
const QRegularExpression uuidV4("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");

// A deadline for Close and BeginClose, counted from now on the steady clock.
std::chrono::steady_clock::time_point in(std::chrono::milliseconds ms) { return std::chrono::steady_clock::now() + ms; }

// Waits until the server has received `n` requests (reports run in the background).
bool waitForRequests(const test::LocalHttpServer &server, int n) {
  QElapsedTimer timer;
  timer.start();
  while (server.requestCount() < n && timer.elapsed() < 20'000) QThread::msleep(5);
  return server.requestCount() >= n;
}

class TelemetryTest : public testing::Test {
 protected:
  void SetUp() override {
    server.routeAll([](const test::FakeHttpRequest &) { return test::FakeHttpReply{200, {}, {}, "text/plain"}; });
    ASSERT_TRUE(server.start());
  }
  telemetry::Service service() { return telemetry::Service{server.baseUrl(), nullptr, &runner}; }
  std::unique_ptr<Telemetry> started(const QString &session = "s-1") {
    auto t = Telemetry::InitWithID("app.tarvex", "u-1", session, "ABCDEFGHIJK", service());
    EXPECT_TRUE(waitForRequests(server, 1));
    server.clearRequests();
    return t;
  }

  platform::TaskRunner runner;  // outlives every client of a test
  QTemporaryDir tmp;
  test::LocalHttpServer server;
};

}  // namespace

// Init draws a user id and stores it in the preferences under "quorvel.telemetry.user"; a second
// Init reading the same file keeps that user but draws a new session.
TEST_F(TelemetryTest, FirstStartDrawsAndKeepsTheUserSecondStartHasANewSession) {
  platform::Preferences prefs(tmp.filePath("prefs.ini"));
  auto first = Telemetry::Init(prefs, "app.tarvex", "ABCDEFGHIJK", service());
  ASSERT_TRUE(waitForRequests(server, 1));
  const QString user = prefs.stringValue("quorvel.telemetry.user");
  EXPECT_TRUE(uuidV4.match(user).hasMatch()) << user.toStdString();
  EXPECT_TRUE(uuidV4.match(first->session()).hasMatch());
  EXPECT_EQ(first->user(), user);

  const test::FakeHttpRequest r = server.requests().at(0);
  EXPECT_EQ(r.method, "GET");
  EXPECT_EQ(r.path, "/api/v1/session");
  // The query is uuid, appID, user and the platform in that order; the platform part is written
  // out, so this test expects an x86-64 Linux machine.
  EXPECT_EQ(r.query, ("uuid=" + first->session() + "&appID=app.tarvex&user=" + user + "&os=linux&arch=amd64").toLatin1());
  EXPECT_EQ(r.header("AccessCode"), "ABCDEFGHIJK");
  // The access code goes as a single header, and the GET carries no body.
  EXPECT_EQ(r.headerCount("AccessCode"), 1);
  EXPECT_TRUE(r.body.isEmpty());

  server.clearRequests();
  // A new Preferences object on the same file, so the user id comes from what the first run
  // stored.
  platform::Preferences again(tmp.filePath("prefs.ini"));
  auto second = Telemetry::Init(again, "app.tarvex", "ABCDEFGHIJK", service());
  ASSERT_TRUE(waitForRequests(server, 1));
  EXPECT_EQ(server.requests().at(0).queryValue("user"), user);
  EXPECT_EQ(server.requests().at(0).queryValue("uuid"), second->session());
  EXPECT_NE(second->session(), first->session());
}

TEST_F(TelemetryTest, EventErrorFeedbackAndSessionEnd) {
  auto t = started();
  t->Event("deploy.open");
  ASSERT_TRUE(waitForRequests(server, 1));
  EXPECT_EQ(server.requests().at(0).path, "/api/v1/event");
  EXPECT_EQ(server.requests().at(0).query, "name=deploy.open&session=s-1");
  server.clearRequests();

  const QString text = "Failed to open \"a b\": x=1 & y=2";
  t->Error(platform::Error(text));
  ASSERT_TRUE(waitForRequests(server, 1));
  const test::FakeHttpRequest e = server.requests().at(0);
  EXPECT_EQ(e.path, "/api/v1/error");
  // queryValue decodes the value; the raw encoding is checked separately below.
  EXPECT_EQ(e.queryValue("detail"), text);
  EXPECT_EQ(e.queryValue("session"), "s-1");
  // Only "file:line" lines, each path from the source tree's root or a file
  // name alone; nothing of the build machine's folders, no unresolved frame.
  const QStringList stack = e.queryValue("stack").split('\n', Qt::SkipEmptyParts);
  ASSERT_FALSE(stack.isEmpty());
  for (const QString &line : stack) {
    // No leading slash or "?", and a line number from 1 up with no leading zero.
    EXPECT_TRUE(QRegularExpression("^  [^/\\s?][^\\s]*:[1-9]\\d*$").match(line).hasMatch()) << line.toStdString();
  }
  // The first frame already lies in this test's file.
  EXPECT_TRUE(stack[0].startsWith("  tests/telemetry/telemetry_test.cpp:")) << stack[0].toStdString();
  // The stack value begins with "++", its first line's two encoded spaces.
  EXPECT_TRUE(e.query.startsWith("detail=Failed+to+open+%22a+b%22%3A+x%3D1+%26+y%3D2&stack=++")) << e.query.data();
  EXPECT_EQ(e.header("AccessCode"), "ABCDEFGHIJK");
  server.clearRequests();

  t->Feedback(Feeling::Sad, "a & b = c\nd");
  ASSERT_TRUE(waitForRequests(server, 1));
  EXPECT_EQ(server.requests().at(0).path, "/api/v1/feedback");
  EXPECT_EQ(server.requests().at(0).query, "feeling=1&detail=a+%26+b+%3D+c%0Ad&session=s-1");
  server.clearRequests();

  // The session end is sent before Close returns.
  EXPECT_TRUE(t->Close(in(std::chrono::seconds(3))));
  // Exactly one request right after Close, with no waiting: Close returned only after the session
  // end was received.
  ASSERT_EQ(server.requestCount(), 1);
  EXPECT_EQ(server.requests().at(0).path, "/api/v1/sessionend");
  EXPECT_EQ(server.requests().at(0).query, "uuid=s-1");
}

TEST_F(TelemetryTest, HomeFolderInAnErrorTextIsSentAsTilde) {
  const QString home = QDir::homePath();
  ASSERT_FALSE(home.isEmpty());
  auto t = started();
  t->Error(platform::Error("Failed to read " + home + "/proj/main.go and " + home + "x/other"));
  ASSERT_TRUE(waitForRequests(server, 1));
  // The home folder becomes "~" only where a boundary follows it: home + "/proj" gives "~/proj",
  // but home + "x" stays, since it is a longer folder name.
  EXPECT_EQ(server.requests().at(0).queryValue("detail"), "Failed to read ~/proj/main.go and " + home + "x/other");
  EXPECT_EQ(telemetry::withoutHomeFolder(home), "~");
  // A closing quote counts as a boundary as well.
  EXPECT_EQ(telemetry::withoutHomeFolder("\"" + home + "\""), "\"~\"");
}

TEST_F(TelemetryTest, RepliesAreLoggedOnlyWhenTheyHaveABody) {
  server.route("GET", "/api/v1/event", [](const test::FakeHttpRequest &r) {
    // Replies are chosen by the event name: "fail" gets 500 with a body, "missing" 404 with none,
    // "huge" a 1 MiB body, anything else 5000 "x" followed by "END".
    if (r.query.startsWith("name=fail")) return test::FakeHttpReply{500, {}, "oops", "text/plain"};
    if (r.query.startsWith("name=missing")) return test::FakeHttpReply{404, {}, {}, "text/plain"};
    if (r.query.startsWith("name=huge")) return test::FakeHttpReply{200, {}, QByteArray(1 << 20, 'x'), "text/plain"};
    return test::FakeHttpReply{200, {}, QByteArray(5000, 'x') + "END", "text/plain"};
  });
  auto t = started();
  // Capture begins after the session report has been answered, so only the events below can add
  // lines.
  platform::StandardLogCapture log;
  t->Event("fail");
  ASSERT_TRUE(t->waitForReports(20'000));
  // A body is logged even when the status is an error.
  EXPECT_EQ(log.lines(), QStringList{"Body returned: oops"});

  t->Event("missing");
  ASSERT_TRUE(t->waitForReports(20'000));
  // The 404 with an empty body adds no line.
  EXPECT_EQ(log.lines().size(), 1);

  t->Event("long");
  ASSERT_TRUE(t->waitForReports(20'000));
  ASSERT_EQ(log.lines().size(), 2);
  // The 5003-byte body is cut to kLoggedBodyBytes and "..." is appended, so "END" never shows.
  EXPECT_EQ(log.lines()[1], "Body returned: " + QString(telemetry::kLoggedBodyBytes, 'x') + "...");

  // A reply arrived but its body could not be read whole.
  t->Event("huge");
  ASSERT_TRUE(t->waitForReports(20'000));
  ASSERT_EQ(log.lines().size(), 3);
  EXPECT_TRUE(log.lines()[2].startsWith("Body read error ")) << log.lines()[2].toStdString();
  // The access code never appears in the log.
  EXPECT_FALSE(log.contains("ABCDEFGHIJK"));
}

TEST(TelemetryOffline, DeadPortIsLoggedAndCloseReturns) {
  platform::StandardLogCapture log;
  // Nothing listens on this port, so every request fails to connect.
  const QString dead = QString("http://127.0.0.1:%1").arg(test::unusedLocalPort());
  platform::TaskRunner runner;
  auto t = Telemetry::InitWithID("app.tarvex", "u", "s", "SECRETCODE1", telemetry::Service{dead, nullptr, &runner});
  t->Event("preview");
  ASSERT_TRUE(t->waitForReports(20'000));
  ASSERT_EQ(log.lines().size(), 2);  // the session report and the event
  for (const QString &l : log.lines()) EXPECT_TRUE(l.startsWith("Failed to send telemetry ")) << l.toStdString();
  // Close still returns true although its session end also failed, which adds the third line.
  EXPECT_TRUE(t->Close(in(std::chrono::seconds(3))));
  EXPECT_EQ(log.lines().size(), 3);
  EXPECT_TRUE(log.lines()[2].startsWith("Failed to send telemetry "));
  // The access code is not logged, even on failure.
  EXPECT_FALSE(log.contains("SECRETCODE1"));
}

TEST_F(TelemetryTest, CloseReturnsByItsDeadlineWhenTheServerIsSilent) {
  server.route("GET", "/api/v1/event",
               [](const test::FakeHttpRequest &) { return test::FakeHttpReply{200, {}, {}, "text/plain", 30'000}; });
  auto t = started();
  platform::StandardLogCapture log;
  t->Event("slow");
  ASSERT_TRUE(waitForRequests(server, 1));
  QElapsedTimer timer;
  timer.start();
  // The event still waits for its reply, and the session end behind it.
  EXPECT_FALSE(t->Close(in(std::chrono::seconds(3))));
  EXPECT_LT(timer.elapsed(), 10'000);
  // The request that ran is cancelled, and the sender ends without sending more.
  EXPECT_TRUE(t->waitForReports(10'000));
  // The session end was never sent: the held event is still the only request.
  EXPECT_EQ(server.requestCount(), 1);
  EXPECT_TRUE(log.contains("Failed to send telemetry request cancelled")) << log.lines().join('\n').toStdString();
  t->Event("after the end");
  // An event after the end is dropped: waitForReports returns at once and no request is added.
  EXPECT_TRUE(t->waitForReports(1'000));
  EXPECT_EQ(server.requestCount(), 1);
}

// A server whose event replies wait until the test lets them go, counting how
// many requests wait at once.
class HeldEvents {
 public:
  explicit HeldEvents(test::LocalHttpServer &server) {
    // Runs on the server's thread for each event: counts itself as waiting, records the peak,
    // waits up to 20 s for release, then counts itself out.
    server.route("GET", "/api/v1/event", [this](const test::FakeHttpRequest &) {
      std::unique_lock lock(mutex);
      maxWaiting = std::max(maxWaiting, ++waiting);
      changed.notify_all();
      changed.wait_for(lock, std::chrono::seconds(20), [this] { return released; });
      --waiting;
      changed.notify_all();
      return test::FakeHttpReply{200, {}, {}, "text/plain"};
    });
  }
  // Lets the replies go and waits until no handler uses this any more.
  ~HeldEvents() {
    release();
    std::unique_lock lock(mutex);
    // Waits for every handler to leave, as they capture this.
    changed.wait_for(lock, std::chrono::seconds(20), [this] { return waiting == 0; });
  }
  bool waitUntilOneWaits() {
    std::unique_lock lock(mutex);
    // False if no request has arrived within 20 s.
    return changed.wait_for(lock, std::chrono::seconds(20), [this] { return waiting == 1; });
  }
  void release() {
    std::lock_guard lock(mutex);
    released = true;
    changed.notify_all();
  }
  // All four fields are guarded by the mutex and signalled through changed.
  std::mutex mutex;
  std::condition_variable changed;
  int waiting = 0, maxWaiting = 0;
  bool released = false;
};

TEST_F(TelemetryTest, OneSenderSendsInOrderAndDropsTheOldestWhenTooManyWait) {
  HeldEvents held(server);
  auto t = started();
  platform::StandardLogCapture log;
  t->Event("first");
  // "first" is in flight before the flood, so it is not in the queue and can't be dropped.
  ASSERT_TRUE(held.waitUntilOneWaits());
  const int extra = 4;
  // kMaxQueuedReports + 4 events queue behind it; the queue keeps the newest kMaxQueuedReports, so
  // e0 to e3 are dropped, one log line each.
  for (int i = 0; i < telemetry::kMaxQueuedReports + extra; ++i) t->Event(QString("e%1").arg(i));
  held.release();
  ASSERT_TRUE(t->waitForReports(20'000));

  QStringList sent;
  for (const test::FakeHttpRequest &r : server.requests()) sent << r.queryValue("name");
  QStringList expected{"first"};
  for (int i = extra; i < telemetry::kMaxQueuedReports + extra; ++i) expected << QString("e%1").arg(i);
  EXPECT_EQ(sent, expected);
  // Never more than one request at a time: a single sender.
  EXPECT_EQ(held.maxWaiting, 1);
  EXPECT_EQ(log.lines().count("Telemetry: too many reports waiting, the oldest was dropped"), extra);
}

TEST_F(TelemetryTest, TheRunnersCancelEndsReportsButNotASessionEndBeingSent) {
  server.route("GET", "/api/v1/sessionend", [](const test::FakeHttpRequest &) {
    // The session end's reply is held 700 ms, long enough for the shutdown to happen while it is
    // on its way.
    return test::FakeHttpReply{200, {}, {}, "text/plain", 700};
  });
  auto t = started();
  bool sent = false;
  std::thread closing([&] { sent = t->Close(in(std::chrono::seconds(3))); });
  // After started() the only request is the session end, so this waits until it is in flight.
  ASSERT_TRUE(waitForRequests(server, 1));
  // Shutting the runner down cancels its jobs, but the session end still completes and Close
  // returns true.
  EXPECT_TRUE(runner.shutdown(std::chrono::seconds(3)));  // as quitting does, while the session end is on its way
  closing.join();
  EXPECT_TRUE(sent);
  ASSERT_EQ(server.requestCount(), 1);
  EXPECT_EQ(server.requests().at(0).path, "/api/v1/sessionend");
}

TEST_F(TelemetryTest, TheRunnersCancelEndsAReportBeforeClose) {
  HeldEvents held(server);
  auto t = started();
  platform::StandardLogCapture log;
  t->Event("held");
  ASSERT_TRUE(held.waitUntilOneWaits());
  t->Event("waiting");
  // The held request is cancelled and "waiting" is discarded from the queue.
  EXPECT_TRUE(runner.shutdown(std::chrono::seconds(3)));
  // A zero timeout: nothing may remain to send after the shutdown.
  EXPECT_TRUE(t->waitForReports(0));
  EXPECT_TRUE(log.contains("Failed to send telemetry request cancelled")) << log.lines().join('\n').toStdString();
  held.release();
  // Only "held" reached the server; "waiting" was never sent.
  EXPECT_EQ(server.requestCount(), 1);
}

// Quitting begins the close before it cancels every job: the report on its
// way and the session end behind it still go out. The report's reply comes
// later than a cancel would be seen (about a second).
TEST_F(TelemetryTest, TheRunnersCancelAfterBeginCloseLeavesTheReportsGoing) {
  server.route("GET", "/api/v1/event",
               [](const test::FakeHttpRequest &) { return test::FakeHttpReply{200, {}, {}, "text/plain", 1'500}; });
  auto t = started();
  platform::StandardLogCapture log;
  t->Event("slow");
  ASSERT_TRUE(waitForRequests(server, 1));
  t->BeginClose(in(std::chrono::seconds(10)));
  runner.beginShutdown();
  // Close waits for both the slow event and the session end behind it.
  EXPECT_TRUE(t->Close(in(std::chrono::seconds(10))));
  QList<QByteArray> paths;
  for (const test::FakeHttpRequest &r : server.requests()) paths << r.path;
  EXPECT_EQ(paths, (QList<QByteArray>{"/api/v1/event", "/api/v1/sessionend"}));
  EXPECT_FALSE(log.contains("Failed to send telemetry request cancelled")) << log.lines().join('\n').toStdString();
  // The runner is shut down last, once nothing is pending.
  EXPECT_TRUE(runner.shutdown(std::chrono::seconds(3)));
}

TEST(TelemetryOff, NoServerSendsNothingAndSaysSoOnce) {
  test::LocalHttpServer server;
  ASSERT_TRUE(server.start());
  // qgetenv gives a null array when the variable is unset, so the old value is restored only if
  // one existed.
  const QByteArray saved = qgetenv("TELEMETRY_SERVER");
  qunsetenv("TELEMETRY_SERVER");
  const QString built = telemetry::serverAddress();  // the build setting
  qputenv("TELEMETRY_SERVER", "");
  // An empty TELEMETRY_SERVER counts as unset: the build setting still applies.
  EXPECT_EQ(telemetry::serverAddress(), built);
  qputenv("TELEMETRY_SERVER", server.baseUrl().toLatin1());
  EXPECT_EQ(telemetry::Service::configured().server, server.baseUrl());
  qunsetenv("TELEMETRY_SERVER");

  QTemporaryDir tmp;
  platform::Preferences prefs(tmp.filePath("prefs.ini"));
  // No address, a scheme other than http and an unparsable address each give disabled telemetry
  // that logs one "Telemetry is off" line and sends nothing.
  for (const QString &address : {QString(), QString("ftp://127.0.0.1:1"), QString("not a url")}) {
    platform::StandardLogCapture log;
    auto t = Telemetry::Init(prefs, "app.tarvex", "ABCDEFGHIJK", telemetry::Service{address, nullptr});
    EXPECT_FALSE(t->enabled());
    t->Event("deploy.open");
    t->Error(platform::Error("x"));
    t->Feedback(Feeling::Excited, "y");
    EXPECT_TRUE(t->Close(in(std::chrono::seconds(3))));
    ASSERT_EQ(log.lines().size(), 1) << address.toStdString();
    EXPECT_TRUE(log.lines()[0].startsWith("Telemetry is off")) << log.lines()[0].toStdString();
  }
  // A short pause lets any stray background request arrive before the count is read.
  QThread::msleep(200);
  EXPECT_EQ(server.requestCount(), 0);
  if (!saved.isNull()) qputenv("TELEMETRY_SERVER", saved);
}
