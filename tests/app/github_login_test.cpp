#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QUrlQuery>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

#include "app/deploy/github_login.h"
#include "event_wait.h"
#include "fake_browser.h"
#include "fake_dialogs.h"
#include "local_http_server.h"
#include "platform/http_client.h"

using namespace tarvex;
using namespace tarvex::app::deploy;

namespace {

using test::pumpUntil;

// GETs a path on the callback server from another thread while the UI thread runs its loop.
QByteArray getCallback(int port, const QString &pathAndQuery) {
  std::atomic<bool> finished = false;
  QByteArray page;
  std::thread client([&] {
    platform::HttpRequest r;
    r.url = QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(pathAndQuery);
    page = platform::defaultHttpClient().send(r).body;
    finished = true;
  });
  pumpUntil([&] { return finished.load(); });
  client.join();
  return page;
}

bool portOpen(int port) {
  QTcpSocket s;
  s.connectToHost(QStringLiteral("127.0.0.1"), quint16(port));
  return s.waitForConnected(500);
}

class GitHubLoginTest : public testing::Test {
 protected:
  void SetUp() override {
    github.route("POST", "/login/oauth/access_token", [this](const test::FakeHttpRequest &) {
      tokenAsked = true;
      QElapsedTimer waited;
      waited.start();
      while (holdToken && waited.elapsed() < 10'000) QThread::msleep(2);
      return test::FakeHttpReply{200, {}, R"({"access_token":"gho_faketoken","token_type":"bearer"})"};
    });
    github.route("GET", "/user", [this](const test::FakeHttpRequest &r) {
      if (refuse || r.header("Authorization") != "Bearer gho_faketoken") return test::FakeHttpReply{401, {}, R"({"message":"Bad credentials"})"};
      return test::FakeHttpReply{200, {}, R"({"LOGIN":"octocat","email":"o@example.com"})"};
    });
    ASSERT_TRUE(github.start());
    settings.client = {"Iv1.0123456789abcdef", "0123456789abcdef0123456789abcdef01234567"};
    settings.authorizeUrl = github.baseUrl() + "/login/oauth/authorize";
    settings.tokenUrl = github.baseUrl() + "/login/oauth/access_token";
    settings.apiBase = github.baseUrl();
    settings.callbackPort = test::unusedLocalPort();
    login = std::make_unique<GitHubLogin>(settings, platform::defaultHttpClient(), browser, dialogs);
  }

  // Starts a login and gives the opened authorisation address's query.
  QUrlQuery start() {
    login->withUsername(
        [this](QString n, platform::Error e) {
          name = n;
          error = e.message();
          ++calls;
        },
        nullptr);
    EXPECT_FALSE(browser.opened.isEmpty());
    return browser.opened.isEmpty() ? QUrlQuery() : QUrlQuery(browser.opened.last());
  }

  test::LocalHttpServer github;
  test::FakeBrowser browser;
  test::FakeDialogs dialogs;
  DeploySettings settings;
  std::unique_ptr<GitHubLogin> login;
  QString name, error;
  std::atomic<int> calls = 0;
  std::atomic<bool> refuse = false;
  std::atomic<bool> holdToken = false, tokenAsked = false;  // the token reply waits while holdToken
};

TEST_F(GitHubLoginTest, CodeFlowWithPkceGivesTheLoginName) {
  const QUrlQuery q = start();
  ASSERT_EQ(dialogs.count(test::FakeDialogs::Kind::Custom), 1);
  EXPECT_EQ(dialogs.calls[0].title, "Checking Login");
  EXPECT_EQ(dialogs.calls[0].message, "Cancel");
  const QUrl opened = browser.opened.last();
  EXPECT_EQ(opened.path(), "/login/oauth/authorize");
  QStringList keys;
  for (const auto &item : q.queryItems()) keys << item.first;
  EXPECT_EQ(keys, (QStringList{"access_type", "client_id", "code_challenge", "code_challenge_method", "response_type",
                               "scope", "state"}));
  EXPECT_EQ(q.queryItemValue("client_id"), settings.client.id);
  EXPECT_EQ(q.queryItemValue("scope", QUrl::FullyDecoded), "user:email");
  EXPECT_EQ(q.queryItemValue("code_challenge_method"), "S256");
  EXPECT_EQ(q.queryItemValue("response_type"), "code");
  EXPECT_EQ(q.queryItemValue("access_type"), "offline");
  const QString state = q.queryItemValue("state", QUrl::FullyDecoded);
  EXPECT_GE(state.size(), 43);

  const QByteArray page = getCallback(settings.callbackPort, "/callback?code=the-code&state=" + state);
  EXPECT_TRUE(page.contains("<h1>Tarvex Login</h1>"));
  EXPECT_TRUE(page.contains("<a href=\"javascript:close_window();\">close this window</a> now."));
  EXPECT_FALSE(page.contains("the-code"));
  EXPECT_TRUE(*dialogs.calls[0].hidden);
  ASSERT_TRUE(pumpUntil([&] { return calls.load() == 1; }));
  EXPECT_EQ(name, "octocat");
  EXPECT_EQ(error, "");

  const auto tokenPosts = github.requests();
  ASSERT_EQ(tokenPosts.size(), 2);
  const test::FakeHttpRequest &token = tokenPosts[0];
  EXPECT_EQ(token.method, "POST");
  const QUrlQuery form(QString::fromLatin1(token.body));
  EXPECT_EQ(form.queryItemValue("grant_type"), "authorization_code");
  EXPECT_EQ(form.queryItemValue("code"), "the-code");
  EXPECT_EQ(form.queryItemValue("client_id"), settings.client.id);
  EXPECT_EQ(form.queryItemValue("client_secret"), settings.client.secret);
  const QByteArray verifier = form.queryItemValue("code_verifier").toLatin1();
  EXPECT_EQ(verifier.size(), 43);
  EXPECT_EQ(codeChallenge(verifier), q.queryItemValue("code_challenge").toLatin1());

  const test::FakeHttpRequest &user = tokenPosts[1];
  EXPECT_EQ(user.path, "/user");
  EXPECT_EQ(user.header("Accept"), "application/vnd.github+json");
  EXPECT_EQ(user.header("Authorization"), "Bearer gho_faketoken");
  EXPECT_EQ(user.header("X-GitHub-Api-Version"), "2022-11-28");

  EXPECT_TRUE(pumpUntil([&] { return !portOpen(settings.callbackPort); }, 5000));

  // A second request for the name uses the remembered one: no browser, no dialog.
  const int opened0 = browser.opened.size(), dialogs0 = dialogs.calls.size();
  start();
  ASSERT_TRUE(pumpUntil([&] { return calls.load() == 2; }));
  EXPECT_EQ(name, "octocat");
  EXPECT_EQ(browser.opened.size(), opened0);
  EXPECT_EQ(dialogs.calls.size(), dialogs0);
  EXPECT_EQ(github.requestCount(), 2);
}

TEST_F(GitHubLoginTest, WrongOrMissingStateEndsTheLoginWithoutAToken) {
  for (const QString &query : {QStringLiteral("?code=c&state=not-the-state"), QStringLiteral("?code=c")}) {
    start();
    const QByteArray page = getCallback(settings.callbackPort, "/callback" + query);
    EXPECT_TRUE(page.contains("Tarvex Login"));
    EXPECT_TRUE(pumpUntil([&] { return !portOpen(settings.callbackPort); }, 5000));
    EXPECT_EQ(github.requestCount(), 0);
    EXPECT_EQ(calls.load(), 0);
    EXPECT_EQ(dialogs.count(test::FakeDialogs::Kind::Error), 0);
  }
}

TEST_F(GitHubLoginTest, CancelEndsTheLoginAndFreesThePort) {
  start();
  EXPECT_TRUE(portOpen(settings.callbackPort));
  ASSERT_TRUE(dialogs.calls[0].confirmed);
  dialogs.calls[0].confirmed(false);
  EXPECT_TRUE(pumpUntil([&] { return !portOpen(settings.callbackPort); }, 5000));
  EXPECT_EQ(calls.load(), 0);
  EXPECT_EQ(dialogs.count(test::FakeDialogs::Kind::Error), 0);
  // The next login starts afresh with a new verifier.
  const QString firstChallenge = QUrlQuery(browser.opened.first()).queryItemValue("code_challenge");
  EXPECT_NE(start().queryItemValue("code_challenge"), firstChallenge);
}

TEST_F(GitHubLoginTest, RefusedTokenGivesAnEmptyNameAndAPortInUseIsReported) {
  refuse = true;
  const QUrlQuery q = start();
  getCallback(settings.callbackPort, "/callback?code=x&state=" + q.queryItemValue("state", QUrl::FullyEncoded));
  ASSERT_TRUE(pumpUntil([&] { return calls.load() == 1; }));
  EXPECT_EQ(name, "");
  EXPECT_EQ(error, "");

  QTcpServer taken;
  ASSERT_TRUE(taken.listen(QHostAddress::LocalHost));
  settings.callbackPort = taken.serverPort();
  GitHubLogin other(settings, platform::defaultHttpClient(), browser, dialogs);
  const int opened0 = browser.opened.size();
  other.withUsername([this](QString, platform::Error) { ++calls; }, nullptr);
  ASSERT_EQ(dialogs.count(test::FakeDialogs::Kind::Error), 1);
  EXPECT_TRUE(dialogs.calls.last().title.contains(QString::number(taken.serverPort())));
  EXPECT_EQ(browser.opened.size(), opened0);
}

TEST_F(GitHubLoginTest, ExchangeStillRunningWhenTheLoginIsDestroyedFinishes) {
  holdToken = true;  // the token reply waits until the login object is gone
  const QUrlQuery q = start();
  getCallback(settings.callbackPort, "/callback?code=c&state=" + q.queryItemValue("state", QUrl::FullyEncoded));
  ASSERT_TRUE(pumpUntil([&] { return tokenAsked.load(); }));
  login.reset();
  holdToken = false;
  ASSERT_TRUE(pumpUntil([&] { return calls.load() == 1; }));
  EXPECT_EQ(name, "octocat");
  EXPECT_EQ(error, "");
  EXPECT_EQ(github.requestCount(), 2);
}

TEST(GitHubLoginPieces, RandomTokensAreFreshBase64Url) {
  const QByteArray a = randomToken(), b = randomToken();
  EXPECT_EQ(a.size(), 43);
  EXPECT_NE(a, b);
  EXPECT_TRUE(QRegularExpression("^[A-Za-z0-9_-]{43}$").match(QString::fromLatin1(a)).hasMatch());
  // RFC 7636 appendix B.
  EXPECT_EQ(codeChallenge("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"), "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
}

}  // namespace
