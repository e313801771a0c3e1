/*
 * Converts between DateTime (unix seconds, nanoseconds, zone offset) and RFC 3339 text. toCivil
 * shifts the instant by its offset and splits it into days and seconds with floorDiv and
 * civilFromDays; format prints those fields. fromCivil goes the other way through daysFromCivil,
 * first normalising month and nanoseconds. parseRfc3339 reads the layout field by field from a
 * shrinking view and turns failures into ParseError text via timeParseError. It checks the day
 * against daysInMonth only after the whole text is consumed, then builds the result with
 * fromCivil.
 */
#include "gocompat/rfc3339.h"

#include <algorithm>

#include "gocompat/time_parse.h"

namespace tarvex::gocompat {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

// Days since 1970-01-01 of a proleptic Gregorian date (month 1..12).
std::int64_t daysFromCivil(std::int64_t y, int m, int d) {
  // Counts years from March, so a leap day falls at the end of its year. For example, 2000-03-01
  // gives era 5, yoe 0, doy 0 and 5*146097-719468 = 11017, which is 10957 days to 2000-01-01 plus
  // 31+29.
  y -= m <= 2;
  // Floor division, so negative years land in the earlier 400-year era.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  // The month term maps March to 0 and February to 11, giving the day of a March-based year.
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// Inverse of daysFromCivil. z=0 gives doe 135080, yoe 369, doy 306 and mp 10, hence day 1, month 1
// and year 369+1600+1 = 1970.
void civilFromDays(std::int64_t z, std::int64_t &y, int &m, int &d) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = yoe + era * 400 + (m <= 2);
}

// Rounds toward negative infinity. floorDiv(-1, 86400) is -1, so one second before the epoch is
// day -1, not day 0.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// The value is negated through its unsigned complement, so INT64_MIN also works. Padding counts
// digits only: -5 with width 4 gives "-0005".
void appendInt(std::string &b, std::int64_t x, int width) {
  std::uint64_t u = static_cast<std::uint64_t>(x);
  if (x < 0) {
    b.push_back('-');
    u = ~u + 1;
  }
  const std::string digits = std::to_string(u);
  for (int w = static_cast<int>(digits.size()); w < width; ++w) b.push_back('0');
  b += digits;
}

std::string format(const DateTime &t, bool nano) {
  const CivilTime c = toCivil(t);
  std::string b;
  appendInt(b, c.year, 4);
  b.push_back('-');
  appendInt(b, c.month, 2);
  b.push_back('-');
  appendInt(b, c.day, 2);
  b.push_back('T');
  appendInt(b, c.hour, 2);
  b.push_back(':');
  appendInt(b, c.minute, 2);
  b.push_back(':');
  appendInt(b, c.second, 2);
  // The nanoseconds are written as nine digits with trailing zeros cut, so 500000000 becomes ".5".
  if (nano && c.nanosecond != 0) {
    char buf[9];
    std::uint32_t u = static_cast<std::uint32_t>(c.nanosecond);
    for (int i = 8; i >= 0; --i) {
      buf[i] = static_cast<char>('0' + u % 10);
      u /= 10;
    }
    int n = 9;
    while (n > 0 && buf[n - 1] == '0') --n;
    b.push_back('.');
    b.append(buf, static_cast<std::size_t>(n));
  }
  if (t.offsetSeconds == 0) {
    b.push_back('Z');
  } else {
    // The offset is shown in whole minutes; any leftover seconds are dropped. For example, -19800
    // gives zone -330 and "-05:30".
    std::int64_t zone = t.offsetSeconds / 60;
    if (zone < 0) {
      b.push_back('-');
      zone = -zone;
    } else {
      b.push_back('+');
    }
    appendInt(b, zone / 60, 2);
    b.push_back(':');
    appendInt(b, zone % 60, 2);
  }
  return b;
}

// time's atoi: optional sign, then only digits.
bool timeAtoi(std::string_view s, std::int64_t &out) {
  bool neg = false;
  if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
    neg = s[0] == '-';
    s.remove_prefix(1);
  }
  std::uint64_t x = 0;
  std::size_t i = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
    // Checking before the multiply keeps x*10 from wrapping. The bound 2^63 admits the magnitude
    // of INT64_MIN.
    if (x > (std::uint64_t{1} << 63) / 10) return false;
    x = x * 10 + static_cast<std::uint64_t>(s[i] - '0');
    if (x > (std::uint64_t{1} << 63)) return false;
  }
  // Any non-digit after the digits fails. An empty digit run passes and yields 0.
  if (i != s.size()) return false;
  out = neg ? -static_cast<std::int64_t>(x) : static_cast<std::int64_t>(x);
  return true;
}

