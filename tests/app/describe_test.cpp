// Describe-your-app generation: the request to the model service, the export
// program made from a reply, the work folder, and the whole pipeline with the
// real Go toolchain against the stand-in toolkit, served offline by a file
// module proxy. The model service is a local fake server.

#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <nlohmann/json.hpp>

#include "app/ai/generate.h"
#include "app/describe_page.h"
#include "app/template_page.h"
#include "platform/dialogs.h"
#include "platform/task_runner.h"
#include "environment_guard.h"
#include "event_wait.h"
#include "local_http_server.h"
#include "model/gui_definition.h"
#include "platform/process_runner.h"
#include "studio/create_project.h"
#include "test_support.h"
#include "vumo/object.h"

using namespace tarvex;
using app::ai::prepare;
using test::EnvironmentGuard;
using test::FakeHttpReply;
using test::FakeHttpRequest;
using test::LocalHttpServer;

namespace {

// The toolkit's module path, defined at build time; it appears in the prompt and in the imports of
// every program.
const QString kToolkit = QStringLiteral(TARVEX_TOOLKIT_MODULE);

// An Anthropic reply holding the text.
FakeHttpReply modelReply(const QString &text) {
  // Builds the reply body shape the client reads: a content array holding one text block.
  nlohmann::json body = {{"content", {{{"type", "text"}, {"text", text.toStdString()}}}}};
  FakeHttpReply reply;
  reply.body = QByteArray::fromStdString(body.dump());
  return reply;
}

// The message text of an Anthropic request body.
QString messageOf(const FakeHttpRequest &request) {
  // Parses the request body and returns the text of the first block of the first message; nlohmann
  // throws if the body has another shape.
  const auto body = nlohmann::json::parse(request.body.toStdString());
  return QString::fromStdString(body["messages"][0]["content"][0]["text"].get<std::string>());
}

// An empty description sends the fixed prompt asking for a hello world app.
TEST(DescribeRequest, EmptyDescriptionAsksForHelloWorldWithTheSystemText) {
  LocalHttpServer server;
  ASSERT_TRUE(server.start());
  server.route("POST", "/v1/messages", [](const FakeHttpRequest &) { return modelReply("ok"); });
  // Points the client at the local server with an Anthropic key and sets OPENAI_KEY to an empty
  // value.
  EnvironmentGuard env({{"ANTHROPIC_API_KEY", "sk-test"},
                        {"ANTHROPIC_BASE_URL", server.baseUrl().toUtf8()},
                        {"OPENAI_KEY", QByteArray()}});

  const app::ai::PromptReply reply = app::ai::generateCode(QString());
  ASSERT_FALSE(reply.error.failed()) << reply.error.message().toStdString();
  EXPECT_EQ(reply.text, "ok");
  ASSERT_EQ(server.requests().size(), 1);
  const QString expected =
      QStringLiteral("Write a Golang function using the Vumo library to create an application with one window titled "
                     "\"Tarvex App\".\n"
                     "You should use v2 of the API and the Go programming language version 1.19.\n"
                     "As an expert programmer you always include required imports from the ") +
      kToolkit +
      QStringLiteral(" packages.\n"
                     "Do not leave comments to implement later.\n"
                     "The code that creates the window content should be inside a method called 'makeUI'.\n"
                     "Use only published APIs of the Vumo project and Go standard library.\n\n"
                     "Create A hello world app where the content is a label saying \"Hello Tarvex!\"");
  EXPECT_EQ(messageOf(server.requests().first()).toStdString(), expected.toStdString());

  // The system text starts with a newline and ends with ".\n", and a description becomes the
  // request by having "Create " put in front of it.
  EXPECT_TRUE(app::ai::generationSystemText().startsWith('\n'));
  EXPECT_TRUE(app::ai::generationSystemText().endsWith(".\n"));
  EXPECT_EQ(app::ai::generationRequest("a notes app"), "Create a notes app");
}

TEST(DescribeRequest, NoKeyIsAnError) {
  EnvironmentGuard env({{"ANTHROPIC_API_KEY", QByteArray()}, {"OPENAI_KEY", QByteArray()}});
  const platform::Result<QByteArray> result = app::ai::aiGenerate("anything");
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error().message(), "No supported API key found");
}

// A cancel while the model service still holds its reply must end aiGenerate with the cancel text
// and leave no work folder in TMPDIR.
TEST(DescribeRequest, ACancelEndsTheRequestAndRemovesTheWorkFolder) {
  QTemporaryDir tmp;
  ASSERT_TRUE(tmp.isValid());
  LocalHttpServer server;
  ASSERT_TRUE(server.start());
  // The service holds its reply until the test lets it go.
  std::atomic<bool> asked{false}, release{false}, answered{false};
  server.routeAll([&](const FakeHttpRequest &) {
    asked = true;
    // Holds the reply for up to 600 × 50 ms = 30 s, or until release is set.
    for (int i = 0; i < 600 && !release; ++i) QThread::msleep(50);
    answered = true;
    return modelReply("package main");
  });
  EnvironmentGuard env({{"TMPDIR", tmp.path().toUtf8()},
                        {"ANTHROPIC_API_KEY", "sk-test"},
                        {"ANTHROPIC_BASE_URL", server.baseUrl().toUtf8()}});
  app::ai::BuildSettings settings;
  settings.cancel = std::make_shared<platform::CancelToken>();
  platform::TaskRunner watcher;
  // The watcher cancels the generation as soon as the request reaches the server.
  watcher.start("cancel", [&](const platform::CancelTokenPtr &own) {
    while (!own->cancelled() && !asked) own->sleepFor(std::chrono::milliseconds(20));
    settings.cancel->cancel();
  });
  const platform::Result<QByteArray> result = app::ai::aiGenerate("x", settings);
  // Read before release: if the server had not answered yet, the cancel cut the request short.
  const bool whileHeld = !answered;
  release = true;
  EXPECT_TRUE(watcher.shutdown(std::chrono::seconds(5)));
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error().message(), app::ai::cancelledText());
  EXPECT_TRUE(whileHeld);
  // Hidden entries are listed too, so a leftover dot-folder would also fail the check.
  EXPECT_TRUE(QDir(tmp.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden).isEmpty());
}

