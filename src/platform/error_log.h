#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "platform/error.h"

namespace tarvex::platform {

// The error log for internal failures: one line, the reason and the error,
// written to standard error (through qWarning) unless a capture is active.
void logError(const QString &reason, const Error &error = {});

// The process's standard log, apart from the error log: one line on standard
// error with the date and time in front, unless a StandardLogCapture is active.
void logStandard(const QString &line);

enum class LogChannel { Error, Standard };

// While alive, the lines of one log go into `lines` instead of standard error.
// Captures nest per log; the innermost one receives the lines. For tests.
template <LogChannel C>
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture &) = delete;
  LogCapture &operator=(const LogCapture &) = delete;

  const QStringList &lines() const { return lines_; }
  bool contains(const QString &text) const;
  void append(const QString &line) { lines_.append(line); }

 private:
  QStringList lines_;
  LogCapture *outer_;
};

using ErrorLogCapture = LogCapture<LogChannel::Error>;
using StandardLogCapture = LogCapture<LogChannel::Standard>;

}  // namespace tarvex::platform
