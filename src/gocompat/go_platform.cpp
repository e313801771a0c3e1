/*
 * Maps predefined compiler macros to Go's GOOS and GOARCH names, so each answer is fixed when the
 * code is built.
 */
#include "gocompat/go_platform.h"

namespace tarvex::gocompat {

std::string_view goOS() {
#if defined(__APPLE__)
  return "darwin";
#elif defined(_WIN32)
  return "windows";
#elif defined(__FreeBSD__)
  return "freebsd";
#elif defined(__linux__)
  return "linux";
#else
  return "unknown";
#endif
}

std::string_view goArch() {
#if defined(__x86_64__) || defined(_M_X64)
  return "amd64";
#elif defined(__aarch64__) || defined(_M_ARM64)
  return "arm64";
#elif defined(__i386__) || defined(_M_IX86)
  return "386";
#elif defined(__arm__)
  return "arm";
#elif defined(__riscv) && __riscv_xlen == 64
  // Only 64-bit RISC-V is named; a 32-bit build falls through to "unknown".
  return "riscv64";
#elif defined(__powerpc64__) && defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  return "ppc64le";
#elif defined(__s390x__)
  return "s390x";
#else
  return "unknown";
#endif
}

}  // namespace tarvex::gocompat
