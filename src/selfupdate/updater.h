#pragma once

#include <QString>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/error.h"
#include "selfupdate/config.h"

namespace tarvex::selfupdate {

// The self-update engine: checks for a newer executable, downloads, verifies
// and swaps it in, and restarts, on a background task of its own.
class Updater {
 public:
  explicit Updater(Config conf);
  ~Updater();
  Updater(const Updater &) = delete;
  Updater &operator=(const Updater &) = delete;

  // One complete check, holding the updater's lock throughout, so two checks
  // never overlap. Runs on the caller's thread; the callbacks are called there.
  platform::Error CheckNow();
  // Starts the executable that the last successful update replaced.
  platform::Error Restart();
  // The path the last successful update replaced; empty before.
  QString executable() const;

  // Ends the engine: a waiting schedule wakes and ends, a download in
  // progress is closed, no later check restarts the process, and nothing more
  // is logged. Returns at once.
  void stop();
  // stop(), then waits up to `limit` for the engine's task to end. Returns
  // whether it ended; a task still in a request ends by itself later.
  bool stopAndWait(std::chrono::milliseconds limit);

 private:
  friend platform::Result<std::shared_ptr<Updater>> Manage(Config conf);
  void run();
  bool stopped() const;
  void logError(const platform::Error &error) const;

  std::mutex lock_;  // held for a whole check
  Config conf_;
  QString executable_;

  mutable std::mutex stateMutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  bool finished_ = false;  // the engine's task has ended
  std::shared_ptr<ReadStream> download_;  // the download being read
  std::thread task_;
};

// Creates the updater for the configuration and starts its background task:
// a check at once when Schedule.FetchOnStart is set, then a check after every
// interval (or fixed-time trigger) measured from the end of the last check.
// The task holds the updater, so it runs whether or not the caller keeps the
// result; stop() or stopAndWait() ends it.
platform::Result<std::shared_ptr<Updater>> Manage(Config conf);

}  // namespace tarvex::selfupdate
