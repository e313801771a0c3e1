/*
 * Tests HTTPSource, which reads the latest version from the Last-Modified header of a HEAD
 * request, fetches a detached signature from the address plus .ed25519, and streams the body with
 * If-Modified-Since. Each test runs against a LocalHttpServer whose routes it sets itself.
 * UpdateServerTest then drives Updater::CheckNow end to end: version check, signature, download,
 * verified swap and restart, with callbacks that record progress, failures and exits. Request logs
 * are compared exactly, so the order HEAD, signature GET, body GET is part of what is tested,
 * along with refused addresses, redirect limits, stalls, cancels and size caps.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <future>

#include "local_http_server.h"
#include "marker_script.h"
#include "platform/task_runner.h"
#include "print_qt.h"
#include "selfupdate/apply.h"
#include "selfupdate/http_date.h"
#include "selfupdate/http_source.h"
#include "selfupdate/osext.h"
#include "selfupdate/updater.h"
#include "test_keys.h"
#include "test_support.h"

using namespace tarvex;
using namespace tarvex::selfupdate;

namespace {

constexpr char kPath[] = "/self-update/be/x/linux-amd64/tarvex";

// Every reply is sent as application/octet-stream; only status, body and headers vary per case.
test::FakeHttpReply reply(int status, QByteArray body, test::FakeHttpHeaders headers = {}) {
  test::FakeHttpReply r;
  r.status = status;
  r.body = std::move(body);
  r.headers = std::move(headers);
  r.contentType = "application/octet-stream";
  return r;
}

class HttpSourceTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server.start()); }
  // A new HTTPSource over the shared default client each time it is called.
  HTTPSource source() { return HTTPSource(platform::defaultHttpClient(), server.baseUrl() + kPath); }

  test::LocalHttpServer server;
};

// 2xx statuses such as 204 yield a version. 404 and 500 yield an error even when a date is served,
// and an unparsable date yields the parser's own error text.
TEST_F(HttpSourceTest, LatestVersionIsTheLastModifiedDate) {
  const struct {
    const char *lastModified;  // nullptr: none served
    int status;
    const char *expected;      // the date in ISO form, or the error
  } cases[] = {
      {"Sun, 06 Nov 1994 08:49:37 GMT", 200, "1994-11-06T08:49:37Z"},
      {"Sunday, 06-Nov-94 08:49:37 GMT", 200, "1994-11-06T08:49:37Z"},
      {"Sun Nov  6 08:49:37 1994", 200, "1994-11-06T08:49:37Z"},
      {"Sun, 06 Nov 1994 08:49:37 GMT", 204, "1994-11-06T08:49:37Z"},
      // An error page's date is no version.
      {"Sun, 06 Nov 1994 08:49:37 GMT", 404, "the update server answered HTTP 404"},
      {"Sun, 06 Nov 1994 08:49:37 GMT", 500, "the update server answered HTTP 500"},
      {nullptr, 200, "no Last-Modified served"},
      {"yesterday", 200,
       R"(parsing time "yesterday" as "Mon Jan _2 15:04:05 2006": cannot parse "yesterday" as "Mon")"},
  };
  // The route reads these through its reference capture, so each case only sets them before
  // asking.
  const char *lastModified = nullptr;
  int status = 200;
  server.route("GET", kPath, [&](const test::FakeHttpRequest &) {
    test::FakeHttpHeaders h;
    // A null lastModified serves no Last-Modified header at all.
    if (lastModified) h.append(qMakePair(QByteArray("Last-Modified"), QByteArray(lastModified)));
    return reply(status, "body", h);
  });
  for (const auto &c : cases) {
    SCOPED_TRACE(c.expected);
    lastModified = c.lastModified;
    status = c.status;
    server.clearRequests();
    const auto latest = source().LatestVersion();
    const QString got = latest.ok() ? latest.value().Date.toString(Qt::ISODate) : latest.error().message();
    EXPECT_EQ(got, c.expected);
    // Each LatestVersion sends exactly one request, a HEAD, even though the route is registered
    // for GET.
    ASSERT_EQ(server.requestCount(), 1);
    EXPECT_EQ(server.requests()[0].method, "HEAD");
    EXPECT_EQ(server.requests()[0].path, kPath);
  }
}

// The shared client, counting the requests it is given.
class CountingClient : public platform::HttpClient {
 public:
  // Counts each request and then forwards it to the default client, so a test can show that a
  // refused address sent nothing.
  platform::HttpResponse send(const platform::HttpRequest &request) override {
    ++requests;
    return platform::defaultHttpClient().send(request);
  }
  std::atomic<int> requests{0};
};

TEST_F(HttpSourceTest, OnlyHttpsOrLoopbackHttpAddressesAreAsked) {
  const struct {
    const char *address;
    bool allowed;
  } cases[] = {
      {"http://192.0.2.1/x", false},  {"http://updates.example/x", false},
      {"ftp://127.0.0.1/x", false},   {"127.0.0.1/x", false},
      {"https:///x", false},          {"https://updates.example/x", true},
      {"http://127.0.0.1:1/x", true}, {"http://localhost:1/x", true},
      {"http://[::1]:1/x", true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.address);
    // checkUpdateAddress decides on its own: plain http is accepted only for loopback hosts, and
    // https needs a host. Refused addresses are then tried through every HTTPSource call.
    EXPECT_EQ(checkUpdateAddress(c.address).failed(), !c.allowed);
    if (c.allowed) continue;
    CountingClient client;
    HTTPSource refused(client, c.address);
    const QString expected = QString("the update address must be an https address: ") + c.address;
    EXPECT_EQ(refused.LatestVersion().error().message(), expected);
    // The signature address is the update address plus .ed25519, and the error quotes that
    // address.
    EXPECT_EQ(refused.GetSignature().error().message(), expected + ".ed25519");
    EXPECT_EQ(refused.Get(std::nullopt).error().message(), expected);
    // The refusal comes before the client is ever called.
    EXPECT_EQ(client.requests, 0);
  }
}

TEST_F(HttpSourceTest, RedirectsAreFollowedOnlyToAllowedAddresses) {
  const auto redirect = [](const QByteArray &to) {
    return reply(302, "moved", {{"Location", to}, {"Last-Modified", "Sun, 06 Nov 1994 08:49:37 GMT"}});
  };
  server.route("GET", kPath, [&](const test::FakeHttpRequest &) { return redirect("/moved/tarvex"); });
  server.route("GET", "/moved/tarvex", [](const test::FakeHttpRequest &) {
    return reply(200, "new executable", {{"Last-Modified", "Mon, 07 Nov 1994 08:49:37 GMT"}});
  });
  server.route("GET", "/away", [&](const test::FakeHttpRequest &) { return redirect("http://192.0.2.1/tarvex"); });
  // /loop redirects to itself without end.
  server.route("GET", "/loop", [&](const test::FakeHttpRequest &) { return redirect("/loop"); });

  // A relative redirect on the same server: the final reply counts.
  const auto latest = source().LatestVersion();
  ASSERT_TRUE(latest.ok()) << latest.error().message().toStdString();
  // The date comes from the final 200 reply, not from the Last-Modified of the 302.
  EXPECT_EQ(latest.value().Date.toString(Qt::ISODate), "1994-11-07T08:49:37Z");
  const auto download = source().Get(std::nullopt);
  ASSERT_TRUE(download.ok()) << download.error().message().toStdString();
  EXPECT_EQ(readAll(*download.value().stream, 1 << 20).value(), "new executable");

  // A redirect to plain http elsewhere is refused before it is asked.
  HTTPSource away(platform::defaultHttpClient(), server.baseUrl() + "/away");
  EXPECT_EQ(away.LatestVersion().error().message(),
            "the update address must be an https address: http://192.0.2.1/tarvex");
  EXPECT_EQ(away.Get(std::nullopt).error().message(),
            "the update address must be an https address: http://192.0.2.1/tarvex");

  server.clearRequests();
  HTTPSource loop(platform::defaultHttpClient(), server.baseUrl() + "/loop");
  EXPECT_EQ(loop.LatestVersion().error().message(), "stopped after 10 redirects");
  // The first request plus 10 followed redirects makes 11 requests before it stops.
  EXPECT_EQ(server.requestCount(), 11);
}

TEST_F(HttpSourceTest, NoServerIsAnError) {
  // Nothing listens on the chosen port, so every call must return an error.
  HTTPSource nowhere(platform::defaultHttpClient(), QStringLiteral("http://127.0.0.1:%1/x").arg(test::unusedLocalPort()));
  EXPECT_TRUE(nowhere.LatestVersion().error().failed());
  EXPECT_TRUE(nowhere.GetSignature().error().failed());
  EXPECT_TRUE(nowhere.Get(std::nullopt).error().failed());
}

TEST_F(HttpSourceTest, TheSignatureIsExactly64Bytes) {
  const QByteArray sig(64, 's');
  const struct {
    const char *name;
    test::FakeHttpReply r;
    bool chunked;
    QString expected;  // empty: the signature
  } cases[] = {
      {"64 bytes", reply(200, sig), false, {}},
      {"63 bytes", reply(200, sig.left(63)), false, "ed25519 signature must be 64 bytes long and was 63"},
      {"65 bytes", reply(200, sig + "x"), false, "ed25519 signature must be 64 bytes long and was 65"},
      {"no length declared", reply(200, sig), true, "ed25519 signature must be 64 bytes long and was -1"},
      {"a not-found page", reply(404, "not found"), false, "ed25519 signature must be 64 bytes long and was 9"},
  };
  test::FakeHttpReply served;
  server.route("GET", QByteArray(kPath) + ".ed25519", [&](const test::FakeHttpRequest &) { return served; });
  // The declared length is what gets checked. A chunked reply declares none and reports -1 even
  // though 64 bytes arrive, and the 404 page fails only on its 9-byte length.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    served = c.r;
    served.chunked = c.chunked;
    const auto got = source().GetSignature();
    if (c.expected.isEmpty()) {
      ASSERT_TRUE(got.ok()) << got.error().message().toStdString();
      EXPECT_EQ(got.value(), sig);
    } else {
      EXPECT_EQ(got.error().message(), c.expected);
    }
  }
}

TEST_F(HttpSourceTest, GetAsksIfModifiedSinceTheCurrentVersionAndStreamsTheBody) {
  const QByteArray body(300'000, 'e');
  bool chunked = false;
  server.route("GET", kPath, [&](const test::FakeHttpRequest &) {
    test::FakeHttpReply r = reply(200, body);
    r.chunked = chunked;
    return r;
  });
  Version current;
  // At +1 h, 07:08:09 becomes 06:08:09 GMT in the If-Modified-Since header checked below.
  current.Date = QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9), Qt::OffsetFromUTC, 3600);
  const auto download = source().Get(current);
  ASSERT_TRUE(download.ok()) << download.error().message().toStdString();
  // length is the declared Content-Length; a chunked reply gives -1.
  EXPECT_EQ(download.value().length, body.size());
  const auto read = readAll(*download.value().stream, 1 << 20);
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(read.value(), body);
  download.value().stream->close();
  ASSERT_EQ(server.requestCount(), 1);
  EXPECT_EQ(server.requests()[0].header("If-Modified-Since"), "Mon, 06 May 2024 06:08:09 GMT");

  server.clearRequests();
  chunked = true;
  const auto undeclared = source().Get(std::nullopt);
  ASSERT_TRUE(undeclared.ok());
  EXPECT_EQ(undeclared.value().length, -1);
  EXPECT_EQ(readAll(*undeclared.value().stream, 1 << 20).value(), body);
  // With no current version, no If-Modified-Since header is sent.
  EXPECT_EQ(server.requests()[0].headerCount("If-Modified-Since"), 0);
}

// The update server of the end-to-end tests: the newest executable, its
// modification time and its signature.
class UpdateServerTest : public HttpSourceTest {
 protected:
  void SetUp() override {
    HttpSourceTest::SetUp();
    exe = dir.filePath("tarvex");
    ASSERT_TRUE(test::writeFile(exe, "old executable"));
    // The old file's modification time in UTC. CheckNow sends it as If-Modified-Since (checked in
    // the first test below).
    installed = QFileInfo(exe).lastModified().toUTC();
    // The new executable writes its folder and arguments to RESTART_MARKER.
    newExe = test::markerScript();
    signature = key.sign(newExe);
    // One hour newer than installed, so by default a check finds an update.
    lastModified = installed.addSecs(3600);
    // The route reads the fixture fields on each request, so a test sets status, body, chunking,
    // declared length or stall before calling CheckNow.
    server.route("GET", kPath, [this](const test::FakeHttpRequest &) {
      test::FakeHttpReply r =
          reply(status, served.isNull() ? newExe : served, {{"Last-Modified", formatHttpDate(lastModified)}});
      r.chunked = chunked;
      r.contentLength = contentLength;
      r.stallMs = stallMs;
      return r;
    });
    server.route("GET", QByteArray(kPath) + ".ed25519", [this](const test::FakeHttpRequest &) {
      // Without the signature, a 9-byte not-found page is served.
      return signatureServed ? reply(200, signature) : reply(404, "not found");
    });
    conf.Source = std::make_shared<HTTPSource>(platform::defaultHttpClient(), server.baseUrl() + kPath);
    conf.PublicKey = key.publicRaw();
    conf.Executable = exe;
    conf.UpgradeConfirmCallback = [](const QString &) { return true; };
    conf.RestartConfirmCallback = [] { return true; };
    // Records every fraction, and every error passed with progress in a separate list.
    conf.ProgressCallback = [this](double f, const platform::Error &e) {
      progress << f;
      if (e) progressErrors << e.message();
    };
    // Records "started" when ExitCallback gets no error, and the message otherwise.
    conf.ExitCallback = [this](const platform::Error &e) { exits << (e ? e.message() : "started"); };
    conf.UpdateFailedCallback = [this](const platform::Error &e) { failures << e.message(); };
  }
  QStringList requestLines() const {
    QStringList lines;
    for (const auto &r : server.requests()) lines << QString::fromLatin1(r.method + " " + r.path);
    return lines;
  }
  QStringList folder() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System); }

  QTemporaryDir dir;
  QString exe;
  QDateTime installed, lastModified;
  QByteArray newExe, signature, served;
  qint64 contentLength = -1;
  int stallMs = 0;
  int status = 200;
  bool signatureServed = true;
  bool chunked = false;
  test::TestKey key;
  Config conf;
  QList<double> progress;
  QStringList progressErrors, exits, failures;
  // Given to the HTTPSource in the stall and cancel tests; a successful shutdown shows the
  // transfer has ended.
  platform::TaskRunner runner;
};

TEST_F(UpdateServerTest, ANewerExecutableIsFetchedVerifiedSwappedInAndStarted) {
  const QString marker = dir.filePath("marker");
  // The restart happens inside CheckNow, so the started process inherits the variable before it is
  // unset.
  qputenv("RESTART_MARKER", QFile::encodeName(marker));
  Updater updater(conf);
  const platform::Error e = updater.CheckNow();
  qunsetenv("RESTART_MARKER");
  ASSERT_FALSE(e.failed()) << e.message().toStdString();

  EXPECT_EQ(requestLines(), (QStringList{"HEAD " + QString(kPath), "GET " + QString(kPath) + ".ed25519",
                                         "GET " + QString(kPath)}));
  // The body GET asks If-Modified-Since the installed file's time.
  EXPECT_EQ(server.requests()[2].header("If-Modified-Since"), formatHttpDate(installed));
  EXPECT_EQ(test::readFile(exe), newExe);
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(exe).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0755u);
  EXPECT_EQ(folder(), QStringList{"tarvex"});
  ASSERT_FALSE(progress.isEmpty());
  EXPECT_EQ(progress.last(), 1);
  EXPECT_TRUE(progressErrors.isEmpty());

  // Started with this process's arguments, in its folder.
  EXPECT_EQ(exits, QStringList{"started"});
  // The marker must hold the current folder and this process's arguments.
  EXPECT_EQ(test::waitForMarker(marker), test::expectedMarker(QDir::currentPath(), processArguments()));
}

TEST_F(UpdateServerTest, ACheckAfterASwapAndADeclinedRestartFindsTheNewFileCurrent) {
  // A process that updates its own executable (after the swap the system
  // names the moved, deleted file as the running one).
  ASSERT_TRUE(QFile::remove(exe));
  // The probe runs with the update address and the hex key. The expected output and request log
  // show two checks: the first downloads and swaps, the second stops after its HEAD.
  ASSERT_TRUE(QFile::copy(UPDATE_PROBE, exe));
  ASSERT_TRUE(QFile(exe).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
  {
    QFile file(exe);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // The old file's time is set before lastModified below, so the first check finds an update.
    ASSERT_TRUE(
        file.setFileTime(QDateTime(QDate(2020, 1, 1), QTime(0, 0), Qt::UTC), QFileDevice::FileModificationTime));
  }
  lastModified = QDateTime(QDate(2021, 1, 1), QTime(0, 0), Qt::UTC);
  QProcess probe;
  probe.start(exe, {server.baseUrl() + kPath, QString::fromLatin1(key.publicRaw().toHex())});
  ASSERT_TRUE(probe.waitForFinished(60'000));
  EXPECT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
  EXPECT_EQ(probe.readAllStandardOutput(), "check 1: ok\ncheck 2: ok\n");
  EXPECT_EQ(requestLines(), (QStringList{"HEAD " + QString(kPath), "GET " + QString(kPath) + ".ed25519",
                                         "GET " + QString(kPath), "HEAD " + QString(kPath)}));
  EXPECT_EQ(test::readFile(exe), newExe);
  EXPECT_EQ(folder(), QStringList{"tarvex"});
}

TEST_F(UpdateServerTest, TheSameOrAnOlderDateAsksNothingMore) {
  // With the same date or an older one, only the HEAD is sent and CheckNow reports no error.
  for (const QDateTime &date : {installed, installed.addDays(-1)}) {
    lastModified = date;
    server.clearRequests();
    EXPECT_FALSE(Updater(conf).CheckNow().failed());
    EXPECT_EQ(requestLines(), QStringList{"HEAD " + QString(kPath)});
  }
}

TEST_F(UpdateServerTest, AVersionCheckAnsweredWithAnErrorPageDownloadsNothing) {
  // The 404 status wins over the newer Last-Modified: nothing is downloaded and no progress is
  // reported.
  status = 404;  // with a newer Last-Modified
  EXPECT_EQ(Updater(conf).CheckNow().message(), "the update server answered HTTP 404");
  EXPECT_EQ(requestLines(), QStringList{"HEAD " + QString(kPath)});
  EXPECT_EQ(test::readFile(exe), "old executable");
  EXPECT_TRUE(progress.isEmpty());
}

TEST_F(UpdateServerTest, WithoutASignatureNothingIsDownloaded) {
  signatureServed = false;
  // The signature is fetched before the body, so a missing signature ends the check before any
  // download.
  EXPECT_EQ(Updater(conf).CheckNow().message(), "ed25519 signature must be 64 bytes long and was 9");
  EXPECT_EQ(requestLines(), (QStringList{"HEAD " + QString(kPath), "GET " + QString(kPath) + ".ed25519"}));
  EXPECT_EQ(test::readFile(exe), "old executable");
  EXPECT_TRUE(exits.isEmpty());
}

TEST_F(UpdateServerTest, ABadSignatureChangesNothingAndDoesntRestart) {
  signature = key.sign("another build");
  EXPECT_EQ(Updater(conf).CheckNow().message(), "invalid ed25519 signature");
  EXPECT_EQ(test::readFile(exe), "old executable");
  EXPECT_EQ(folder(), QStringList{"tarvex"});
  EXPECT_TRUE(exits.isEmpty());
  EXPECT_TRUE(progressErrors.isEmpty());  // the download itself went fine
  // UpdateFailedCallback gets the verification error exactly once.
  EXPECT_EQ(failures, QStringList{"invalid ed25519 signature"});
}

TEST_F(UpdateServerTest, ADownloadWithoutADeclaredLengthReportsMinusOneThenOne) {
  chunked = true;
  newExe += "# " + QByteArray(200'000, 'x') + "\n";  // long enough to arrive in several reads
  signature = key.sign(newExe);
  // Declining the restart keeps ExitCallback from being called, while the swap still happens.
  conf.RestartConfirmCallback = [] { return false; };
  ASSERT_FALSE(Updater(conf).CheckNow().failed());
  ASSERT_GE(progress.size(), 2);
  // Progress reports -1 while no length is declared, then 1 at the end.
  EXPECT_EQ(progress.first(), -1);
  EXPECT_EQ(progress.last(), 1);
  EXPECT_EQ(test::readFile(exe), newExe);
  EXPECT_TRUE(exits.isEmpty());
}

TEST_F(UpdateServerTest, ATruncatedDownloadReachesTheProgressCallbackAndChangesNothing) {
  served = newExe.left(20);
  // The full length is declared but only 20 bytes are sent, so the body read ends early with an
  // error.
  contentLength = newExe.size();
  const platform::Error e = Updater(conf).CheckNow();
  EXPECT_TRUE(e.failed());
  ASSERT_EQ(progressErrors.size(), 1);
  EXPECT_EQ(progressErrors[0], e.message());
  EXPECT_TRUE(failures.isEmpty());  // told once, through the progress
  EXPECT_EQ(test::readFile(exe), "old executable");
  EXPECT_EQ(folder(), QStringList{"tarvex"});
  EXPECT_TRUE(exits.isEmpty());
}

TEST_F(UpdateServerTest, AStalledDownloadEndsWithAnErrorAndChangesNothing) {
  served = newExe.left(20);
  contentLength = newExe.size();
  // The server stalls for 30 s after its 20 bytes; the 1 s stall timeout has to end the read
  // first.
  stallMs = 30'000;
  auto source = std::make_shared<HTTPSource>(platform::defaultHttpClient(), server.baseUrl() + kPath, runner);
  source->stallTimeoutMs = 1'000;  // the studio's is kUpdateStallTimeoutMs
  conf.Source = source;
  const platform::Error e = Updater(conf).CheckNow();
  EXPECT_EQ(e.message(), "no data for 1 s");
  EXPECT_EQ(progressErrors, QStringList{e.message()});
  EXPECT_TRUE(failures.isEmpty());
  EXPECT_EQ(test::readFile(exe), "old executable");
  EXPECT_EQ(folder(), QStringList{"tarvex"});
  EXPECT_TRUE(runner.shutdown(std::chrono::seconds(3)));  // the transfer has ended
}

TEST_F(UpdateServerTest, ACancelledDownloadEndsAtOnceAndChangesNothing) {
  served = newExe.left(20);
  contentLength = newExe.size();
  stallMs = 30'000;
  conf.Source = std::make_shared<HTTPSource>(platform::defaultHttpClient(), server.baseUrl() + kPath, runner);
  std::promise<void> downloading;
  bool first = true;
  conf.ProgressCallback = [&](double, const platform::Error &e) {
    if (e) progressErrors << e.message();
    // Only the first progress report sets the promise, since setting a std::promise twice throws.
    if (std::exchange(first, false)) downloading.set_value();
  };
  Updater updater(conf);
  auto check = std::async(std::launch::async, [&] { return updater.CheckNow(); });
  ASSERT_EQ(downloading.get_future().wait_for(std::chrono::seconds(20)), std::future_status::ready);
  // Cancelling while the server stalls must end CheckNow quickly, and without an error.
  updater.cancelDownload();
  ASSERT_EQ(check.wait_for(std::chrono::seconds(10)), std::future_status::ready);  // not the 60 s stall limit
  // A cancelled download is no failure: CheckNow returns no error and UpdateFailedCallback isn't
  // called.
  EXPECT_FALSE(check.get().failed());
  EXPECT_TRUE(failures.isEmpty());
  EXPECT_TRUE(exits.isEmpty());
  EXPECT_EQ(test::readFile(exe), "old executable");
  EXPECT_EQ(folder(), QStringList{"tarvex"});
  EXPECT_TRUE(runner.shutdown(std::chrono::seconds(3)));  // the transfer ended too
}

TEST_F(UpdateServerTest, AnOversizedDownloadIsRefusedBeforeItArrives) {
  // A declared length one byte above kMaxUpdateSize is refused from the header, before the body is
  // read.
  contentLength = kMaxUpdateSize + 1;
  const platform::Error e = Updater(conf).CheckNow();
  EXPECT_EQ(e.message(), QStringLiteral("reply body larger than %1 bytes").arg(kMaxUpdateSize));
  EXPECT_EQ(test::readFile(exe), "old executable");
  EXPECT_EQ(folder(), QStringList{"tarvex"});
}

}  // namespace
