/*
 * Drives GitHub sign-in end to end against a local fake server. Most tests start a login, read the
 * authorisation address the fake browser was handed, then play the browser's redirect by
 * requesting the callback port from a worker thread. The fixture routes the fake token and user
 * endpoints, points the settings at that server and builds one GitHubLogin on a free callback
 * port. The username callback records name, error and a call count, which tests poll with
 * pumpUntil. Atomic flags let a test refuse the user lookup or hold the token reply open, and the
 * last tests check CallbackServer, randomToken and codeChallenge on their own.
 */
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

#include "app/deploy/callback_server.h"
#include "app/deploy/github_login.h"
#include "event_wait.h"
#include "fake_browser.h"
#include "fake_dialogs.h"
#include "local_http_server.h"
#include "platform/http_client.h"
#include "platform/task_runner.h"

using namespace tarvex;
using namespace tarvex::app::deploy;

namespace {

using test::pumpUntil;

// GETs a path on the callback server from another thread while the UI thread runs its loop.
QByteArray getCallback(int port, const QString &pathAndQuery) {
  // The worker writes page and then sets this flag; the UI thread reads page only after the flag
  // and the join.
  std::atomic<bool> finished = false;
  QByteArray page;
  std::thread client([&] {
    platform::HttpRequest r;
    r.url = QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(pathAndQuery);
    page = platform::defaultHttpClient().send(r).body;
    finished = true;
  });
  // The callback server answers on the UI thread's event loop, so a plain join without pumping
  // would wait for a reply that can never be sent.
  pumpUntil([&] { return finished.load(); });
  client.join();
  return page;
}

// True when something accepts a connection on the port within 500 ms; tests poll its negation to
// see the callback server close.
bool portOpen(int port) {
  QTcpSocket s;
  s.connectToHost(QStringLiteral("127.0.0.1"), quint16(port));
  return s.waitForConnected(500);
}

class GitHubLoginTest : public testing::Test {
 protected:
  void SetUp() override {
    // The fake token endpoint notes that it was asked, and then blocks its handler for up to 10 s
    // while holdToken is set, so a test can keep the exchange in flight.
    github.route("POST", "/login/oauth/access_token", [this](const test::FakeHttpRequest &) {
      tokenAsked = true;
      QElapsedTimer waited;
      waited.start();
      while (holdToken && waited.elapsed() < 10'000) QThread::msleep(2);
      return test::FakeHttpReply{200, {}, R"({"access_token":"gho_faketoken","token_type":"bearer"})"};
    });
    github.route("GET", "/user", [this](const test::FakeHttpRequest &r) {
      // The user lookup succeeds only with the exact bearer token the fake token endpoint issues;
      // refuse forces a 401 even then.
      if (refuse || r.header("Authorization") != "Bearer gho_faketoken") return test::FakeHttpReply{401, {}, R"({"message":"Bad credentials"})"};
      return test::FakeHttpReply{200, {}, R"({"LOGIN":"octocat","email":"o@example.com"})"};
    });
    ASSERT_TRUE(github.start());
    settings.client = {"Iv1.0123456789abcdef", "0123456789abcdef0123456789abcdef01234567"};
    settings.authorizeUrl = github.baseUrl() + "/login/oauth/authorize";
    settings.tokenUrl = github.baseUrl() + "/login/oauth/access_token";
    settings.apiBase = github.baseUrl();
    // A fresh unused port for each test, so a callback server left from one test cannot answer the
    // next.
    settings.callbackPort = test::unusedLocalPort();
    login = std::make_unique<GitHubLogin>(settings, platform::defaultHttpClient(), browser, dialogs, runner);
  }
  void TearDown() override {
    // Releases any held token reply first, so destroying the login and shutting down the runner
    // are not stuck behind a 10 s wait.
    holdToken = false;
    login.reset();
    runner.shutdown(std::chrono::seconds(5));
  }

  // Starts a login and gives the opened authorisation address's query.
  QUrlQuery start() {
    // The callback stores the result in the fixture and counts calls; tests wait on calls rather
    // than on name, since an empty name is a valid outcome.
    login->withUsername(
        [this](QString n, platform::Error e) {
          name = n;
          error = e.message();
          ++calls;
        },
        nullptr);
    EXPECT_FALSE(browser.opened.isEmpty());
    // Returns an empty query when nothing was opened, so a failed expectation does not also crash
    // on last().
    return browser.opened.isEmpty() ? QUrlQuery() : QUrlQuery(browser.opened.last());
  }

  platform::TaskRunner runner;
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
  // At least 43 characters, the length randomToken produces.
  EXPECT_GE(state.size(), 43);

  // The state is passed decoded here; it must match the one the login generated, or the code is
  // never exchanged.
  const QByteArray page = getCallback(settings.callbackPort, "/callback?code=the-code&state=" + state);
  EXPECT_TRUE(page.contains("<h1>Tarvex Login</h1>"));
  EXPECT_TRUE(page.contains("<a href=\"javascript:close_window();\">close this window</a> now."));
  // The page shown to the user must not echo the authorisation code back.
  EXPECT_FALSE(page.contains("the-code"));
  // The "Checking Login" dialog is hidden as soon as the callback arrives, before the token
  // exchange finishes.
  EXPECT_TRUE(*dialogs.calls[0].hidden);
  ASSERT_TRUE(pumpUntil([&] { return calls.load() == 1; }));
  EXPECT_EQ(name, "octocat");
  EXPECT_EQ(error, "");

  // Every request the fake server saw, in order: the token POST and then the user GET.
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
  // The challenge sent with the authorisation address must be the hash of the verifier sent with
  // the token request; this pairing is what ties the two requests to one login.
  EXPECT_EQ(codeChallenge(verifier), q.queryItemValue("code_challenge").toLatin1());

  const test::FakeHttpRequest &user = tokenPosts[1];
  EXPECT_EQ(user.path, "/user");
  EXPECT_EQ(user.header("Accept"), "application/vnd.github+json");
  EXPECT_EQ(user.header("Authorization"), "Bearer gho_faketoken");
  EXPECT_EQ(user.header("X-GitHub-Api-Version"), "2022-11-28");

  // After a completed login the callback server stops listening, freeing the port.
  EXPECT_TRUE(pumpUntil([&] { return !portOpen(settings.callbackPort); }, 5000));

  // A second request for the name uses the remembered one: no browser, no dialog.
  const int opened0 = browser.opened.size(), dialogs0 = dialogs.calls.size();
  // This second request is answered from the stored name: the request count stays at 2 and no
  // browser or dialog appears.
  start();
  ASSERT_TRUE(pumpUntil([&] { return calls.load() == 2; }));
  EXPECT_EQ(name, "octocat");
  EXPECT_EQ(browser.opened.size(), opened0);
  EXPECT_EQ(dialogs.calls.size(), dialogs0);
  EXPECT_EQ(github.requestCount(), 2);
}

TEST_F(GitHubLoginTest, WrongOrMissingStateEndsTheLoginWithoutAToken) {
  // One callback with a state that does not match and one with no state; each run starts a new
  // login on the same object once the port has been freed.
  for (const QString &query : {QStringLiteral("?code=c&state=not-the-state"), QStringLiteral("?code=c")}) {
    start();
    const QByteArray page = getCallback(settings.callbackPort, "/callback" + query);
    EXPECT_TRUE(page.contains("Tarvex Login"));
    EXPECT_TRUE(pumpUntil([&] { return !portOpen(settings.callbackPort); }, 5000));
    // A bad state ends the login before any token request and without calling back or showing an
    // error.
    EXPECT_EQ(github.requestCount(), 0);
    EXPECT_EQ(calls.load(), 0);
    EXPECT_EQ(dialogs.count(test::FakeDialogs::Kind::Error), 0);
  }
}

TEST_F(GitHubLoginTest, CancelEndsTheLoginAndFreesThePort) {
  start();
  EXPECT_TRUE(portOpen(settings.callbackPort));
  ASSERT_TRUE(dialogs.calls[0].confirmed);
  // Calling the dialog's confirm handler with false stands for pressing Cancel.
  dialogs.calls[0].confirmed(false);
  EXPECT_TRUE(pumpUntil([&] { return !portOpen(settings.callbackPort); }, 5000));
  EXPECT_EQ(calls.load(), 0);
  EXPECT_EQ(dialogs.count(test::FakeDialogs::Kind::Error), 0);
  // The next login starts afresh with a new verifier.
  const QString firstChallenge = QUrlQuery(browser.opened.first()).queryItemValue("code_challenge");
  // A cancelled login keeps no verifier, so the next start sends a different challenge.
  EXPECT_NE(start().queryItemValue("code_challenge"), firstChallenge);
}

TEST_F(GitHubLoginTest, RefusedTokenGivesAnEmptyNameAndAPortInUseIsReported) {
  refuse = true;
  const QUrlQuery q = start();
  // With refuse set the user lookup fails, yet the callback reports an empty name with no error
  // message.
  getCallback(settings.callbackPort, "/callback?code=x&state=" + q.queryItemValue("state", QUrl::FullyEncoded));
  ASSERT_TRUE(pumpUntil([&] { return calls.load() == 1; }));
  EXPECT_EQ(name, "");
  EXPECT_EQ(error, "");

  QTcpServer taken;
  // Listening on port 0 lets the system pick a free port, which then stays occupied so the next
  // login cannot bind it.
  ASSERT_TRUE(taken.listen(QHostAddress::LocalHost));
  settings.callbackPort = taken.serverPort();
  GitHubLogin other(settings, platform::defaultHttpClient(), browser, dialogs, runner);
  const int opened0 = browser.opened.size();
  other.withUsername([this](QString, platform::Error) { ++calls; }, nullptr);
  // A port already in use gives exactly one error dialog, naming the port in its title, and the
  // browser is never opened.
  ASSERT_EQ(dialogs.count(test::FakeDialogs::Kind::Error), 1);
  EXPECT_TRUE(dialogs.calls.last().title.contains(QString::number(taken.serverPort())));
  EXPECT_EQ(browser.opened.size(), opened0);
}

TEST_F(GitHubLoginTest, DestroyingTheLoginOrQuittingEndsTheExchangeAtOnce) {
  // The same held exchange is ended once by destroying the login and once by shutting down its
  // runner.
  for (const bool quit : {false, true}) {
    SCOPED_TRACE(quit ? "quit" : "login destroyed");
    // A runner per round, so the shutdown leaves the fixture's runner usable.
    platform::TaskRunner own;
    auto other = std::make_unique<GitHubLogin>(settings, platform::defaultHttpClient(), browser, dialogs, own);
    holdToken = true;  // the token reply would take 10 s
    tokenAsked = false;
    other->withUsername([this](QString, platform::Error) { ++calls; }, nullptr);
    const QString state = QUrlQuery(browser.opened.last()).queryItemValue("state", QUrl::FullyEncoded);
    getCallback(settings.callbackPort, "/callback?code=c&state=" + state);
    // Waits until the token request has reached the fake server and is still running on the
    // runner, so the exchange being ended is truly in flight.
    ASSERT_TRUE(pumpUntil([&] { return tokenAsked.load() && !own.running().isEmpty(); }));
    QElapsedTimer ended;
    ended.start();
    if (quit) {
      EXPECT_TRUE(own.shutdown(std::chrono::seconds(3)));
    } else {
      other.reset();
      EXPECT_TRUE(pumpUntil([&] { return own.running().isEmpty(); }, 3000));
    }
    // Ending must take less than 3 s, well under the 10 s the held reply would otherwise take.
    EXPECT_LT(ended.elapsed(), 3000);
    // A 200 ms pump gives any late callback time to arrive before the count is checked.
    pumpUntil([] { return false; }, 200);
    EXPECT_EQ(calls.load(), 0);  // nobody waits for the name any more
    holdToken = false;
    other.reset();
    // Waits for the port to be freed before the next round reuses the same callback port.
    pumpUntil([&] { return !portOpen(settings.callbackPort); }, 3000);
  }
}

TEST_F(GitHubLoginTest, WithoutAClientIdSignInIsNotSetUp) {
  settings.client.id.clear();
  GitHubLogin unset(settings, platform::defaultHttpClient(), browser, dialogs, runner);
  unset.withUsername([this](QString, platform::Error) { ++calls; }, nullptr);
  ASSERT_EQ(dialogs.calls.size(), 1);
  EXPECT_EQ(dialogs.calls[0].kind, test::FakeDialogs::Kind::Information);
  EXPECT_EQ(dialogs.calls[0].message, "Signing in to GitHub is not set up: this build has no GitHub client ID.");
  EXPECT_TRUE(browser.opened.isEmpty());
  // Without a client ID the login never starts listening, so the port stays closed.
  EXPECT_FALSE(unset.listening());
  EXPECT_FALSE(portOpen(settings.callbackPort));
}

TEST_F(GitHubLoginTest, WhenNoBrowserStartsTheAddressIsShownAndTheLoginStillCompletes) {
  // The fake browser fails to open, so the login falls back to showing the address in a dialog.
  browser.failure = platform::Error("no browser here");
  const QUrlQuery q = start();
  ASSERT_EQ(dialogs.calls.size(), 1);  // no "Checking Login" spinner
  const auto &shown = dialogs.calls[0];
  EXPECT_EQ(shown.kind, test::FakeDialogs::Kind::Custom);
  EXPECT_EQ(shown.title, "Sign in to GitHub");
  EXPECT_EQ(shown.message, "Cancel");
  ASSERT_EQ(shown.texts.size(), 2);
  EXPECT_TRUE(shown.texts[0].contains("no browser here"));
  // The second text is the same address the fake browser was asked to open.
  EXPECT_EQ(QUrl(shown.texts[1]), browser.opened.last());  // the address to open by hand
  EXPECT_EQ(dialogs.count(test::FakeDialogs::Kind::Error), 0);

  // The user opens it: the callback still ends the login with the name.
  getCallback(settings.callbackPort, "/callback?code=c&state=" + q.queryItemValue("state", QUrl::FullyEncoded));
  EXPECT_TRUE(*shown.hidden);
  ASSERT_TRUE(pumpUntil([&] { return calls.load() == 1; }));
  EXPECT_EQ(name, "octocat");

  // Cancel on that dialog ends a login like Cancel on the wait dialog.
  login = std::make_unique<GitHubLogin>(settings, platform::defaultHttpClient(), browser, dialogs, runner);
  start();
  dialogs.calls.last().confirmed(false);
  EXPECT_TRUE(pumpUntil([&] { return !portOpen(settings.callbackPort); }, 5000));
  // Cancel does not call back, so the count stays at the one call from the completed login.
  EXPECT_EQ(calls.load(), 1);
}

TEST_F(GitHubLoginTest, ASilentCallbackClientIsDropped) {
  // Client connections that send nothing are dropped after 300 ms.
  login->setConnectionTimeout(300);
  start();
  QTcpSocket silent;
  silent.connectToHost(QStringLiteral("127.0.0.1"), quint16(settings.callbackPort));
  ASSERT_TRUE(silent.waitForConnected(2000));
  QElapsedTimer held;
  held.start();
  EXPECT_TRUE(pumpUntil([&] { return silent.state() == QAbstractSocket::UnconnectedState; }, 5000));
  // At least 250 ms, a margin under the 300 ms timeout for timer jitter.
  EXPECT_GE(held.elapsed(), 250);
  EXPECT_TRUE(login->listening());  // the login itself waits on
  EXPECT_EQ(calls.load(), 0);
}

TEST(CallbackServer, AnswersOnlyTheCallbackAndBoundsEachConnection) {
  QList<QPair<QByteArray, QByteArray>> received;
  // The handler receives the decoded code and state of each valid callback; 300 is the
  // per-connection timeout in milliseconds.
  CallbackServer server([&](const QByteArray &code, const QByteArray &state) { received.append({code, state}); }, 300);
  const int port = test::unusedLocalPort();
  // listen gives a false value on success, as the listening() check after it shows.
  ASSERT_FALSE(server.listen(port));
  EXPECT_TRUE(server.listening());

  // A path other than /callback gets a plain "not found" and never reaches the handler.
  EXPECT_EQ(getCallback(port, "/elsewhere?code=x&state=y"), "not found");
  // The query is percent-decoded before the handler sees it: %2B arrives as '+'.
  EXPECT_TRUE(getCallback(port, "/callback?code=a%2Bb&state=s").contains("Tarvex Login"));
  EXPECT_EQ(received, (QList<QPair<QByteArray, QByteArray>>{{"a+b", "s"}}));

  // A head that never ends, and one that grows past 16 KiB, are both dropped.
  QTcpSocket slow, huge;
  slow.connectToHost(QStringLiteral("127.0.0.1"), quint16(port));
  huge.connectToHost(QStringLiteral("127.0.0.1"), quint16(port));
  ASSERT_TRUE(slow.waitForConnected(2000) && huge.waitForConnected(2000));
  // A request line with no blank line after it, so the head never ends and only the timeout closes
  // the connection.
  slow.write("GET /callback?code=c&state=s HTTP/1.1\r\n");
  // 20 KiB with no line end, past the head limit, so the server drops this connection without
  // waiting for the timeout.
  huge.write("GET /callback?" + QByteArray(20 * 1024, 'x'));
  EXPECT_TRUE(pumpUntil([&] {
    return slow.state() == QAbstractSocket::UnconnectedState && huge.state() == QAbstractSocket::UnconnectedState;
  }, 5000));
  // Neither dropped connection reached the handler; the single entry is the earlier good callback.
  EXPECT_EQ(received.size(), 1);

  server.close();
  EXPECT_FALSE(server.listening());
  EXPECT_FALSE(portOpen(port));
}

TEST(GitHubLoginPieces, RandomTokensAreFreshBase64Url) {
  const QByteArray a = randomToken(), b = randomToken();
  // 43 unpadded characters, the length 32 random bytes take in base64url.
  EXPECT_EQ(a.size(), 43);
  EXPECT_NE(a, b);
  EXPECT_TRUE(QRegularExpression("^[A-Za-z0-9_-]{43}$").match(QString::fromLatin1(a)).hasMatch());
  // RFC 7636 appendix B.
  EXPECT_EQ(codeChallenge("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"), "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
}

}  // namespace
