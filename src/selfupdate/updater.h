#pragma once

#include <QString>
#include <chrono>
#include <memory>
#include <mutex>

#include "platform/error.h"
#include "platform/task_runner.h"
#include "selfupdate/config.h"

namespace tarvex::selfupdate {

// The self-update engine: checks for a newer executable, downloads, verifies
// and swaps it in, and restarts, as a job of a task runner.
class Updater {
 public:
  explicit Updater(Config conf);
  ~Updater();
  Updater(const Updater &) = delete;
  Updater &operator=(const Updater &) = delete;

  // One complete check, holding the updater's lock throughout, so two checks
  // never overlap. Runs on the caller's thread; the callbacks are called there.
  // Cancelling `cancel` ends a request in progress.
  platform::Error CheckNow(const platform::CancelTokenPtr &cancel = nullptr);
  // Starts the executable that the last successful update replaced.
  platform::Error Restart();
  // The path the last successful update replaced; empty before.
  QString executable() const;

  // Ends the download in progress, if any: the check ends without an error
  // and without changing anything. Returns at once; any thread.
  void cancelDownload();

  // Ends the engine: its job is cancelled (a waiting schedule wakes and ends,
  // a request in progress ends), a download in progress is closed, no later
  // check restarts the process, and nothing more is logged. Returns at once.
  void stop();
  // stop(), then waits up to `limit` for the engine's job to end. Returns
  // whether it ended.
  bool stopAndWait(std::chrono::milliseconds limit);

 private:
  friend platform::Result<std::shared_ptr<Updater>> Manage(Config conf, platform::TaskRunner &runner);
  void run(const platform::CancelTokenPtr &token);
  bool stopped() const;
  bool downloadCancelled() const;
  void logError(const platform::Error &error) const;
  // Tells the user's side why the update they agreed to failed, unless the
  // engine is stopping or the check was cancelled; returns the error.
  platform::Error failed(const platform::Error &error, const platform::CancelTokenPtr &cancel) const;

  std::mutex lock_;  // held for a whole check
  Config conf_;
  QString executable_;

  mutable std::mutex stateMutex_;
  bool stopping_ = false;
  bool downloadCancelled_ = false;        // the current download was cancelled
  std::shared_ptr<ReadStream> download_;  // the download being read
  platform::TaskPtr task_;                // the engine's job
};

// Creates the updater for the configuration and starts its job on the runner:
// a check at once when Schedule.FetchOnStart is set, then a check after every
// interval (or fixed-time trigger) measured from the end of the last check.
// The job holds the updater, so it runs whether or not the caller keeps the
// result; stop(), stopAndWait() or the runner's shutdown end it.
platform::Result<std::shared_ptr<Updater>> Manage(Config conf, platform::TaskRunner &runner = platform::taskRunner());

}  // namespace tarvex::selfupdate
