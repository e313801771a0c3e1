#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "platform/error.h"

namespace tarvex::platform {

// The error log for internal failures: one line, the reason and the error,
// written to standard error (through qWarning) unless a capture is active.
void logError(const QString &reason, const Error &error = {});

// While alive, log lines go into `lines` instead of standard error. Captures
// nest; the innermost one receives the lines. For tests and the UI thread.
class ErrorLogCapture {
 public:
  ErrorLogCapture();
  ~ErrorLogCapture();
  ErrorLogCapture(const ErrorLogCapture &) = delete;
  ErrorLogCapture &operator=(const ErrorLogCapture &) = delete;

  const QStringList &lines() const { return lines_; }
  bool contains(const QString &text) const;

 private:
  QStringList lines_;
  ErrorLogCapture *outer_;
};

}  // namespace tarvex::platform
