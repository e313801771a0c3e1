/*
 * Drives defaultHttpClient().send against a LocalHttpServer that the fixture starts for each test;
 * its routes script each reply and its recorded requests show what arrived. Each test builds an
 * HttpRequest, sends it synchronously, then checks the HttpResponse and the server's record.
 * Transport failures fill error and leave status 0. HTTP error statuses arrive as ordinary replies
 * with error unset, and succeeded() is false for both. Optional request fields cover body caps,
 * stall limits, cancel tokens, redirects, streaming sinks and form-file uploads.
 */
#include <gtest/gtest.h>

#include <QMap>
#include <QTemporaryDir>
#include <QUrl>
#include <chrono>
#include <thread>

#include "local_http_server.h"
#include "platform/http_client.h"
#include "test_support.h"

using namespace tarvex::platform;
using tarvex::test::FakeHttpReply;
using tarvex::test::FakeHttpRequest;
using tarvex::test::LocalHttpServer;

namespace {

class HttpClientTest : public ::testing::Test {
 protected:
  // A server that fails to start stops the test before any request is sent.
  void SetUp() override { ASSERT_TRUE(server.start()); }
  QString url(const QString &pathAndQuery) const { return server.baseUrl() + pathAndQuery; }
  // Sends a plain GET to the local server and returns its response as is.
  HttpResponse get(const QString &pathAndQuery) {
    HttpRequest request;
    request.url = url(pathAndQuery);
    return defaultHttpClient().send(request);
  }

