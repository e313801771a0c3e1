/*
 * Sends each log line either to standard error through qWarning or into the innermost live capture
 * of its channel. Each channel keeps its own stack of captures as a linked list: a capture's
 * constructor pushes itself and remembers the previous innermost in outer_, and its destructor
 * puts that one back, so captures must end in reverse order of creation. One mutex guards both
 * stacks and every append made through them.
 */
#include "platform/error_log.h"

#include <QDateTime>
#include <QDebug>
#include <QMutex>

namespace tarvex::platform {

namespace {
QMutex captureLock;

template <LogChannel C>
LogCapture<C> *&innermost() {
  // Each template instance has its own static, so each channel has its own innermost pointer.
  static LogCapture<C> *capture = nullptr;
  return capture;
}

// Appends the line to the innermost capture of the log; false when none is active.
template <LogChannel C>
bool captured(const QString &line) {
  QMutexLocker lock(&captureLock);
  if (!innermost<C>()) return false;
  innermost<C>()->append(line);
  return true;
}
}  // namespace

void logError(const QString &reason, const Error &error) {
  const QString line = error.failed() ? reason + QStringLiteral(": ") + error.message() : reason;
  if (captured<LogChannel::Error>(line)) return;
  qWarning().noquote() << "Tarvex error:" << line;
}

void logStandard(const QString &line) {
  if (captured<LogChannel::Standard>(line)) return;
  const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
  qWarning().noquote() << stamp << line;
}

template <LogChannel C>
LogCapture<C>::LogCapture() {
  QMutexLocker lock(&captureLock);
  outer_ = innermost<C>();
  innermost<C>() = this;
}

template <LogChannel C>
LogCapture<C>::~LogCapture() {
  QMutexLocker lock(&captureLock);
  innermost<C>() = outer_;
}

template <LogChannel C>
bool LogCapture<C>::contains(const QString &text) const {
  for (const QString &l : lines_)
    if (l.contains(text)) return true;
  return false;
}

// Explicit instantiations for both channels, because the constructor, destructor and contains are
// defined only here.
template class LogCapture<LogChannel::Error>;
template class LogCapture<LogChannel::Standard>;

}  // namespace tarvex::platform
