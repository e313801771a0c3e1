#pragma once

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/address.h"
#include "platform/error.h"
#include "platform/task_runner.h"

namespace tarvex::platform {

// One program run: a program and its argument vector, never a command text.
struct ProcessRequest {
  QString program;        // a name found on the PATH, or a path
  QStringList arguments;
  Address workingFolder;  // empty: the studio's current folder
  QByteArray input;       // written to standard input, which is then closed
  QMap<QString, QString> setEnvironment;  // added to (or replacing in) the environment
  QStringList unsetEnvironment;           // removed from the environment
  // When set, every variable of the environment whose name it accepts is
  // removed too (applied before setEnvironment).
  std::function<bool(const QString &name)> dropEnvironment;
  int timeoutMs = -1;                     // run(): -1 waits without limit
  // The program's standard output and error go straight to the studio's own
  // (ProcessResult::out and err then stay empty).
  bool forwardOutput = false;
  // run(): the program's output is captured and, as it arrives, also copied
  // to the studio's own standard output and error.
  bool echoOutput = false;
  // Cancelling it ends the program's whole process group at once; a program
  // whose token is already cancelled doesn't start (its result is cancelled).
  CancelTokenPtr cancel;
};

struct ProcessResult {
  Error error;       // the program could not be found or started, crashed, timed out or was cancelled
  int exitCode = -1;
  QByteArray out;    // standard output
  QByteArray err;    // standard error
  bool crashed = false;  // it started and then ended abnormally (a signal)
  bool timedOut = false;
  bool cancelled = false;
  bool succeeded() const { return !error.failed() && exitCode == 0; }
};

// Runs programs with a given base environment. Each program starts in a
// process group of its own: a time-out or a cancel ends the whole group, and
// run() ends what is left of the group when the program itself has ended.
class ProcessRunner {
 public:
  virtual ~ProcessRunner() = default;
  // The absolute path of a program on the runner's PATH.
  virtual Result<QString> find(const QString &program) = 0;
  // Runs to the end in the calling thread (a background task, or a test).
  virtual ProcessResult run(const ProcessRequest &request) = 0;
  // Starts the program and returns at once; `finished` runs on the thread of
  // `context` when the program ends, unless `context` is gone by then.
  virtual void start(const ProcessRequest &request, std::function<void(ProcessResult)> finished,
                     QObject *context) = 0;
};

// Runs programs with a fixed environment, finding them on its PATH.
class EnvironmentRunner : public ProcessRunner {
 public:
  explicit EnvironmentRunner(QProcessEnvironment environment) : environment_(std::move(environment)) {}
  Result<QString> find(const QString &program) override;
  ProcessResult run(const ProcessRequest &request) override;
  void start(const ProcessRequest &request, std::function<void(ProcessResult)> finished, QObject *context) override;
  const QProcessEnvironment &environment() const { return environment_; }

 private:
  QProcessEnvironment environment_;
};

// The environment of the user's login shell: `shell` run as a login shell
// with a fixed script that prints the environment NUL-separated. Falls back
// to this process's environment when the shell fails or `cancel` is cancelled.
QProcessEnvironment readLoginEnvironment(const QString &shell, const CancelTokenPtr &cancel = {});
// The login shell: $SHELL, else "bash".
QString loginShell();
// Starts reading readLoginEnvironment(loginShell()) as a job of taskRunner()
// (once per process), so start-up doesn't wait for the user's shell profile.
void startReadingLoginEnvironment();
// readLoginEnvironment(loginShell()), read once per process: waits for the
// background read while it is under way, and starts it if nothing has. Gives
// this process's environment when the read was cancelled (at quit).
const QProcessEnvironment &loginEnvironment();
// Whether loginEnvironment() would return without waiting.
bool loginEnvironmentReady();

// Runs programs in the login shell's environment, waiting for it only when
// the first program is looked for or run.
class LoginShellRunner final : public ProcessRunner {
 public:
  Result<QString> find(const QString &program) override { return runner().find(program); }
  ProcessResult run(const ProcessRequest &request) override { return runner().run(request); }
  void start(const ProcessRequest &request, std::function<void(ProcessResult)> finished, QObject *context) override {
    runner().start(request, std::move(finished), context);
  }

 private:
  EnvironmentRunner &runner();
};

// The runner that the studio uses for the Go toolchain and the packager: the
// login shell's environment, read once.
LoginShellRunner &loginShellRunner();

}  // namespace tarvex::platform
