#include "gocompat/rfc3339.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>

#include "go_oracle.h"

namespace tarvex::gocompat {
namespace {

std::string describe(const DateTime &t) {
  const CivilTime c = toCivil(t);
  std::string json;
  std::string error;
  const auto text = timeJsonText(t, &error);
  json = text ? "\"" + *text + "\"" : "ERR:" + error;
  return std::to_string(t.unixSeconds) + "," + std::to_string(t.nanoseconds) + "," +
         std::to_string(t.offsetSeconds) + "|" + std::to_string(c.year) + "-" + std::to_string(c.month) + "-" +
         std::to_string(c.day) + " " + std::to_string(c.hour) + ":" + std::to_string(c.minute) + ":" +
         std::to_string(c.second) + "|" + formatRfc3339(t) + "|" + formatRfc3339Nano(t) + "|" + json;
}

const char *const kDescribeGo = R"(
func describe(t time.Time) string {
	_, off := t.Zone()
	j, err := t.MarshalJSON()
	js := string(j)
	if err != nil {
		js = "ERR:" + err.Error()
	}
	return fmt.Sprintf("%d,%d,%d|%d-%d-%d %d:%d:%d|%s|%s|%s", t.Unix(), t.Nanosecond(), off,
		t.Year(), int(t.Month()), t.Day(), t.Hour(), t.Minute(), t.Second(),
		t.Format(time.RFC3339), t.Format(time.RFC3339Nano), js)
}
)";

TEST(Rfc3339, ParseMatchesGo) {
  std::vector<std::string> inputs = {"",
                                     "2024-02-29T12:30:45Z",
                                     "2023-02-29T12:30:45Z",
                                     "2024-01-02T03:04:05.123456789Z",
                                     "2024-01-02T03:04:05.1234567891234Z",
                                     "2024-01-02T03:04:05,5Z",
                                     "2024-01-02T03:04:05.Z",
                                     "2024-01-02T03:04:.5Z",
                                     "2024-01-02T03:04:05.000Z",
                                     "2024-01-02T03:04:05+02:00",
                                     "2024-01-02T03:04:05-07:30",
                                     "2024-01-02T03:04:05+00:00",
                                     "2024-01-02T03:04:05-00:00",
                                     "2024-01-02T03:04:05+99:99",
                                     "2024-01-02T03:04:05+-1:30",
                                     "2024-01-02T03:04:05++1:30",
                                     "2024-01-02T03:04:05*01:00",
                                     "2024-01-02T03:04:05+0100",
                                     "2024-01-02T03:04:05+01:0",
                                     "2024-01-02T03:04:05z",
                                     "2024-01-02t03:04:05Z",
                                     "2024-01-02 03:04:05Z",
                                     "2024-01-02T3:04:05Z",
                                     "2024-01-02T24:00:00Z",
                                     "2024-01-02T23:60:00Z",
                                     "2024-01-02T23:59:60Z",
                                     "2024-13-02T03:04:05Z",
                                     "2024-00-02T03:04:05Z",
                                     "2024-01-00T03:04:05Z",
                                     "2024-01-32T03:04:05Z",
                                     "2024-1-02T03:04:05Z",
                                     "24-01-02T03:04:05Z",
                                     "2a24-01-02T03:04:05Z",
                                     "0000-01-01T00:00:00Z",
                                     "0000-01-01T00:00:00+01:00",
                                     "9999-12-31T23:59:59-01:00",
                                     "2024-01-02T03:04:05Zextra",
                                     "2024-01-02T03:04:05",
                                     "2024-01-02T03:04",
                                     "2024-01-02",
                                     "2024-01-02T03:04:05\xc3\xa9",
                                     "2024-01-02T03:04:05Z\xff",
                                     "\"2024\"-01"};
  std::mt19937 rng(3339);
  const std::string alphabet = "0123456789-:T.Z+,";
  const std::string base = "2024-06-15T13:45:30.25+05:30";
  for (int i = 0; i < 3000; ++i) {
    std::string s = base;
    const int edits = 1 + static_cast<int>(rng() % 3);
    for (int e = 0; e < edits; ++e) {
      const std::size_t pos = rng() % (s.size() + 1);
      switch (rng() % 3) {
        case 0: if (pos < s.size()) s[pos] = alphabet[rng() % alphabet.size()]; break;
        case 1: s.insert(s.begin() + static_cast<std::ptrdiff_t>(pos), alphabet[rng() % alphabet.size()]); break;
        default: if (pos < s.size()) s.erase(pos, 1); break;
      }
    }
    inputs.push_back(s);
  }
  const auto report = test::compareWithGo(
      std::string(kDescribeGo) +
          "\nfunc convert(in string) string {\n"
          "\tt, err := time.Parse(time.RFC3339, in)\n"
          "\tif err != nil {\n\t\treturn \"ERR:\" + err.Error()\n\t}\n"
          "\treturn describe(t)\n}\n",
      inputs,
      [](const std::string &in) {
        const TimeParseResult r = parseRfc3339(in);
        return r.ok() ? describe(*r.time) : "ERR:" + r.error;
      },
      {"\"fmt\"", "\"time\""});
  EXPECT_EQ(report, "");
}

TEST(Rfc3339, FormatAndCivilFieldsMatchGo) {
  std::vector<std::string> inputs;
  std::mt19937_64 rng(1970);
  const std::int64_t span = 400LL * 366 * 86400 * 30;  // about +-12000 years
  for (int i = 0; i < 3000; ++i) {
    const std::int64_t sec = static_cast<std::int64_t>(rng() % static_cast<std::uint64_t>(2 * span)) - span;
    const std::int64_t nsec = rng() % 3 == 0 ? 0 : static_cast<std::int64_t>(rng() % 1000000000);
    const std::int64_t off = rng() % 4 == 0 ? 0 : static_cast<std::int64_t>(rng() % 100000) - 50000;
    inputs.push_back(std::to_string(sec) + " " + std::to_string(nsec) + " " + std::to_string(off));
  }
  inputs.push_back("-62135596800 0 0");
  inputs.push_back("253402300799 999999999 0");
  inputs.push_back("253402300800 0 0");
  inputs.push_back("-62167219200 0 0");
  inputs.push_back("-62167219201 0 0");
  const auto report = test::compareWithGo(
      std::string(kDescribeGo) +
          "\nfunc convert(in string) string {\n"
          "\tvar sec, nsec int64\n\tvar off int\n"
          "\tfmt.Sscan(in, &sec, &nsec, &off)\n"
          "\treturn describe(time.Unix(sec, nsec).In(time.FixedZone(\"\", off)))\n}\n",
      inputs,
      [](const std::string &in) {
        DateTime t;
        long long sec = 0, nsec = 0, off = 0;
        std::sscanf(in.c_str(), "%lld %lld %lld", &sec, &nsec, &off);
        t.unixSeconds = sec;
        t.nanoseconds = static_cast<std::int32_t>(nsec);
        t.offsetSeconds = static_cast<std::int32_t>(off);
        return describe(t);
      },
      {"\"fmt\"", "\"time\""});
  EXPECT_EQ(report, "");
}

TEST(Rfc3339, DateNormalisesLikeGo) {
  std::vector<std::string> inputs;
  std::mt19937 rng(2006);
  for (int i = 0; i < 2000; ++i) {
    auto pick = [&](std::int64_t range, std::int64_t shift) { return static_cast<std::int64_t>(rng() % range) - shift; };
    const std::int64_t fields[] = {pick(4000, 0),  pick(40, 10),   pick(80, 20),
                                   pick(60, 10),   pick(200, 50),  pick(200, 50),
                                   pick(3000000000, 1000000000)};
    std::string s;
    for (std::int64_t f : fields) s += std::to_string(f) + " ";
    s += std::to_string(static_cast<int>(rng() % 100000) - 50000);
    inputs.push_back(s);
  }
  const auto report = test::compareWithGo(
      std::string(kDescribeGo) +
          "\nfunc convert(in string) string {\n"
          "\tvar y, mo, d, h, mi, s, ns, off int\n"
          "\tfmt.Sscan(in, &y, &mo, &d, &h, &mi, &s, &ns, &off)\n"
          "\treturn describe(time.Date(y, time.Month(mo), d, h, mi, s, ns, time.FixedZone(\"\", off)))\n}\n",
      inputs,
      [](const std::string &in) {
        long long f[8] = {};
        std::sscanf(in.c_str(), "%lld %lld %lld %lld %lld %lld %lld %lld", &f[0], &f[1], &f[2], &f[3], &f[4], &f[5],
                    &f[6], &f[7]);
        return describe(fromCivil(f[0], f[1], f[2], f[3], f[4], f[5], f[6], static_cast<std::int32_t>(f[7])));
      },
      {"\"fmt\"", "\"time\""});
  EXPECT_EQ(report, "");
}

TEST(Rfc3339, HandPicked) {
  const TimeParseResult r = parseRfc3339("2024-01-02T03:04:05.500+02:00");
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(formatRfc3339Nano(*r.time), "2024-01-02T03:04:05.5+02:00");
  EXPECT_EQ(formatRfc3339(*r.time), "2024-01-02T03:04:05+02:00");
  EXPECT_EQ(*timeJsonText(*parseRfc3339("2024-01-02T03:04:05Z").time), "2024-01-02T03:04:05Z");
  EXPECT_FALSE(parseRfc3339("not a date").ok());
  std::string error;
  EXPECT_FALSE(timeJsonText(fromCivil(10000, 1, 1, 0, 0, 0, 0, 0), &error));
  EXPECT_EQ(error, "Time.MarshalJSON: year outside of range [0,9999]");
}

TEST(Rfc3339, ExtremeFieldsStayDefined) {
  constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
  constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
  const DateTime far{kMax, -5, std::numeric_limits<std::int32_t>::max()};
  EXPECT_GT(toCivil(far).year, 1000000000);
  EXPECT_EQ(toCivil(far).nanosecond, 0);
  EXPECT_FALSE(timeJsonText(far));
  const DateTime past{kMin, 2000000000, std::numeric_limits<std::int32_t>::min()};
  EXPECT_LT(toCivil(past).year, -1000000000);
  // Fields far beyond their ranges are clamped, then normalised forward or backward.
  EXPECT_GT(toCivil(fromCivil(kMax, kMax, kMax, kMax, kMax, kMax, kMax, 0)).year, 1000000000);
  EXPECT_LT(toCivil(fromCivil(kMin, kMin, kMin, kMin, kMin, kMin, kMin, 0)).year, -1000000000);
}

}  // namespace
}  // namespace tarvex::gocompat
