#pragma once

// Formatting of generated Go code in the canonical style, by the external
// gofmt (text in on standard input, text out on standard output).

#include <string>

#include "platform/error.h"
#include "platform/process_runner.h"

namespace tarvex::guibuilder {

class GoFormatter {
 public:
  virtual ~GoFormatter() = default;
  // The formatted source, or why it could not be formatted.
  virtual platform::Result<std::string> format(const std::string &source) = 0;
};

// Runs "gofmt" (found on the runner's PATH) with no arguments.
class GofmtFormatter : public GoFormatter {
 public:
  explicit GofmtFormatter(platform::ProcessRunner &runner, int timeoutMs = 30000)
      : runner_(runner), timeoutMs_(timeoutMs) {}
  platform::Result<std::string> format(const std::string &source) override;

 private:
  platform::ProcessRunner &runner_;
  int timeoutMs_;
};

// gofmt through the login-shell runner, where the user's Go toolchain is found.
GoFormatter &defaultGoFormatter();

}  // namespace tarvex::guibuilder
