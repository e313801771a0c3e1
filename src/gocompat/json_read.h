#pragma once

// Safe reading of JSON with nlohmann::ordered_json, in the way Go's
// encoding/json reads into interface{} values: nesting capped, numbers taken
// as float64 and converted to integers only through clamped conversions.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "gocompat/json_writer.h"

namespace tarvex::gocompat {

// Go's decoder refuses documents nested deeper than this.
constexpr int kMaxJsonDepth = 10000;

struct JsonReadResult {
  nlohmann::ordered_json value;  // null on error
  std::string error;             // empty on success
  bool ok() const { return error.empty(); }
};

// Parses one JSON document (text after it is an error, as json.Unmarshal).
// Deeper nesting than `maxDepth` gives the error "exceeded max depth" and
// builds nothing; a number beyond float64 gives Go's "json: cannot unmarshal
// number 1e400 into Go value of type float64"; syntax errors (including
// invalid UTF-8 in strings, which Go would accept) give nlohmann's message.
// Never throws.
JsonReadResult parseJson(std::string_view text, int maxDepth = kMaxJsonDepth);

// A JSON number as Go's float64; nullopt for non-numbers and for numbers that
// do not fit a float64 (Go reports those as unmarshal errors).
std::optional<double> jsonNumber(const nlohmann::ordered_json &v);

// A JSON number converted to an integer the way the reader converts a Go
// float64: truncated toward zero, clamped into [lo, hi]; nullopt for non-numbers.
std::optional<std::int64_t> jsonInteger(const nlohmann::ordered_json &v, std::int64_t lo, std::int64_t hi);

// The text of a JSON string, nullopt for other types.
std::optional<std::string> jsonText(const nlohmann::ordered_json &v);

// The boolean of a JSON true/false, nullopt for other types.
std::optional<bool> jsonBool(const nlohmann::ordered_json &v);

// A writable copy of a parsed value, as Go re-encodes a value it decoded into
// interface{}: numbers become float64 (so 1.0 writes as 1), and with
// `sortKeys` every object's members are in byte order of their keys (Go's
// map order); otherwise they keep the document's order. parseJson refuses
// non-finite numbers, so a value it gave always marshals. One difference to
// Go: the integer literal -0 reads as 0 (nlohmann keeps no sign on integer
// zero), while -0.0 keeps its sign.
JsonValue toJsonValue(const nlohmann::ordered_json &v, bool sortKeys);

}  // namespace tarvex::gocompat
