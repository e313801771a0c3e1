/*
 * Runs each background job on its own thread, pairing it with a shared cancel token and a Task
 * that records when the job body has returned. start() launches a thread that runs the job and
 * then marks the task finished, and keeps that thread in entries_ until reapFinished sees both the
 * task finished and the thread exited. Cancelling a token wakes its sleepers and runs its stop
 * functions; shutdown cancels every task, then waits on them against one deadline.
 */
#include "platform/task_runner.h"

#include <QThread>

namespace tarvex::platform {

bool CancelToken::cancelled() const {
  std::lock_guard lock(mutex_);
  return cancelled_;
}

// running_ is taken first and held until every stop has returned, so removeStop on another thread
// blocks until the stop it raced with is done. The stops run with mutex_ released, so a stop that
// reads this token doesn't block on it.
void CancelToken::cancel() {
  std::map<quint64, std::function<void()>> stops;
  std::lock_guard running(running_);
  {
    std::lock_guard lock(mutex_);
    // A second cancel first waits on running_ for the first cancel's stops, then returns here, so
    // each stop runs at most once.
    if (cancelled_) return;
    cancelled_ = true;
    stops.swap(stops_);
  }
  wake_.notify_all();
  for (auto &entry : stops) entry.second();
}

quint64 CancelToken::addStop(std::function<void()> stop) {
  {
    std::lock_guard lock(mutex_);
    if (!cancelled_) {
      const quint64 key = nextKey_++;
      stops_.emplace(key, std::move(stop));
      return key;
    }
  }
  // Already cancelled, so the stop runs at once, outside mutex_, and 0 is returned. Keys handed
  // out start at 1, so StopOnCancel treats 0 as nothing to remove.
  stop();
  return 0;
}

void CancelToken::removeStop(quint64 key) {
  {
    std::lock_guard lock(mutex_);
    // If the key was erased, that stop never ran and now never will. If it wasn't erased and there
    // is no cancel, the key was unknown. If it wasn't erased but the token is cancelled, cancel
    // swapped it out and may be running it, hence the wait below.
    if (stops_.erase(key) > 0 || !cancelled_) return;
  }
  // Cancelled: the stop function may be running on the cancelling thread.
  std::lock_guard running(running_);
}

bool CancelToken::sleepFor(std::chrono::milliseconds duration) const {
  std::unique_lock lock(mutex_);
  return wake_.wait_for(lock, duration, [this] { return cancelled_; });
}

StopOnCancel::StopOnCancel(const CancelTokenPtr &token, std::function<void()> stop) : token_(token) {
  if (token_) key_ = token_->addStop(std::move(stop));
}

StopOnCancel::~StopOnCancel() {
  if (token_ && key_) token_->removeStop(key_);
}

bool Task::finished() const {
  std::lock_guard lock(mutex_);
  return finished_;
}

bool Task::wait(std::chrono::milliseconds limit) const {
  std::unique_lock lock(mutex_);
  return done_.wait_for(lock, limit, [this] { return finished_; });
}

void Task::wait() const {
  std::unique_lock lock(mutex_);
  done_.wait(lock, [this] { return finished_; });
}

void Task::markFinished() {
  {
    std::lock_guard lock(mutex_);
    finished_ = true;
  }
  done_.notify_all();
}

namespace {

class JobThread final : public QThread {
 public:
  explicit JobThread(std::function<void()> body) : body_(std::move(body)) {}

 protected:
  void run() override { body_(); }

 private:
  std::function<void()> body_;
};

}  // namespace

TaskRunner::TaskRunner() = default;

TaskRunner::~TaskRunner() {
  shutdown(std::chrono::seconds(3));
  std::lock_guard lock(mutex_);
  for (Entry &entry : entries_) {
    if (entry.thread->wait(0)) continue;
    // A job that ignored its cancel: destroying a running thread aborts the
    // process, so it is left to end with the process.
    (void)entry.thread.release();
  }
}

TaskPtr TaskRunner::start(const QString &name, std::function<void(const CancelTokenPtr &token)> job) {
  auto token = std::make_shared<CancelToken>();
  auto task = std::make_shared<Task>(name, token);
  std::lock_guard lock(mutex_);
  reapFinished();
  // This is read under the same lock that beginShutdown sets it under, so a job either lands in
  // entries_ before beginShutdown copies them and gets cancelled, or is refused here.
  if (shuttingDown_) {
    token->cancel();
    task->markFinished();
    return task;
  }
  auto thread = std::make_unique<JobThread>([task, job = std::move(job)] {
    job(task->token());
    task->markFinished();
  });
  thread->setObjectName(name);
  thread->start();
  entries_.push_back(Entry{task, std::move(thread)});
  return task;
}

void OwnedTasks::add(TaskPtr task) {
  std::erase_if(tasks_, [](const TaskPtr &t) { return t->finished(); });
  if (task) tasks_.push_back(std::move(task));
}

void OwnedTasks::cancelAll() {
  for (const TaskPtr &task : tasks_) task->cancel();
}

void TaskRunner::reapFinished() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    // finished() turns true just before the thread body returns, so the thread may still be
    // exiting; wait(0) confirms that it has exited before the thread is deleted.
    if (it->task->finished() && it->thread->wait(0)) {
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

void TaskRunner::beginShutdown() {
  std::vector<TaskPtr> tasks;
  {
    std::lock_guard lock(mutex_);
    shuttingDown_ = true;
    for (const Entry &entry : entries_) tasks.push_back(entry.task);
  }
  for (const TaskPtr &task : tasks) task->cancel();
}

bool TaskRunner::shutdown(std::chrono::milliseconds budget) {
  const auto deadline = std::chrono::steady_clock::now() + budget;
  beginShutdown();
  std::vector<TaskPtr> tasks;
  {
    std::lock_guard lock(mutex_);
    for (const Entry &entry : entries_) tasks.push_back(entry.task);
  }
  bool allEnded = true;
  for (const TaskPtr &task : tasks) {
    // All tasks share one deadline: with a 3000 ms budget and a first wait of 2500 ms, the second
    // task gets 500 ms and later ones get 0, a mere check, because a negative remainder is clamped
    // to zero.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (!task->wait(std::max(left, std::chrono::milliseconds(0)))) allEnded = false;
  }
  std::lock_guard lock(mutex_);
  reapFinished();
  return allEnded;
}

bool TaskRunner::shuttingDown() const {
  std::lock_guard lock(mutex_);
  return shuttingDown_;
}

QStringList TaskRunner::running() const {
  std::lock_guard lock(mutex_);
  QStringList names;
  for (const Entry &entry : entries_) {
    if (!entry.task->finished()) names << entry.task->name();
  }
  return names;
}

TaskRunner &taskRunner() {
  static TaskRunner runner;
  return runner;
}

}  // namespace tarvex::platform