constexpr std::string_view kLayout = "2006-01-02T15:04:05Z07:00";

}  // namespace

CivilTime toCivil(const DateTime &t) {
  // About +-3 billion years: keeps the day arithmetic in range for any input.
  constexpr std::int64_t kMaxSeconds = 100000000000000000;
  // Clamping before adding the offset keeps both the sum and the day arithmetic within int64.
  const std::int64_t local = std::clamp<std::int64_t>(t.unixSeconds, -kMaxSeconds, kMaxSeconds) + t.offsetSeconds;
  const std::int64_t days = floorDiv(local, kSecondsPerDay);
  // Because floorDiv rounds down, secs is always in 0..86399. local=-1 gives day -1 and 23:59:59.
  const std::int64_t secs = local - days * kSecondsPerDay;
  CivilTime c;
  civilFromDays(days, c.year, c.month, c.day);
  c.hour = static_cast<int>(secs / 3600);
  c.minute = static_cast<int>(secs / 60 % 60);
  c.second = static_cast<int>(secs % 60);
  c.nanosecond = std::clamp<std::int32_t>(t.nanoseconds, 0, 999999999);
  return c;
}

DateTime fromCivil(std::int64_t year, std::int64_t month, std::int64_t day, std::int64_t hour, std::int64_t minute,
                   std::int64_t second, std::int64_t nanosecond, std::int32_t offsetSeconds) {
  constexpr std::int64_t kLimit = 1000000000;  // keeps every product below within int64
  auto clamp = [](std::int64_t v, std::int64_t lim) { return std::clamp(v, -lim, lim); };
  year = clamp(year, kLimit);
  month = clamp(month, kLimit);
  day = clamp(day, kLimit * 1000);
  hour = clamp(hour, kLimit * 1000);
  minute = clamp(minute, kLimit * 1000);
  second = clamp(second, kLimit * 1000);
  nanosecond = clamp(nanosecond, kLimit * kLimit);
  // Normalise month into 1..12, carrying years.
  std::int64_t m0 = month - 1;
  // Month 13 gives m0 12, carries one year and leaves m0 0 (January). Month 0 gives m0 -1,
  // subtracts a year and leaves m0 11 (December).
  year += floorDiv(m0, 12);
  m0 -= floorDiv(m0, 12) * 12;
  // 1500000000 nanoseconds carry one second and leave 500000000.
  second += floorDiv(nanosecond, 1000000000);
  nanosecond -= floorDiv(nanosecond, 1000000000) * 1000000000;
  // Day, hour, minute and second are not normalised separately; they simply add to the count, so
  // day 0 is the last day of the previous month.
  const std::int64_t days = daysFromCivil(year, static_cast<int>(m0 + 1), 1) + (day - 1);
  DateTime t;
  // The offset is subtracted because the fields are wall time in that zone.
  t.unixSeconds = days * kSecondsPerDay + hour * 3600 + minute * 60 + second - offsetSeconds;
  t.nanoseconds = static_cast<std::int32_t>(nanosecond);
  t.offsetSeconds = offsetSeconds;
  return t;
}

std::string formatRfc3339(const DateTime &t) { return format(t, false); }

std::string formatRfc3339Nano(const DateTime &t) { return format(t, true); }

std::optional<std::string> timeJsonText(const DateTime &t, std::string *error) {
  const CivilTime c = toCivil(t);
  // The range is checked on the year as shown in the time's own offset.
  if (c.year < 0 || c.year >= 10000) {
    if (error) *error = "Time.MarshalJSON: year outside of range [0,9999]";
    return std::nullopt;
  }
  return format(t, true);
}