  LocalHttpServer server;
};

TEST_F(HttpClientTest, GetSendsHeadersAndQueryAndReturnsStatusHeadersAndBody) {
  server.route("GET", "/v1/items", [](const FakeHttpRequest &) {
    FakeHttpReply reply;
    reply.body = R"({"ok":true})";
    reply.headers = {{"X-Served-By", "fake"}};
    return reply;
  });
  HttpRequest request;
  // The query holds an escaped space so the test can check that it reaches the server still
  // encoded.
  request.url = url("/v1/items?a=1&b=%20x");
  request.headers = {{"X-Api-Key", "k-123"}, {"Accept", "application/json"}};
  const HttpResponse response = defaultHttpClient().send(request);

  ASSERT_FALSE(response.error.failed()) << response.error.message().toStdString();
  EXPECT_TRUE(response.succeeded());
  EXPECT_EQ(response.status, 200);
  EXPECT_EQ(response.body, R"({"ok":true})");
  // Header lookup ignores case, and a header the reply lacks reads as an empty string;
  // Content-Type comes from the fake reply, though the route set only X-Served-By.
  EXPECT_EQ(response.header("x-served-by"), "fake");
  EXPECT_EQ(response.header("Content-Type"), "application/json");
  EXPECT_EQ(response.header("X-Missing"), "");

  ASSERT_EQ(server.requestCount(), 1);
  const FakeHttpRequest seen = server.requests().first();
  EXPECT_EQ(seen.method, "GET");
  EXPECT_EQ(seen.path, "/v1/items");
  EXPECT_EQ(seen.query, "a=1&b=%20x");
  EXPECT_EQ(seen.header("X-Api-Key"), "k-123");
  // Exactly one copy arrives, so the client doesn't add the key a second time.
  EXPECT_EQ(seen.headerCount("X-Api-Key"), 1);
  EXPECT_EQ(seen.header("Accept"), "application/json");
  EXPECT_TRUE(seen.body.isEmpty());
}

TEST_F(HttpClientTest, HeadGetsStatusAndHeadersWithoutBody) {
  // Only a GET route exists, yet the HEAD request below is still answered with 200 and the
  // ten-byte body's Content-Length.
  server.reply("GET", "/file", 200, "0123456789", "application/octet-stream");
  HttpRequest request;
  request.method = "HEAD";
  request.url = url("/file");
  const HttpResponse response = defaultHttpClient().send(request);
  ASSERT_FALSE(response.error.failed()) << response.error.message().toStdString();
  EXPECT_EQ(response.status, 200);
  EXPECT_TRUE(response.body.isEmpty());
  EXPECT_EQ(response.header("Content-Length"), "10");
  ASSERT_EQ(server.requestCount(), 1);
  EXPECT_EQ(server.requests().first().method, "HEAD");

  // The body cap is about bodies received: a HEAD reply declaring more passes.
  request.maxBodyBytes = 5;
  const HttpResponse large = defaultHttpClient().send(request);
  EXPECT_FALSE(large.error.failed()) << large.error.message().toStdString();
  EXPECT_EQ(large.header("Content-Length"), "10");
}

TEST_F(HttpClientTest, PostSendsTheExactBodyAndContentType) {
  server.reply("POST", "/submit", 201, "created");
  // Multibyte UTF-8 text plus 3000 padding bytes make a body that the server must receive byte for
  // byte.
  const QByteArray body = QByteArray("{\"text\":\"caf\xc3\xa9\",\"n\":1}\n") + QByteArray(3000, 'x');
  HttpRequest request;
  request.method = "POST";
  request.url = url("/submit");
  request.headers = {{"Content-Type", "application/json"}};
  request.body = body;
  const HttpResponse response = defaultHttpClient().send(request);
  ASSERT_FALSE(response.error.failed()) << response.error.message().toStdString();
  EXPECT_EQ(response.status, 201);
  EXPECT_EQ(response.body, "created");
  ASSERT_EQ(server.requestCount(), 1);
  const FakeHttpRequest seen = server.requests().first();
  EXPECT_EQ(seen.method, "POST");
  EXPECT_EQ(seen.body, body);
  EXPECT_EQ(seen.header("Content-Type"), "application/json");
  // No Expect header is sent with this body.
  EXPECT_EQ(seen.headerCount("Expect"), 0);
}

TEST_F(HttpClientTest, PostOfFormFilesSendsEachFileAsAPart) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // A NUL inside the content shows that the file is carried as bytes, not as text.
  const QByteArray archive("\x28\xb5\x2f\xfd binary \0 data", 20);
  const QString archivePath = dir.filePath("tarvex-abc.tar.zstd");
  ASSERT_TRUE(tarvex::test::writeFile(archivePath, archive));
  const QString notesPath = dir.filePath("notes.txt");
  ASSERT_TRUE(tarvex::test::writeFile(notesPath, "hello"));
  server.reply("POST", "/upload", 200, R"({"Url":"https://example.test/x"})");

  HttpRequest request;
  request.method = "POST";
  request.url = url("/upload?name=My%20App");
  request.formFiles = {{"file", "app.tar.zstd", archivePath}, {"notes", "notes.txt", notesPath}};
  const HttpResponse response = defaultHttpClient().send(request);
  ASSERT_FALSE(response.error.failed()) << response.error.message().toStdString();
  EXPECT_EQ(response.status, 200);

  ASSERT_EQ(server.requestCount(), 1);
  const FakeHttpRequest seen = server.requests().first();
  // Setting formFiles turns the body into multipart form data with a boundary, while the URL's
  // query is kept.
  EXPECT_TRUE(seen.header("Content-Type").startsWith("multipart/form-data; boundary="));
  EXPECT_EQ(seen.query, "name=My%20App");
  ASSERT_EQ(seen.parts.size(), 2);
  QMap<QByteArray, tarvex::test::FakeFormPart> parts;
  // Parts are keyed by name, so the checks don't depend on the order the parts arrive in.
  for (const auto &p : seen.parts) parts[p.name] = p;
  EXPECT_EQ(parts["file"].fileName, "app.tar.zstd");
  EXPECT_EQ(parts["file"].content, archive);
  EXPECT_EQ(parts["notes"].fileName, "notes.txt");
  EXPECT_EQ(parts["notes"].content, "hello");
}

TEST_F(HttpClientTest, AMissingFormFileFailsBeforeAnythingIsSent) {
  HttpRequest request;
  request.method = "POST";
  request.url = url("/upload");
  // The file is read before connecting: its absence ends the send with an error, status 0 and no
  // request at the server.
  request.formFiles = {{"file", "a.bin", "/nonexistent/a.bin"}};
  const HttpResponse response = defaultHttpClient().send(request);
  EXPECT_TRUE(response.error.failed());
  EXPECT_EQ(response.status, 0);
  EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(HttpClientTest, AnErrorStatusIsAReplyNotATransportError) {
  server.reply("GET", "/broken", 500, R"({"error":"boom"})");
  const HttpResponse response = get("/broken");
  // A 500 sets status and body but not error, and only succeeded() is false; an unrouted path gets
  // 404 the same way.
  EXPECT_FALSE(response.error.failed());
  EXPECT_FALSE(response.succeeded());
  EXPECT_EQ(response.status, 500);
  EXPECT_EQ(response.body, R"({"error":"boom"})");
  EXPECT_EQ(get("/nowhere").status, 404);
}

TEST_F(HttpClientTest, ASlowServerTimesOut) {
  server.route("GET", "/slow", [](const FakeHttpRequest &) {
    FakeHttpReply reply;
    // The reply waits 10 s, far past the 300 ms limit below.
    reply.delayMs = 10'000;
    return reply;
  });
  HttpRequest request;
  request.url = url("/slow");
  request.timeoutMs = 300;
  const HttpResponse response = defaultHttpClient().send(request);
  EXPECT_TRUE(response.error.failed());
  // The whole-request limit gives this fixed message and no status, not a partial reply.
  EXPECT_EQ(response.error.message(), "request timed out");
  EXPECT_EQ(response.status, 0);
  EXPECT_FALSE(response.succeeded());
}

// A server that sends nothing: a stall limit or a cancel ends the wait long
// before the whole-request limit.
TEST_F(HttpClientTest, AStalledTransferEndsAtTheStallLimitOrTheCancel) {
  server.route("GET", "/silent", [](const FakeHttpRequest &) {
    FakeHttpReply reply;
    reply.delayMs = 20'000;
    return reply;
  });
  HttpRequest stalled;
  stalled.url = url("/silent");
  stalled.timeoutMs = 60'000;
  // 1'500 ms with nothing received ends the wait, and the message states it in seconds: 1500 /
  // 1000 = 1.5 gives "no data for 1.5 s".
  stalled.stallTimeoutMs = 1'500;
  auto began = std::chrono::steady_clock::now();
  const HttpResponse stall = defaultHttpClient().send(stalled);
  EXPECT_TRUE(stall.error.failed());
  EXPECT_FALSE(stall.cancelled);
  EXPECT_EQ(stall.error.message(), "no data for 1.5 s");
  // 15 s is under the 20 s the reply waits, so passing shows that the stall limit, not the reply,
  // ended the send.
  EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(15));

  HttpRequest cancelled;
  cancelled.url = url("/silent");
  cancelled.timeoutMs = 60'000;
  cancelled.cancel = std::make_shared<CancelToken>();
  // send blocks this thread, so the cancel has to come from another thread, 300 ms into the wait.
  std::thread canceller([token = cancelled.cancel] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    token->cancel();
  });
  began = std::chrono::steady_clock::now();
  const HttpResponse cancel = defaultHttpClient().send(cancelled);
  // Joined before the checks: a std::thread destroyed while still joinable ends the program.
  canceller.join();
  EXPECT_TRUE(cancel.cancelled);
  EXPECT_EQ(cancel.error.message(), "request cancelled");
  EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(15));

  // Already cancelled: nothing is sent.
  const int before = server.requests().size();
  // The token stays cancelled, so sending with it again returns at once.
  const HttpResponse refused = defaultHttpClient().send(cancelled);
  EXPECT_TRUE(refused.cancelled);
  EXPECT_EQ(server.requests().size(), before);
}

