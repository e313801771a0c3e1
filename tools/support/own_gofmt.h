#pragma once

// The Go formatter of a command-line tool: gofmt on the tool's own PATH,
// which runs without reading the login shell's environment; only when it
// isn't there does the login shell's PATH count (the tool then waits for it).

#include <QProcessEnvironment>

#include "guibuilder/go_format.h"
#include "platform/process_runner.h"

namespace tarvex::tools {

class OwnGofmt {
 public:
  guibuilder::GoFormatter *formatter() { return &gofmt_; }

 private:
  guibuilder::PathFirstGofmt gofmt_{QProcessEnvironment::systemEnvironment(), platform::loginShellRunner(), nullptr,
                                    30000};
};

}  // namespace tarvex::tools
