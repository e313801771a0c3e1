/*
 * Runs external programs for the studio and reads the environment of the user's login shell. A
 * ProcessRequest passes through prepare(), which finds the program and builds its environment, and
 * configure(). It then goes to run(), which blocks the calling thread, or to start(), which
 * reports through callbacks on the thread of `context`. Each child is a GroupProcess that makes
 * itself the leader of a new process group, and a GroupGuard or a StopOnCancel ties the request's
 * cancel token to ending that group. The login environment is read once per process into a
 * mutex-guarded slot; loginEnvironment() waits on that slot, and LoginShellRunner builds its
 * runner from it.
 */
#include "platform/process_runner.h"

#include <QDir>
#include <QElapsedTimer>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdio>
#include <mutex>
#include <optional>

namespace tarvex::platform {

namespace {

// The only script ever given to the login shell. The marker line separates
// whatever the shell's profile prints from the environment itself.
const char kMarker[] = "\n__tarvex_login_environment__\n";
// The first echo puts the marker on a line of its own even when the profile's output doesn't end
// in a newline, so kMarker with its two newlines can be found. env -0 ends each NAME=value with a
// NUL, so values that hold newlines stay whole.
const char kEnvironmentScript[] = "echo; echo __tarvex_login_environment__; env -0";

// Unset names and dropped names are removed before setEnvironment is applied, so a name that is
// both removed and set ends up set: unsetting GOPATH and setting it to /x gives GOPATH=/x.
QProcessEnvironment environmentFor(const QProcessEnvironment &base, const ProcessRequest &request) {
  QProcessEnvironment env = base;
  for (const QString &name : request.unsetEnvironment) env.remove(name);
  if (request.dropEnvironment) {
    // keys() returns a list taken before any removal, so the loop sees each original name once
    // while entries are removed.
    for (const QString &name : env.keys()) {
      if (request.dropEnvironment(name)) env.remove(name);
    }
  }
  for (auto it = request.setEnvironment.cbegin(); it != request.setEnvironment.cend(); ++it)
    env.insert(it.key(), it.value());
  return env;
}

// A process that starts as the leader of a process group of its own, so that
// what it starts can be ended with it.
class GroupProcess final : public QProcess {
 public:
  using QProcess::QProcess;
  // Destroying a process that still runs ends its whole group, so anything it started ends with
  // it; start() relies on this when `context` goes.
  ~GroupProcess() override {
    if (state() != QProcess::NotRunning) endGroup(processId());
  }

  // Ends every process of the group that `leader` leads.
  static void endGroup(qint64 leader) {
    // processId() gives 0 for a process that isn't running, and kill(-0) would signal the studio's
    // own process group, so such ids are skipped.
    if (leader <= 0) return;
    ::kill(-pid_t(leader), SIGKILL);
  }
  // The same, and `leader` itself, which may not have made its group yet.
  static void endTree(qint64 leader) {
    endGroup(leader);
    if (leader > 0) ::kill(pid_t(leader), SIGKILL);
  }

 protected:
  // This runs in the child between fork and exec. setpgid(0, 0) makes the child the leader of a
  // new group whose id equals its pid, which is why kill(-pid) reaches the child and everything it
  // forks.
  void setupChildProcess() override { ::setpgid(0, 0); }
};

// Ends the group when the program is cancelled, and whatever is left of it
// when this goes out of scope.
class GroupGuard {
 public:
  // Needs the pid of a started program, so callers build it only after waitForStarted has
  // succeeded.
  GroupGuard(qint64 leader, const CancelTokenPtr &cancel)
      : leader_(leader), stop_(cancel, [leader] { GroupProcess::endTree(leader); }) {}
  // This also runs after a normal exit, so it ends any background processes the program left in
  // its group. If the group has no members left, kill fails and its return value is ignored.
  ~GroupGuard() { GroupProcess::endGroup(leader_); }
  GroupGuard(const GroupGuard &) = delete;
  GroupGuard &operator=(const GroupGuard &) = delete;

