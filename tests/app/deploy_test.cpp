/*
 * Tests the deploy feature through its Qt widgets and flow objects: the deploy dialog's platform
 * tree, send summary and buttons, then DeployFlow and Deployer run against two local HTTP servers,
 * one answering the GitHub login and one the build server's upload. Each flow test points the
 * settings at those servers, submits a Submission, answers the login with completeLogin and pumps
 * the event loop until the end callback fires. It then checks the requests the servers recorded,
 * the dialogs shown and the addresses opened in the browser. TMPDIR is moved to a per-test folder,
 * so an empty folder afterwards shows that the upload archive was removed.
 */
#include <QCheckBox>
#include <QMap>
#include <QDir>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTreeWidget>
#include <QUrlQuery>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

#include "app/deploy/deploy.h"
#include "app/deploy/github_login.h"
#include "event_wait.h"
#include "fake_browser.h"
#include "fake_dialogs.h"
#include "local_http_server.h"
#include "platform/http_client.h"
#include "platform/task_runner.h"
#include "tar_members.h"
#include "test_support.h"

using namespace tarvex;
using namespace tarvex::app::deploy;
using Kind = test::FakeDialogs::Kind;

namespace {

using test::pumpUntil;

// Fills in the name, ID and icon. The upload query carries the name and ID as appName and appID,
// and a project without an ID gets only the metadata advice (see
// MissingIconOrIdShowsOnlyTheMetadataAdvice).
model::ProjectPtr makeProject(const QString &dir) {
  auto p = std::make_shared<model::Project>();
  p->Meta.Details.Name = "My App";
  p->Meta.Details.ID = "com.example.myapp";
  p->Meta.Details.Icon = "Icon.png";
  p->Dir = platform::Address::fromPath(dir);
  return p;
}

// Finds the top-level item whose first-column text equals branch and returns that item itself when
// child is negative, or its child at that index otherwise. Returns nullptr when no branch matches;
// an index past the end gives what QTreeWidgetItem::child gives, a null pointer.
QTreeWidgetItem *row(QTreeWidget *tree, const QString &branch, int child = -1) {
  for (int i = 0; i < tree->topLevelItemCount(); ++i)
    if (tree->topLevelItem(i)->text(0) == branch) return child < 0 ? tree->topLevelItem(i) : tree->topLevelItem(i)->child(child);
  return nullptr;
}

// Checking branches or single leaves must keep ChosenTargets in the order the targets were chosen,
// not in tree order, and disabled platforms must never enter the list.
TEST(DeployDialog, PlatformTreeKeepsTheChosenListInOrder) {
  QTemporaryDir dir;
  ASSERT_TRUE(test::writeFile(dir.filePath("main.go"), "package main\n"));
  ASSERT_TRUE(test::writeFile(dir.filePath(".env"), "KEY=1\n"));
  auto chosen = std::make_shared<ChosenTargets>();
  QString sent = "unset";
  int cancelled = 0;
  platform::TaskRunner runner;
  // The send callback receives the notify address, empty when notification is off, and the cancel
  // callback only counts its calls.
  std::unique_ptr<QWidget> content(makeDeployContent(makeProject(dir.path()), chosen, [&](QString n) { sent = n; },
                                                     [&] { ++cancelled; }, runner));
  auto *tree = content->findChild<QTreeWidget *>("platformTree");
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(content->focusProxy(), tree);  // the dialog starts on the platforms, not on Cancel
  QStringList branches;
  for (int i = 0; i < tree->topLevelItemCount(); ++i) {
    branches << tree->topLevelItem(i)->text(0);
    // Every platform branch starts collapsed.
    EXPECT_FALSE(tree->topLevelItem(i)->isExpanded());
  }
  EXPECT_EQ(branches, (QStringList{"Windows", "macOS", "Android", "iOS", "Linux", "FreeBSD"}));
  EXPECT_EQ(row(tree, "macOS", 0)->text(0), "Intel processor");
  EXPECT_EQ(row(tree, "macOS", 1)->text(0), "Apple M1/2/3");
  EXPECT_EQ(row(tree, "Windows", 1)->text(0), "32 bit");
  EXPECT_EQ(row(tree, "Linux", 3)->text(0), "arm");
  // iOS and its children lack Qt::ItemIsEnabled, so the user cannot check them.
  EXPECT_FALSE(row(tree, "iOS")->flags() & Qt::ItemIsEnabled);
  EXPECT_FALSE(row(tree, "iOS", 0)->flags() & Qt::ItemIsEnabled);

  // Android was checked before Linux, so "android" stays first, and checking the Linux branch adds
  // its four children in tree order after it.
  row(tree, "Android", 0)->setCheckState(0, Qt::Checked);
  row(tree, "Linux")->setCheckState(0, Qt::Checked);
  EXPECT_EQ(chosen->list(), (QStringList{"android", "linux/amd64", "linux/386", "linux/arm64", "linux/arm"}));
  EXPECT_EQ(row(tree, "Android")->checkState(0), Qt::Checked);
  // Unchecking one child drops only linux/386, leaves the other three where they were and turns
  // the branch partly checked.
  row(tree, "Linux", 1)->setCheckState(0, Qt::Unchecked);
  EXPECT_EQ(row(tree, "Linux")->checkState(0), Qt::PartiallyChecked);
  EXPECT_EQ(chosen->list(), (QStringList{"android", "linux/amd64", "linux/arm64", "linux/arm"}));
  row(tree, "Linux")->setCheckState(0, Qt::Checked);  // the missing one goes to the end
  // Re-checking the branch adds back only the target that was missing, at the end, so the list
  // becomes android, amd64, arm64, arm, 386.
  EXPECT_EQ(chosen->list().last(), "linux/386");
  // Unchecking the branch removes all four Linux targets together.
  row(tree, "Linux")->setCheckState(0, Qt::Unchecked);
  EXPECT_EQ(chosen->list(), QStringList{"android"});
  // setBranch on a disabled branch adds nothing, even when called directly rather than through the
  // tree.
  chosen->setBranch("iOS", true);
  EXPECT_EQ(chosen->list(), QStringList{"android"});

  auto *summary = content->findChild<QLabel *>("sendSummary");
  ASSERT_NE(summary, nullptr);
  EXPECT_EQ(summary->text(), "Counting files...");  // counted off the UI thread
  // The count runs in the background, so the event loop has to be pumped until the label changes.
  ASSERT_TRUE(pumpUntil([&] { return summary->text() != "Counting files..."; }));
  // main.go holds 13 bytes ("package main\n") and .env holds 6 ("KEY=1\n"), so the total is 2
  // files and 19 bytes.
  EXPECT_TRUE(summary->text().startsWith("Uploads 2 files (19 bytes)")) << summary->text().toStdString();
  // .env starts with a dot, so the summary says that hidden files are part of the upload.
  EXPECT_TRUE(summary->text().contains("hidden files included"));

  // The only checkbox is the notify option, and it starts checked.
  auto *notify = content->findChild<QCheckBox *>();
  ASSERT_TRUE(notify && notify->isChecked());
  content->findChild<QLineEdit *>("notifyEmail")->setText("me@example.com");
  QPushButton *deployButton = nullptr, *cancelButton = nullptr;
  // The button labelled Deploy is taken as deploy and any other as cancel, which assumes the
  // content holds exactly two push buttons.
  for (auto *b : content->findChildren<QPushButton *>()) (b->text() == "Deploy" ? deployButton : cancelButton) = b;
  ASSERT_TRUE(deployButton && cancelButton);
  deployButton->click();
  EXPECT_EQ(sent, "me@example.com");
  notify->setChecked(false);
  deployButton->click();
  // With notification off, an empty address is sent even though the field still holds one.
  EXPECT_EQ(sent, "");
  cancelButton->click();
  EXPECT_EQ(cancelled, 1);
  // After Cancel, no task of the runner is left running, including the file count.
  EXPECT_TRUE(runner.running().isEmpty());
}

// Runs a full deploy against two local servers. The github server answers the token and user
// requests. The builds server answers the webhook with buildReply, which the lambda reads through
// this at request time, so a test can change the reply before each submit.
class DeployFlowTest : public testing::Test {
 protected:
  void SetUp() override {
    github.route("POST", "/token", [](const test::FakeHttpRequest &) {
      return test::FakeHttpReply{200, {}, R"({"access_token":"gho_t"})"};
    });
    github.route("GET", "/user", [](const test::FakeHttpRequest &) { return test::FakeHttpReply{200, {}, R"({"login":"octocat"})"}; });
    builds.route("POST", "/api/webhook/tarvex", [this](const test::FakeHttpRequest &) { return buildReply; });
    ASSERT_TRUE(github.start() && builds.start());
    ASSERT_TRUE(test::writeFile(project.filePath("main.go"), "package main\n"));
    // This .git entry never reaches the archive: the folder-link test expects only project/ and
    // project/main.go.
    ASSERT_TRUE(test::writeFile(project.filePath(".git/HEAD"), "x"));
    // Archives are written under TMPDIR, so pointing it at tmp lets tests check that nothing is
    // left over.
    qputenv("TMPDIR", tmp.path().toUtf8());
    settings.buildServer = builds.baseUrl();
    settings.client = {"cid", "csecret"};
    settings.authorizeUrl = github.baseUrl() + "/authorize";
    settings.tokenUrl = github.baseUrl() + "/token";
    settings.apiBase = github.baseUrl();
    // The flow's login callback listens on this port, and completeLogin sends its request there.
    settings.callbackPort = test::unusedLocalPort();
  }
  void TearDown() override {
    // Stops background work, waiting up to five seconds, while the servers and folders it may
    // still use exist.
    runner.shutdown(std::chrono::seconds(5));
    qunsetenv("TMPDIR");
  }
  std::unique_ptr<DeployFlow> makeFlow() {
    return std::make_unique<DeployFlow>(settings, platform::defaultHttpClient(), browser, dialogs, nullptr, runner);
  }