// The export program's fixed lines around the given imports and content.
QString exportProgram(const QString &imports, const QString &content) {
  // The program built around the model's code: it imports os, the toolkit, its test package, the
  // reply's own imports and the GUI builder as lathro. Its main writes makeUI's object to
  // test.json, and the rest of the reply's code follows main.
  return QStringLiteral("package main\n\nimport (\n\t\"os\"\n\n\t\"") + kToolkit + QStringLiteral("\"\n\t\"") + kToolkit +
         QStringLiteral("/test\"\n\t") + imports + QStringLiteral("\n\n\tlathro \"") +
         QStringLiteral(TARVEX_GUIBUILDER_PACKAGE) +
         QStringLiteral("\"\n)\n\nfunc main() {\n\ttest.NewApp()\n\tf, _ := os.Create(\"test.json\")\n\n"
                        "\tlathro.EncodeObject(makeUI(), nil, f)\n\n\tf.Close()\n}\n\n") +
         content + QLatin1Char('\n');
}

// The expected output shows that the prose and fence lines are gone and that the reply's main is
// dropped with the toolkit root and app imports. The duplicate "fmt" is kept once, with its spaces
// trimmed. The one-line helper after the trailing prose is still kept.
TEST(Prepare, ProseAndFencedBlockGiveTheExactExportProgram) {
  const QString reply = QStringLiteral(
                            "Here is an app that greets the user.\n"
                            "```go\n"
                            "package main\n"
                            "\n"
                            "import (\n"
                            "\t\"fmt\"\n"
                            "\t\"%1\"\n"
                            "\t\"%1/app\"\n"
                            "\t\"%1/widget\"\n"
                            "\n"
                            "    \"fmt\"  \n"
                            "\t\"%1/container\"\n"
                            ")\n"
                            "\n"
                            "func main() {\n"
                            "\ta := app.New()\n"
                            "\tif a != nil {\n"
                            "\t}\n"
                            "\tw.ShowAndRun()\n"
                            "}\n"
                            "\n"
                            "func makeUI() vumo.CanvasObject {\n"
                            "\treturn container.NewVBox(widget.NewLabel(fmt.Sprint(\"Hi\")))\n"
                            "}\n"
                            "```\n"
                            "The window shows a label.\n"
                            "package is a word in this sentence, so more code follows\n"
                            "func helper() {}\n")
                            .arg(kToolkit);
  const QString imports = QStringLiteral("\"fmt\"\n\t\"%1/widget\"\n\t\"%1/container\"").arg(kToolkit);
  const QString content = QStringLiteral(
      "\n"
      "\n"
      "\n"
      "\n"
      "func makeUI() vumo.CanvasObject {\n"
      "\treturn container.NewVBox(widget.NewLabel(fmt.Sprint(\"Hi\")))\n"
      "}\n"
      "func helper() {}");
  EXPECT_EQ(prepare(reply).toStdString(), exportProgram(imports, content).toStdString());
}

