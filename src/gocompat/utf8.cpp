/*
 * Decodes and encodes UTF-8 by Go's rules. decodeRune checks the lead byte and narrows the allowed
 * range of the second byte to reject overlong forms, surrogates and values above U+10FFFF,
 * reporting any failure as U+FFFD with size 1. validUtf8 builds on decodeRune, and isPrint
 * binary-searches the printable-range table.
 */
#include "gocompat/utf8.h"

#include <algorithm>

namespace tarvex::gocompat {

DecodedRune decodeRune(std::string_view s, std::size_t pos) {
  if (pos >= s.size()) return {kRuneError, 0};
  const auto b0 = static_cast<unsigned char>(s[pos]);
  if (b0 < 0x80) return {b0, 1};
  std::size_t need;
  char32_t r;
  // Only the second byte uses lo and hi; later continuation bytes are checked against 0x80..0xBF.
  // For example, E0 80 80 fails because E0 demands a second byte from A0 upward.
  unsigned char lo = 0x80, hi = 0xBF;  // accepted range of the second byte
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    need = 1;
    r = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    need = 2;
    r = b0 & 0x0F;
    if (b0 == 0xE0) lo = 0xA0;  // overlong
    if (b0 == 0xED) hi = 0x9F;  // surrogates
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    need = 3;
    r = b0 & 0x07;
    if (b0 == 0xF0) lo = 0x90;  // overlong
    if (b0 == 0xF4) hi = 0x8F;  // above U+10FFFF
  } else {
    return {kRuneError, 1};
  }
  // The remaining bytes must hold the lead byte plus need continuations; fewer means a truncated
  // sequence, which gives size 1.
  if (s.size() - pos <= need) return {kRuneError, 1};
  for (std::size_t i = 1; i <= need; ++i) {
    const auto b = static_cast<unsigned char>(s[pos + i]);
    const unsigned char l = i == 1 ? lo : 0x80, h = i == 1 ? hi : 0xBF;
    if (b < l || b > h) return {kRuneError, 1};
    r = (r << 6) | (b & 0x3F);
  }
  return {r, need + 1};
}

bool validUtf8(std::string_view s) {
  for (std::size_t pos = 0; pos < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[pos]);
    if (c < 0x80) {
      ++pos;
      continue;
    }
    const DecodedRune d = decodeRune(s, pos);
    // A genuine U+FFFD decodes with size 3 and counts as valid; only the size-1 error marks bad
    // input.
    if (d.rune == kRuneError && d.size == 1) return false;
    pos += d.size;
  }
  return true;
}

bool validRune(char32_t r) { return r <= kMaxRune && (r < 0xD800 || r > 0xDFFF); }

void appendRune(std::string &out, char32_t r) {
  if (!validRune(r)) r = kRuneError;
  if (r < 0x80) {
    out.push_back(static_cast<char>(r));
  } else if (r < 0x800) {
    // For example, U+00E9 gives 0xC0|3 = 0xC3 and then 0x80|0x29 = 0xA9.
    out.push_back(static_cast<char>(0xC0 | (r >> 6)));
    out.push_back(static_cast<char>(0x80 | (r & 0x3F)));
  } else if (r < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (r >> 12)));
    out.push_back(static_cast<char>(0x80 | ((r >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (r & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (r >> 18)));
    out.push_back(static_cast<char>(0x80 | ((r >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((r >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (r & 0x3F)));
  }
}

bool isPrint(char32_t r) {
  if (r < 0x80) return r >= 0x20 && r < 0x7F;
  const auto *begin = detail::kPrintableRanges;
  const auto *end = begin + detail::kPrintableRangeCount;
  // Finds the first range whose lo exceeds r, then checks the range before it. This relies on the
  // ranges being sorted by lo and not overlapping.
  const auto *it = std::upper_bound(begin, end, r, [](char32_t v, const detail::RuneRange &rr) { return v < rr.lo; });
  if (it == begin) return false;
  --it;
  return r <= it->hi;
}

}  // namespace tarvex::gocompat
