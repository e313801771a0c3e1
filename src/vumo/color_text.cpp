/*
 * Converts colours to and from "#" hexadecimal text.
 */
#include "vumo/color_text.h"

#include <cstdint>
#include <cstdio>

#include "gocompat/scan_hex.h"

namespace tarvex::vumo {

std::string hexForColor(Nrgba c) {
  // Room for "#", eight digits and the terminating zero.
  char buf[10];
  if (c.a == 0xff)
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c.r, c.g, c.b);
  else
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", c.r, c.g, c.b, c.a);
  return buf;
}

Nrgba colorForHex(std::string_view text) {
  const auto scanned = gocompat::scanHashHexInt(text, 64);
  if (!scanned.ok()) return {};
  const auto v = static_cast<std::uint64_t>(scanned.value);
  const auto byte = [v](int n) { return static_cast<std::uint8_t>(v >> (8 * n)); };
  // The choice counts the whole text, "#" included: "#11223344" (9 bytes) holds alpha, "#112233"
  // (7 bytes) is opaque.
  if (text.size() >= 8) return {byte(3), byte(2), byte(1), byte(0)};
  return {byte(2), byte(1), byte(0), 0xff};
}

}  // namespace tarvex::vumo
