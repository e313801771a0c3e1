#include "selfupdate/updater.h"

#include "selfupdate/apply.h"
#include "selfupdate/osext.h"

namespace tarvex::selfupdate {

Updater::Updater(Config conf) : conf_(std::move(conf)) {}

Updater::~Updater() {
  stop();
  if (task_.joinable()) {
    if (task_.get_id() == std::this_thread::get_id()) {
      task_.detach();
    } else {
      task_.join();
    }
  }
}

bool Updater::stopped() const {
  std::lock_guard<std::mutex> state(stateMutex_);
  return stopping_;
}

void Updater::stop() {
  std::shared_ptr<ReadStream> download;
  {
    std::lock_guard<std::mutex> state(stateMutex_);
    stopping_ = true;
    download = download_;
  }
  wake_.notify_all();
  if (download) download->close();
}

bool Updater::stopAndWait(std::chrono::milliseconds limit) {
  stop();
  bool ended = true;
  {
    std::unique_lock<std::mutex> state(stateMutex_);
    if (task_.joinable()) ended = wake_.wait_for(state, limit, [this] { return finished_; });
  }
  if (task_.joinable() && task_.get_id() != std::this_thread::get_id()) {
    if (ended) {
      task_.join();
    } else {
      task_.detach();
    }
  }
  return ended;
}

QString Updater::executable() const {
  std::lock_guard<std::mutex> state(stateMutex_);
  return executable_;
}

void Updater::logError(const platform::Error &error) const {
  if (error && conf_.LogError && !stopped()) conf_.LogError(error.message());
}

platform::Error Updater::CheckNow() {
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
  const platform::Result<Version> latest = conf_.Source->LatestVersion();
  if (!latest.ok()) return latest.error();
  if (!latest.value().Date.isValid() || (current.Date.isValid() && latest.value().Date <= current.Date)) return {};

  // 4. The user's consent, before anything is downloaded.
  if (stopped()) return {};
  if (conf_.UpgradeConfirmCallback && !conf_.UpgradeConfirmCallback(QStringLiteral("New version found"))) return {};

  // 5. The signature first: without one nothing is downloaded.
  const platform::Result<QByteArray> signature = conf_.Source->GetSignature();
  if (!signature.ok()) return signature.error();

  // 6. The executable; its stream is closed however the check ends.
  if (stopped()) return {};
  const platform::Result<Download> download = conf_.Source->Get(current);
  if (!download.ok()) return download.error();
  const std::shared_ptr<ReadStream> stream = download.value().stream;
  {
    std::lock_guard<std::mutex> state(stateMutex_);
    download_ = stream;
  }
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
  if (stopped()) stream->close();

  // 7, 8. Read with progress reports, verify, swap.
  progressReader reader(*stream, conf_.ProgressCallback, download.value().length);
  const platform::Result<QString> replaced = applyUpdate(reader, conf_.PublicKey, signature.value(), conf_.Executable);
  if (!replaced.ok()) return replaced.error();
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

void Updater::run() {
  if (conf_.Schedule.FetchOnStart && !stopped()) logError(CheckNow());
  if (conf_.Schedule.Interval.count() == 0 && conf_.Schedule.At.repeating == Repeating::None) return;
  for (;;) {
    const auto delay = nextScheduledDelay(conf_.Schedule, QDateTime::currentDateTime());
    {
      std::unique_lock<std::mutex> state(stateMutex_);
      if (wake_.wait_for(state, delay, [this] { return stopping_; })) return;
    }
    logError(CheckNow());
  }
}

platform::Result<std::shared_ptr<Updater>> Manage(Config conf) {
  auto updater = std::make_shared<Updater>(std::move(conf));
  updater->task_ = std::thread([u = updater] {
    u->run();
    {
      std::lock_guard<std::mutex> state(u->stateMutex_);
      u->finished_ = true;
    }
    u->wake_.notify_all();
  });
  return updater;
}

}  // namespace tarvex::selfupdate
