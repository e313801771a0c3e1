#pragma once

// Formatting of generated Go code in the canonical style, by the external
// gofmt (text in on standard input, text out on standard output).

#include <QProcessEnvironment>
#include <functional>
#include <string>

#include "platform/error.h"
#include "platform/process_runner.h"
#include "platform/task_runner.h"

namespace tarvex::guibuilder {

class GoFormatter {
 public:
  using Formatted = std::function<void(platform::Result<std::string>)>;
  virtual ~GoFormatter() = default;
  // The formatted source, or why it could not be formatted.
  virtual platform::Result<std::string> format(const std::string &source) = 0;
  // The same without waiting for it: `done` runs on the thread of `context`
  // once the text is formatted, unless `context` is gone by then. This one
  // formats at once and calls `done` before it returns.
  virtual void formatLater(const std::string &source, Formatted done, QObject *context);
};

// Runs "gofmt" (found on the runner's PATH) with no arguments; a run longer
// than `timeoutMs`, or cancelled, is ended and fails.
class GofmtFormatter : public GoFormatter {
 public:
  explicit GofmtFormatter(platform::ProcessRunner &runner, int timeoutMs = 30000)
      : runner_(runner), timeoutMs_(timeoutMs) {}
  platform::Result<std::string> format(const std::string &source) override { return format(source, nullptr); }
  platform::Result<std::string> format(const std::string &source, const platform::CancelTokenPtr &cancel);
  // Starts gofmt and returns at once.
  void formatLater(const std::string &source, Formatted done, QObject *context) override;

 private:
  platform::ProcessRunner &runner_;
  int timeoutMs_;
};

// gofmt on the studio's own PATH, which needs nothing of the login shell;
// only when it isn't there, the one on the login shell's PATH. The login
// shell is asked only once `loginReady` says its environment has been read
// (null: always, waiting for it); until then format() fails at once.
class PathFirstGofmt final : public GoFormatter {
 public:
  PathFirstGofmt(QProcessEnvironment own, platform::ProcessRunner &login, std::function<bool()> loginReady,
                 int timeoutMs);
  platform::Result<std::string> format(const std::string &source) override { return format(source, nullptr); }
  platform::Result<std::string> format(const std::string &source, const platform::CancelTokenPtr &cancel);

 private:
  platform::EnvironmentRunner own_;
  GofmtFormatter ownGofmt_;
  GofmtFormatter loginGofmt_;
  std::function<bool()> loginReady_;
};

// Called on the UI thread, runs a formatter as a job of `tasks` and keeps the
// UI thread's event loop turning until it is done (paints, timers and posted
// work; user input waits), so the window keeps painting while a save waits
// for gofmt. After `timeoutMs` (or when the application quits) the job is
// cancelled, which ends its process, and format() fails. Called on any other
// thread it runs the formatter there.
class OffUiThreadFormatter final : public GoFormatter {
 public:
  using Run =
      std::function<platform::Result<std::string>(const std::string &source, const platform::CancelTokenPtr &cancel)>;
  OffUiThreadFormatter(Run run, int timeoutMs, platform::TaskRunner &tasks = platform::taskRunner())
      : run_(std::move(run)), timeoutMs_(timeoutMs), tasks_(tasks) {}
  platform::Result<std::string> format(const std::string &source) override;
  // Runs the formatter as a job of the task runner; `done` gets what it
  // returns (the formatter's own time limit bounds it), nothing once the job
  // is cancelled.
  void formatLater(const std::string &source, Formatted done, QObject *context) override;

 private:
  Run run_;
  int timeoutMs_;
  platform::TaskRunner &tasks_;
};

// How long a save waits for gofmt before it keeps the unformatted text. The
// window keeps painting meanwhile; the bound limits how long input waits on a
// formatter that hangs, with room for a deeply nested design on a busy machine.
inline constexpr int kSaveFormatTimeoutMs = 5000;

// The studio's formatter: PathFirstGofmt over this process's environment and
// the login shell's, never waiting for the login shell, run off the UI
// thread and ended after kSaveFormatTimeoutMs.
GoFormatter &defaultGoFormatter();

}  // namespace tarvex::guibuilder
