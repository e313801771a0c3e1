#pragma once

// JSON text with exactly the bytes of Go's encoding/json: json.Marshal (compact)
// and json.MarshalIndent(v, "", "  ") (two blanks per level).
//
// Build a JsonValue tree in the order the members must appear, then call
// marshalJson / marshalJsonIndent. Go's forms that the writer reproduces:
//   - strings: `"` `\` escaped, \n \r \t by name, other control characters as
//     \u00XX, `<` `>` `&` as \u003c \u003e \u0026, U+2028/U+2029 as \u2028 /
//     \u2029, each byte of invalid UTF-8 as \ufffd; everything else raw UTF-8.
//   - float64: shortest digits; plain form ("90", "0.5", "-0") unless
//     |v| < 1e-6 or |v| >= 1e21, then exponent form with Go's cleanup
//     ("1e-7", "1.5e+21"). A value made with number32() is formatted with the
//     shortest float32 digits and float32 thresholds.
//   - NaN and infinities are rejected, as Go's json.Marshal does
//     ("json: unsupported value: NaN").
//   - empty objects and arrays are "{}" and "[]" in both modes; object
//     members keep their insertion order (Go's map ordering is the caller's
//     job: sort the keys first when the source is a Go map).
// marshalJson* give no trailing line break; json.Encoder adds "\n" itself.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace tarvex::gocompat {

class JsonValue {
 public:
  using Array = std::vector<JsonValue>;
  using Member = std::pair<std::string, JsonValue>;
  using Object = std::vector<Member>;

  enum class Kind { Null, Bool, Int, Uint, Float64, Float32, String, Array, Object };

  JsonValue() = default;  // null

  static JsonValue null() { return JsonValue(); }
  static JsonValue boolean(bool v) { return JsonValue(Data(v)); }
  static JsonValue integer(std::int64_t v) { return JsonValue(Data(v)); }
  static JsonValue unsignedInteger(std::uint64_t v) { return JsonValue(Data(v)); }
  static JsonValue number(double v) { return JsonValue(Data(v)); }
  static JsonValue number32(float v) { return JsonValue(Data(v)); }
  static JsonValue string(std::string v) { return JsonValue(Data(std::move(v))); }
  static JsonValue array() { return JsonValue(Data(Array{})); }
  static JsonValue object() { return JsonValue(Data(Object{})); }

  Kind kind() const { return static_cast<Kind>(data_.index()); }
  bool isNull() const { return kind() == Kind::Null; }

  // Arrays: appends an element and returns it. A null value turns into an array first.
  JsonValue &push(JsonValue v);

  // Objects: sets a member, replacing the value of an existing key in place or
  // appending a new key at the end; returns the member's value. A null value
  // turns into an object first.
  JsonValue &set(std::string_view key, JsonValue v);

  // Object member look-up; nullptr when absent or not an object.
  const JsonValue *find(std::string_view key) const;
  JsonValue *find(std::string_view key);

  // Sorts the members of this object by the bytes of their keys (as Go writes
  // maps); nested values are left alone.
  void sortKeys();

  // Access to the content; each throws std::bad_variant_access on the wrong kind.
  bool asBool() const { return std::get<bool>(data_); }
  std::int64_t asInt() const { return std::get<std::int64_t>(data_); }
  std::uint64_t asUint() const { return std::get<std::uint64_t>(data_); }
  double asFloat64() const { return std::get<double>(data_); }
  float asFloat32() const { return std::get<float>(data_); }
  const std::string &asString() const { return std::get<std::string>(data_); }
  const Array &asArray() const { return std::get<Array>(data_); }
  Array &asArray() { return std::get<Array>(data_); }
  const Object &asObject() const { return std::get<Object>(data_); }
  Object &asObject() { return std::get<Object>(data_); }

  friend bool operator==(const JsonValue &a, const JsonValue &b) { return a.data_ == b.data_; }

 private:
  using Data = std::variant<std::monostate, bool, std::int64_t, std::uint64_t, double, float, std::string, Array, Object>;
  explicit JsonValue(Data d) : data_(std::move(d)) {}
  Data data_;
};

struct JsonResult {
  std::string text;   // the JSON text; empty on error
  std::string error;  // empty on success, else Go's message
  bool ok() const { return error.empty(); }
};

// json.Marshal: compact form.
JsonResult marshalJson(const JsonValue &v);

// json.MarshalIndent(v, prefix, indent); the defaults give the two-blank form.
JsonResult marshalJsonIndent(const JsonValue &v, std::string_view prefix = "", std::string_view indent = "  ");

// A JSON string literal with Go's escaping (the quotes included).
std::string jsonString(std::string_view s);
void appendJsonString(std::string &out, std::string_view s);

// The number text Go's encoding/json writes for a float64 / float32 value;
// nullopt for NaN and infinities.
std::optional<std::string> jsonFloat64(double v);
std::optional<std::string> jsonFloat32(float v);

}  // namespace tarvex::gocompat