 private:
  qint64 leader_;
  StopOnCancel stop_;
};

// A null token counts as not cancelled.
bool isCancelled(const CancelTokenPtr &cancel) { return cancel && cancel->cancelled(); }

// exitCode stays -1, so succeeded() is false for a cancelled run.
ProcessResult cancelledResult(const QString &program) {
  ProcessResult r;
  r.error = Error(program + QStringLiteral(" was cancelled"));
  r.cancelled = true;
  return r;
}

struct Prepared {
  Error error;
  QString program;
  QProcessEnvironment env;
};

// Either error is set and the other fields stay empty, or program holds the path from find() and
// env holds the runner's environment as adjusted by the request.
Prepared prepare(EnvironmentRunner &runner, const ProcessRequest &request) {
  Prepared p;
  auto found = runner.find(request.program);
  if (!found.ok()) {
    p.error = found.error();
    return p;
  }
  p.program = found.value();
  p.env = environmentFor(runner.environment(), request);
  return p;
}

// With no input, the child's standard input is the null device, so a program that reads it sees
// end of file at once instead of waiting on an open pipe. Non-empty input comes later through
// feedInput().
void configure(QProcess &proc, const Prepared &p, const ProcessRequest &request) {
  proc.setProgram(p.program);
  proc.setArguments(request.arguments);
  proc.setProcessEnvironment(p.env);
  if (!request.workingFolder.isEmpty()) proc.setWorkingDirectory(request.workingFolder.path());
  if (request.input.isEmpty()) proc.setStandardInputFile(QProcess::nullDevice());
  if (request.forwardOutput) proc.setProcessChannelMode(QProcess::ForwardedChannels);
}

void feedInput(QProcess &proc, const ProcessRequest &request) {
  if (request.input.isEmpty()) return;
  proc.write(request.input);
  // Closing the write channel gives the child end of file once it has read the input.
  proc.closeWriteChannel();
}

Error processError(const QProcess &proc, const QString &program) {
  return Error(QStringLiteral("cannot run ") + program + QStringLiteral(": ") + proc.errorString());
}

// out and err carry what runEchoing already drained, so the result holds all of the program's
// output in order. A crash leaves exitCode at -1.
ProcessResult collect(QProcess &proc, const QString &program, QByteArray out = {}, QByteArray err = {}) {
  ProcessResult r;
  r.out = out + proc.readAllStandardOutput();
  r.err = err + proc.readAllStandardError();
  if (proc.exitStatus() == QProcess::CrashExit) {
    r.error = Error(program + QStringLiteral(" crashed"));
    r.crashed = true;
    return r;
  }
  r.exitCode = proc.exitCode();
  return r;
}

// Called after a wait returned false. If the program still runs, the wait ran out of time;
// otherwise the process failed and its error string is reported. The group is ended, the leader is
// killed, and up to 5 s is allowed for it to be reaped.
ProcessResult timedOutOrFailed(QProcess &proc, const ProcessRequest &request) {
  const bool timedOut = proc.state() != QProcess::NotRunning;
  GroupProcess::endGroup(proc.processId());
  proc.kill();
  proc.waitForFinished(5000);
  ProcessResult r;
  r.error = timedOut ? Error(request.program + QStringLiteral(" timed out")) : processError(proc, request.program);
  r.timedOut = timedOut;
  return r;
}

void echo(const QByteArray &bytes, FILE *to) {
  if (bytes.isEmpty()) return;
  std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), to);
  std::fflush(to);
}

// Waits for a started program while copying its output to ours as it comes.
ProcessResult runEchoing(QProcess &proc, const ProcessRequest &request) {
  QByteArray out, err;
  auto drain = [&] {
    const QByteArray o = proc.readAllStandardOutput(), e = proc.readAllStandardError();
    echo(o, stdout);
    echo(e, stderr);
    out += o;
    err += e;
  };
  // A program that timed out or failed keeps what it wrote until then.
  auto failed = [&] {
    ProcessResult r = timedOutOrFailed(proc, request);
    r.out = out;
    r.err = err;
    return r;
  };
  // Waiting in 50 ms steps echoes output within about 50 ms of its arrival and checks the limit
  // between steps: with timeoutMs 1000 the program gets about 20 steps before failed() ends it. A
  // negative timeoutMs never times out.
  QElapsedTimer clock;
  clock.start();
  while (!proc.waitForFinished(50)) {
    drain();
    // waitForFinished returns false for a process that is already not running, so this check ends
    // the loop instead of spinning in it.
    if (proc.state() == QProcess::NotRunning) break;
    if (request.timeoutMs >= 0 && clock.elapsed() >= request.timeoutMs) return failed();
  }
  if (proc.state() != QProcess::NotRunning) return failed();
  // A last drain picks up output that arrived together with the finish.
  drain();
  return collect(proc, request.program, out, err);
}

}  // namespace

// A name with a slash is taken as a path, relative to the studio's current folder, and must be an
// executable file. A bare name is searched on this runner's PATH; if that PATH is empty or unset,
// the list is empty and QStandardPaths::findExecutable falls back to the system paths.
Result<QString> EnvironmentRunner::find(const QString &program) {
  if (program.isEmpty()) return Error(QStringLiteral("no program given"));
  if (program.contains(QLatin1Char('/'))) {
    const QFileInfo info(program);
    if (!info.isFile() || !info.isExecutable()) return Error(QStringLiteral("not an executable file: ") + program);
    return info.absoluteFilePath();
  }
  const QStringList path = environment_.value(QStringLiteral("PATH")).split(QLatin1Char(':'), Qt::SkipEmptyParts);
  const QString found = QStandardPaths::findExecutable(program, path);
  if (found.isEmpty()) return Error(QStringLiteral("program not found on PATH: ") + program);
  return found;
}