TEST_F(HttpClientTest, BodiesOverTheCapFailWithOrWithoutAContentLength) {
  struct Case {
    const char *name;
    qint64 size;
    bool chunked;
    bool fails;
  };
  // 4096 is the cap; a Content-Length over it fails, and a chunked body, which declares no length,
  // fails too when it goes over.
  const Case cases[] = {
      {"exactly the cap", 4096, false, false},
      {"one byte over, with length", 4097, false, true},
      {"exactly the cap, chunked", 4096, true, false},
      {"far over, chunked", 50'000, true, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own route, named after the case.
    server.route("GET", QByteArray("/big/") + c.name, [c](const FakeHttpRequest &) {
      FakeHttpReply reply;
      reply.body = QByteArray(c.size, 'b');
      reply.chunked = c.chunked;
      return reply;
    });
    HttpRequest request;
    // Case names hold spaces and commas, so the path is percent-encoded; the route was added under
    // the raw name, so the server matches the decoded path.
    request.url = url(QStringLiteral("/big/") + QString::fromLatin1(QUrl::toPercentEncoding(c.name)));
    request.maxBodyBytes = 4096;
    const HttpResponse response = defaultHttpClient().send(request);
    EXPECT_EQ(response.error.failed(), c.fails) << response.error.message().toStdString();
    if (c.fails) {
      // The message names the cap, 4096 here.
      EXPECT_EQ(response.error.message(), "reply body larger than 4096 bytes");
      EXPECT_FALSE(response.succeeded());
    } else {
      EXPECT_EQ(response.body.size(), c.size);
    }
  }
}

TEST_F(HttpClientTest, RedirectsAreFollowedOnlyForGetAndOnlyWhenAsked) {
  // The Location is read from server.baseUrl() each time a reply is built, so the redirect target
  // is on this same server.
  auto redirect = [this](const FakeHttpRequest &) {
    FakeHttpReply reply;
    reply.status = 302;
    reply.headers = {{"Location", (server.baseUrl() + "/target").toUtf8()}};
    return reply;
  };
  server.route("GET", "/moved", redirect);
  server.route("POST", "/moved", redirect);
  server.reply("GET", "/target", 200, "arrived");
  server.reply("POST", "/target", 200, "arrived");

  struct Case {
    QByteArray method;
    bool follow;
    int status;
    int requests;
  };
  // Only GET with followRedirects reaches /target, making two requests; every other case returns
  // the 302 itself after one request.
  const Case cases[] = {{"GET", true, 200, 2}, {"GET", false, 302, 1}, {"POST", true, 302, 1}, {"POST", false, 302, 1}};
  for (const Case &c : cases) {
    SCOPED_TRACE((c.method + (c.follow ? " follow" : " no follow")).constData());
    // Clearing for each case makes requestCount() count this case alone.
    server.clearRequests();
    HttpRequest request;
    request.method = c.method;
    request.url = url("/moved");
    request.followRedirects = c.follow;
    request.headers = {{"Content-Type", "text/plain"}};
    if (c.method == "POST") request.body = "payload";
    const HttpResponse response = defaultHttpClient().send(request);
    EXPECT_FALSE(response.error.failed()) << response.error.message().toStdString();
    EXPECT_EQ(response.status, c.status);
    EXPECT_EQ(server.requestCount(), c.requests);
    if (c.status == 200) {
      EXPECT_EQ(response.body, "arrived");
    }
  }
}

TEST_F(HttpClientTest, SinkAndProgressReceiveTheBodyAndTheSinkCanAbort) {
  const QByteArray body(10'000, 'z');
  server.route("GET", "/download", [body](const FakeHttpRequest &) {
    FakeHttpReply reply;
    reply.body = body;
    reply.contentType = "application/octet-stream";
    return reply;
  });

  QByteArray received;
  qint64 lastReceived = -1, lastTotal = 0;
  HttpRequest request;
  request.url = url("/download");
  // The sink takes each chunk as it arrives; returning true keeps the transfer going.
  request.sink = [&](const char *data, qsizetype size) {
    received.append(data, size);
    return true;
  };
  request.progress = [&](qint64 now, qint64 total) {
    lastReceived = now;
    lastTotal = total;
  };
  HttpResponse response = defaultHttpClient().send(request);
  ASSERT_FALSE(response.error.failed()) << response.error.message().toStdString();
  EXPECT_EQ(received, body);
  // With a sink set, the body goes to it and response.body stays empty.
  EXPECT_TRUE(response.body.isEmpty());
  EXPECT_EQ(lastReceived, body.size());
  // The last progress call reports 10'000 of 10'000, so the bytes received equal the total.
  EXPECT_EQ(lastTotal, body.size());

  request.progress = nullptr;
  // A sink that returns false stops the transfer, which ends as the error "transfer aborted".
  request.sink = [](const char *, qsizetype) { return false; };
  response = defaultHttpClient().send(request);
  EXPECT_TRUE(response.error.failed());
  EXPECT_EQ(response.error.message(), "transfer aborted");
}

TEST_F(HttpClientTest, HeadersReachTheRequestOnceBeforeTheBody) {
  server.route("GET", "/download", [](const FakeHttpRequest &) {
    FakeHttpReply reply;
    reply.status = 203;
    reply.body = QByteArray(50'000, 'z');
    reply.headers = {{"X-Served-By", "fake"}};
    return reply;
  });
  server.route("GET", "/empty", [](const FakeHttpRequest &) {
    FakeHttpReply reply;
    reply.status = 204;
    return reply;
  });
  QStringList events;
  HttpRequest request;
  request.url = url("/download");
  // headersReceived gets the status and the reply's headers, and the header name is matched
  // without regard to case.
  request.headersReceived = [&](int status, const QList<HttpHeader> &headers) {
    QString served;
    for (const HttpHeader &h : headers) {
      if (h.name.compare("X-Served-By", Qt::CaseInsensitive) == 0) served = QString::fromLatin1(h.value);
    }
    events << QStringLiteral("headers %1 %2").arg(status).arg(served);
  };
  request.sink = [&](const char *, qsizetype) {
    // Consecutive body chunks add a single "body" event, so the 50'000 bytes show once however
    // many chunks they come in.
    if (events.isEmpty() || events.last() != "body") events << "body";
    return true;
  };
  ASSERT_FALSE(defaultHttpClient().send(request).error.failed());
  // The headers event comes once, before any body chunk.
  EXPECT_EQ(events, QStringList({"headers 203 fake", "body"}));

  events.clear();
  request.url = url("/empty");
  EXPECT_EQ(defaultHttpClient().send(request).status, 204);
  // A 204 has no body: the headers callback still runs, the sink never does, and the missing
  // X-Served-By leaves a trailing space.
  EXPECT_EQ(events, QStringList({"headers 204 "}));
}

TEST(HttpClientFailureTest, TransportFailuresAreErrorsWithoutAStatus) {
  const int port = tarvex::test::unusedLocalPort();
  ASSERT_GT(port, 0);
  struct Case {
    const char *name;
    QByteArray method;
    QString url;
  };
  // Each case fails before any HTTP status: a refused connection, a file: URL, DELETE, which the
  // client doesn't support, and an empty URL.
  const Case cases[] = {
      {"connection refused", "GET", QStringLiteral("http://127.0.0.1:%1/x").arg(port)},
      {"connection refused on POST", "POST", QStringLiteral("http://127.0.0.1:%1/x").arg(port)},
      {"not http", "GET", QStringLiteral("file:///etc/hostname")},
      {"unsupported method", "DELETE", QStringLiteral("http://127.0.0.1:%1/x").arg(port)},
      {"empty address", "GET", QString()},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    HttpRequest request;
    request.method = c.method;
    request.url = c.url;
    // 2000 ms bounds the connect attempt, so no case waits long.
    request.connectTimeoutMs = 2000;
    const HttpResponse response = defaultHttpClient().send(request);
    EXPECT_TRUE(response.error.failed());
    EXPECT_FALSE(response.error.message().isEmpty());
    EXPECT_EQ(response.status, 0);
    EXPECT_FALSE(response.succeeded());
  }
}

}  // namespace
