#pragma once

// fmt.Sscanf(text, "#%x", &v) of Go, as the colour text reader uses it: a
// literal "#", optional blanks, then a hexadecimal integer (with a sign for
// signed targets); whatever follows the digits is ignored.

#include <cstdint>
#include <string>
#include <string_view>

namespace tarvex::gocompat {

template <typename T>
struct ScanResult {
  T value{};          // the scanned value; 0 when nothing was stored
  int count = 0;      // Sscanf's n: 1 when the value was stored
  std::string error;  // Go's error text, empty on success
  bool ok() const { return error.empty(); }
};

// Into a signed integer of `bitSize` bits (int: 64, int32: 32, ...).
// Errors as Go gives them: "unexpected EOF" (empty text), "input does not
// match format" (no leading "#"), "EOF" (nothing after "#"), "expected integer",
// "unexpected newline", the strconv.ParseInt error for a token beyond 64 bits,
// "integer overflow on token T" beyond `bitSize`.
ScanResult<std::int64_t> scanHashHexInt(std::string_view text, int bitSize = 64);

// Into an unsigned integer (uint32: 32, uint: 64, ...); no sign is accepted and
// the overflow error reads "unsigned integer overflow on token T".
ScanResult<std::uint64_t> scanHashHexUint(std::string_view text, int bitSize = 64);

}  // namespace tarvex::gocompat