// A program that can't be found is reported before a cancel is checked, and a token already
// cancelled means no process is launched. waitForStarted(-1) has no limit on the start itself.
ProcessResult EnvironmentRunner::run(const ProcessRequest &request) {
  const Prepared p = prepare(*this, request);
  if (p.error) return ProcessResult{p.error};
  if (isCancelled(request.cancel)) return cancelledResult(request.program);
  GroupProcess proc;
  configure(proc, p, request);
  proc.start();
  if (!proc.waitForStarted(-1)) return ProcessResult{processError(proc, request.program)};
  // The guard lives until run() returns, so every path below ends the group on the way out, and a
  // cancel during the wait ends the whole tree.
  const GroupGuard group(proc.processId(), request.cancel);
  feedInput(proc, request);
  ProcessResult result;
  if (request.echoOutput) {
    result = runEchoing(proc, request);
  } else if (!proc.waitForFinished(request.timeoutMs)) {
    result = timedOutOrFailed(proc, request);
  } else {
    result = collect(proc, request.program);
  }
  // A cancel that came while the program ran takes precedence over what the kill produced, such as
  // a crash or a time-out, but the output read until then is kept.
  if (isCancelled(request.cancel)) {
    ProcessResult cancelled = cancelledResult(request.program);
    cancelled.out = result.out;
    cancelled.err = result.err;
    return cancelled;
  }
  return result;
}

// Every outcome, including an error found before the start, reaches `finished` through the event
// loop of `context`'s thread and never inside start() itself. The QPointer skips the call if
// `context` is destroyed before it runs.
void EnvironmentRunner::start(const ProcessRequest &request, std::function<void(ProcessResult)> finished,
                              QObject *context) {
  const Prepared p = prepare(*this, request);
  if (p.error) {
    QPointer<QObject> guard(context);
    QMetaObject::invokeMethod(
        context, [guard, finished, error = p.error] { if (guard) finished(ProcessResult{error}); },
        Qt::QueuedConnection);
    return;
  }
  if (isCancelled(request.cancel)) {
    QPointer<QObject> guard(context);
    QMetaObject::invokeMethod(
        context, [guard, finished, program = request.program] { if (guard) finished(cancelledResult(program)); },
        Qt::QueuedConnection);
    return;
  }
  // A process that outlives `context` is ended with its group.
  auto *proc = new GroupProcess(context);
  configure(*proc, p, request);
  const QString program = request.program;
  const CancelTokenPtr cancel = request.cancel;
  // done makes `finished` run at most once, whichever of the two handlers fires. stop holds the
  // cancel hook, which stays empty until the process has a pid.
  auto done = std::make_shared<bool>(false);
  auto stop = std::make_shared<std::optional<StopOnCancel>>();
  QObject::connect(proc, &QProcess::finished, context,
                   [proc, program, finished, done, stop, cancel](int, QProcess::ExitStatus) {
                     if (*done) return;
                     *done = true;
                     // Dropping the hook once the program has ended means a later cancel no longer
                     // signals this process id.
                     stop->reset();
                     // A program ended by a cancel is reported as cancelled, not as crashed.
                     finished(isCancelled(cancel) ? cancelledResult(program) : collect(*proc, program));
                     proc->deleteLater();
                   });
  QObject::connect(proc, &QProcess::errorOccurred, context, [proc, program, finished, done, stop](QProcess::ProcessError e) {
    // Only a failure to start is handled here; a crash after the start is reported by the finished
    // handler.
    if (e != QProcess::FailedToStart || *done) return;
    *done = true;
    stop->reset();
    finished(ProcessResult{processError(*proc, program)});
    proc->deleteLater();
  });
  // The cancel hook is set here because the pid exists only once the process has started, and
  // input is written only after that point.
  QObject::connect(proc, &QProcess::started, proc, [proc, request, stop] {
    const qint64 leader = proc->processId();
    stop->emplace(request.cancel, [leader] { GroupProcess::endTree(leader); });
    feedInput(*proc, request);
  });
  proc->start();
}

QString loginShell() {
  const QString shell = qEnvironmentVariable("SHELL");
  return shell.isEmpty() ? QStringLiteral("bash") : shell;
}

