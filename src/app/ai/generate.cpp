#include "app/ai/generate.h"
#include "model/gui_definition.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QStringList>
#include <cerrno>
#include <cstring>

namespace tarvex::app::ai {

using platform::Error;
using platform::ProcessRequest;
using platform::ProcessResult;

namespace {

// A reply line longer than this ends the reading.
constexpr qsizetype kMaxLineBytes = 64 * 1024;

quint64 randomNumber() { return QRandomGenerator::system()->generate64() & 0x7fffffffffffffffULL; }

QString quoted(const QString &text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

}  // namespace

QString toolkitModule() { return QStringLiteral(TARVEX_TOOLKIT_MODULE); }
QString guiBuilderPackage() { return QStringLiteral(TARVEX_GUIBUILDER_PACKAGE); }

QString generationSystemText() {
  return QStringLiteral("\nWrite a Golang function using the Vumo library to create an application with one window "
                        "titled \"Tarvex App\".\n"
                        "You should use v2 of the API and the Go programming language version 1.19.\n"
                        "As an expert programmer you always include required imports from the ") +
         toolkitModule() +
         QStringLiteral(" packages.\n"
                        "Do not leave comments to implement later.\n"
                        "The code that creates the window content should be inside a method called 'makeUI'.\n"
                        "Use only published APIs of the Vumo project and Go standard library.\n");
}

QString generationRequest(const QString &description) {
  const QString app = description.isEmpty()
                          ? QStringLiteral("A hello world app where the content is a label saying \"Hello Tarvex!\"")
                          : description;
  return QStringLiteral("Create ") + app;
}

PromptReply generateCode(const QString &description) {
  return runPrompt(generationSystemText(), generationRequest(description));
}

QString prepare(const QString &reply) {
  const QString root = quoted(toolkitModule());
  const QString appPackage = quoted(toolkitModule() + QStringLiteral("/app"));
  bool inCode = false, inImport = false, inMain = false;
  QStringList imports;
  QString content;

  const QStringList lines = reply.split(QLatin1Char('\n'));
  for (qsizetype i = 0; i < lines.size(); ++i) {
    QString line = lines.at(i);
    if (i == lines.size() - 1 && line.isEmpty()) break;  // the text ended with a line feed
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    const qsizetype bytes = line.toUtf8().size();
    if (bytes > kMaxLineBytes) break;

    if (!inCode) {
      if (line.startsWith(QStringLiteral("package")) && bytes > 7) inCode = true;
      continue;
    }
    if (inMain) {
      if (line == QStringLiteral("}")) inMain = false;
      continue;
    }
    if (inImport) {
      if (line == QStringLiteral(")")) {
        inImport = false;
        continue;
      }
      const QString entry = line.trimmed();
      if (!entry.isEmpty() && entry != root && entry != appPackage) imports.append(entry);
      continue;
    }
    if (line == QStringLiteral("import (")) {
      inImport = true;
    } else if (bytes > 11 && line.startsWith(QStringLiteral("func main"))) {
      inMain = true;
    } else if (line == QStringLiteral("```")) {
      inCode = false;
    } else {
      content += QLatin1Char('\n') + line;
    }
  }

  QStringList once;
  QSet<QString> seen;
  for (const QString &entry : std::as_const(imports)) {
    if (seen.contains(entry)) continue;
    seen.insert(entry);
    once.append(entry);
  }

  const QStringList program{
      QStringLiteral("package main"),
      QString(),
      QStringLiteral("import ("),
      QStringLiteral("\t\"os\""),
      QString(),
      QLatin1Char('\t') + root,
      QLatin1Char('\t') + quoted(toolkitModule() + QStringLiteral("/test")),
      QLatin1Char('\t') + once.join(QStringLiteral("\n\t")),
      QString(),
      QStringLiteral("\tlathro ") + quoted(guiBuilderPackage()),
      QStringLiteral(")"),
      QString(),
      QStringLiteral("func main() {"),
      QStringLiteral("\ttest.NewApp()"),
      QStringLiteral("\tf, _ := os.Create(\"test.json\")"),
      QString(),
      QStringLiteral("\tlathro.EncodeObject(makeUI(), nil, f)"),
      QString(),
      QStringLiteral("\tf.Close()"),
      QStringLiteral("}"),
      QString(),
      content,
  };
  return program.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

bool isSecretEnvironmentName(const QString &name) {
  const QString upper = name.toUpper();
  static const QStringList settingPrefixes{QStringLiteral("ANTHROPIC_"), QStringLiteral("OPENAI_"),
                                           QStringLiteral("TARVEX_"), QStringLiteral("TELEMETRY_"),
                                           QStringLiteral("TAMBORIX_")};
  static const QStringList secretWords{QStringLiteral("KEY"), QStringLiteral("TOKEN"), QStringLiteral("SECRET"),
                                       QStringLiteral("PASSWORD"), QStringLiteral("PASSWD"),
                                       QStringLiteral("CREDENTIAL")};
  for (const QString &prefix : settingPrefixes) {
    if (upper.startsWith(prefix)) return true;
  }
  for (const QString &word : secretWords) {
    if (upper.contains(word)) return true;
  }
  return false;
}


namespace {

// One step of buildJSON: run from the work folder, its output going to the
// studio's own, without the secrets in its environment and within a time.
ProcessResult runStep(platform::ProcessRunner &runner, const QString &program, const QStringList &arguments,
                      const QString &workFolder, int timeoutMs) {
  ProcessRequest request{program, arguments, platform::Address::fromPath(workFolder)};
  request.forwardOutput = true;
  request.timeoutMs = timeoutMs;
  request.dropEnvironment = isSecretEnvironmentName;
  return runner.run(request);
}

// A step that failed, as the command and its exit status (or why it couldn't run).
Error stepError(const QString &command, const ProcessResult &r) {
  if (r.error) return r.error.wrap(command);
  return Error(command + QStringLiteral(": exit status ") + QString::number(r.exitCode));
}

}  // namespace

platform::Result<QByteArray> buildJSON(const QString &program, const QString &workFolder,
                                       const BuildSettings &settings) {
  platform::ProcessRunner &runner = settings.runner ? *settings.runner : platform::loginShellRunner();
  const QString go = QStringLiteral("go");
  const int tool = settings.toolTimeoutMs;

  runStep(runner, go, {QStringLiteral("mod"), QStringLiteral("init"), QStringLiteral("test")}, workFolder, tool);

  {
    QFile main(workFolder + QStringLiteral("/main.go"));
    if (main.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
      main.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                          QFileDevice::ReadOther);
      main.write(program.toUtf8());
    }
  }

  runStep(runner, go, {QStringLiteral("get"), toolkitModule() + QStringLiteral("@develop")}, workFolder, tool);

  ProcessResult r = runStep(runner, QStringLiteral("goimports"), {QStringLiteral("main.go")}, workFolder, tool);
  if (!r.succeeded()) return stepError(QStringLiteral("goimports main.go"), r);
  r = runStep(runner, go, {QStringLiteral("mod"), QStringLiteral("tidy")}, workFolder, tool);
  if (!r.succeeded()) return stepError(QStringLiteral("go mod tidy"), r);

  const QString executable = workFolder + QStringLiteral("/main-") + QString::number(randomNumber());
  r = runStep(runner, go, {QStringLiteral("build"), QStringLiteral("-o"), executable, QStringLiteral(".")}, workFolder,
              tool);
  if (!r.succeeded()) return stepError(QStringLiteral("go build"), r);

  r = runStep(runner, executable, {}, workFolder, settings.runTimeoutMs);
  QFile::remove(executable);
  if (!r.succeeded()) return stepError(QStringLiteral("export program"), r);

  QByteArray object;
  QFile written(workFolder + QStringLiteral("/test.json"));
  if (written.open(QIODevice::ReadOnly)) object = written.readAll();
  return model::newWindowHead() + object + model::newWindowTail();
}

platform::Result<QString> makeWorkFolder() {
  QString temporary = qEnvironmentVariable("TMPDIR");
  if (temporary.isEmpty()) temporary = QStringLiteral("/tmp");
  int error = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const QString path =
        QDir::cleanPath(temporary + QStringLiteral("/tarvex") + QString::number(randomNumber()));
    if (::mkdir(QFile::encodeName(path).constData(), 0700) == 0) return path;
    error = errno;
    if (error != EEXIST) break;
  }
  return Error(QStringLiteral("cannot create a work folder in ") + temporary + QStringLiteral(": ") +
               QString::fromLocal8Bit(std::strerror(error)));
}

namespace {

// Removes the work folder and everything in it when the generation ends.
class WorkFolder {
 public:
  explicit WorkFolder(QString path) : path_(std::move(path)) {}
  ~WorkFolder() { QDir(path_).removeRecursively(); }
  WorkFolder(const WorkFolder &) = delete;
  WorkFolder &operator=(const WorkFolder &) = delete;
  const QString &path() const { return path_; }

 private:
  QString path_;
};

}  // namespace

platform::Result<QByteArray> aiGenerate(const QString &description, const BuildSettings &settings) {
  platform::Result<QString> made = makeWorkFolder();
  if (!made.ok()) return made.error();
  const WorkFolder folder(made.value());

  PromptReply reply = generateCode(description);
  if (reply.error) return reply.error;
  return buildJSON(prepare(reply.text), folder.path(), settings);
}

}  // namespace tarvex::app::ai
