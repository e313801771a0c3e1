#pragma once

// Formatting of generated Go code in the canonical style, by the external
// gofmt (text in on standard input, text out on standard output).

#include <functional>
#include <string>

#include "platform/error.h"
#include "platform/process_runner.h"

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

// Runs "gofmt" (found on the runner's PATH) with no arguments.
class GofmtFormatter : public GoFormatter {
 public:
  explicit GofmtFormatter(platform::ProcessRunner &runner, int timeoutMs = 30000)
      : runner_(runner), timeoutMs_(timeoutMs) {}
  platform::Result<std::string> format(const std::string &source) override;
  // Starts gofmt and returns at once.
  void formatLater(const std::string &source, Formatted done, QObject *context) override;

 private:
  platform::ProcessRunner &runner_;
  int timeoutMs_;
};

// gofmt through the login-shell runner, where the user's Go toolchain is found.
GoFormatter &defaultGoFormatter();

}  // namespace tarvex::guibuilder
