#pragma once

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "platform/error.h"

namespace tarvex::bench {

// The value of a set-up step, or the program stops with the step's error:
// a benchmark must never time what follows a failure.
template <class T>
T checked(platform::Result<T> result, const char *step) {
  if (!result.ok()) {
    std::fprintf(stderr, "%s failed: %s\n", step, qPrintable(result.error().message()));
    std::exit(1);
  }
  return std::move(result).value();
}

}  // namespace tarvex::bench
