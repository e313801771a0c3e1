/*
 * Produces the text Go's fmt gives for %d, %t and %#v of basic values, nil pointers and
 * interfaces, string slices and struct literals. Floats go through formatV and strings through
 * quote.
 */
#include "gocompat/go_syntax.h"

#include <charconv>

#include "gocompat/float_format.h"
#include "gocompat/quote.h"

namespace tarvex::gocompat {

std::string formatD(std::int64_t v) { return std::to_string(v); }

std::string formatD(std::uint64_t v) { return std::to_string(v); }

std::string formatT(bool v) { return v ? "true" : "false"; }

std::string goSyntaxString(std::string_view s) { return quote(s); }

std::string goSyntaxBool(bool v) { return formatT(v); }

std::string goSyntaxInt(std::int64_t v) { return std::to_string(v); }

std::string goSyntaxUint(std::uint64_t v) {
  // %#v of an unsigned value is lower-case hex with "0x": 255 gives "0xff". 24 bytes hold any
  // 64-bit value's 16 hex digits.
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, v, 16);
  return "0x" + std::string(buf, r.ptr);
}

std::string goSyntaxFloat64(double v) { return formatV(v); }

std::string goSyntaxFloat32(float v) { return formatV(v); }

std::string goSyntaxNilPointer(std::string_view pointerType) {
  std::string out = "(";
  out.append(pointerType);
  out += ")(nil)";
  return out;
}

std::string goSyntaxNilInterface(std::string_view interfaceType) {
  std::string out(interfaceType);
  out += "(nil)";
  return out;
}

std::string goSyntaxStringSlice(const std::vector<std::string> &items, bool isNil) {
  // A nil slice gives "[]string(nil)", while an empty one gives "[]string{}".
  if (isNil) return "[]string(nil)";
  std::string out = "[]string{";
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i) out += ", ";
    appendQuote(out, items[i]);
  }
  out += "}";
  return out;
}

std::string GoStructLiteral::str(bool pointer) const {
  std::string out;
  // Fields keep their stored order as name:value. Values are inserted as given, not quoted, and a
  // pointer adds the leading '&'.
  if (pointer) out.push_back('&');
  out += typeName_;
  out.push_back('{');
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    if (i) out += ", ";
    out += fields_[i].first;
    out.push_back(':');
    out += fields_[i].second;
  }
  out.push_back('}');
  return out;
}

}  // namespace tarvex::gocompat
