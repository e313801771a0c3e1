/*
 * Turns a described application into window-definition bytes: aiGenerate makes a work folder, asks
 * the model for Go code through runPrompt, and prepare rewrites the reply into an export program
 * whose main writes makeUI()'s encoded object to test.json. buildJSON then runs a go env query, a
 * sandbox check, go mod init, go get, goimports, go mod tidy and go build, in that order, each
 * through one Steps object that shares an allow-listed environment, and runs the built program
 * inside the sandbox. The file the program writes is read back with checks and wrapped in a new
 * window's head and tail, and the work folder is removed whatever the outcome.
 */
#include "app/ai/generate.h"

#include "model/gui_definition.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRandomGenerator>
#include <QSet>
#include <QStringList>
#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

namespace tarvex::app::ai {

using platform::Error;
using platform::ProcessRequest;
using platform::ProcessResult;

namespace {

// A reply line longer than this ends the reading.
constexpr qsizetype kMaxLineBytes = 64 * 1024;

// Clears the top bit so the value fits a signed 64-bit range; it names the work folders and the
// built executable.
quint64 randomNumber() { return QRandomGenerator::system()->generate64() & 0x7fffffffffffffffULL; }

QString quoted(const QString &text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

// The Go toolchain's settings that the steps get.
const QStringList kGoSettings{QStringLiteral("GOROOT"),    QStringLiteral("GOPATH"),      QStringLiteral("GOMODCACHE"),
                              QStringLiteral("GOCACHE"),   QStringLiteral("GOPROXY"),     QStringLiteral("GOFLAGS"),
                              QStringLiteral("GOSUMDB"),   QStringLiteral("GONOSUMDB"),   QStringLiteral("GOPRIVATE"),
                              QStringLiteral("GONOPROXY"), QStringLiteral("GOTOOLCHAIN"), QStringLiteral("GOINSECURE")};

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

// An empty description falls back to a hello-world app; otherwise "a calculator" becomes "Create a
// calculator".
QString generationRequest(const QString &description) {
  const QString app = description.isEmpty()
                          ? QStringLiteral("A hello world app where the content is a label saying \"Hello Tarvex!\"")
                          : description;
  return QStringLiteral("Create ") + app;
}

PromptReply generateCode(const QString &description, const platform::CancelTokenPtr &cancel) {
  return runPrompt(generationSystemText(), generationRequest(description), cancel);
}

QString cancelledText() { return QStringLiteral("the generation was cancelled"); }

// Scans the reply line by line as a small state machine. Text before a line starting with
// "package" (and longer than the bare word) is prose and is skipped. Inside code, import blocks
// are collected, the model's own main function is dropped up to a line that is exactly "}", a ```
// line closes the code until the next package line, and every other line is kept as content.
QString prepare(const QString &reply) {
  const QString root = quoted(toolkitModule());
  const QString appPackage = quoted(toolkitModule() + QStringLiteral("/app"));
  const QString os = QStringLiteral("\"os\"");  // the export program's own import
  bool inCode = false, inImport = false, inMain = false;
  QStringList imports;
  QString content;

  const QStringList lines = reply.split(QLatin1Char('\n'));
  for (qsizetype i = 0; i < lines.size(); ++i) {
    QString line = lines.at(i);
    if (i == lines.size() - 1 && line.isEmpty()) break;  // the text ended with a line feed
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    const qsizetype bytes = line.toUtf8().size();
    // A line over 64 KiB stops the scan entirely; what was gathered so far is still used.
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
      // The toolkit root and "os" are dropped because the header below imports them itself; the
      // app package is dropped too and is not imported.
      if (!entry.isEmpty() && entry != root && entry != appPackage && entry != os) imports.append(entry);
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

  // Duplicates are removed, keeping first-seen order.
  QStringList once;
  QSet<QString> seen;
  for (const QString &entry : std::as_const(imports)) {
    if (seen.contains(entry)) continue;
    seen.insert(entry);
    once.append(entry);
  }

  // The export program: the fixed imports, the reply's other imports, the gui builder package
  // under the name lathro, a main that encodes makeUI() into test.json, and then the kept content,
  // which must define makeUI. With no extra imports, the joined import line is just a tab.
  const QStringList program{
      QStringLiteral("package main"),
      QString(),
      QStringLiteral("import ("),
      QLatin1Char('\t') + os,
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

// Allow-list for every step's environment: PATH, LANG, any LC_ variable and the Go settings; run
// drops every other name.
bool isStepEnvironmentName(const QString &name) {
  return name == QStringLiteral("PATH") || name == QStringLiteral("LANG") || name.startsWith(QStringLiteral("LC_")) ||
         kGoSettings.contains(name);
}

// Builds the sandbox's command line: the whole file system read-only, fresh /dev and /proc, and
// empty tmpfs layers over /tmp, /run and /home. Then come the Go caches read-only and the work
// folder as the one writable bind, with no network, its own process ids and session, no
// capabilities, and the sandbox ending with its parent. Mounts apply in order, so the later binds
// sit on top of the tmpfs layers.
QStringList sandboxArguments(const QString &workFolder, const QStringList &readOnly, const QStringList &command) {
  QStringList arguments{QStringLiteral("--ro-bind"), QStringLiteral("/"), QStringLiteral("/"),
                        QStringLiteral("--dev"),     QStringLiteral("/dev"),
                        QStringLiteral("--proc"),    QStringLiteral("/proc"),
                        QStringLiteral("--tmpfs"),   QStringLiteral("/tmp"),
                        QStringLiteral("--tmpfs"),   QStringLiteral("/run"),
                        QStringLiteral("--tmpfs"),   QStringLiteral("/home")};
  // The user's files (a shell profile may hold the services' keys) stay out
  // of sight wherever the home folder is.
  const QString home = QDir::cleanPath(QDir::homePath());
  // A home outside /home, such as /srv/u, gets its own tmpfs; a home of "/" is left alone because
  // covering it would hide the whole root.
  if (home != QStringLiteral("/") && !home.startsWith(QStringLiteral("/home/")) && home != QStringLiteral("/home"))
    arguments << QStringLiteral("--tmpfs") << home;
  // --ro-bind-try skips a folder that doesn't exist instead of failing.
  for (const QString &folder : readOnly) arguments << QStringLiteral("--ro-bind-try") << folder << folder;
  arguments << QStringLiteral("--bind") << workFolder << workFolder << QStringLiteral("--chdir") << workFolder
            << QStringLiteral("--unshare-net") << QStringLiteral("--unshare-pid") << QStringLiteral("--die-with-parent")
            << QStringLiteral("--new-session") << QStringLiteral("--cap-drop") << QStringLiteral("ALL")
            << QStringLiteral("--") << command;
  return arguments;
}

// Reads test.json without following a symbolic link and without waiting on a FIFO; a missing file
// gives empty bytes, not an error.
platform::Result<QByteArray> readExportOutput(const QString &workFolder) {
  const QString path = workFolder + QStringLiteral("/test.json");
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    if (error == ENOENT) return QByteArray();
    return Error(QStringLiteral("cannot read the export program's test.json: ") + platform::errnoText(error));
  }
  QFile file;
  // On success QFile owns the descriptor and closes it on every return below; on failure it is
  // closed here.
  if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return Error(QStringLiteral("cannot read the export program's test.json: ") + file.errorString());
  }
  struct stat st {};
  // Only a regular file with one link is read, so a hard link to some other file is refused.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1)
    return Error(QStringLiteral("the export program's test.json is not a regular file"));
  // One byte over the limit is requested, so a file of exactly the limit passes and anything
  // larger is caught.
  const QByteArray bytes = file.read(kMaxExportOutputBytes + 1);
  if (bytes.size() > kMaxExportOutputBytes)
    return Error(QStringLiteral("the export program's test.json is larger than %1 MiB")
                     .arg(kMaxExportOutputBytes / (1024 * 1024)));
  return bytes;
}

QString errorTail(const QByteArray &err, int lines) {
  constexpr int kMaxLineCharacters = 300;
  QStringList kept;
  const QStringList all = QString::fromUtf8(err).split(QLatin1Char('\n'));
  for (auto it = all.crbegin(); it != all.crend() && kept.size() < lines; ++it) {
    QString line;
    for (const QChar c : *it) {
      if (c == QLatin1Char('\t')) line += QStringLiteral("    ");
      else if (c.isPrint()) line += c;
    }
    line = line.trimmed();
    if (line.isEmpty() && kept.isEmpty()) continue;  // trailing blank lines
    if (line.size() > kMaxLineCharacters) line = line.left(kMaxLineCharacters) + QStringLiteral("...");
    kept.prepend(line);
  }
  return kept.join(QLatin1Char('\n'));
}

namespace {

// The variables that only the query of the user's Go settings sees: where
// the toolchain finds its settings file and its default caches.
bool isGoSettingsQueryName(const QString &name) {
  // HOME stays real here so the toolchain finds the user's settings; the steps themselves get a
  // HOME inside the work folder.
  return isStepEnvironmentName(name) || name == QStringLiteral("HOME") || name == QStringLiteral("GOENV") ||
         name == QStringLiteral("XDG_CONFIG_HOME") || name == QStringLiteral("XDG_CACHE_HOME");
}

// The steps of buildJSON in one work folder: each runs there with the
// allow-listed environment, its output captured and copied to the studio's.
class Steps {
 public:
  // settings_ is held by reference, so the BuildSettings must outlive the Steps. prepare must run
  // before any step, since run and sandboxed read the environment_ it fills.
  Steps(platform::ProcessRunner &runner, QString workFolder, const BuildSettings &settings)
      : runner_(runner), workFolder_(std::move(workFolder)), settings_(settings) {}

  // Makes HOME and TMPDIR in the work folder and reads the user's Go
  // settings as the toolchain resolves them with the real HOME, so that the
  // steps use the user's caches, proxy and settings file.
  Error prepare() {
    const QString home = workFolder_ + QStringLiteral("/.home");
    const QString temporary = workFolder_ + QStringLiteral("/.tmp");
    // mkdir fails if the folder already exists, so prepare runs once per work folder.
    for (const QString &folder : {home, temporary}) {
      if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0)
        return Error(QStringLiteral("cannot create ") + folder + QStringLiteral(": ") + platform::errnoText(errno));
    }
    environment_.insert(QStringLiteral("HOME"), home);
    environment_.insert(QStringLiteral("TMPDIR"), temporary);

    ProcessRequest query{QStringLiteral("go"), QStringList{QStringLiteral("env"), QStringLiteral("-json")} + kGoSettings,
                         platform::Address::fromPath(workFolder_)};
    query.timeoutMs = settings_.toolTimeoutMs;
    query.cancel = settings_.cancel;
    // No setEnvironment here, so the query sees the real HOME and XDG folders and reports the
    // paths the user's toolchain would use.
    query.dropEnvironment = [](const QString &name) { return !isGoSettingsQueryName(name); };
    const ProcessResult r = runner_.run(query);
    if (!r.succeeded()) return stepError(QStringLiteral("go env"), r);
    const nlohmann::json values = nlohmann::json::parse(r.out.constBegin(), r.out.constEnd(), nullptr, false);
    if (!values.is_object()) return Error(QStringLiteral("go env: its output is not a JSON object"));
    for (const QString &name : kGoSettings) {
      const auto value = values.find(name.toStdString());
      if (value == values.end() || !value->is_string()) continue;
      const std::string &text = value->get_ref<const std::string &>();
      // Only non-empty strings are copied; a missing or empty setting leaves that variable unset
      // for the steps.
      if (!text.empty()) environment_.insert(name, QString::fromStdString(text));
    }
    return {};
  }

  // A step asked for after the cancel doesn't start: the runner answers it
  // as cancelled.
  ProcessResult run(const QString &program, const QStringList &arguments, int timeoutMs) const {
    ProcessRequest request{program, arguments, platform::Address::fromPath(workFolder_)};
    request.echoOutput = true;
    request.timeoutMs = timeoutMs;
    // Each step starts from the allow-listed environment, then gets HOME, TMPDIR and the Go
    // settings that prepare found.
    request.dropEnvironment = [](const QString &name) { return !isStepEnvironmentName(name); };
    request.setEnvironment = environment_;
    request.cancel = settings_.cancel;
    return runner_.run(request);
  }

  // A toolchain step; its failure as an error named `command`.
  Error tool(const QString &command, const QString &program, const QStringList &arguments) const {
    const ProcessResult r = run(program, arguments, settings_.toolTimeoutMs);
    if (r.succeeded()) return {};
    return stepError(command, r);
  }

  // The sandbox's arguments around a command.
  QStringList sandboxed(const QStringList &command) const {
    QStringList readOnly;
    for (const char *cache : {"GOMODCACHE", "GOCACHE"}) {
      // Only absolute cache paths are bound into the sandbox; an empty or relative value is
      // ignored.
      const QString folder = environment_.value(QLatin1String(cache));
      if (QDir::isAbsolutePath(folder)) readOnly << QDir::cleanPath(folder);
    }
    return sandboxArguments(workFolder_, readOnly, command);
  }

  // Whether the sandbox starts here: it runs "true" in it.
  Error checkSandbox() const {
    const ProcessResult r = run(settings_.sandbox, sandboxed({QStringLiteral("true")}), settings_.runTimeoutMs);
    if (r.succeeded()) return {};
    return sandboxError(r);
  }

  // The export program, in the sandbox.
  Error exportProgram(const QString &executable) const {
    const ProcessResult r = run(settings_.sandbox, sandboxed({executable}), settings_.runTimeoutMs);
    if (r.succeeded()) return {};
    // The sandbox reports its own failures on standard error, before the
    // program runs.
    if (!r.error && r.err.startsWith("bwrap: ")) return sandboxError(r);
    return stepError(QStringLiteral("export program"), r);
  }

  static Error stepError(const QString &command, const ProcessResult &r) {
    // A cancelled step reports the cancel text alone, ahead of any runner error or exit status;
    // for the other cases, the last lines of standard error are appended.
    if (r.cancelled) return Error(cancelledText());
    QString text = r.error ? r.error.wrap(command).message()
                           : command + QStringLiteral(": exit status ") + QString::number(r.exitCode);
    const QString tail = errorTail(r.err);
    if (!tail.isEmpty()) text += QLatin1Char('\n') + tail;
    return Error(text);
  }

  static Error sandboxError(const ProcessResult &r) {
    return stepError(QStringLiteral("the sandbox that runs the generated code cannot start"), r);
  }

 private:
  platform::ProcessRunner &runner_;
  QString workFolder_;
  const BuildSettings &settings_;
  QMap<QString, QString> environment_;
};

}  // namespace

platform::Result<QByteArray> buildJSON(const QString &program, const QString &workFolder,
                                       const BuildSettings &settings) {
  // Without a runner in the settings, the login-shell runner is used.
  platform::ProcessRunner &runner = settings.runner ? *settings.runner : platform::loginShellRunner();
  Steps steps(runner, workFolder, settings);
  const QString go = QStringLiteral("go");

  if (Error e = steps.prepare()) return e;
  // Nothing is built when the export program couldn't run in the sandbox.
  if (Error e = steps.checkSandbox()) return e;
  if (Error e = steps.tool(QStringLiteral("go mod init"), go,
                           {QStringLiteral("mod"), QStringLiteral("init"), QStringLiteral("test")}))
    return e;

  {
    QFile main(workFolder + QStringLiteral("/main.go"));
    // NewOnly never replaces an existing main.go; the file is written after go mod init and before
    // the toolchain steps that read it, with mode 0644.
    if (main.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
      main.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                          QFileDevice::ReadOther);
      main.write(program.toUtf8());
    }
  }

  // The toolkit is fetched at its develop version, goimports rewrites main.go's imports, and go
  // mod tidy settles the module's requirements before the build.
  if (Error e = steps.tool(QStringLiteral("go get"), go, {QStringLiteral("get"), toolkitModule() + QStringLiteral("@develop")}))
    return e;
  if (Error e = steps.tool(QStringLiteral("goimports"), QStringLiteral("goimports"),
                           {QStringLiteral("-w"), QStringLiteral("main.go")}))
    return e;
  if (Error e = steps.tool(QStringLiteral("go mod tidy"), go, {QStringLiteral("mod"), QStringLiteral("tidy")})) return e;

  // A random name for the executable, which is removed right after it runs whether or not it
  // succeeded.
  const QString executable = workFolder + QStringLiteral("/main-") + QString::number(randomNumber());
  if (Error e = steps.tool(QStringLiteral("go build"), go,
                           {QStringLiteral("build"), QStringLiteral("-o"), executable, QStringLiteral(".")}))
    return e;

  const Error ran = steps.exportProgram(executable);
  QFile::remove(executable);
  if (ran) return ran;

  platform::Result<QByteArray> object = readExportOutput(workFolder);
  if (!object.ok()) return object.error();
  // The encoded object is wrapped in a new window's head and tail; a missing test.json puts
  // nothing between them.
  return model::newWindowHead() + object.value() + model::newWindowTail();
}

platform::Result<QString> makeWorkFolder() {
  QString temporary = qEnvironmentVariable("TMPDIR");
  if (temporary.isEmpty()) temporary = QStringLiteral("/tmp");
  int error = 0;
  // Up to 100 random names are tried in TMPDIR (or /tmp); only a name clash retries, and any other
  // mkdir error stops at once and is reported.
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
  // Removes the folder and everything in it when the owner goes out of scope; copying is deleted
  // so the removal happens once.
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

  PromptReply reply = generateCode(description, settings.cancel);
  // The cancel is checked before the reply's error, so a cancelled prompt reports as cancelled.
  if (settings.cancel && settings.cancel->cancelled()) return Error(cancelledText());
  if (reply.error) return reply.error;
  return buildJSON(prepare(reply.text), folder.path(), settings);
}

}  // namespace tarvex::app::ai