TimeParseResult parseRfc3339(std::string_view s) {
  TimeParseResult r;
  std::string_view value = s;
  // Each lambda stores the error in r and returns r, so every failure is a single return
  // statement.
  auto cannotParse = [&](std::string_view valueElem, std::string_view layoutElem) {
    r.error = timeParseError(s, kLayout, valueElem, layoutElem);
    return r;
  };
  auto message = [&](const std::string &msg) {
    r.error = timeParseError(s, msg);
    return r;
  };
  auto skip = [&](char c) {
    if (value.empty() || value[0] != c) return false;
    value.remove_prefix(1);
    return true;
  };
  auto rangeError = [&](const char *what) { return message(std::string(": ") + what + " out of range"); };

  // "2006"
  if (value.size() < 4 || !isDigitAt(value, 0)) return cannotParse(value, "2006");
  std::int64_t year = 0;
  {
    // Only the first byte was checked to be a digit; timeAtoi rejects the other three if they are
    // not digits, with no sign allowed.
    const std::string_view p = value.substr(0, 4);
    value.remove_prefix(4);
    if (!timeAtoi(p, year)) return cannotParse(value, "2006");
  }
  // "-01"
  if (!skip('-')) return cannotParse(value, "-");
  int month = 0;
  if (!getnum(value, true, month)) return cannotParse(value, "01");
  // The month is range-checked at once. The day waits until the end, because its limit depends on
  // the month and year.
  if (month <= 0 || month > 12) return rangeError("month");
  // "-02"
  if (!skip('-')) return cannotParse(value, "-");
  int day = 0;
  if (!getnum(value, true, day)) return cannotParse(value, "02");
  // "T15"
  if (!skip('T')) return cannotParse(value, "T");
  int hour = 0;
  if (!getnum(value, false, hour)) return cannotParse(value, "15");
  if (hour >= 24) return rangeError("hour");
  // ":04"
  if (!skip(':')) return cannotParse(value, ":");
  int minute = 0;
  if (!getnum(value, true, minute)) return cannotParse(value, "04");
  if (minute >= 60) return rangeError("minute");
  // ":05" and an optional fraction
  if (!skip(':')) return cannotParse(value, ":");
  int second = 0;
  // A failed seconds read is not fatal yet, because a fraction may follow in its place.
  const bool secondOk = getnum(value, true, second);
  if (second >= 60) return rangeError("second");
  std::int64_t nsec = 0;
  const bool fraction = value.size() >= 2 && (value[0] == '.' || value[0] == ',') && isDigitAt(value, 1);
  // Go 1.19 lets a fraction stand in for missing seconds: reading the fraction
  // replaces the seconds' error ("12:30:.5Z" parses as second 0.5).
  if (!secondOk && !fraction) return cannotParse(value, "05");
  if (fraction) {
    std::size_t n = 2;
    while (n < value.size() && isDigitAt(value, n)) ++n;
    // Caps at the separator plus nine digits, so further digits are dropped. ".5" reads 5 and
    // multiplies it eight times by 10 to give 500000000.
    const std::size_t nbytes = std::min<std::size_t>(n, 10);
    timeAtoi(value.substr(1, nbytes - 1), nsec);
    for (std::size_t i = nbytes; i < 10; ++i) nsec *= 10;
    // Every fraction digit is consumed, including the dropped ones.
    value.remove_prefix(n);
  }
  // "Z07:00"
  std::int32_t offset = 0;
  if (!value.empty() && value[0] == 'Z') {
    value.remove_prefix(1);
  } else {
    // The offset must have the form sign, hh, ':', mm, e.g. "-05:30", which gives -(5*60+30)*60 =
    // -19800.
    if (value.size() < 6 || value[3] != ':') return cannotParse(value, "Z07:00");
    const char sign = value[0];
    const std::string_view hh = value.substr(1, 2), mm = value.substr(4, 2);
    value.remove_prefix(6);
    std::int64_t hr = 0, mn = 0;
    // The sign is checked after the digits. The error reports the text after all six bytes were
    // removed.
    if (!timeAtoi(hh, hr) || !timeAtoi(mm, mn) || (sign != '+' && sign != '-')) return cannotParse(value, "Z07:00");
    offset = static_cast<std::int32_t>((hr * 60 + mn) * 60);
    if (sign == '-') offset = -offset;
  }
  if (!value.empty()) return message(": extra text: " + timeQuote(value));
  // Checked after the extra-text test, so "2021-02-30T00:00:00Zx" reports the extra text rather
  // than the day.
  if (day < 1 || day > daysInMonth(month, year)) return message(": day out of range");
  r.time = fromCivil(year, month, day, hour, minute, second, nsec, offset);
  return r;
}

}  // namespace tarvex::gocompat
