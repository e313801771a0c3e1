#pragma once

#include <QString>
#include <QStringList>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

class QThread;

namespace tarvex::platform {

// The cancellation of one background job, shared by the job and whoever owns
// it. Thread-safe. Cancelling runs the registered stop functions once, on the
// cancelling thread: they end what the job waits on (a process tree, a
// transfer), so the job sees the cancel and returns.
class CancelToken {
 public:
  CancelToken() = default;
  CancelToken(const CancelToken &) = delete;
  CancelToken &operator=(const CancelToken &) = delete;

  bool cancelled() const;
  void cancel();
  // Runs `stop` at the cancel; at once, on this thread, when already
  // cancelled. Returns a key for removeStop.
  quint64 addStop(std::function<void()> stop);
  // Forgets a stop function; waits while it runs on another thread, so what it
  // uses may be released afterwards.
  void removeStop(quint64 key);
  // Sleeps up to `duration`; returns true, early, once cancelled.
  bool sleepFor(std::chrono::milliseconds duration) const;

 private:
  mutable std::mutex mutex_;
  mutable std::condition_variable wake_;
  bool cancelled_ = false;
  std::map<quint64, std::function<void()>> stops_;
  quint64 nextKey_ = 1;
  std::mutex running_;  // held while stop functions run
};

using CancelTokenPtr = std::shared_ptr<CancelToken>;

// A stop function registered for as long as this object lives.
class StopOnCancel {
 public:
  StopOnCancel(const CancelTokenPtr &token, std::function<void()> stop);
  ~StopOnCancel();
  StopOnCancel(const StopOnCancel &) = delete;
  StopOnCancel &operator=(const StopOnCancel &) = delete;

 private:
  CancelTokenPtr token_;
  quint64 key_ = 0;
};

// A job started on a TaskRunner; its owner keeps this to cancel it.
class Task {
 public:
  Task(QString name, CancelTokenPtr token) : name_(std::move(name)), token_(std::move(token)) {}
  const QString &name() const { return name_; }
  const CancelTokenPtr &token() const { return token_; }
  void cancel() { token_->cancel(); }
  bool cancelled() const { return token_->cancelled(); }
  bool finished() const;
  // Waits until the job has returned or `limit` has passed; returns finished().
  bool wait(std::chrono::milliseconds limit) const;
  // Waits until the job has returned.
  void wait() const;

 private:
  friend class TaskRunner;
  void markFinished();

  const QString name_;
  const CancelTokenPtr token_;
  mutable std::mutex mutex_;
  mutable std::condition_variable done_;
  bool finished_ = false;
};

using TaskPtr = std::shared_ptr<Task>;

// The jobs of one owner, which keeps this as a member: each job still running
// is cancelled when this goes. Jobs that have finished are let go as new ones
// are added. Not thread-safe: its owner's thread only.
class OwnedTasks {
 public:
  OwnedTasks() = default;
  ~OwnedTasks() { cancelAll(); }
  OwnedTasks(const OwnedTasks &) = delete;
  OwnedTasks &operator=(const OwnedTasks &) = delete;

  void add(TaskPtr task);
  void cancelAll();

 private:
  std::vector<TaskPtr> tasks_;
};

// Runs background jobs, each on a thread that the runner owns and joins.
// A job gets its cancel token (to hand to the processes and transfers it
// runs) and should return soon after it is cancelled;
// results go back to the UI thread through runOnUiThread.
class TaskRunner {
 public:
  TaskRunner();
  // Cancels what still runs and waits for it (see shutdown).
  ~TaskRunner();
  TaskRunner(const TaskRunner &) = delete;
  TaskRunner &operator=(const TaskRunner &) = delete;

  // Starts `job` on a new thread. After shutdown() has begun the job doesn't
  // run and the returned task is cancelled and finished.
  TaskPtr start(const QString &name, std::function<void(const CancelTokenPtr &token)> job);
  // Cancels every job and refuses later start()s, without waiting.
  void beginShutdown();
  // beginShutdown(), then waits for the jobs up to `budget` in all. Returns
  // whether every job returned in time.
  bool shutdown(std::chrono::milliseconds budget);
  bool shuttingDown() const;
  // Names of the jobs that haven't returned yet.
  QStringList running() const;

 private:
  struct Entry {
    TaskPtr task;
    std::unique_ptr<QThread> thread;
  };
  void reapFinished();  // called with mutex_ held

  mutable std::mutex mutex_;
  std::vector<Entry> entries_;
  bool shuttingDown_ = false;
};

// The studio's runner, one per process. Quitting shuts it down.
TaskRunner &taskRunner();

}  // namespace tarvex::platform
