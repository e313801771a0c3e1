#pragma once

// The Go formatter of a command-line tool: gofmt on the tool's own PATH,
// which runs without reading the login shell's environment; only when it
// isn't there does the login shell's PATH count.

#include <QProcessEnvironment>

#include "guibuilder/go_format.h"
#include "platform/process_runner.h"

namespace tarvex::tools {

class OwnGofmt {
 public:
  guibuilder::GoFormatter *formatter() {
    return runner_.find(QStringLiteral("gofmt")).ok() ? static_cast<guibuilder::GoFormatter *>(&gofmt_)
                                                      : &guibuilder::defaultGoFormatter();
  }

 private:
  platform::EnvironmentRunner runner_{QProcessEnvironment::systemEnvironment()};
  guibuilder::GofmtFormatter gofmt_{runner_};
};

}  // namespace tarvex::tools
