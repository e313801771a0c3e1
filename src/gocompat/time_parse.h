#pragma once

// Pieces of Go's time parser that every layout shares: its digit reading,
// its calendar and the wording and quoting of its ParseError.

#include <cstdint>
#include <string>
#include <string_view>

namespace tarvex::gocompat {

bool isLeapYear(std::int64_t year);
// The days of a month (1..12) in that year.
int daysInMonth(int month, std::int64_t year);

// Whether s[i] exists and is a decimal digit.
bool isDigitAt(std::string_view s, std::size_t i);

// time's getnum: one or two digits (exactly two when `fixed`), consumed from
// `s`. False leaves `s` unchanged.
bool getnum(std::string_view &s, bool fixed, int &out);

// time's own quoting in parse errors (not strconv's): non-ASCII and control
// bytes as \xNN, a quote or backslash escaped.
std::string timeQuote(std::string_view s);

// ParseError's text: "parsing time "<value>" as "<layout>": cannot parse
// "<valueElem>" as "<layoutElem>"".
std::string timeParseError(std::string_view value, std::string_view layout, std::string_view valueElem,
                           std::string_view layoutElem);
// ParseError's text with a message: "parsing time "<value>"" and the message
// (which starts with ": ").
std::string timeParseError(std::string_view value, std::string_view message);

}  // namespace tarvex::gocompat
