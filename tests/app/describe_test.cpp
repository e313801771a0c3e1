// Describe-your-app generation: the request to the model service, the export
// program made from a reply, the work folder, and the whole pipeline with the
// real Go toolchain against the stand-in toolkit, served offline by a file
// module proxy. The model service is a local fake server.

#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/ai/generate.h"
#include "app/describe_page.h"
#include "environment_guard.h"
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

const QString kToolkit = QStringLiteral(TARVEX_TOOLKIT_MODULE);

// An Anthropic reply holding the text.
FakeHttpReply modelReply(const QString &text) {
  nlohmann::json body = {{"content", {{{"type", "text"}, {"text", text.toStdString()}}}}};
  FakeHttpReply reply;
  reply.body = QByteArray::fromStdString(body.dump());
  return reply;
}

// The message text of an Anthropic request body.
QString messageOf(const FakeHttpRequest &request) {
  const auto body = nlohmann::json::parse(request.body.toStdString());
  return QString::fromStdString(body["messages"][0]["content"][0]["text"].get<std::string>());
}

TEST(DescribeRequest, EmptyDescriptionAsksForHelloWorldWithTheSystemText) {
  LocalHttpServer server;
  ASSERT_TRUE(server.start());
  server.route("POST", "/v1/messages", [](const FakeHttpRequest &) { return modelReply("ok"); });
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

// The export program's fixed lines around the given imports and content.
QString exportProgram(const QString &imports, const QString &content) {
  return QStringLiteral("package main\n\nimport (\n\t\"os\"\n\n\t\"") + kToolkit + QStringLiteral("\"\n\t\"") + kToolkit +
         QStringLiteral("/test\"\n\t") + imports + QStringLiteral("\n\n\tlathro \"") +
         QStringLiteral(TARVEX_GUIBUILDER_PACKAGE) +
         QStringLiteral("\"\n)\n\nfunc main() {\n\ttest.NewApp()\n\tf, _ := os.Create(\"test.json\")\n\n"
                        "\tlathro.EncodeObject(makeUI(), nil, f)\n\n\tf.Close()\n}\n\n") +
         content + QLatin1Char('\n');
}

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

TEST(Prepare, LineRules) {
  struct Case {
    const char *name;
    QString reply;
    QString imports;
    QString content;
  };
  const QString longLine(64 * 1024 + 1, QLatin1Char('x'));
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
  };
  for (const Case &c : cases) {
    EXPECT_EQ(prepare(c.reply).toStdString(), exportProgram(c.imports, c.content).toStdString()) << c.name;
  }
}

TEST(GenerateSafety, SecretEnvironmentNames) {
  for (const char *name : {"ANTHROPIC_API_KEY", "OPENAI_KEY", "ANTHROPIC_BASE_URL", "TELEMETRY_SERVER",
                           "TAMBORIX_HOST", "TARVEX_UPDATE_SERVER", "GITHUB_TOKEN", "AWS_SECRET_ACCESS_KEY",
                           "DB_PASSWORD", "my_api_key", "GOOGLE_APPLICATION_CREDENTIALS"}) {
    EXPECT_TRUE(app::ai::isSecretEnvironmentName(name)) << name;
  }
  for (const char *name : {"PATH", "HOME", "GOFLAGS", "GOPROXY", "TMPDIR", "LANG"}) {
    EXPECT_FALSE(app::ai::isSecretEnvironmentName(name)) << name;
  }
}

// The "tarvex*" entries of a folder.
QStringList workFolders(const QString &folder) {
  return QDir(folder).entryList({QStringLiteral("tarvex*")}, QDir::AllEntries | QDir::Hidden | QDir::System);
}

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
    return QStringLiteral(TARVEX_GO_WORK_DIR "/describe-modcache-") + QString::number(QCoreApplication::applicationPid());
  }
  static void removeModuleCache() {
    if (!QFileInfo::exists(moduleCache())) return;
    QProcess::execute(QStringLiteral("chmod"), {QStringLiteral("-R"), QStringLiteral("u+w"), moduleCache()});
    QDir(moduleCache()).removeRecursively();
  }
  void TearDown() override { removeModuleCache(); }

  void SetUp() override {
    ASSERT_TRUE(tmp.isValid());
    ASSERT_TRUE(server.start());
    server.route("POST", "/v1/messages", [this](const FakeHttpRequest &) { return modelReply(reply); });
    QProcessEnvironment environment =
        test::goProxyEnvironment(QString::fromUtf8(TARVEX_GO_TEST_ENV), QString::fromUtf8(TARVEX_VUMO_PROXY_DIR));
    removeModuleCache();
    environment.insert(QStringLiteral("GOMODCACHE"), moduleCache());
    environment.insert(QStringLiteral("ANTHROPIC_API_KEY"), QStringLiteral("sk-login-shell"));
    environment.insert(QStringLiteral("OPENAI_KEY"), QStringLiteral("sk-login-shell-openai"));
    goEnvironment = environment;
    runner = std::make_unique<platform::EnvironmentRunner>(environment);
    settings.runner = runner.get();
  }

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

