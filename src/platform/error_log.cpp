#include "platform/error_log.h"

#include <QDebug>
#include <QMutex>

namespace tarvex::platform {

namespace {
QMutex captureLock;
ErrorLogCapture *innermost = nullptr;
QStringList *innermostLines = nullptr;
}  // namespace

void logError(const QString &reason, const Error &error) {
  const QString line = error.failed() ? reason + QStringLiteral(": ") + error.message() : reason;
  QMutexLocker lock(&captureLock);
  if (innermostLines) {
    innermostLines->append(line);
    return;
  }
  qWarning().noquote() << "Tarvex error:" << line;
}

ErrorLogCapture::ErrorLogCapture() {
  QMutexLocker lock(&captureLock);
  outer_ = innermost;
  innermost = this;
  innermostLines = &lines_;
}

ErrorLogCapture::~ErrorLogCapture() {
  QMutexLocker lock(&captureLock);
  innermost = outer_;
  innermostLines = outer_ ? &outer_->lines_ : nullptr;
}

bool ErrorLogCapture::contains(const QString &text) const {
  for (const QString &l : lines_)
    if (l.contains(text)) return true;
  return false;
}

}  // namespace tarvex::platform