  // Answers the browser's visit to GitHub with a callback carrying the state.
  void completeLogin() {
    // The flow opens the authorize address in the browser once it needs a login, so wait for that
    // first.
    ASSERT_TRUE(pumpUntil([&] { return !browser.opened.isEmpty(); }));
    // FullyEncoded keeps the state exactly as it was sent, ready to be put back into the callback
    // address unchanged.
    const QString state = QUrlQuery(browser.opened.last()).queryItemValue("state", QUrl::FullyEncoded);
    std::atomic<bool> finished = false;
    // send blocks until the callback is answered, so it runs on its own thread while this thread
    // keeps pumping events for the flow.
    std::thread client([&] {
      platform::HttpRequest r;
      r.url = QStringLiteral("http://127.0.0.1:%1/callback?code=c1&state=%2").arg(settings.callbackPort).arg(state);
      platform::defaultHttpClient().send(r);
      finished = true;
    });
    pumpUntil([&] { return finished.load(); });
    client.join();
  }

  platform::TaskRunner runner;
  QTemporaryDir project, tmp;
  test::LocalHttpServer github, builds;
  // The default reply is a 200 whose Url field the flow opens as the build status page.
  test::FakeHttpReply buildReply{200, {}, R"({"Url":"https://builds.example/status/9"})"};
  test::FakeBrowser browser;
  test::FakeDialogs dialogs;
  DeploySettings settings;
};

// A first deploy logs in, uploads and opens the status page. A second deploy reuses the login, so
// GitHub is asked only once.
TEST_F(DeployFlowTest, LoginUploadAndStatusPageThenASecondDeployWithoutLogin) {
  auto flow = makeFlow();
  int ended = 0;
  // The end callback adds one only for a successful end, so ended counts successes.
  flow->submit(Submission{makeProject(project.path()), {"linux/amd64", "linux/386", "linux/arm64", "linux/arm"}, ""},
                  nullptr, [&](bool ok) { ended += ok; });
  completeLogin();
  ASSERT_TRUE(pumpUntil([&] { return ended == 1; }));
  ASSERT_EQ(builds.requestCount(), 1);
  const test::FakeHttpRequest up = builds.requests().first();
  EXPECT_EQ(up.queryValue("github"), "octocat");
  EXPECT_EQ(up.queryValue("platforms"), "linux/amd64,linux/386,linux/arm64,linux/arm");
  // The app name's space arrives encoded as "+", and the notify value is empty.
  EXPECT_TRUE(up.query.contains("appName=My+App&appID=com.example.myapp&notify="));
  ASSERT_EQ(up.parts.size(), 1);
  EXPECT_EQ(up.parts[0].name, "upload");
  // The status address from the build server's reply is the last page opened.
  EXPECT_EQ(browser.opened.last(), QUrl("https://builds.example/status/9"));
  QStringList titles;
  for (const auto &c : dialogs.calls) titles << c.title;
  EXPECT_EQ(titles, (QStringList{"Checking Login", "Uploading project", "Uploaded project"}));
  EXPECT_EQ(dialogs.calls.last().message, "Build status has been opened in a new browser window.");
  // The "Uploading project" wait dialog has been hidden by the time the flow ends.
  EXPECT_TRUE(*dialogs.calls[1].hidden);
  EXPECT_TRUE(QDir(tmp.path()).isEmpty());  // the archive is gone

  const int opened = browser.opened.size();
  // No completeLogin here: the token from the first deploy is reused.
  flow->submit(Submission{makeProject(project.path()), {}, "a@b.c"}, nullptr, [&](bool ok) { ended += ok; });
  ASSERT_TRUE(pumpUntil([&] { return ended == 2; }));
  EXPECT_EQ(github.requestCount(), 2);  // token and user, once
  EXPECT_EQ(builds.requestCount(), 2);
  EXPECT_EQ(builds.requests().last().queryValue("notify"), "a@b.c");
  // Only the new status page is opened, with no second authorize page.
  EXPECT_EQ(browser.opened.size(), opened + 1);
}

// Three failing replies: a 500, a 200 whose Url is not http(s), and a 502 HTML page. Only the
// first submit logs in, and every failure must show an error without opening a status page.
TEST_F(DeployFlowTest, FailedRepliesShowTheErrorAndOpenNothing) {
  auto flow = makeFlow();
  int ended = 0;
  const QList<test::FakeHttpReply> replies = {
      {500, {}, "{}"},
      {200, {}, R"({"Url":"file:///etc/passwd"})"},
      {502, {}, "<html><head><title>502 Bad Gateway</title></head></html>", "text/html"},
  };
  for (int i = 0; i < replies.size(); ++i) {
    // The route lambda reads buildReply when the request arrives, so setting it before submit
    // decides this upload's answer.
    buildReply = replies[i];
    flow->submit(Submission{makeProject(project.path()), {}, ""}, nullptr, [&](bool) { ++ended; });
    if (i == 0) completeLogin();
    ASSERT_TRUE(pumpUntil([&] { return ended == i + 1; }));
  }
  const int loginOpens = 1;
  // The only page opened is the authorize page of the first login.
  EXPECT_EQ(browser.opened.size(), loginOpens);
  ASSERT_EQ(dialogs.count(Kind::Error), 3);
  for (const auto &c : dialogs.calls)
    if (c.kind == Kind::Error) {
      EXPECT_TRUE(c.title.startsWith("failed to upload file of size")) << c.title.toStdString();
    }
  // For the HTML reply, the page title is appended as the cause.
  EXPECT_TRUE(dialogs.calls.last().title.endsWith("Cause: 502 Bad Gateway"));
  EXPECT_EQ(dialogs.count(Kind::Information), 0);
  EXPECT_TRUE(QDir(tmp.path()).isEmpty());
}

// With no build server set, the flow stops at an information dialog and makes no request at all,
// not even the login.
TEST_F(DeployFlowTest, NoBuildServerMeansNothingIsSent) {
  settings.buildServer.clear();
  makeFlow()->submit(Submission{makeProject(project.path()), {}, ""}, nullptr);
  ASSERT_EQ(dialogs.count(Kind::Information), 1);
  EXPECT_TRUE(dialogs.calls[0].message.contains("not set up"));
  EXPECT_TRUE(browser.opened.isEmpty());
  EXPECT_EQ(github.requestCount() + builds.requestCount(), 0);
}

// Deployer on its own: a project whose ID is empty gets exactly one dialog, the metadata advice,
// and nothing else is shown.
TEST_F(DeployFlowTest, MissingIconOrIdShowsOnlyTheMetadataAdvice) {
  Deployer deployer(settings, platform::defaultHttpClient(), browser, dialogs, nullptr, runner);
  auto p = std::make_shared<model::Project>(*makeProject(project.path()));
  p->Meta.Details.ID.clear();
  deployer.showDeploy(p, nullptr);
  ASSERT_EQ(dialogs.calls.size(), 1);
  EXPECT_EQ(dialogs.calls[0].title, "Deploy metadata");
}

// The members of a tar+zstd archive held in memory, by name.
QMap<QString, QByteArray> archiveMembers(const QByteArray &bytes) {
  // Keyed by member name; if two members share a name, QMap::insert keeps the later one.
  QMap<QString, QByteArray> out;
  for (const test::TarMember &m : test::readTarZstd(bytes)) out.insert(m.name, m.content);
  return out;
}

// A project reached through a symbolic link to its folder uploads the folder's files.
TEST_F(DeployFlowTest, AProjectOpenedThroughAFolderLinkUploadsItsFiles) {
  QTemporaryDir links;
  const QString link = links.filePath("project");
  // The link is named "project", and that name is what appears in the archive.
  ASSERT_EQ(symlink(QFile::encodeName(project.path()).constData(), QFile::encodeName(link).constData()), 0);
  auto flow = makeFlow();
  bool uploaded = false, ended = false;
  flow->submit(Submission{makeProject(link), {}, ""}, nullptr, [&](bool ok) {
    uploaded = ok;
    ended = true;
  });
  completeLogin();
  ASSERT_TRUE(pumpUntil([&] { return ended; }));
  EXPECT_TRUE(uploaded);
  ASSERT_EQ(builds.requestCount(), 1);
  ASSERT_EQ(builds.requests().first().parts.size(), 1);
  const QMap<QString, QByteArray> members = archiveMembers(builds.requests().first().parts[0].content);
  // Members are named under the link's own name, and .git/HEAD from SetUp is left out. QMap
  // returns the keys sorted.
  EXPECT_EQ(members.keys(), (QStringList{"project/", "project/main.go"}));
  EXPECT_EQ(members.value("project/main.go"), "package main\n");
}

// An empty folder still goes through the login, but it is refused before any upload with an error
// naming the folder.
TEST_F(DeployFlowTest, AnEmptyProjectIsRefusedBeforeAnythingIsSent) {
  QTemporaryDir empty;
  auto flow = makeFlow();
  bool ended = false;
  flow->submit(Submission{makeProject(empty.path()), {}, ""}, nullptr, [&](bool) { ended = true; });
  completeLogin();
  ASSERT_TRUE(pumpUntil([&] { return ended; }));
  EXPECT_EQ(builds.requestCount(), 0);
  ASSERT_EQ(dialogs.count(Kind::Error), 1);
  EXPECT_EQ(dialogs.calls.last().title, empty.path() + " holds no files to upload");
}

// A build server that never answers: Cancel on the wait dialog must end the upload quickly, and
// shutting down the runner must end a second stalled upload within its budget.
TEST_F(DeployFlowTest, CancelEndsAStalledUploadAndQuittingEndsItToo) {
  // The build server takes the upload and never answers.
  buildReply.delayMs = 60'000;
  auto flow = makeFlow();
  int ended = 0;
  bool uploaded = true;
  flow->submit(Submission{makeProject(project.path()), {}, ""}, nullptr, [&](bool ok) {
    uploaded = ok;
    ++ended;
  });
  completeLogin();
  // Once the server has the request, the last dialog shown is the upload's wait dialog.
  ASSERT_TRUE(pumpUntil([&] { return builds.requestCount() == 1; }));
  const int waitDialog = int(dialogs.calls.size()) - 1;
  ASSERT_EQ(dialogs.calls[waitDialog].title, "Uploading project");
  QElapsedTimer cancelled;
  cancelled.start();
  dialogs.calls[waitDialog].confirmed(false);  // Cancel
  // The server holds its reply for 60 s, so ending within 3 s shows that Cancel cut the request.
  ASSERT_TRUE(pumpUntil([&] { return ended == 1; }, 5000));
  EXPECT_LT(cancelled.elapsed(), 3000);
  EXPECT_FALSE(uploaded);
  EXPECT_EQ(dialogs.count(Kind::Error), 0);  // the user's own Cancel
  EXPECT_EQ(dialogs.count(Kind::Information), 0);
  EXPECT_TRUE(browser.opened.size() == 1);  // the login's page only
  EXPECT_TRUE(QDir(tmp.path()).isEmpty());

  // Quitting while an upload hangs ends it within the budget and leaves no archive.
  flow->submit(Submission{makeProject(project.path()), {}, ""}, nullptr, [&](bool) { ++ended; });
  ASSERT_TRUE(pumpUntil([&] { return builds.requestCount() == 2; }));
  QElapsedTimer quit;
  quit.start();
  // shutdown returns true when every task ended within the three seconds.
  EXPECT_TRUE(runner.shutdown(std::chrono::seconds(3)));
  EXPECT_LT(quit.elapsed(), 3000);
  EXPECT_TRUE(QDir(tmp.path()).isEmpty());
}

}  // namespace
