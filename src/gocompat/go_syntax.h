#pragma once

// The fmt verbs that generated Go code is filled with: %d, %t, and the pieces
// of %#v (Go-syntax literals) for strings, booleans, integers, floats,
// pointers, slices and structs.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarvex::gocompat {

// %d of an integer.
std::string formatD(std::int64_t v);
std::string formatD(std::uint64_t v);

// %t: "true" or "false".
std::string formatT(bool v);

// %#v pieces. Each gives exactly what Go prints for a value of that kind.
std::string goSyntaxString(std::string_view s);  // quote(s)
std::string goSyntaxBool(bool v);                // true / false
std::string goSyntaxInt(std::int64_t v);         // signed integers: decimal
std::string goSyntaxUint(std::uint64_t v);       // unsigned integers: "0x" and lower-case hex ("0x0", "0xff")
std::string goSyntaxFloat64(double v);           // shortest digits, as %v: 1 -> "1", 1e6 -> "1e+06"
std::string goSyntaxFloat32(float v);            // shortest float32 digits

// A nil pointer: "(" + pointerType + ")(nil)", e.g. "(*url.URL)(nil)".
std::string goSyntaxNilPointer(std::string_view pointerType);

// A nil interface held in a field of an interface type, e.g. "color.Color(nil)".
std::string goSyntaxNilInterface(std::string_view interfaceType);

// A []string: `[]string{"a", "b"}`, or "[]string(nil)" for a nil slice.
std::string goSyntaxStringSlice(const std::vector<std::string> &items, bool isNil = false);

// A struct literal as %#v prints it: `pkg.Type{Field:value, Other:value}`.
// Field values are already in Go syntax (use the functions above).
// Usage: GoStructLiteral("url.URL").field("Scheme", goSyntaxString(s)).str()
class GoStructLiteral {
 public:
  explicit GoStructLiteral(std::string typeName) : typeName_(std::move(typeName)) {}
  GoStructLiteral &field(std::string name, std::string goValue) {
    fields_.emplace_back(std::move(name), std::move(goValue));
    return *this;
  }
  // The literal; with `pointer` it is prefixed with "&" (%#v of a pointer to a struct).
  std::string str(bool pointer = false) const;

 private:
  std::string typeName_;
  std::vector<std::pair<std::string, std::string>> fields_;
};

}  // namespace tarvex::gocompat