QString codeReply(const QString &body) {
  return QStringLiteral("Sure! Here it is:\n```go\npackage main\n\nimport (\n\t\"%1\"\n\t\"%1/app\"\n"
                        "\t\"%1/container\"\n\t\"%1/widget\"\n)\n\nfunc main() {\n\ta := app.New()\n"
                        "\tw := a.NewWindow(\"Tarvex App\")\n\tw.SetContent(makeUI())\n\tw.ShowAndRun()\n}\n\n")
             .arg(kToolkit) +
         body + QStringLiteral("\n```\nEnjoy.\n");
}

const vumo::Object *firstChild(const model::Window &window) {
  const auto *box = dynamic_cast<const vumo::Container *>(window.Screens.front()->Object.get());
  return box && !box->objects.empty() ? box->objects.front().get() : nullptr;
}

TEST_F(Pipeline, GeneratedWindowDecodesAndItsProjectBuildsAndRuns) {
  reply = codeReply(QStringLiteral(
      "func makeUI() vumo.CanvasObject {\n"
      "\treturn container.NewVBox(widget.NewLabel(\"Hello Tarvex!\"), widget.NewButton(\"Go\", func() {}))\n"
      "}"));
  const platform::Result<QByteArray> result = generate(QString());
  ASSERT_TRUE(result.ok()) << result.error().message().toStdString();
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

  auto tidied = run(dir, "go", {"mod", "tidy"});
  ASSERT_TRUE(tidied.first) << tidied.second.toStdString();
  auto built = run(dir, "go", {"build", "-o", "app", "."});
  ASSERT_TRUE(built.first) << built.second.toStdString();
  auto ran = run(dir, dir + "/app", {});
  ASSERT_TRUE(ran.first) << ran.second.toStdString();
  // makeWindow sizes the window as designed.
  EXPECT_TRUE(ran.second.startsWith("vumo-stub: window \"main\" size=200x140 ")) << ran.second.toStdString();
}

TEST_F(Pipeline, ReplyWithoutMakeUIFailsAtTheBuildAndLeavesNothing) {
  reply = codeReply(QStringLiteral("func makeContent() vumo.CanvasObject {\n\treturn widget.NewLabel(\"x\")\n}"));
  const platform::Result<QByteArray> result = generate("a label");
  ASSERT_FALSE(result.ok());
  EXPECT_TRUE(result.error().message().startsWith("go build: exit status ")) << result.error().message().toStdString();
  EXPECT_TRUE(workFolders(tmp.path()).isEmpty()) << workFolders(tmp.path()).join(' ').toStdString();
}

TEST_F(Pipeline, ExportProgramRunsWithoutTheKeys) {
  // The login shell's environment holds both keys; the program shows what it
  // sees of them, and of a variable that it must see.
  reply = codeReply(QStringLiteral(
      "func makeUI() vumo.CanvasObject {\n"
      "\treturn container.NewVBox(widget.NewLabel(os.Getenv(\"ANTHROPIC_API_KEY\") + \"|\" +\n"
      "\t\tos.Getenv(\"OPENAI_KEY\") + \"|\" + os.Getenv(\"GOSUMDB\")))\n"
      "}"));
  const platform::Result<QByteArray> result = generate("show the keys");
  ASSERT_TRUE(result.ok()) << result.error().message().toStdString();
  const auto window = model::DecodeWindow(result.value());
  ASSERT_TRUE(window.ok()) << window.error().message().toStdString();
  const auto *label = dynamic_cast<const vumo::Label *>(firstChild(*window.value()));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, "||off");
}

}  // namespace