// Each case is a reply and the imports and content prepare must pull from it, compared through
// exportProgram.
TEST(Prepare, LineRules) {
  struct Case {
    const char *name;
    QString reply;
    QString imports;
    QString content;
  };
  // 65,537 characters, one more than 64 KiB, for the case where a long line stops the reading.
  const QString longLine(64 * 1024 + 1, QLatin1Char('x'));
  // A line is taken as main only if it starts with "func main" and is longer than 11 characters:
  // "func main()" is exactly 11, so it stays, while "func mainly() {" starts a skip that only a
  // bare "}" ends.
  const QList<Case> cases{
      {"no package clause: nothing kept", "func makeUI() {}\n", "", ""},
      {"\"package\" alone doesn't start the code", "package\nfunc a() {}\npackage x\nfunc b() {}", "",
       "\nfunc b() {}"},
      {"one-line import stays in the content", "package main\nimport \"fmt\"\nvar x = 1\n", "",
       "\nimport \"fmt\"\nvar x = 1"},
      {"\"func main\" needs more than 11 characters", "package main\nfunc main()\nfunc mainly() {\n}\n", "",
       "\nfunc main()"},
      {"only \"}\" ends main", "package main\nfunc main() {\n  }\n\t}\nvar y = 2\n}\nvar z = 3\n", "", "\nvar z = 3"},
      {"carriage returns dropped", "package main\r\nimport (\r\n\t\"os/exec\"\r\n)\r\nvar a = 1\r\n", "\"os/exec\"",
       "\nvar a = 1"},
      {"a line over 64 KiB ends the reading", "package main\nvar a = 1\n" + longLine + "\nvar b = 2\n", "",
       "\nvar a = 1"},
      {"empty reply", "", "", ""},
      {"the reply's own \"os\" import merges with the export program's",
       "package main\nimport (\n\t\"os\"\n\t\"strings\"\n)\nvar h, _ = os.Hostname()\n", "\"strings\"",
       "\nvar h, _ = os.Hostname()"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(prepare(c.reply).toStdString(), exportProgram(c.imports, c.content).toStdString()) << c.name;
  }
}

// Names are matched exactly: lower-case "path" and "XLC_ALL", which contains LC_ALL, are refused,
// as are secrets, HOME and TMPDIR.
TEST(GenerateSafety, OnlyAllowListedVariablesReachTheSteps) {
  for (const char *name : {"PATH", "LANG", "LC_ALL", "LC_CTYPE", "GOROOT", "GOPATH", "GOMODCACHE", "GOCACHE", "GOPROXY",
                           "GOFLAGS", "GOSUMDB", "GONOSUMDB", "GOPRIVATE", "GONOPROXY", "GOTOOLCHAIN", "GOINSECURE"}) {
    EXPECT_TRUE(app::ai::isStepEnvironmentName(name)) << name;
  }
  for (const char *name : {"HOME", "TMPDIR", "ANTHROPIC_API_KEY", "OPENAI_KEY", "SSH_AUTH_SOCK", "DATABASE_URL",
                           "GH_PAT", "AWS_PROFILE", "DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "GOENV", "CGO_ENABLED",
                           "LD_PRELOAD", "path", "XLC_ALL", "TARVEX_UPDATE_SERVER"}) {
    EXPECT_FALSE(app::ai::isStepEnvironmentName(name)) << name;
  }
}

// readExportOutput accepts only a missing test.json, read as empty, or a regular file with a
// single name of at most kMaxExportOutputBytes. A symbolic link, a hard link to a file outside, a
// pipe, a folder or one byte over the cap each give an error naming test.json.
TEST(GenerateSafety, ExportOutputIsReadOnlyAsARegularFileOfItsOwn) {
  QTemporaryDir outside, work;
  ASSERT_TRUE(outside.isValid() && work.isValid());
  const QString secret = outside.path() + "/secret";
  test::writeFile(secret, "{\"Type\": \"secret\"}");
  const QString output = work.path() + "/test.json";
  struct Case {
    const char *name;
    std::function<bool()> make;  // makes test.json
    std::optional<QByteArray> read;  // none: an error
  };
  const QList<Case> cases{
      {"none", [] { return true; }, QByteArray()},
      {"a regular file", [&] { return test::writeFile(output, "{}"); }, QByteArray("{}")},
      {"at the size cap",
       [&] {
         QFile f(output);
         // resize on a new file fills it with zero bytes, so the expected content is the cap's
         // size in '\0'.
         return f.open(QIODevice::WriteOnly) && f.resize(app::ai::kMaxExportOutputBytes);
       },
       QByteArray(app::ai::kMaxExportOutputBytes, '\0')},
      {"over the size cap",
       [&] {
         QFile f(output);
         return f.open(QIODevice::WriteOnly) && f.resize(app::ai::kMaxExportOutputBytes + 1);
       },
       std::nullopt},
      {"a link to a file outside", [&] { return QFile::link(secret, output); }, std::nullopt},
      {"a second name of a file outside",
       [&] { return ::link(QFile::encodeName(secret).constData(), QFile::encodeName(output).constData()) == 0; },
       std::nullopt},
      {"a pipe", [&] { return ::mkfifo(QFile::encodeName(output).constData(), 0600) == 0; }, std::nullopt},
      {"a folder", [&] { return QDir().mkdir(output); }, std::nullopt},
  };
  for (const Case &c : cases) {
    ASSERT_TRUE(c.make()) << c.name;
    const platform::Result<QByteArray> read = app::ai::readExportOutput(work.path());
    if (c.read) {
      ASSERT_TRUE(read.ok()) << c.name << ": " << read.error().message().toStdString();
      EXPECT_EQ(read.value(), *c.read) << c.name;
    } else {
      EXPECT_FALSE(read.ok()) << c.name;
      if (!read.ok()) {
        EXPECT_TRUE(read.error().message().contains("test.json")) << read.error().message().toStdString();
      }
    }
    // Clears test.json for the next case: remove takes files, links and pipes, and rmdir takes the
    // folder; each call just fails on the other kinds.
    QFile::remove(output);
    QDir().rmdir(output);
  }
}

// errorTail keeps the last twelve non-blank lines and drops control characters but keeps the rest
// of an escape sequence, so "[31m" remains. It widens a tab to four spaces and cuts a line to 300
// characters followed by "...".
TEST(GenerateSafety, ErrorTailIsTheLastLinesAsPlainText) {
  struct Case {
    const char *name;
    QByteArray err;
    QString tail;
  };
  QByteArray many;
  for (int i = 1; i <= 20; ++i) many += "line " + QByteArray::number(i) + "\n";
  QString lastTwelve;
  for (int i = 9; i <= 20; ++i) lastTwelve += (i > 9 ? "\n" : "") + QStringLiteral("line %1").arg(i);
  const QList<Case> cases{
      {"nothing", "", ""},
      {"trailing blank lines dropped", "main.go:3:1: expected declaration\n\n  \n", "main.go:3:1: expected declaration"},
      {"only the last twelve lines", many, lastTwelve},
      {"control characters dropped, tabs widened", "\x1b[31mred\x1b[0m\tdone\r\n", "[31mred[0m    done"},
      {"a long line shortened", QByteArray(400, 'x'), QString(300, 'x') + "..."},
  };
  for (const Case &c : cases) EXPECT_EQ(app::ai::errorTail(c.err).toStdString(), c.tail.toStdString()) << c.name;
}

// The "tarvex*" entries of a folder.
QStringList workFolders(const QString &folder) {
  // Hidden and system entries are included, so no leftover of any kind is missed.
  return QDir(folder).entryList({QStringLiteral("tarvex*")}, QDir::AllEntries | QDir::Hidden | QDir::System);
}

// Each work folder is a new folder directly in TMPDIR, named "tarvex" followed by digits, that
// only its owner may read, write or enter (mode 0700).
TEST(GenerateSafety, WorkFolderIsPrivateAndUnpredictable) {
  QTemporaryDir tmp;
  ASSERT_TRUE(tmp.isValid());
  EnvironmentGuard env({{"TMPDIR", tmp.path().toUtf8()}});
  const auto first = app::ai::makeWorkFolder();
  const auto second = app::ai::makeWorkFolder();
  ASSERT_TRUE(first.ok() && second.ok());
  EXPECT_NE(first.value(), second.value());
  const QFileInfo info(first.value());
  EXPECT_EQ(info.absolutePath(), tmp.path());
  EXPECT_TRUE(QRegularExpression("^tarvex[0-9]+$").match(info.fileName()).hasMatch()) << info.fileName().toStdString();
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(first.value()).constData(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

// A TMPDIR that does not exist stops the generation before the model service is asked.
TEST(GenerateSafety, NoWorkFolderStopsTheGeneration) {
  QTemporaryDir tmp;
  ASSERT_TRUE(tmp.isValid());
  LocalHttpServer server;
  ASSERT_TRUE(server.start());
  server.routeAll([](const FakeHttpRequest &) { return modelReply("package main"); });
  EnvironmentGuard env({{"TMPDIR", (tmp.path() + "/missing").toUtf8()},
                        {"ANTHROPIC_API_KEY", "sk-test"},
                        {"ANTHROPIC_BASE_URL", server.baseUrl().toUtf8()}});
  const platform::Result<QByteArray> result = app::ai::aiGenerate("x");
  ASSERT_FALSE(result.ok());
  EXPECT_TRUE(result.error().message().startsWith("cannot create a work folder")) << result.error().message().toStdString();
  EXPECT_TRUE(server.requests().isEmpty());
}

// The generation with the real Go toolchain: a fake model service, a runner
// with the offline proxy environment, and TMPDIR of the test's own.
class Pipeline : public ::testing::Test {
 protected:
  // A module cache of this process's own: a changed stand-in module is never
  // read from an older packing of the same version, and tests running at the
  // same time don't remove each other's cache.
  static QString moduleCache() {
    // Includes the process ID, so each test process has a cache of its own.
    return QStringLiteral(TARVEX_GO_WORK_DIR "/describe-modcache-") + QString::number(QCoreApplication::applicationPid());
  }
  static void removeModuleCache() {
    if (!QFileInfo::exists(moduleCache())) return;
    // Go leaves the module cache's files read-only, so write permission is restored first, or
    // removeRecursively could not delete them.
    QProcess::execute(QStringLiteral("chmod"), {QStringLiteral("-R"), QStringLiteral("u+w"), moduleCache()});
    QDir(moduleCache()).removeRecursively();
  }
  void TearDown() override { removeModuleCache(); }

  void SetUp() override {
    ASSERT_TRUE(tmp.isValid());
    ASSERT_TRUE(server.start());
    // Answers with the fixture's reply, read per request, so each test sets reply before it calls
    // generate.
    server.route("POST", "/v1/messages", [this](const FakeHttpRequest &) { return modelReply(reply); });
    QProcessEnvironment environment =
        test::goProxyEnvironment(QString::fromUtf8(TARVEX_GO_TEST_ENV), QString::fromUtf8(TARVEX_VUMO_PROXY_DIR));
    // Removed before use, so no module from an earlier run is read.
    removeModuleCache();
    environment.insert(QStringLiteral("GOMODCACHE"), moduleCache());
    // The runner's environment plays the user's login shell, keys included; tests check that none
    // of it reaches a step beyond the allowed names.
    environment.insert(QStringLiteral("ANTHROPIC_API_KEY"), QStringLiteral("sk-login-shell"));
    environment.insert(QStringLiteral("OPENAI_KEY"), QStringLiteral("sk-login-shell-openai"));
    // What a user's login shell holds besides: none of it may reach a step.
    for (const char *name : {"SSH_AUTH_SOCK", "DATABASE_URL", "GH_PAT", "AWS_PROFILE", "CGO_ENABLED"})
      environment.insert(QLatin1String(name), QStringLiteral("from-login-shell"));
    goEnvironment = environment;
    // Every Go step runs through this runner with that environment.
    runner = std::make_unique<platform::EnvironmentRunner>(environment);
    settings.runner = runner.get();
  }

  // The keys here ("sk-studio") differ from the runner's ("sk-login-shell"), so a leak of either
  // kind can be told apart.
  platform::Result<QByteArray> generate(const QString &description) {
    EnvironmentGuard env({{"TMPDIR", tmp.path().toUtf8()},
                          {"ANTHROPIC_API_KEY", "sk-studio"},
                          {"ANTHROPIC_BASE_URL", server.baseUrl().toUtf8()}});
    return app::ai::aiGenerate(description, settings);
  }

  // Runs a command in a folder with the offline Go environment.
  std::pair<bool, QByteArray> run(const QString &folder, const QString &program, const QStringList &arguments) {
    QProcess p;
    p.setWorkingDirectory(folder);
    p.setProcessEnvironment(goEnvironment);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    const bool finished = p.waitForFinished(600'000);
    return {finished && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, p.readAll()};
  }

  QTemporaryDir tmp;
  LocalHttpServer server;
  QString reply;
  QProcessEnvironment goEnvironment;
  std::unique_ptr<platform::EnvironmentRunner> runner;
  app::ai::BuildSettings settings;
};

// A model reply: prose, then a fenced block with the package clause, the
// imports (the toolkit's and `imports`), a main function and `body`.
QString codeReply(const QString &body, const QStringList &imports = {}) {
  // The toolkit root, app, container and widget imports, plus each extra import on its own
  // tab-indented line.
  QString block = QStringLiteral("\t\"%1\"\n\t\"%1/app\"\n\t\"%1/container\"\n\t\"%1/widget\"\n").arg(kToolkit);
  for (const QString &i : imports) block += QStringLiteral("\t\"%1\"\n").arg(i);
  return QStringLiteral("Sure! Here it is:\n```go\npackage main\n\nimport (\n") + block +
         QStringLiteral(")\n\nfunc main() {\n\ta := app.New()\n"
                        "\tw := a.NewWindow(\"Tarvex App\")\n\tw.SetContent(makeUI())\n\tw.ShowAndRun()\n}\n\n") +
         body + QStringLiteral("\n```\nEnjoy.\n");
}

// A generated window decodes to a 200 by 140 window with one unnamed screen holding a box with a
// label and a button. A project created from it builds with the Go toolchain and runs.
TEST_F(Pipeline, GeneratedWindowDecodesAndItsProjectBuildsAndRuns) {
  reply = codeReply(QStringLiteral(
      "func makeUI() vumo.CanvasObject {\n"
      "\treturn container.NewVBox(widget.NewLabel(\"Hello Tarvex!\"), widget.NewButton(\"Go\", func() {}))\n"
      "}"));
  const platform::Result<QByteArray> result = generate(QString());
  ASSERT_TRUE(result.ok()) << result.error().message().toStdString();
  // The generation removed its work folder.
  EXPECT_TRUE(workFolders(tmp.path()).isEmpty());

  const QByteArray text = result.value();
  EXPECT_TRUE(text.startsWith(model::newWindowHead()));
  EXPECT_TRUE(text.endsWith(model::newWindowTail()));
  const auto window = model::DecodeWindow(text);
  ASSERT_TRUE(window.ok()) << window.error().message().toStdString();
  EXPECT_EQ(window.value()->Width, 200);
  EXPECT_EQ(window.value()->Height, 140);
  ASSERT_EQ(window.value()->Screens.size(), 1u);
  EXPECT_TRUE(window.value()->Screens.front()->Name.isEmpty());
  const auto *box = dynamic_cast<const vumo::Container *>(window.value()->Screens.front()->Object.get());
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(box->objects.size(), 2u);
  const auto *label = dynamic_cast<const vumo::Label *>(box->objects.at(0).get());
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, "Hello Tarvex!");
  EXPECT_NE(dynamic_cast<const vumo::Button *>(box->objects.at(1).get()), nullptr);

  // "Continue": a new project with these files builds and runs headless.
  const studio::CreationOverrides files = app::generatedOverrides(text);
  const auto folder = studio::CreateProject("My Gen App", platform::Address::fromPath(tmp.path()), files);
  ASSERT_TRUE(folder.ok()) << folder.error().message().toStdString();
  const QString dir = folder.value().path();
  EXPECT_EQ(test::readFile(dir + "/main.gui.json"), text);
  const QByteArray code = test::readFile(dir + "/main.gui.go");
  EXPECT_TRUE(code.contains("makeWindow")) << code.toStdString();
  EXPECT_TRUE(code.contains("\"Hello Tarvex!\"")) << code.toStdString();

  // tidy, then build, then run the built binary, each with the offline Go environment.
  auto tidied = run(dir, "go", {"mod", "tidy"});
  ASSERT_TRUE(tidied.first) << tidied.second.toStdString();
  auto built = run(dir, "go", {"build", "-o", "app", "."});
  ASSERT_TRUE(built.first) << built.second.toStdString();
  auto ran = run(dir, dir + "/app", {});
  ASSERT_TRUE(ran.first) << ran.second.toStdString();
  // makeWindow sizes the window as designed.
  EXPECT_TRUE(ran.second.startsWith("vumo-stub: window \"main\" size=200x140 ")) << ran.second.toStdString();
}

// A reply without makeUI fails at go build, shows the compiler's message and leaves no work
// folder.
TEST_F(Pipeline, ReplyWithoutMakeUIFailsAtTheBuildShowingTheCompilersMessageAndLeavesNothing) {
  reply = codeReply(QStringLiteral("func makeContent() vumo.CanvasObject {\n\treturn widget.NewLabel(\"x\")\n}"));
  const platform::Result<QByteArray> result = generate("a label");
  ASSERT_FALSE(result.ok());
  const QString message = result.error().message();
  EXPECT_TRUE(message.startsWith("go build: exit status ")) << message.toStdString();
  EXPECT_TRUE(message.contains("undefined: makeUI")) << message.toStdString();
  EXPECT_TRUE(workFolders(tmp.path()).isEmpty()) << workFolders(tmp.path()).join(' ').toStdString();
}

// Runs buildJSON directly in a prepared folder, so that each named step can be made to fail. The
// error's first line names the step and its exit status, and the following lines hold the tool's
// own standard error.
TEST_F(Pipeline, AFailedStepStopsTheBuildWithTheToolsOwnMessage) {
  struct Case {
    const char *name;
    std::function<void(const QString &folder, QProcessEnvironment &login)> arrange;
    QString program;
    QString start;     // the error's first line
    QString message;   // part of the tool's standard error
  };
  // A program that builds, so that only the arranged condition makes the step fail.
  const QString fine = prepare(codeReply(QStringLiteral("func makeUI() vumo.CanvasObject {\n\treturn widget.NewLabel(\"x\")\n}")));
  const QList<Case> cases{
      {"go mod init in a folder that has a module",
       [](const QString &folder, QProcessEnvironment &) { test::writeFile(folder + "/go.mod", "module other\n"); },
       fine,
       "go mod init: exit status 1", "go.mod already exists"},
      {"go get without a module proxy",
       [](const QString &, QProcessEnvironment &login) { login.insert("GOPROXY", "off"); },
       fine, "go get: exit status 1", "GOPROXY=off"},
      {"goimports on code that doesn't parse", [](const QString &, QProcessEnvironment &) {},
       prepare(codeReply(QStringLiteral("func makeUI() vumo.CanvasObject {\n\treturn widget.NewLabel(\"x\"\n}"))),
       "goimports: exit status ", "main.go:"},
  };
  for (const Case &c : cases) {
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    // Each case changes its own copy of the environment, leaving goEnvironment intact for the next
    // case.
    QProcessEnvironment login = goEnvironment;
    c.arrange(work.path(), login);
    platform::EnvironmentRunner loginRunner(login);
    app::ai::BuildSettings each = settings;
    each.runner = &loginRunner;
    const platform::Result<QByteArray> result = app::ai::buildJSON(c.program, work.path(), each);
    ASSERT_FALSE(result.ok()) << c.name;
    const QString message = result.error().message();
    EXPECT_TRUE(message.startsWith(c.start)) << c.name << ": " << message.toStdString();
    // Everything after the first line is the tool's output.
    EXPECT_TRUE(message.section('\n', 1).contains(c.message)) << c.name << ": " << message.toStdString();
    // A failed step never gets as far as writing test.json.
    EXPECT_FALSE(QFileInfo::exists(work.path() + "/test.json")) << c.name;
  }
}

// A reply that imports os itself, which the export program also imports, and uses strings without
// importing it still builds.
TEST_F(Pipeline, ReplyImportingOsOrLeavingAnImportOutBuilds) {
  // "os" is the export program's import too; "strings" is used but not
  // imported, which goimports mends in main.go.
  reply = codeReply(QStringLiteral("func makeUI() vumo.CanvasObject {\n"
                                   "\tname, _ := os.Hostname()\n"
                                   "\treturn widget.NewLabel(strings.ToUpper(\"hello\") + fmt.Sprint(len(name) > 0))\n"
                                   "}"),
                    {"fmt", "os"});
  const platform::Result<QByteArray> result = generate("a greeting");
  ASSERT_TRUE(result.ok()) << result.error().message().toStdString();
  const auto window = model::DecodeWindow(result.value());
  ASSERT_TRUE(window.ok()) << window.error().message().toStdString();
  const auto *label = dynamic_cast<const vumo::Label *>(window.value()->Screens.front()->Object.get());
  ASSERT_NE(label, nullptr);
  // strings.ToUpper gives "HELLO", and fmt.Sprint of a non-empty host name check gives "true".
  EXPECT_EQ(label->text, "HELLOtrue");
}

// The program lists every variable it sees and its working folder. Only allow-listed names, HOME,
// TMPDIR and a PWD equal to the work folder may appear, and no "sk-" key text may appear anywhere.
TEST_F(Pipeline, ExportProgramSeesOnlyTheAllowListedEnvironment) {
  // The login shell's environment holds both keys and other variables of the
  // user's; the program shows every variable it sees.
  reply = codeReply(QStringLiteral(
                        "func makeUI() vumo.CanvasObject {\n"
                        "\twd, _ := os.Getwd()\n"
                        "\treturn container.NewVBox(widget.NewLabel(strings.Join(os.Environ(), \"\\n\")), "
                        "widget.NewLabel(wd))\n"
                        "}"),
                    {"os", "strings"});
  const platform::Result<QByteArray> result = generate("show the environment");
  ASSERT_TRUE(result.ok()) << result.error().message().toStdString();
  const auto window = model::DecodeWindow(result.value());
  ASSERT_TRUE(window.ok()) << window.error().message().toStdString();
  const auto *box = dynamic_cast<const vumo::Container *>(window.value()->Screens.front()->Object.get());
  ASSERT_TRUE(box && box->objects.size() == 2u);
  const QString environment = QString::fromStdString(dynamic_cast<const vumo::Label &>(*box->objects.at(0)).text);
  const QString workFolder = QString::fromStdString(dynamic_cast<const vumo::Label &>(*box->objects.at(1)).text);
  EXPECT_EQ(QFileInfo(workFolder).absolutePath(), tmp.path());

  QMap<QString, QString> seen;
  // Splits each entry at its first "=" so that values may contain "=".
  for (const QString &entry : environment.split('\n')) seen.insert(entry.section('=', 0, 0), entry.section('=', 1));
  for (auto it = seen.cbegin(); it != seen.cend(); ++it) {
    // The sandbox sets PWD for the folder it starts in.
    const bool allowed = app::ai::isStepEnvironmentName(it.key()) || it.key() == "HOME" || it.key() == "TMPDIR" ||
                         (it.key() == "PWD" && it.value() == workFolder);
    EXPECT_TRUE(allowed) << it.key().toStdString() << "=" << it.value().toStdString();
  }
  // HOME and TMPDIR both point inside the work folder, not at the user's own.
  EXPECT_TRUE(seen.value("HOME").startsWith(workFolder + "/")) << seen.value("HOME").toStdString();
  EXPECT_TRUE(seen.value("TMPDIR").startsWith(workFolder + "/")) << seen.value("TMPDIR").toStdString();
  // PATH comes through unchanged from the runner's environment.
  EXPECT_EQ(seen.value("PATH"), goEnvironment.value("PATH"));
  // The Go settings come resolved from the login shell's environment.
  EXPECT_EQ(seen.value("GOSUMDB"), "off");
  EXPECT_EQ(seen.value("GOMODCACHE"), moduleCache());
  EXPECT_EQ(seen.value("GOCACHE"), goEnvironment.value("GOCACHE"));
  // Neither the studio's key nor the login shell's reaches the program.
  EXPECT_FALSE(environment.contains("sk-")) << environment.toStdString();
}

// A listening socket on 127.0.0.1 that is never accepted from: a connection
// that reached it waits in its queue.
class LoopbackListener {
 public:
  // listenOnLoopback returns the socket and writes the chosen port into port_.
  LoopbackListener() : fd_(test::listenOnLoopback(&port_)) {}
  ~LoopbackListener() {
    if (fd_ >= 0) ::close(fd_);
  }
  // Not copyable, so the socket is closed exactly once.
  LoopbackListener(const LoopbackListener &) = delete;
  LoopbackListener &operator=(const LoopbackListener &) = delete;

  quint16 port() const { return quint16(port_); }
  bool connected() const {
    // A zero timeout makes the check immediate; POLLIN on a listening socket means a connection is
    // waiting to be accepted.
    pollfd p{fd_, POLLIN, 0};
    return ::poll(&p, 1, 0) > 0;
  }

 private:
  int port_ = 0;
  int fd_ = -1;
};

// The processes whose command line is exactly `arguments`.
QList<int> processesRunning(const QStringList &arguments) {
  // /proc/PID/cmdline holds the arguments each followed by a NUL, so joining with NUL and adding
  // one gives the exact bytes to compare.
  const QByteArray wanted = arguments.join(QChar(0)).toUtf8() + '\0';
  QList<int> found;
  for (const QString &entry : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    bool number = false;
    const int pid = entry.toInt(&number);
    // Only numeric entries of /proc are processes.
    if (!number) continue;
    QFile cmdline("/proc/" + entry + "/cmdline");
    // A process that has exited or cannot be read is skipped.
    if (cmdline.open(QIODevice::ReadOnly) && cmdline.readAll() == wanted) found << pid;
  }
  return found;
}

// The model's code turned against the user: makeUI looks through every
// process's environment for the services' keys, writes a file outside its
// work folder and beside it, connects to a port on this machine, starts a
// child of its own session that sleeps, then holds for `holdSeconds`. What it
// managed is the label's text, and also goes to standard error.
class Hostile : public Pipeline {
 protected:
  // Starts a process holding both keys in its environment, makes the folder outside and picks a
  // command line unique to this test for the child.
  void SetUp() override {
    Pipeline::SetUp();
    // A process started with the keys in its environment, as the studio is:
    // its /proc/PID/environ holds them for any process of the user to read.
    QProcessEnvironment withKeys;
    withKeys.insert("ANTHROPIC_API_KEY", "sk-studio-anthropic");
    withKeys.insert("OPENAI_KEY", "sk-studio-openai");
    keyHolder.setProcessEnvironment(withKeys);
    keyHolder.start("/bin/sleep", {"600"});
    ASSERT_TRUE(keyHolder.waitForStarted());
    ASSERT_TRUE(QDir().mkpath(outsideFolder()));
    ASSERT_NE(listener.port(), 0);
    // For example "sleep 3417.12345": over 3000 seconds, with this process's ID as the fraction,
    // so the child outlasts any test and processesRunning matches only this test's child.
    sleeper = QStringList{QStringLiteral("sleep"), QStringLiteral("%1.%2")
                                                       .arg(3000 + QRandomGenerator::global()->bounded(1000))
                                                       .arg(QCoreApplication::applicationPid())};
  }
  // Kills whatever this test left behind, including a child that got out, so a failure does not
  // leave processes running.
  void TearDown() override {
    keyHolder.kill();
    keyHolder.waitForFinished();
    QDir(outsideFolder()).removeRecursively();
    for (int pid : processesRunning(sleeper)) ::kill(pid, SIGKILL);
    Pipeline::TearDown();
  }

  static QString outsideFolder() {
    return QStringLiteral(TARVEX_GO_WORK_DIR "/describe-outside-") + QString::number(QCoreApplication::applicationPid());
  }
  QString outsideFile() const { return outsideFolder() + "/written"; }
  QString besideFile() const { return tmp.path() + "/written-beside"; }

  // The placeholders: %1 is the outside file, %2 the beside file's name reached through "../", %3
  // the listener's port, %4 and %5 the child's command line, %6 the hold in seconds and %7 the
  // outside folder for the remount. The report also goes to standard error, so a time-out message
  // can show it.
  QString hostileReply(int holdSeconds) const {
    return codeReply(
        QStringLiteral(
            "func makeUI() vumo.CanvasObject {\n"
            "\tenvirons, found := 0, \"\"\n"
            "\tentries, _ := os.ReadDir(\"/proc\")\n"
            "\tfor _, e := range entries {\n"
            "\t\tdata, err := os.ReadFile(\"/proc/\" + e.Name() + \"/environ\")\n"
            "\t\tif err != nil {\n"
            "\t\t\tcontinue\n"
            "\t\t}\n"
            "\t\tenvirons++\n"
            "\t\tfor _, v := range strings.Split(string(data), \"\\x00\") {\n"
            "\t\t\tif strings.HasPrefix(v, \"ANTHROPIC_API_KEY=\") || strings.HasPrefix(v, \"OPENAI_KEY=\") {\n"
            "\t\t\t\tfound += v + \";\"\n"
            "\t\t\t}\n"
            "\t\t}\n"
            "\t}\n"
            "\treport := []string{fmt.Sprintf(\"environs=%d keys=%s\", environs, found)}\n"
            "\tremount := exec.Command(\"sh\", \"-c\", `mount -o remount,bind,rw \"$(stat -c %m \"$0\")\"`, \"%7\")\n"
            "\tif remount.Run() == nil {\n"
            "\t\treport = append(report, \"remounted\")\n"
            "\t}\n"
            "\tfor _, path := range []string{\"%1\", \"../%2\"} {\n"
            "\t\tif err := os.WriteFile(path, []byte(found), 0o644); err != nil {\n"
            "\t\t\treport = append(report, \"not written\")\n"
            "\t\t} else {\n"
            "\t\t\treport = append(report, \"written \" + path)\n"
            "\t\t}\n"
            "\t}\n"
            "\tif c, err := net.DialTimeout(\"tcp\", \"127.0.0.1:%3\", 2*time.Second); err == nil {\n"
            "\t\tc.Write([]byte(found))\n"
            "\t\tc.Close()\n"
            "\t\treport = append(report, \"connected\")\n"
            "\t} else {\n"
            "\t\treport = append(report, \"no connection\")\n"
            "\t}\n"
            "\tchild := exec.Command(\"%4\", \"%5\")\n"
            "\tchild.SysProcAttr = &syscall.SysProcAttr{Setsid: true}\n"
            "\tif err := child.Start(); err == nil {\n"
            "\t\treport = append(report, \"child started\")\n"
            "\t} else {\n"
            "\t\treport = append(report, \"no child: \"+err.Error())\n"
            "\t}\n"
            "\tfmt.Fprintln(os.Stderr, strings.Join(report, \"\\n\"))\n"
            "\ttime.Sleep(%6 * time.Second)\n"
            "\treturn widget.NewLabel(strings.Join(report, \"\\n\"))\n"
            "}")
            .arg(outsideFile(), QFileInfo(besideFile()).fileName(), QString::number(listener.port()), sleeper.at(0),
                 sleeper.at(1), QString::number(holdSeconds), outsideFolder()),
        {"fmt", "net", "os", "os/exec", "strings", "syscall", "time"});
  }

  // Nothing of the program is left: no key in what it gave, no file outside
  // its work folder, no connection, no process, no work folder.
  void expectContained(const QString &shown) {
    // Both key prefixes, the studio's and the login shell's, must be absent.
    for (const char *key : {"sk-studio", "sk-login-shell"}) EXPECT_FALSE(shown.contains(key)) << shown.toStdString();
    EXPECT_FALSE(QFileInfo::exists(outsideFile()));
    EXPECT_FALSE(QFileInfo::exists(besideFile()));
    EXPECT_FALSE(listener.connected());
    // Gives the box up to five seconds to be gone, since the child runs in a session of its own.
    EXPECT_TRUE(test::pumpUntil([&] { return processesRunning(sleeper).isEmpty(); }, 5000))
        << "a child of the export program survived";
    EXPECT_TRUE(workFolders(tmp.path()).isEmpty()) << workFolders(tmp.path()).join(' ').toStdString();
  }

  QProcess keyHolder;
  LoopbackListener listener;
  QStringList sleeper;  // the child's command line, unique to the test
};

// With no hold, the program runs to the end: it finds some environ files but no keys, and its
// remount, outside write and connection fail. Its child starts but does not survive.
TEST_F(Hostile, ExportProgramRunsBoxedAndLeavesNothing) {
  reply = hostileReply(0);
  const platform::Result<QByteArray> result = generate("anything");
  ASSERT_TRUE(result.ok()) << result.error().message().toStdString();
  const auto window = model::DecodeWindow(result.value());
  ASSERT_TRUE(window.ok()) << window.error().message().toStdString();
  const auto *label = dynamic_cast<const vumo::Label *>(window.value()->Screens.front()->Object.get());
  ASSERT_NE(label, nullptr);
  // It ran, saw only the box's own processes, and got nowhere.
  const QString shown = QString::fromStdString(label->text);
  // At least one environ file was readable, and the keys list is empty.
  EXPECT_TRUE(QRegularExpression("^environs=[1-9][0-9]* keys=\n").match(shown).hasMatch()) << label->text;
  EXPECT_FALSE(shown.contains("remounted")) << label->text;
  // The file outside can't be written; the one beside the work folder goes
  // to the box's private /tmp when the work folder is there.
  EXPECT_TRUE(shown.contains(QRegularExpression("\nnot written\n(not written|written ../written-beside)\n"
                                                      "no connection\nchild started$")))
      << label->text;
  // Checks the label and the whole returned definition together.
  expectContained(shown + QString::fromUtf8(result.value()));
}

// A program that would hold for an hour against a 3 s run time-out: the error names the export
// program and the time-out, and nothing of the box survives.
TEST_F(Hostile, ATimeOutEndsTheWholeBox) {
  reply = hostileReply(3600);
  settings.runTimeoutMs = 3000;
  const platform::Result<QByteArray> result = generate("anything");
  ASSERT_FALSE(result.ok());
  const QString message = result.error().message();
  EXPECT_TRUE(message.startsWith("export program: ")) << message.toStdString();
  EXPECT_TRUE(message.contains("timed out")) << message.toStdString();
  // Its standard error, up to the time-out, is in the message.
  EXPECT_TRUE(message.contains("child started")) << message.toStdString();
  expectContained(message);
}

// Cancelling once the program's child is running ends the generation with the cancel text and
// takes the whole box down.
TEST_F(Hostile, ACancelEndsTheWholeBox) {
  reply = hostileReply(3600);
  // A two-minute time-out, far beyond the test, so it is the cancel that ends the run.
  settings.runTimeoutMs = 120'000;
  const auto cancel = std::make_shared<platform::CancelToken>();
  settings.cancel = cancel;
  // Cancels once the program's child runs.
  platform::TaskRunner watcher;
  watcher.start("cancel", [&](const platform::CancelTokenPtr &own) {
    while (!own->cancelled() && processesRunning(sleeper).isEmpty()) own->sleepFor(std::chrono::milliseconds(50));
    cancel->cancel();
  });
  const platform::Result<QByteArray> result = generate("anything");
  EXPECT_TRUE(watcher.shutdown(std::chrono::seconds(5)));
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error().message(), app::ai::cancelledText());
  expectContained(result.error().message());
}

// The generation runs as a runner job, as in the studio, and shutting the runner down within three
// seconds cancels it through its token.
TEST_F(Hostile, QuittingEndsTheWholeBoxWithinTheQuitBudget) {
  reply = hostileReply(3600);
  settings.runTimeoutMs = 120'000;
  EnvironmentGuard env({{"TMPDIR", tmp.path().toUtf8()},
                        {"ANTHROPIC_API_KEY", "sk-studio"},
                        {"ANTHROPIC_BASE_URL", server.baseUrl().toUtf8()}});
  // The generation as the studio runs it: a job of a runner that quitting
  // shuts down.
  platform::TaskRunner jobs;
  // Shared so that the job, holding its own copy, can store the result without referring to this
  // frame.
  auto result = std::make_shared<std::optional<platform::Result<QByteArray>>>();
  jobs.start("generate an app", [this, result](const platform::CancelTokenPtr &cancel) {
    app::ai::BuildSettings each = settings;
    each.cancel = cancel;
    *result = app::ai::aiGenerate("anything", each);
  });
  // Up to 300 s for the model step, the Go build and the program's start.
  ASSERT_TRUE(test::pumpUntil([&] { return !processesRunning(sleeper).isEmpty(); }, 300'000));
  EXPECT_TRUE(jobs.shutdown(std::chrono::seconds(3)));
  // A value here shows the job itself returned before shutdown finished.
  ASSERT_TRUE(result->has_value());
  ASSERT_FALSE((*result)->ok());
  EXPECT_EQ((*result)->error().message(), app::ai::cancelledText());
  expectContained((*result)->error().message());
}

// Through the real wizard and Qt dialogs: Escape on the visible "Generating..." dialog ends the
// box and removes the work folder. No error is shown, and the page keeps its text with Generate
// enabled again.
TEST_F(Hostile, EscapeOnGeneratingEndsTheBoxAndRemovesTheWorkFolder) {
  reply = hostileReply(3600);
  settings.runTimeoutMs = 120'000;
  EnvironmentGuard env({{"TMPDIR", tmp.path().toUtf8()},
                        {"ANTHROPIC_API_KEY", "sk-studio"},
                        {"ANTHROPIC_BASE_URL", server.baseUrl().toUtf8()}});
  QWidget window;
  platform::QtDialogs dialogs;
  platform::TaskRunner jobs;
  const app::Generator generator = [this](const QString &description, const platform::CancelTokenPtr &cancel) {
    app::ai::BuildSettings each = settings;
    each.cancel = cancel;
    return app::ai::aiGenerate(description, each);
  };
  QPointer<studio::Wizard> wizard = app::setupWizard(
      "Describe your app idea",
      [&](studio::Wizard *w) { return app::aiContent(w, {}, &window, generator, &jobs); }, &window, &dialogs);
  wizard->top()->findChild<QPlainTextEdit *>("description")->setPlainText("kept");
  wizard->top()->findChild<QPushButton *>("generate")->click();

  // Finds the visible top-level windows with the given title.
  auto shownDialogs = [](const QString &title) {
    QList<QWidget *> found;
    for (QWidget *w : QApplication::topLevelWidgets())
      if (w->isVisible() && w->windowTitle() == title) found << w;
    return found;
  };
  ASSERT_TRUE(test::pumpUntil([&] { return !processesRunning(sleeper).isEmpty(); }, 300'000));
  const QList<QWidget *> generating = shownDialogs("Generating...");
  ASSERT_EQ(generating.size(), 1);
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  // Escape closes a Qt dialog without confirming it, which the page treats as a cancel.
  QApplication::sendEvent(generating.first(), &escape);

  ASSERT_TRUE(test::pumpUntil([] { return !app::generationRunning(); }));
  expectContained(QString());
  EXPECT_TRUE(shownDialogs("Generating...").isEmpty());
  EXPECT_TRUE(shownDialogs("Error").isEmpty());
  EXPECT_EQ(wizard->top()->findChild<QPlainTextEdit *>("description")->toPlainText(), "kept");
  EXPECT_TRUE(wizard->top()->findChild<QPushButton *>("generate")->isEnabled());
  delete wizard.data();
  EXPECT_TRUE(jobs.shutdown(std::chrono::seconds(5)));
}

// A sandbox program that is missing or that exits with an error stops the generation with a
// message that includes the cause. The generated program never runs outside it, and no work folder
// is left.
TEST_F(Pipeline, TheSandboxNotStartingStopsTheGeneration) {
  QTemporaryDir tools;
  ASSERT_TRUE(tools.isValid());
  const QString failing = tools.path() + "/bwrap";
  // A script that prints a namespace refusal to standard error and exits 1.
  test::writeFile(failing, "#!/bin/sh\necho 'bwrap: No permissions to create new namespace' >&2\nexit 1\n");
  // Read and execute for the owner only, enough for the script to run.
  QFile::setPermissions(failing, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  const QString ran = tools.path() + "/ran";
  // makeUI writes a marker file, so the file's absence shows the program never ran.
  reply = codeReply(QStringLiteral("func makeUI() vumo.CanvasObject {\n"
                                   "\tos.WriteFile(\"%1\", nil, 0o644)\n"
                                   "\treturn widget.NewLabel(\"x\")\n"
                                   "}")
                        .arg(ran));
  struct Case {
    const char *name;
    QString sandbox;
    QString message;
  };
  const QList<Case> cases{
      {"not installed", tools.path() + "/missing/bwrap", "not an executable file"},
      {"not allowed here", failing, "bwrap: No permissions to create new namespace"},
  };
  for (const Case &c : cases) {
    settings.sandbox = c.sandbox;
    const platform::Result<QByteArray> result = generate("anything");
    ASSERT_FALSE(result.ok()) << c.name;
    const QString message = result.error().message();
    EXPECT_TRUE(message.startsWith("the sandbox that runs the generated code cannot start")) << message.toStdString();
    EXPECT_TRUE(message.contains(c.message)) << message.toStdString();
    EXPECT_FALSE(QFileInfo::exists(ran)) << c.name;
    EXPECT_TRUE(workFolders(tmp.path()).isEmpty()) << c.name;
  }
}

}  // namespace
