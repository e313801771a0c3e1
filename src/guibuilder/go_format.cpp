/*
 * Runs the external gofmt and layers the formatters the header declares over that run.
 * GofmtFormatter turns source text into a process request and the process result into formatted
 * text or an error. PathFirstGofmt chooses between two such formatters by where gofmt is found.
 * OffUiThreadFormatter moves any run function onto the task runner: it either holds the UI thread
 * in a local event loop until the job ends or hands the result over later. defaultGoFormatter
 * builds one static chain, PathFirstGofmt inside OffUiThreadFormatter, and every caller shares it.
 */
#include "guibuilder/go_format.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/ui_thread.h"

namespace tarvex::guibuilder {

// The base version is synchronous: `done` sees the result before formatLater returns, and the
// context is ignored.
void GoFormatter::formatLater(const std::string &source, Formatted done, QObject *) {
  if (done) done(format(source));
}

namespace {

const QString kGofmt = QStringLiteral("gofmt");

platform::ProcessRequest gofmtRequest(const std::string &source, int timeoutMs,
                                      const platform::CancelTokenPtr &cancel) {
  platform::ProcessRequest request;
  request.program = kGofmt;
  // The source bytes go to gofmt's standard input unchanged.
  request.input = QByteArray(source.data(), static_cast<qsizetype>(source.size()));
  request.timeoutMs = timeoutMs;
  request.cancel = cancel;
  return request;
}

platform::Result<std::string> gofmtResult(const platform::ProcessResult &result) {
  // A failure of the runner itself comes before the exit status, because no usable status exists
  // then.
  if (result.error) return result.error;
  if (result.exitCode != 0) {
    QString message = QString::fromUtf8(result.err).trimmed();
    // With nothing on standard error, the message still carries the status, e.g. "gofmt exited
    // with status 2".
    if (message.isEmpty()) message = QStringLiteral("gofmt exited with status %1").arg(result.exitCode);
    return platform::Error(message);
  }
  return result.out.toStdString();
}

}  // namespace

platform::Result<std::string> GofmtFormatter::format(const std::string &source, const platform::CancelTokenPtr &cancel) {
  return gofmtResult(runner_.run(gofmtRequest(source, timeoutMs_, cancel)));
}

void GofmtFormatter::formatLater(const std::string &source, Formatted done, QObject *context) {
  // No cancel token is passed here, so only the runner's timeout ends this run.
  runner_.start(
      gofmtRequest(source, timeoutMs_, nullptr),
      [done = std::move(done)](const platform::ProcessResult &result) {
        if (done) done(gofmtResult(result));
      },
      context);
}

PathFirstGofmt::PathFirstGofmt(QProcessEnvironment own, platform::ProcessRunner &login,
                               std::function<bool()> loginReady, int timeoutMs)
    : own_(std::move(own)),
      ownGofmt_(own_, timeoutMs),
      loginGofmt_(login, timeoutMs),
      loginReady_(std::move(loginReady)) {}

platform::Result<std::string> PathFirstGofmt::format(const std::string &source, const platform::CancelTokenPtr &cancel) {
  // The own PATH is searched on every call, so the own gofmt is used whenever it is there,
  // whatever the login shell holds.
  if (own_.find(kGofmt).ok()) return ownGofmt_.format(source, cancel);
  // A null loginReady_ skips this check, and the login runner is used at once.
  if (loginReady_ && !loginReady_())
    return platform::Error(QStringLiteral("gofmt is not on the PATH, and the login shell's is still being read"));
  return loginGofmt_.format(source, cancel);
}

platform::Result<std::string> OffUiThreadFormatter::format(const std::string &source) {
  // Off the UI thread there is no loop to keep turning, so the run happens inline, with no cancel
  // token and no time limit of this class.
  if (!platform::onUiThread()) return run_(source, nullptr);
  struct Outcome {
    std::mutex mutex;
    std::optional<platform::Result<std::string>> result;
  };
  // The outcome is shared with the job, so a job that ends after format() has given up can still
  // store its result safely; the mutex guards the hand-over between the two threads.
  auto outcome = std::make_shared<Outcome>();
  QEventLoop loop;
  // A late job posts its quit through this pointer, which is null once the loop has gone with this
  // call.
  QPointer<QEventLoop> waiting(&loop);
  const platform::TaskPtr task =
      tasks_.start(QStringLiteral("gofmt"), [run = run_, source, outcome, waiting](const platform::CancelTokenPtr &cancel) {
        platform::Result<std::string> result = run(source, cancel);
        {
          std::lock_guard lock(outcome->mutex);
          outcome->result = std::move(result);
        }
        platform::runOnUiThread([waiting] {
          if (waiting) waiting->quit();
        });
      });
  QElapsedTimer clock;
  clock.start();
  bool timedOut = false;
  QTimer::singleShot(timeoutMs_, &loop, [&] {
    timedOut = true;
    loop.quit();
  });
  // A job that has already finished skips the loop and does not depend on its posted quit.
  if (!task->finished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
  // The application quits, so the loop doesn't turn: the rest of the wait is here.
  if (!timedOut) task->wait(std::chrono::milliseconds(std::max<qint64>(0, timeoutMs_ - clock.elapsed())));
  std::lock_guard lock(outcome->mutex);
  if (outcome->result) return std::move(*outcome->result);
  // Timed out, or refused at quit: the job's process is ended.
  task->cancel();
  // A job that finished without storing a result was cancelled; a job still running counts as a
  // timeout.
  return platform::Error(timedOut || !task->finished() ? QStringLiteral("gofmt timed out")
                                                       : QStringLiteral("gofmt was cancelled"));
}

void OffUiThreadFormatter::formatLater(const std::string &source, Formatted done, QObject *context) {
  QPointer<QObject> receiver(context);
  tasks_.start(QStringLiteral("gofmt"), [run = run_, source, done = std::move(done),
                                         receiver](const platform::CancelTokenPtr &cancel) mutable {
    platform::Result<std::string> result = run(source, cancel);
    // A cancelled job's result is dropped, so `done` never sees it.
    if (cancel->cancelled()) return;
    platform::runOnUiThread([done = std::move(done), receiver, result = std::move(result)]() mutable {
      // The receiver is checked on the UI thread just before the call, so a context destroyed in
      // the meantime gets nothing.
      if (receiver && done) done(std::move(result));
    });
  });
}

GoFormatter &defaultGoFormatter() {
  // Function-local statics are built on the first call; the lambda reaches this gofmt through its
  // static storage.
  static PathFirstGofmt gofmt(QProcessEnvironment::systemEnvironment(), platform::loginShellRunner(),
                              platform::loginEnvironmentReady, kSaveFormatTimeoutMs);
  static OffUiThreadFormatter formatter(
      [](const std::string &source, const platform::CancelTokenPtr &cancel) { return gofmt.format(source, cancel); },
      kSaveFormatTimeoutMs);
  return formatter;
}

}  // namespace tarvex::guibuilder
