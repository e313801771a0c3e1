#pragma once

// The names Go gives this build's target (runtime.GOOS and runtime.GOARCH).

#include <string_view>

namespace tarvex::gocompat {

// "linux", "darwin", "windows", "freebsd"; "unknown" for any other system.
std::string_view goOS();

// "amd64", "arm64", "386", "arm", "riscv64", "ppc64le", "s390x"; "unknown"
// for any other processor.
std::string_view goArch();

}  // namespace tarvex::gocompat
