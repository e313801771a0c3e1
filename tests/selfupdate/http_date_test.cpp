/*
 * Checks parseHttpDate on the three HTTP date forms and formatHttpDate on its output. It then
 * compares parsing results and error texts with Go's http.ParseTime through compareWithGo, which
 * runs a Go conversion function over the same inputs and returns the differences. An empty diff
 * means the two agree on every input.
 */
#include <gtest/gtest.h>

#include "print_qt.h"

#include "gocompat/go_oracle.h"
#include "selfupdate/http_date.h"

using namespace tarvex::selfupdate;

namespace {

// Builds a UTC QDateTime, the time spec that parsed dates are expected to carry.
QDateTime utc(int y, int mo, int d, int h, int mi, int s) { return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC); }

TEST(HttpDate, ParsesTheThreeForms) {
  const struct {
    const char *text;
    QDateTime expected;
  } cases[] = {
      {"Sun, 06 Nov 1994 08:49:37 GMT", utc(1994, 11, 6, 8, 49, 37)},
      {"Sunday, 06-Nov-94 08:49:37 GMT", utc(1994, 11, 6, 8, 49, 37)},
      {"Sun Nov  6 08:49:37 1994", utc(1994, 11, 6, 8, 49, 37)},
      {"Thursday, 01-Jan-05 00:00:00 UTC", utc(2005, 1, 1, 0, 0, 0)},  // two-digit year below 69: 20xx
      {"Tue, 29 Feb 2028 23:59:59 GMT", utc(2028, 2, 29, 23, 59, 59)},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    const auto parsed = parseHttpDate(c.text);
    ASSERT_TRUE(parsed.ok()) << parsed.error().message().toStdString();
    EXPECT_EQ(parsed.value(), c.expected);
    // QDateTime equality compares instants, so the time spec is checked on its own.
    EXPECT_EQ(parsed.value().timeSpec(), Qt::UTC);
  }
}

TEST(HttpDate, FormatsImfFixdateInUtc) {
  EXPECT_EQ(formatHttpDate(utc(1994, 11, 6, 8, 49, 37)), "Sun, 06 Nov 1994 08:49:37 GMT");
  const QDateTime plusTwo(QDate(2024, 1, 1), QTime(1, 2, 3), Qt::OffsetFromUTC, 2 * 3600);
  // At +2 h, 01:02:03 is 23:02:03 UTC on the day before, so the time is converted to UTC first and
  // the weekday, day and year follow the converted time.
  EXPECT_EQ(formatHttpDate(plusTwo), "Sun, 31 Dec 2023 23:02:03 GMT");
}

// The results and the error texts agree with Go's http.ParseTime.
TEST(HttpDate, AgreesWithGo) {
  // The inputs include lower-case names, a one-digit hour, a missing zone, an impossible day, hour
  // and minute, trailing text, doubled spaces, non-GMT zone names and the empty string. Error text
  // must match as well.
  const std::vector<std::string> inputs = {
      "Sun, 06 Nov 1994 08:49:37 GMT", "Sunday, 06-Nov-94 08:49:37 GMT", "Sun Nov  6 08:49:37 1994",
      "Sun Nov 16 08:49:37 1994",      "sun, 06 nov 1994 08:49:37 GMT",   "Sun, 06 Nov 1994 8:49:37 GMT",
      "Sun, 06 Nov 1994 08:49:37",     "Sun, 31 Feb 1994 08:49:37 GMT",   "Sun, 06 Nov 1994 24:00:00 GMT",
      "Sun, 06 Nov 1994 08:60:00 GMT", "Sun, 06 Nov 1994 08:49:37 GMT x", "garbage",
      "",                              "Mon, 02 Jan 2006 15:04:05 UTC",   "Monday, 02-Jan-70 15:04:05 CEST",
      "Sun Nov 6 08:49:37 1994",       "Sun,  06 Nov 1994 08:49:37 GMT",  "Fri, 13 Oct 2023 07:20:00 GMT",
      // Errors quote a tab or a non-ASCII byte as time does, in hex.
      "Sun,\t06 Nov 1994 08:49:37 GMT", "Sun Nov  6 08:49:37 1994\xc3\xa9", "Sun Nov  6 08:49:37 1994\xff"};
  // Go formats in RFC 3339 after UTC(), and the C++ side uses Qt::ISODate on a UTC value. Both end
  // in Z, so equal instants give equal strings, and errors get the same prefix on both sides.
  const std::string convert = R"(func convert(in string) string {
  t, err := http.ParseTime(in)
  if err != nil { return "error: " + err.Error() }
  return t.UTC().Format(time.RFC3339)
})";
  const std::string diff = tarvex::gocompat::test::compareWithGo(
      convert, inputs,
      [](const std::string &in) {
        const auto parsed = parseHttpDate(QByteArray::fromStdString(in));
        if (!parsed.ok()) return "error: " + parsed.error().message().toStdString();
        return parsed.value().toString(Qt::ISODate).toStdString();
      },
      {"\"net/http\"", "\"time\""});
  EXPECT_EQ(diff, "");
}

}  // namespace
