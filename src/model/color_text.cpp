/*
 * Parses "#rrggbb" and "#rrggbbaa" colour texts into colour bytes and an error text, decoding
 * pairs of hexadecimal digits with messages in encoding/hex style.
 */
#include "model/color_text.h"

#include <cstdint>
#include <cstdio>
#include <vector>


namespace tarvex::model {

namespace {

int hexDigit(unsigned char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The message of a hexadecimal decoder for an invalid byte: U+ form and the
// character quoted ("U+0067 'g'").
std::string invalidByte(unsigned char c) {
  char buf[64];
  if (c >= 0x20 && c < 0x7f)
    std::snprintf(buf, sizeof buf, "encoding/hex: invalid byte: U+%04X '%c'", c, c);
  else
    std::snprintf(buf, sizeof buf, "encoding/hex: invalid byte: U+%04X", c);
  return buf;
}

// Decodes pairs of hexadecimal digits. An invalid character is reported
// before an odd length, the earlier problem of the two.
bool decodeHex(std::string_view s, std::vector<std::uint8_t> &out, std::string &error) {
  out.clear();
  // j indexes the second digit of each pair; after the loop, j - 1 is the index of the unpaired
  // last character when the length is odd.
  std::size_t j = 1;
  for (; j < s.size(); j += 2) {
    const int hi = hexDigit(static_cast<unsigned char>(s[j - 1]));
    if (hi < 0) {
      error = invalidByte(static_cast<unsigned char>(s[j - 1]));
      return false;
    }
    const int lo = hexDigit(static_cast<unsigned char>(s[j]));
    if (lo < 0) {
      error = invalidByte(static_cast<unsigned char>(s[j]));
      return false;
    }
    out.push_back(static_cast<std::uint8_t>(hi << 4 | lo));
  }
  if (s.size() % 2 == 1) {
    // Example: "abg" decodes "ab", then reports 'g' as invalid; "abc" reports an odd length.
    if (hexDigit(static_cast<unsigned char>(s[j - 1])) < 0)
      error = invalidByte(static_cast<unsigned char>(s[j - 1]));
    else
      error = "encoding/hex: odd length hex string";
    return false;
  }
  return true;
}

}  // namespace

ColorText colorOfHex(std::string_view text) {
  std::string_view digits;
  // A 7- or 9-character text takes the digits after its first character; any other length needs a
  // leading '#'.
  if (text.size() == 7 || text.size() == 9) {
    digits = text.substr(1);
  } else if (!text.empty() && text.front() == '#') {
    digits = text.substr(1);
  } else {
    return {{}, "invalid color format: " + std::string(text)};
  }
  std::vector<std::uint8_t> bytes;
  std::string error;
  if (!decodeHex(digits, bytes, error)) return {{}, error};
  // Alpha is read when the text has 8 or more characters; "#ffff" yields two bytes, fewer than
  // three, and gives a format error.
  const bool withAlpha = text.size() >= 8;
  if (bytes.size() < (withAlpha ? 4u : 3u)) return {{}, "invalid color format: " + std::string(text)};
  // Example: "#ff8000" gives bytes ff, 80, 00 and an opaque alpha of 0xff.
  return {{bytes[0], bytes[1], bytes[2], withAlpha ? bytes[3] : std::uint8_t{0xff}}, {}};
}

}  // namespace tarvex::model