// Each failure returns this process's own environment, so the caller always gets a usable one: no
// shell found, a cancel, no start within 10 s, no finish within 30 s, a non-zero exit, no marker,
// or no variables.
QProcessEnvironment readLoginEnvironment(const QString &shell, const CancelTokenPtr &cancel) {
  const QProcessEnvironment own = QProcessEnvironment::systemEnvironment();
  QString program = shell;
  // A bare shell name is looked up on this process's PATH; if the lookup fails, program is empty.
  if (!program.contains(QLatin1Char('/')))
    program = QStandardPaths::findExecutable(shell);
  if (program.isEmpty()) return own;
  if (isCancelled(cancel)) return own;
  GroupProcess proc;
  proc.setProgram(program);
  proc.setArguments({QStringLiteral("-l"), QStringLiteral("-c"), QString::fromLatin1(kEnvironmentScript)});
  // The shell gets the studio's environment, the home folder and no input, so a profile that reads
  // standard input doesn't wait.
  proc.setProcessEnvironment(own);
  proc.setWorkingDirectory(QDir::homePath());
  proc.setStandardInputFile(QProcess::nullDevice());
  proc.start();
  if (!proc.waitForStarted(10000)) return own;
  const GroupGuard group(proc.processId(), cancel);
  // The GroupGuard would also end the group on return; ending it here lets the wait below reap the
  // shell first.
  if (!proc.waitForFinished(30000)) {
    GroupProcess::endGroup(proc.processId());
    proc.waitForFinished(5000);
    return own;
  }
  // The output of a cancelled, crashed or failing shell is not used, even when it holds the
  // marker.
  if (isCancelled(cancel) || proc.exitStatus() != QProcess::NormalExit || proc.exitCode() != 0) return own;
  const QByteArray out = proc.readAllStandardOutput();
  const int at = out.indexOf(kMarker);
  if (at < 0) return own;
  QProcessEnvironment env;
  // sizeof counts kMarker's terminating NUL, so subtracting 1 skips exactly the marker's 30
  // characters. The split leaves an empty last entry after env's final NUL.
  const QList<QByteArray> entries = out.mid(at + int(sizeof(kMarker)) - 1).split('\0');
  for (const QByteArray &entry : entries) {
    const int eq = entry.indexOf('=');
    // eq <= 0 skips entries with no '=' and entries that start with one, such as the empty final
    // entry.
    if (eq <= 0) continue;
    env.insert(QString::fromLocal8Bit(entry.left(eq)), QString::fromLocal8Bit(entry.mid(eq + 1)));
  }
  return env.isEmpty() ? own : env;
}

namespace {

// The one read of the login environment, a job of the studio's task runner:
// quitting while the shell still runs ends the shell.
struct LoginEnvironmentRead {
  // The mutex guards both fields. task is set by the first startReadingLoginEnvironment() and is
  // never replaced.
  std::mutex mutex;
  TaskPtr task;
  std::optional<QProcessEnvironment> environment;  // set once, then never changed
};

LoginEnvironmentRead &loginEnvironmentRead() {
  // A function-local static, so its construction on first use is thread-safe in C++.
  static LoginEnvironmentRead read;
  return read;
}

}  // namespace

void startReadingLoginEnvironment() {
  LoginEnvironmentRead &read = loginEnvironmentRead();
  std::lock_guard lock(read.mutex);
  if (read.task) return;
  read.task = taskRunner().start(QStringLiteral("login environment"), [&read](const CancelTokenPtr &cancel) {
    QProcessEnvironment environment = readLoginEnvironment(loginShell(), cancel);
    std::lock_guard lock(read.mutex);
    // Fills the slot only if loginEnvironment() hasn't already stored the fallback there.
    if (!read.environment) read.environment = std::move(environment);
  });
}

bool loginEnvironmentReady() {
  LoginEnvironmentRead &read = loginEnvironmentRead();
  std::lock_guard lock(read.mutex);
  return read.environment.has_value();
}

const QProcessEnvironment &loginEnvironment() {
  startReadingLoginEnvironment();
  LoginEnvironmentRead &read = loginEnvironmentRead();
  // The task pointer is copied under the lock and waited on without it, because the task takes the
  // same mutex to store its result.
  TaskPtr task;
  {
    std::lock_guard lock(read.mutex);
    task = read.task;
  }
  task->wait();
  std::lock_guard lock(read.mutex);
  // A read refused or cancelled at quit leaves this process's own.
  if (!read.environment) read.environment = QProcessEnvironment::systemEnvironment();
  return *read.environment;
}

EnvironmentRunner &LoginShellRunner::runner() {
  // Built on the first find, run or start, which is when the wait for the login environment
  // happens. The environment is copied into the runner.
  static EnvironmentRunner runner(loginEnvironment());
  return runner;
}

LoginShellRunner &loginShellRunner() {
  static LoginShellRunner runner;
  return runner;
}

}  // namespace tarvex::platform
