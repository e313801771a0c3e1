/*
 * Shared helpers for a Go-style time parser: the Gregorian leap-year rule and month lengths, a
 * one-or-two-digit reader that advances a view, and the builders of ParseError text. Every piece
 * of error text passes through timeQuote, so non-ASCII and control bytes show as \xNN escapes.
 */
#include "gocompat/time_parse.h"

#include <algorithm>

#include "gocompat/utf8.h"

namespace tarvex::gocompat {

// Year 100 is not leap, since it is divisible by 100 but not by 400; year 400 is.
bool isLeapYear(std::int64_t year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int daysInMonth(int month, std::int64_t year) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2 && isLeapYear(year)) return 29;
  // month must be 1..12, since anything else indexes outside kDays.
  return kDays[month - 1];
}

bool isDigitAt(std::string_view s, std::size_t i) { return i < s.size() && s[i] >= '0' && s[i] <= '9'; }

// Takes two digits whenever two are present, even if more follow. "123" yields 12 and leaves "3";
// "7:" yields 7, unless fixed is set, in which case it fails.
bool getnum(std::string_view &s, bool fixed, int &out) {
  if (!isDigitAt(s, 0)) return false;
  if (!isDigitAt(s, 1)) {
    if (fixed) return false;
    out = s[0] - '0';
    s.remove_prefix(1);
    return true;
  }
  out = (s[0] - '0') * 10 + (s[1] - '0');
  s.remove_prefix(2);
  return true;
}

std::string timeQuote(std::string_view s) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string buf = "\"";
  for (std::size_t i = 0; i < s.size();) {
    const DecodedRune d = decodeRune(s, i);
    if (d.rune >= 0x80 || d.rune < ' ') {
      std::size_t width = d.size;
      // A real U+FFFD decodes with size 3 and is escaped as its three bytes. An invalid byte also
      // reports kRuneError, but only that single byte is escaped.
      if (d.rune == kRuneError) width = s.substr(i, 3) == "\xef\xbf\xbd" ? 3 : 1;
      for (std::size_t j = 0; j < width; ++j) {
        const auto b = static_cast<unsigned char>(s[i + j]);
        buf += "\\x";
        buf.push_back(kHex[b >> 4]);
        buf.push_back(kHex[b & 0xF]);
      }
      i += std::max<std::size_t>(d.size, 1);
      continue;
    }
    if (d.rune == '"' || d.rune == '\\') buf.push_back('\\');
    buf.push_back(static_cast<char>(d.rune));
    ++i;
  }
  buf.push_back('"');
  return buf;
}

std::string timeParseError(std::string_view value, std::string_view layout, std::string_view valueElem,
                           std::string_view layoutElem) {
  return "parsing time " + timeQuote(value) + " as " + timeQuote(layout) + ": cannot parse " + timeQuote(valueElem) +
         " as " + timeQuote(layoutElem);
}

std::string timeParseError(std::string_view value, std::string_view message) {
  return "parsing time " + timeQuote(value) + std::string(message);
}

}  // namespace tarvex::gocompat
