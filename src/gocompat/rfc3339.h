#pragma once

// Go's time values in RFC 3339 form: time.Parse(time.RFC3339, s) (fractional
// seconds accepted), Format with time.RFC3339 / time.RFC3339Nano, and the
// text that Time.MarshalJSON quotes.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvex::gocompat {

// An instant and the zone offset it is shown in.
struct DateTime {
  std::int64_t unixSeconds = 0;   // seconds since 1970-01-01T00:00:00Z
  std::int32_t nanoseconds = 0;   // 0 .. 999999999
  std::int32_t offsetSeconds = 0; // zone offset east of UTC

  friend bool operator==(const DateTime &, const DateTime &) = default;
};

// Wall-clock fields of a DateTime in its own offset. Out-of-range fields are
// clamped (seconds to about +-3e9 years, nanoseconds to 0..999999999).
struct CivilTime {
  std::int64_t year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  std::int32_t nanosecond = 0;
};

CivilTime toCivil(const DateTime &t);

// time.Date: the fields are normalised as Go does (month 13 is January of the
// next year, second 60 the next minute, ...). Values are clamped to keep the
// arithmetic in range (years within +-10^9).
DateTime fromCivil(std::int64_t year, std::int64_t month, std::int64_t day, std::int64_t hour, std::int64_t minute,
                   std::int64_t second, std::int64_t nanosecond, std::int32_t offsetSeconds);

// Format(time.RFC3339): "2006-01-02T15:04:05Z" or "...+07:00"; no fraction.
std::string formatRfc3339(const DateTime &t);

// Format(time.RFC3339Nano): the fraction with trailing zeros removed, none when zero.
std::string formatRfc3339Nano(const DateTime &t);

// Time.MarshalJSON's text without the quotes (RFC3339Nano); nullopt with Go's
// error text in `error` when the year lies outside [0, 9999].
std::optional<std::string> timeJsonText(const DateTime &t, std::string *error = nullptr);

struct TimeParseResult {
  std::optional<DateTime> time;
  std::string error;  // Go's ParseError text
  bool ok() const { return time.has_value(); }
};

// time.Parse(time.RFC3339, s), with Go 1.19's leniency: one-digit hours, a
// fraction after the seconds ("." or "," and any number of digits, truncated
// to nanoseconds), "Z" or a "+hh:mm"/"-hh:mm" offset.
TimeParseResult parseRfc3339(std::string_view s);

}  // namespace tarvex::gocompat
