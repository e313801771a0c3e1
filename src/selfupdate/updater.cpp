/*
 * Runs the self-update engine. CheckNow takes one check from the running version through consent,
 * signature, download, verification and swap to restart, and run repeats checks on the runner's
 * job by schedule. lock_ makes whole checks run one at a time. stateMutex_ guards the flags, the
 * live download and the job, so stop and cancelDownload can reach them from other threads while a
 * check is blocked. The stopped flag is read again before each step that has an effect, so a stop
 * ends a check at its next step.
 */
#include "selfupdate/updater.h"

#include "selfupdate/apply.h"
#include "selfupdate/osext.h"

namespace tarvex::selfupdate {

Updater::Updater(Config conf) : conf_(std::move(conf)) {}

Updater::~Updater() { stop(); }

bool Updater::stopped() const {
  std::lock_guard<std::mutex> state(stateMutex_);
  return stopping_;
}

bool Updater::downloadCancelled() const {
  std::lock_guard<std::mutex> state(stateMutex_);
  return downloadCancelled_;
}

void Updater::stop() {
  std::shared_ptr<ReadStream> download;
  platform::TaskPtr task;
  {
    std::lock_guard<std::mutex> state(stateMutex_);
    stopping_ = true;
    download = download_;
    task = task_;
  }
  // The job and the stream are copied under the lock, but cancel and close run after it is
  // released, so neither call runs while stateMutex_ is held.
  if (task) task->cancel();
  if (download) download->close();
}

bool Updater::stopAndWait(std::chrono::milliseconds limit) {
  stop();
  platform::TaskPtr task;
  {
    std::lock_guard<std::mutex> state(stateMutex_);
    task = task_;
  }
  // A missing job, as in an Updater not started by Manage, counts as ended.
  return !task || task->wait(limit);
}

void Updater::cancelDownload() {
  std::shared_ptr<ReadStream> download;
  {
    std::lock_guard<std::mutex> state(stateMutex_);
    // Only a download in progress can be cancelled; the flag is cleared again when the next
    // download starts.
    if (!download_) return;
    downloadCancelled_ = true;
    download = download_;
  }
  download->close();
}

QString Updater::executable() const {
  std::lock_guard<std::mutex> state(stateMutex_);
  return executable_;
}

void Updater::logError(const platform::Error &error) const {
  if (error && conf_.LogError && !stopped()) conf_.LogError(error.message());
}

platform::Error Updater::failed(const platform::Error &error, const platform::CancelTokenPtr &cancel) const {
  if (conf_.UpdateFailedCallback && !stopped() && !(cancel && cancel->cancelled())) conf_.UpdateFailedCallback(error);
  return error;
}

platform::Error Updater::CheckNow(const platform::CancelTokenPtr &cancel) {
  std::lock_guard<std::mutex> check(lock_);

  // 1. The running version; the executable's modification time stands for it.
  Version current;
  if (conf_.Current) {
    current = *conf_.Current;
  } else {
    QString path = conf_.Executable;
    if (path.isEmpty()) {
      const platform::Result<QString> real = getExecutableRealPath();
      if (!real.ok()) return real.error();
      path = real.value();
    }
    const platform::Result<QDateTime> modified = lastModified(path);
    if (!modified.ok()) return modified.error();
    current.Date = modified.value();
  }
  if (!conf_.Source) return platform::Error(QStringLiteral("no update source"));

  // 2, 3. Only a strictly later version is an update.
  const platform::Result<Version> latest = conf_.Source->LatestVersion(cancel);
  if (!latest.ok()) return latest.error();
  // An undated latest version is never an update, while an undated current version accepts any
  // dated latest one. Equal dates, say both 10:00, mean no update.
  if (!latest.value().Date.isValid() || (current.Date.isValid() && latest.value().Date <= current.Date)) return {};

  // 4. The user's consent, before anything is downloaded. From here on a
  // failure is the user's business too.
  if (stopped()) return {};
  if (conf_.UpgradeConfirmCallback && !conf_.UpgradeConfirmCallback(QStringLiteral("New version found"))) return {};

  // 5. The signature first: without one nothing is downloaded.
  const platform::Result<QByteArray> signature = conf_.Source->GetSignature(cancel);
  if (!signature.ok()) return failed(signature.error(), cancel);

  // 6. The executable; its stream is closed however the check ends.
  if (stopped()) return {};
  const platform::Result<Download> download = conf_.Source->Get(current, cancel);
  if (!download.ok()) return failed(download.error(), cancel);
  const std::shared_ptr<ReadStream> stream = download.value().stream;
  {
    std::lock_guard<std::mutex> state(stateMutex_);
    download_ = stream;
    downloadCancelled_ = false;
  }
  // On every return below, the guard clears download_ under the lock before closing, so a later
  // stop or cancelDownload no longer finds the stream.
  struct CloseAtEnd {
    Updater *updater;
    std::shared_ptr<ReadStream> stream;
    ~CloseAtEnd() {
      {
        std::lock_guard<std::mutex> state(updater->stateMutex_);
        updater->download_.reset();
      }
      stream->close();
    }
  } closeAtEnd{this, stream};
  // A stop that came after Get but before download_ was published missed this stream; closing it
  // here makes the read fail at once.
  if (stopped()) stream->close();

  // 7, 8. Read with progress reports, verify, swap.
  progressReader reader(*stream, conf_.ProgressCallback, download.value().length);
  const platform::Result<QString> replaced = applyUpdate(reader, conf_.PublicKey, signature.value(), conf_.Executable);
  if (!replaced.ok()) {
    // A cancelled download shows up as a failed read of the closed stream; the flag turns that
    // into a quiet end without an error.
    if (downloadCancelled()) return {};
    // If the progress callback already received the read error, UpdateFailedCallback is not told
    // about it again.
    return reader.reportedError() ? replaced.error() : failed(replaced.error(), cancel);
  }
  {
    std::lock_guard<std::mutex> state(stateMutex_);
    executable_ = replaced.value();
  }

  // 9, 10. The restart, with the user's consent.
  if (stopped()) return {};
  if (conf_.RestartConfirmCallback && !conf_.RestartConfirmCallback()) return {};
  if (stopped()) return {};
  return Restart();
}

platform::Error Updater::Restart() { return restart(conf_.ExitCallback, executable()); }

void Updater::run(const platform::CancelTokenPtr &token) {
  if (conf_.Schedule.FetchOnStart && !stopped()) logError(CheckNow(token));
  if (conf_.Schedule.Interval.count() == 0 && conf_.Schedule.At.repeating == Repeating::None) return;
  for (;;) {
    const auto delay = nextScheduledDelay(conf_.Schedule, QDateTime::currentDateTime());
    // The loop ends when the sleep returns true or a stop was requested. Each delay is measured
    // from the current time after the previous check has ended.
    if (token->sleepFor(delay) || stopped()) return;
    logError(CheckNow(token));
  }
}

platform::Result<std::shared_ptr<Updater>> Manage(Config conf, platform::TaskRunner &runner) {
  auto updater = std::make_shared<Updater>(std::move(conf));
  // Holding stateMutex_ while the job starts means the job's first stopped() call cannot run
  // before task_ is assigned.
  std::lock_guard<std::mutex> state(updater->stateMutex_);
  updater->task_ = runner.start(QStringLiteral("update checks"),
                                [u = updater](const platform::CancelTokenPtr &token) { u->run(token); });
  return updater;
}

}  // namespace tarvex::selfupdate
