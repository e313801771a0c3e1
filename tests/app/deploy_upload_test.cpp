/*
 * Tests the three upload helpers on their own. uploadAddress builds the webhook address with its
 * query, attachFileToURL posts an archive file as multipart form data to a local server, and
 * readReply turns the response into a build status address or an error. Error messages start with
 * the upload size, which readReply formats from the byte count it is given. A table of hand-built
 * responses covers status codes, the types of the JSON fields and HTML error pages.
 */
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/deploy/upload.h"
#include "local_http_server.h"
#include "test_support.h"

using namespace tarvex;
using namespace tarvex::app::deploy;

namespace {

// The github, appName, appID and notify values are percent-encoded, with a space as "+"; the
// platforms are joined with commas and their slashes are left as they are.
TEST(DeployUpload, AddressEscapesEveryFieldButTheTargets) {
  EXPECT_EQ(uploadAddress("https://b.example", "octo cat&x=1", {"linux/amd64", "linux/arm"}, "My App", "com.example.app",
                          "a&b@example.com"),
            "https://b.example/api/webhook/tarvex?github=octo+cat%26x%3D1&platforms=linux/amd64,linux/arm&appName=My+App"
            "&appID=com.example.app&notify=a%26b%40example.com");
  // No targets and no address still give every key, each with an empty value.
  EXPECT_TRUE(uploadAddress("http://h", "x", {}, "n", "i", "").endsWith("&platforms=&appName=n&appID=i&notify="));
}

TEST(DeployUpload, MultipartPostToTheFakeBuildServer) {
  test::LocalHttpServer server;
  // The key here is lower-case "url"; the table below accepts "URL" and "Url" too.
  server.reply("POST", "/api/webhook/tarvex", 200, R"({"url": "https://builds.example/status/7"})");
  ASSERT_TRUE(server.start());
  QTemporaryDir dir;
  const QString archive = dir.filePath("tarvex-123456789.tar.zstd");
  // The explicit length makes the array hold exactly these 18 bytes, which must come back
  // unchanged in the part.
  const QByteArray bytes("\x28\xb5\x2f\xfd archive bytes", 18);
  ASSERT_TRUE(test::writeFile(archive, bytes));

  const QString address = uploadAddress(server.baseUrl(), "octocat",
                                        {"linux/amd64", "linux/386", "linux/arm64", "linux/arm"}, "My App",
                                        "com.example.myapp", QString());
  const platform::HttpResponse reply = attachFileToURL(platform::defaultHttpClient(), address, archive);
  ASSERT_FALSE(reply.error) << reply.error.message().toStdString();
  ASSERT_EQ(server.requestCount(), 1);
  const test::FakeHttpRequest r = server.requests().first();
  EXPECT_EQ(r.method, "POST");
  EXPECT_TRUE(r.query.contains("appName=My+App"));
  EXPECT_EQ(r.queryValue("github"), "octocat");
  EXPECT_EQ(r.queryValue("platforms"), "linux/amd64,linux/386,linux/arm64,linux/arm");
  // The raw query shows the slashes and commas unencoded, unlike the other fields.
  EXPECT_TRUE(r.query.contains("&platforms=linux/amd64,linux/386,linux/arm64,linux/arm&")) << r.query.constData();
  EXPECT_EQ(r.queryValue("appName"), "My App");
  EXPECT_EQ(r.queryValue("appID"), "com.example.myapp");
  EXPECT_TRUE(r.query.endsWith("&notify="));
  EXPECT_TRUE(r.header("Content-Type").startsWith("multipart/form-data; boundary="));
  ASSERT_EQ(r.parts.size(), 1);
  EXPECT_EQ(r.parts[0].name, "upload");
  // The part's file name is the archive's own file name, tarvex- followed by digits.
  EXPECT_TRUE(QRegularExpression("^tarvex-\\d+\\.tar\\.zstd$").match(QString::fromUtf8(r.parts[0].fileName)).hasMatch());
  EXPECT_EQ(r.parts[0].contentType, "application/octet-stream");
  EXPECT_EQ(r.parts[0].content, bytes);

  // The size passed in is used only in error messages.
  const platform::Result<QUrl> url = readReply(reply, bytes.size());
  ASSERT_TRUE(url.ok()) << url.error().message().toStdString();
  EXPECT_EQ(url.value(), QUrl("https://builds.example/status/7"));
}

TEST(DeployUpload, A502PageNamesTheSizeAndTheTitle) {
  test::LocalHttpServer server;
  server.reply("POST", "/api/webhook/tarvex", 502,
               "<html><head><title>502 Bad Gateway</title></head><body><h1>502</h1></body></html>", "text/html");
  ASSERT_TRUE(server.start());
  QTemporaryDir dir;
  const QString archive = dir.filePath("tarvex-1.tar.zstd");
  ASSERT_TRUE(test::writeFile(archive, "x"));
  const platform::HttpResponse reply = attachFileToURL(platform::defaultHttpClient(), server.baseUrl() + "/api/webhook/tarvex?github=a", archive);
  // 3,145,728 bytes is shown as "3.00MB", and the cause is the HTML page's title text.
  const platform::Result<QUrl> url = readReply(reply, 3'145'728);
  ASSERT_FALSE(url.ok());
  EXPECT_EQ(url.error().message(), "failed to upload file of size 3.00MB.\nCause: 502 Bad Gateway");
}

TEST(DeployUpload, OnlyA2xxWithAnHttpAddressCounts) {
  // Any 2xx with an http or https Url counts. User, Project and Build must be JSON integers that
  // fit in 64 bits when present, and a null counts as absent. 4e18 passes because its value is a
  // whole number, while 2.5, 1e300 and 2^63 are refused. 1e999 cannot be parsed at all. An HTML
  // page gives its title as the cause when it has one, and the status code otherwise.
  const struct {
    int status;
    QByteArray body;
    const char *url;    // expected address, or nullptr for a failure
    const char *cause;  // a text the failure must hold
  } cases[] = {
      {200, R"({"URL": "http://b.example/s/1", "user": 3, "Build": null})", "http://b.example/s/1", nullptr},
      {201, R"({"Url": "https://b.example/s/2", "GitHub": "octo"})", "https://b.example/s/2", nullptr},
      {500, "{}", nullptr, "status 500"},
      {200, "{}", nullptr, "no http(s) build status address"},
      {200, R"({"Url": null})", nullptr, "no http(s) build status address"},
      {200, R"({"Url": "file:///etc/passwd"})", nullptr, "no http(s) build status address"},
      {200, R"x({"Url": "javascript:alert(1)"})x", nullptr, "no http(s) build status address"},
      {200, R"({"Url": "https://"})", nullptr, "no http(s) build status address"},
      {200, R"({"Url": 5})", nullptr, "not a text"},
      {200, R"({"User": "me", "Url": "https://b.example/"})", nullptr, "not an integer"},
      // Numbers beyond a 64-bit integer are refused before any conversion.
      {200, R"({"User": 1e300, "Url": "https://b.example/"})", nullptr, "not an integer"},
      {200, R"({"Build": -1e300, "Url": "https://b.example/"})", nullptr, "not an integer"},
      {200, R"({"Project": 9223372036854775808, "Url": "https://b.example/"})", nullptr, "not an integer"},
      {200, R"({"Project": 9.223372036854775808e18, "Url": "https://b.example/"})", nullptr, "not an integer"},
      {200, R"({"Build": 1e999, "Url": "https://b.example/"})", nullptr, "could not be read"},
      {200, R"({"User": 2.5, "Url": "https://b.example/"})", nullptr, "not an integer"},
      {200, R"({"User": -9223372036854775808, "Project": 9223372036854775807, "Build": 4e18, "Url": "https://b.example/3"})",
       "https://b.example/3", nullptr},
      {200, R"([1, 2])", nullptr, "not a JSON object"},
      {200, "", nullptr, "could not be read"},
      {503, "<!DOCTYPE html><html><head><title>Service Unavailable</title></head></html>", nullptr,
       "Cause: Service Unavailable"},
      {500, "<html><body>no title</body></html>", nullptr, "status 500"},
      {502, "<<<>>>\x01\xff", nullptr, "status 502"},
  };
  for (const auto &c : cases) {
    platform::HttpResponse reply;
    reply.status = c.status;
    reply.body = c.body;
    // 1024*1024 bytes gives the "1.00MB" that every failure below must start with.
    const platform::Result<QUrl> url = readReply(reply, 1024 * 1024);
    if (c.url) {
      ASSERT_TRUE(url.ok()) << c.body.constData() << ": " << url.error().message().toStdString();
      EXPECT_EQ(url.value(), QUrl(c.url));
    } else {
      ASSERT_FALSE(url.ok()) << c.body.constData();
      EXPECT_TRUE(url.error().message().startsWith("failed to upload file of size 1.00MB"))
          << url.error().message().toStdString();
      EXPECT_TRUE(url.error().message().contains(c.cause)) << c.body.constData() << ": " << url.error().message().toStdString();
    }
  }
  // A transport error is passed through as it is, without the size prefix or a status.
  platform::HttpResponse broken;
  broken.error = platform::Error("connection refused");
  EXPECT_EQ(readReply(broken, 0).error().message(), "connection refused");
}

}  // namespace
