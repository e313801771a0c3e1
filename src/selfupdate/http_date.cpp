/*
 * Parses and formats the dates used in HTTP headers. parseHttpDate tries three fixed layouts in
 * turn, and parseLayout walks each layout's elements over the input, consuming literals, names and
 * numbers from the front of a string_view and collecting the date parts. A failing element,
 * leftover text or an impossible day ends that layout with an error text built by gocompat. The
 * parsed fields always form a UTC QDateTime, whatever zone the text names. formatHttpDate writes
 * the IMF-fixdate form from the same day and month name tables.
 */
#include "selfupdate/http_date.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "gocompat/time_parse.h"

namespace tarvex::selfupdate {

namespace {

using gocompat::isDigitAt;

// Indexed by day of the week from Sunday (0) to Saturday (6); formatHttpDate relies on this order.
constexpr std::array<std::string_view, 7> kShortDays{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 7> kLongDays{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                    "Thursday", "Friday", "Saturday"};
// The index plus one is the month number, so "Nov" at index 10 gives month 11.
constexpr std::array<std::string_view, 12> kShortMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// One element of a layout: a literal text or a field.
enum class Field { Literal, ShortWeekday, LongWeekday, ZeroDay, UnderDay, ShortMonth, LongYear, Year, Hour,
                   ZeroMinute, ZeroSecond, Zone };
// `text` serves twice: a Literal's text is what the input must match, and for every element it is
// the piece of layout named in a parse error.
struct Element {
  Field field;
  std::string_view text;  // the layout's text for this element
};

// `elements` has room for 15 entries and only the first `count` are used; kRfc850 fills all 15.
struct Layout {
  std::string_view text;
  std::array<Element, 15> elements;
  int count;
};

// The last literal " GMT" is matched exactly, case included, so GMT is the only zone this layout
// accepts.
constexpr Layout kImfFixdate{"Mon, 02 Jan 2006 15:04:05 GMT",
                             {{{Field::ShortWeekday, "Mon"},
                               {Field::Literal, ", "},
                               {Field::ZeroDay, "02"},
                               {Field::Literal, " "},
                               {Field::ShortMonth, "Jan"},
                               {Field::Literal, " "},
                               {Field::LongYear, "2006"},
                               {Field::Literal, " "},
                               {Field::Hour, "15"},
                               {Field::Literal, ":"},
                               {Field::ZeroMinute, "04"},
                               {Field::Literal, ":"},
                               {Field::ZeroSecond, "05"},
                               {Field::Literal, " GMT"}}},
                             14};
// Any abbreviation that zoneLength accepts is consumed here, and the result is still built as UTC.
constexpr Layout kRfc850{"Monday, 02-Jan-06 15:04:05 MST",
                         {{{Field::LongWeekday, "Monday"},
                           {Field::Literal, ", "},
                           {Field::ZeroDay, "02"},
                           {Field::Literal, "-"},
                           {Field::ShortMonth, "Jan"},
                           {Field::Literal, "-"},
                           {Field::Year, "06"},
                           {Field::Literal, " "},
                           {Field::Hour, "15"},
                           {Field::Literal, ":"},
                           {Field::ZeroMinute, "04"},
                           {Field::Literal, ":"},
                           {Field::ZeroSecond, "05"},
                           {Field::Literal, " "},
                           {Field::Zone, "MST"}}},
                         15};
// The day may be space-padded: in "Nov  6" the literal space before UnderDay eats both spaces and
// UnderDay then reads the single digit.
constexpr Layout kAsctime{"Mon Jan _2 15:04:05 2006",
                          {{{Field::ShortWeekday, "Mon"},
                            {Field::Literal, " "},
                            {Field::ShortMonth, "Jan"},
                            {Field::Literal, " "},
                            {Field::UnderDay, "_2"},
                            {Field::Literal, " "},
                            {Field::Hour, "15"},
                            {Field::Literal, ":"},
                            {Field::ZeroMinute, "04"},
                            {Field::Literal, ":"},
                            {Field::ZeroSecond, "05"},
                            {Field::Literal, " "},
                            {Field::LongYear, "2006"}}},
                          13};

// ASCII-only case-insensitive equality; strings of different length never match.
bool equalFold(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// The index of the name that `s` begins with (case-insensitively), consuming it.
template <size_t N>
std::optional<int> lookup(const std::array<std::string_view, N> &names, std::string_view &s) {
  // The first name in table order that matches wins, and `s` is left untouched when none does.
  for (size_t i = 0; i < N; ++i) {
    if (s.size() >= names[i].size() && equalFold(s.substr(0, names[i].size()), names[i])) {
      s.remove_prefix(names[i].size());
      return int(i);
    }
  }
  return std::nullopt;
}

// Only the space character is stripped, not tabs.
std::string_view cutSpace(std::string_view s) {
  while (!s.empty() && s[0] == ' ') s.remove_prefix(1);
  return s;
}

// A literal of the layout; a space in it matches any run of spaces.
bool skipLiteral(std::string_view &value, std::string_view literal) {
  // A layout space needs at least one space in the value unless the value has already run out; any
  // other character must match exactly. On failure `value` stays at the mismatch, which is the
  // text the error quotes.
  while (!literal.empty()) {
    if (literal[0] == ' ') {
      if (!value.empty() && value[0] != ' ') return false;
      literal = cutSpace(literal);
      value = cutSpace(value);
      continue;
    }
    if (value.empty() || value[0] != literal[0]) return false;
    literal.remove_prefix(1);
    value.remove_prefix(1);
  }
  return true;
}

// The length of a time-zone abbreviation at the start of `s` (0: none).
size_t zoneLength(std::string_view s) {
  // UTC and GMT are taken as three letters even when more capitals follow.
  if (s.size() >= 3 && s.substr(0, 3) == "UTC") return 3;
  if (s.size() >= 3 && s.substr(0, 3) == "GMT") return 3;
  size_t upper = 0;
  while (upper < 6 && upper < s.size() && s[upper] >= 'A' && s[upper] <= 'Z') ++upper;
  // At most six leading capitals are counted: three always make a zone, four only when ending in T
  // (e.g. "CEST") or spelling WITA, five only when ending in T, and any other count, six included,
  // is no zone.
  switch (upper) {
    case 3:
      return 3;
    case 4:
      return s[3] == 'T' || s.substr(0, 4) == "WITA" ? 4 : 0;
    case 5:
      return s[4] == 'T' ? 5 : 0;
    default:
      return 0;
  }
}

// `time` is set only on success; otherwise `error` holds the message.
struct Parsed {
  std::optional<QDateTime> time;
  std::string error;
};

Parsed parseLayout(const Layout &layout, std::string_view input) {
  std::string_view value = input;
  // Hour, minute and second default to zero; month and day start invalid, but every layout sets
  // both before the final day check.
  int year = 1, month = -1, day = -1, hour = 0, minute = 0, second = 0;
  const auto cannotParse = [&](std::string_view rest, std::string_view elem) {
    return Parsed{std::nullopt, gocompat::timeParseError(input, layout.text, rest, elem)};
  };
  const auto outOfRange = [&](std::string_view what) {
    return Parsed{std::nullopt, gocompat::timeParseError(input, ": " + std::string(what) + " out of range")};
  };
  std::string_view range;  // the field found out of range
  // An hour, minute or second of one or two digits (exactly two when `fixed`).
  const auto clockField = [&](int &field, bool fixed, int limit, std::string_view name) {
    // A value at or beyond `limit` still counts as parsed; it only sets `range`, so the loop
    // reports it as out of range rather than as unparseable.
    if (!gocompat::getnum(value, fixed, field)) return false;
    if (field >= limit) range = name;
    return true;
  };
  for (int i = 0; i < layout.count; ++i) {
    const Element &e = layout.elements[size_t(i)];
    // The value before this element, so a failed field is quoted from where it began.
    const std::string_view hold = value;
    bool ok = true;
    switch (e.field) {
      case Field::Literal:
        ok = skipLiteral(value, e.text);
        break;
      case Field::ShortWeekday:
        ok = lookup(kShortDays, value).has_value();
        break;
      case Field::LongWeekday:
        ok = lookup(kLongDays, value).has_value();
        break;
      case Field::ShortMonth: {
        const auto m = lookup(kShortMonths, value);
        ok = m.has_value();
        if (ok) month = *m + 1;
        break;
      }
      case Field::ZeroDay:
      case Field::UnderDay: {
        // Drops one padding space before a lone-digit day; ZeroDay instead requires exactly two
        // digits.
        if (e.field == Field::UnderDay && !value.empty() && value[0] == ' ') value.remove_prefix(1);
        ok = gocompat::getnum(value, e.field == Field::ZeroDay, day);
        break;
      }
      case Field::LongYear:
        ok = value.size() >= 4 && isDigitAt(value, 0) && isDigitAt(value, 1) && isDigitAt(value, 2) && isDigitAt(value, 3);
        if (ok) {
          // stoi cannot throw here, since all four characters were checked as digits.
          year = std::stoi(std::string(value.substr(0, 4)));
          value.remove_prefix(4);
        }
        break;
      case Field::Year:
        ok = value.size() >= 2 && isDigitAt(value, 0) && isDigitAt(value, 1);
        if (ok) {
          year = std::stoi(std::string(value.substr(0, 2)));
          // Two-digit years 69 to 99 fall in the 1900s and 00 to 68 in the 2000s: "94" gives 1994,
          // "06" gives 2006.
          year += year >= 69 ? 1900 : 2000;
          value.remove_prefix(2);
        }
        break;
      case Field::Hour:
        ok = clockField(hour, false, 24, "hour");
        break;
      case Field::ZeroMinute:
        ok = clockField(minute, true, 60, "minute");
        break;
      case Field::ZeroSecond:
        ok = clockField(second, true, 60, "second");
        break;
      case Field::Zone: {
        // Abbreviations the parser doesn't know stand for UTC, as in Go.
        const size_t n = zoneLength(value);
        ok = n > 0;
        if (ok) value.remove_prefix(n);
        break;
      }
    }
    // Checked before `ok`, so the first field out of range is reported even though its digits
    // parsed.
    if (!range.empty()) return outOfRange(range);
    // A literal's error quotes the value from the mismatch on, any other field's from where the
    // field started.
    if (!ok) return cannotParse(e.field == Field::Literal ? value : hold, e.text);
  }
  // Text after the last element rejects the layout, e.g. "+1" left over from "... 08:49:37 GMT+1".
  if (!value.empty()) {
    return Parsed{std::nullopt, gocompat::timeParseError(input, ": extra text: " + gocompat::timeQuote(value))};
  }
  // Validates the day against the month's length, so "31 Apr" or "30 Feb" fails here.
  if (day < 1 || day > gocompat::daysInMonth(month, year)) return outOfRange("day");
  QDateTime result(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC);
  if (!result.isValid()) return outOfRange("year");  // year 0, which QDate lacks
  return Parsed{result, {}};
}

}  // namespace

platform::Result<QDateTime> parseHttpDate(const QByteArray &text) {
  const std::string_view input(text.constData(), size_t(text.size()));
  Parsed last;
  // Stops at the first layout that parses; only the last failure's message survives, so a
  // malformed IMF-fixdate text is reported with the asctime layout's error.
  for (const Layout *layout : {&kImfFixdate, &kRfc850, &kAsctime}) {
    last = parseLayout(*layout, input);
    if (last.time) return *last.time;
  }
  return platform::Error(QString::fromStdString(last.error));
}

QByteArray formatHttpDate(const QDateTime &time) {
  // Converted to UTC first, so the fields and the GMT suffix agree.
  const QDateTime t = time.toUTC();
  const QDate d = t.date();
  const QTime c = t.time();
  // dayOfWeek runs from Monday 1 to Sunday 7; modulo 7 maps Sunday to index 0 and leaves the
  // others in place.
  const std::string_view day = kShortDays[size_t(d.dayOfWeek() % 7)];
  const std::string_view month = kShortMonths[size_t(d.month() - 1)];
  // Day, hour, minute and second are padded to two digits and the year to four, e.g. year 994
  // becomes "0994".
  return QByteArray(day.data(), int(day.size())) + ", " + QByteArray::number(d.day()).rightJustified(2, '0') + ' ' +
         QByteArray(month.data(), int(month.size())) + ' ' + QByteArray::number(d.year()).rightJustified(4, '0') +
         ' ' + QByteArray::number(c.hour()).rightJustified(2, '0') + ':' +
         QByteArray::number(c.minute()).rightJustified(2, '0') + ':' +
         QByteArray::number(c.second()).rightJustified(2, '0') + " GMT";
}

}  // namespace tarvex::selfupdate
