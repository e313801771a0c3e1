/*
 * Turns SIGTERM and SIGINT into a quit of the Qt event loop through a pipe. The signal handler
 * only writes the signal number as one byte to the pipe's write end. A QSocketNotifier on the read
 * end drains the pipe on the GUI thread and quits. The pipe and the previous handlers are
 * file-level state, so only the first live instance installs them, and only that one restores and
 * closes them.
 */
#include "app/quit_signals.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include "platform/error_log.h"

namespace tarvex::app {

namespace {

int pipeFds[2] = {-1, -1};
struct sigaction previousTerm, previousInt;

// Quits once the event loop runs; a signal that arrives while start-up is
// still processing events waits for the loop.
void quitWhenLoopRuns() {
  // Before exec() starts, loopLevel() is 0, so this retries every 10 ms until a loop runs rather
  // than quitting a loop that does not exist yet.
  if (QThread::currentThread()->loopLevel() > 0) return QCoreApplication::quit();
  QTimer::singleShot(10, QCoreApplication::instance(), quitWhenLoopRuns);
}

void onSignal(int signal) {
  // write may change errno in the middle of interrupted code, so errno is put back afterwards.
  const int saved = errno;
  const char byte = static_cast<char>(signal);
  [[maybe_unused]] const ssize_t n = ::write(pipeFds[1], &byte, 1);
  errno = saved;
}

}  // namespace

QuitOnSignals::QuitOnSignals(QObject *parent) : QObject(parent) {
  if (pipeFds[0] >= 0) return;  // another one is active
  if (::pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) {
    platform::logError(QStringLiteral("Failed to watch for termination signals"),
                       platform::Error(platform::errnoText(errno)));
    pipeFds[0] = pipeFds[1] = -1;
    return;
  }
  notifier_ = new QSocketNotifier(pipeFds[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, [] {
    char buffer[16];
    // The pipe is non-blocking, so this ends once the pipe is empty instead of hanging, and
    // several signals give one quit.
    while (::read(pipeFds[0], buffer, sizeof buffer) > 0) {
    }
    quitWhenLoopRuns();
  });
  struct sigaction action {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, &previousTerm);
  sigaction(SIGINT, &action, &previousInt);
}

QuitOnSignals::~QuitOnSignals() {
  if (!notifier_) return;
  sigaction(SIGTERM, &previousTerm, nullptr);
  sigaction(SIGINT, &previousInt, nullptr);
  delete notifier_;
  notifier_ = nullptr;
  ::close(pipeFds[0]);
  ::close(pipeFds[1]);
  pipeFds[0] = pipeFds[1] = -1;
}

}  // namespace tarvex::app
