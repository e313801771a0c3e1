#pragma once

// Reading the first JSON value of a text the way Go's json.Decoder reads it
// into interface{}: one pass that builds nlohmann values directly, numbers as
// float64, invalid UTF-8 inside strings as U+FFFD, a lone or broken surrogate
// escape as U+FFFD, duplicate keys keeping the last value (at the first
// one's place), and text after the value left unread.

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace tarvex::gocompat {

struct JsonDecodeResult {
  nlohmann::ordered_json value;  // null on error
  std::string error;             // empty on success
  std::size_t consumed = 0;      // bytes read, leading white space included
  bool ok() const { return error.empty(); }
};

// Nesting beyond maxDepth gives "exceeded max depth"; a number beyond float64
// gives Go's "json: cannot unmarshal number ... into Go value of type
// float64"; other faults "invalid character ..." or "unexpected end of JSON
// input". Never throws, and recursion is bounded by maxDepth.
JsonDecodeResult decodeFirstJsonValue(std::string_view text, int maxDepth);

}  // namespace tarvex::gocompat
