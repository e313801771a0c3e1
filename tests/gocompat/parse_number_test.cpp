/*
 * Compares the strconv-compatible number parsers with the Go toolchain and pins their
 * float-to-integer clamping. For integers, each input runs through eleven ParseInt, ParseUint and
 * Atoi calls with varied bases and bit sizes, invalid ones included, and each result prints as
 * value plus error message. For floats, ParseFloat at sizes 64 and 32 prints as raw bits plus
 * error. Inputs combine hand-picked prefix, underscore, range and special-value cases with seeded
 * random texts drawn from small alphabets.
 */
#include "gocompat/parse_number.h"

#include <gtest/gtest.h>

#include <bit>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>

#include "go_oracle.h"
#include "gocompat/float_format.h"

namespace tarvex::gocompat {
namespace {

// Draws count strings of 0 to maxLen characters inclusive from alphabet with a fixed seed, so the
// random inputs repeat across runs and include empty strings.
std::vector<std::string> randomTexts(std::uint32_t seed, std::string_view alphabet, int count, int maxLen) {
  std::mt19937 rng(seed);
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) {
    std::string s(rng() % (maxLen + 1), ' ');
    for (auto &c : s) c = alphabet[rng() % alphabet.size()];
    out.push_back(s);
  }
  return out;
}

// Prints a result the way Go's "%d,%s" does in kIntGo. The value is printed even on error, because
// the parsers return a clamped or zero value alongside the error, followed by the message or
// "nil".
template <typename T>
std::string show(const ParseResult<T> &r) {
  return std::to_string(r.value) + "," + (r.error ? r.error->message() : "nil");
}

// Includes base 1 and bitSize 65, which strconv rejects whatever the text, so argument errors are
// compared too. Base 0 reads the 0x, 0o, 0b and leading-0 prefixes and allows underscores, and
// bitSize 0 means Go's int size.
const char *const kIntGo = R"(
func e(err error) string {
	if err == nil {
		return "nil"
	}
	return err.Error()
}

func convert(in string) string {
	var parts []string
	add := func(v interface{}, err error) { parts = append(parts, fmt.Sprintf("%d,%s", v, e(err))) }
	add(strconv.ParseInt(in, 0, 64))
	add(strconv.ParseInt(in, 0, 32))
	add(strconv.ParseInt(in, 10, 64))
	add(strconv.ParseInt(in, 16, 8))
	add(strconv.ParseInt(in, 36, 0))
	add(strconv.ParseUint(in, 0, 64))
	add(strconv.ParseUint(in, 0, 16))
	add(strconv.ParseUint(in, 2, 1))
	add(strconv.Atoi(in))
	add(strconv.ParseInt(in, 1, 64))
	add(strconv.ParseUint(in, 10, 65))
	return strings.Join(parts, "|")
}
)";

// Must call the parsers in the same order and with the same arguments as convert in kIntGo, since
// the outputs are compared as one joined string.
std::string oursInt(const std::string &in) {
  const std::string parts[] = {
      show(parseInt(in, 0, 64)),  show(parseInt(in, 0, 32)),   show(parseInt(in, 10, 64)),
      show(parseInt(in, 16, 8)),  show(parseInt(in, 36, 0)),   show(parseUint(in, 0, 64)),
      show(parseUint(in, 0, 16)), show(parseUint(in, 2, 1)),   show(atoi(in)),
      show(parseInt(in, 1, 64)),  show(parseUint(in, 10, 65)),
  };
  std::string out = parts[0];
  for (std::size_t i = 1; i < std::size(parts); ++i) out += "|" + parts[i];
  return out;
}

TEST(ParseInt, MatchesStrconvIncludingPrefixesUnderscoresAndRanges) {
  // Hand-picked cases cover signs, each prefix in both letter cases, misplaced and doubled
  // underscores, lone signs, the bounds of int64, uint64 and int32 with one past each, the base-16
  // int8 bounds 7f and -80 with -81 past them, surrounding spaces and a non-UTF-8 byte.
  std::vector<std::string> inputs = {"",
                                     "0",
                                     "-0",
                                     "+7",
                                     "010",
                                     "08",
                                     "0x",
                                     "0x1F",
                                     "0X1f",
                                     "0o17",
                                     "0O8",
                                     "0b101",
                                     "0B2",
                                     "0b",
                                     "1_000",
                                     "_1",
                                     "1_",
                                     "1__0",
                                     "0x_ff",
                                     "0_7",
                                     "-0x_1_2",
                                     "+",
                                     "-",
                                     "9223372036854775807",
                                     "9223372036854775808",
                                     "-9223372036854775808",
                                     "-9223372036854775809",
                                     "18446744073709551615",
                                     "18446744073709551616",
                                     "99999999999999999999999",
                                     "2147483647",
                                     "2147483648",
                                     "-2147483648",
                                     "-2147483649",
                                     "0xFFFFFFFFFFFFFFFF",
                                     "0x10000000000000000",
                                     " 1",
                                     "1 ",
                                     "12x",
                                     "zz",
                                     "ZZ",
                                     "7f",
                                     "-80",
                                     "-81",
                                     "1.5",
                                     "\xff"};
  // Short texts from digits, prefix letters, signs and underscores stress where prefixes and
  // underscores may appear; 'z' parses only in base 36.
  for (auto &s : randomTexts(5150, "0123456789abfxXoOb_+-z", 3000, 8)) inputs.push_back(s);
  // Long all-digit texts of up to 22 digits cross the 64-bit limits, whose maximums have 19 and 20
  // digits.
  for (auto &s : randomTexts(5151, "0123456789", 500, 22)) inputs.push_back(s);
  const auto report = test::compareWithGo(kIntGo, inputs, oursInt, {"\"fmt\"", "\"strconv\"", "\"strings\""});
  EXPECT_EQ(report, "");
}

// Formats the double's bits as 16 lowercase hex digits, the same form as Go's %016x of
// math.Float64bits, so results compare exactly, signed zero included.
std::string bitsHex(double v) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%016" PRIx64, std::bit_cast<std::uint64_t>(v));
  return buf;
}

const char *const kFloatGo = R"(
func convert(in string) string {
	var parts []string
	for _, size := range []int{64, 32} {
		f, err := strconv.ParseFloat(in, size)
		es := "nil"
		if err != nil {
			es = err.Error()
		}
		if math.IsNaN(f) {
			f = math.NaN() // one NaN bit pattern
		}
		parts = append(parts, fmt.Sprintf("%016x,%s", math.Float64bits(f), es))
	}
	return strings.Join(parts, "|")
}
)";

// Mirrors kFloatGo: sizes 64 then 32, each printed as bits plus error message and joined by '|'. A
// size-32 result is the float32 value held in a double.
std::string oursFloat(const std::string &in) {
  std::string out;
  for (int size : {64, 32}) {
    const ParseResult<double> r = parseFloat(in, size);
    // Every NaN becomes one fixed bit pattern, so differences in sign and payload are ignored, as
    // the Go side does with math.NaN().
    const double v = std::isnan(r.value) ? std::bit_cast<double>(std::uint64_t{0x7ff8000000000001}) : r.value;
    if (!out.empty()) out += "|";
    out += bitsHex(v) + "," + (r.error ? r.error->message() : "nil");
  }
  return out;
}

TEST(ParseFloat, MatchesStrconvOnEdgeCasesAndRandomTexts) {
  // Cases target underscores, hex floats (which need a p exponent), inf and nan spellings,
  // overflow and underflow at both sizes, the float32 maximum, values near the smallest
  // subnormals, integers with more digits than a double holds (with and without a tiny trailing
  // fraction), and a very long decimal near the double maximum.
  std::vector<std::string> inputs = {"",
                                     "0",
                                     "-0",
                                     "1",
                                     "+1.5",
                                     ".5",
                                     "5.",
                                     ".",
                                     "-.",
                                     "1e",
                                     "1e+",
                                     "1e5",
                                     "1E-5",
                                     "1_000.5",
                                     "1__0",
                                     "_1",
                                     "1_e5",
                                     "1e5_0",
                                     "0x1p-2",
                                     "0X1.8P3",
                                     "0x1.8",
                                     "0x",
                                     "0x.p1",
                                     "0x_1p0",
                                     "0x1_p0",
                                     "0x1p1_0",
                                     "0x1.fffffffffffff8p1023",
                                     "0x1.fffffffffffffp1023",
                                     "0x1p-1074",
                                     "0x1p-1075",
                                     "0x1.8p-1075",
                                     "0x1p-150",
                                     "0x1.000001p0",
                                     "0x1.0000010000000001p0",
                                     "0x123456789abcdef0123p0",
                                     "inf",
                                     "+Inf",
                                     "-INFINITY",
                                     "infinit",
                                     "infinityx",
                                     "nan",
                                     "NaN",
                                     "+nan",
                                     "-nan",
                                     "nanx",
                                     "1e400",
                                     "-1e400",
                                     "1e-400",
                                     "-1e-400",
                                     "1e99999999999999999",
                                     "1e-99999999999999999",
                                     "3.4028235e38",
                                     "3.4028236e38",
                                     "1e39",
                                     "1e-46",
                                     "1.401298464324817e-45",
                                     "0.000000000000000000000000000000000000000000000000001e51",
                                     "2.5e-324",
                                     "2.4703282292062328e-324",
                                     "2.4703282292062327e-324",
                                     "9007199254740993",
                                     "9007199254740993.000000000000000000000001",
                                     "179769313486231580793728971405303415079934132710037826936173778980444968292764750946649017977587207096330286416692887910946555547851940402630657488671505820681908902000708383676273854845817711531764475730270069855571366959622842914819860834936475292719074168444365510704342711559699508093042880177904174497791.9999999999",
                                     " 1",
                                     "1 ",
                                     "1x",
                                     "0.1",
                                     "1.5e308",
                                     "-0x1p0"};
  // Formats random doubles in 'g' with 0 to 19 digits and in shortest 'e', so each input is a
  // decimal string whose parse tests rounding. NaN is skipped only for 'g', so 'e' also
  // contributes NaN and infinity spellings.
  std::mt19937_64 rng(99);
  for (int i = 0; i < 3000; ++i) {
    const double v = std::bit_cast<double>(rng());
    if (!std::isnan(v)) inputs.push_back(formatFloat(v, 'g', static_cast<int>(rng() % 20), 64));
    inputs.push_back(formatFloat(v, 'e', -1, 64));
  }
  // Random texts from a mixed alphabet exercise malformed forms; 'a' is a valid digit only after a
  // hex prefix.
  for (auto &s : randomTexts(4040, "0123456789._eEpPxX+-a", 3000, 10)) inputs.push_back(s);
  const auto report =
      test::compareWithGo(kFloatGo, inputs, oursFloat, {"\"fmt\"", "\"math\"", "\"strconv\"", "\"strings\""});
  EXPECT_EQ(report, "");
}

TEST(ParseNumber, HandPickedResults) {
  // Base 0 reads a leading 0 as octal, so 010 is 8; 0x_1F shows an underscore allowed right after
  // the prefix, giving 31.
  EXPECT_EQ(parseInt("010", 0, 64).value, 8);
  EXPECT_EQ(parseInt("0x_1F", 0, 64).value, 31);
  // With an explicit base, underscores are a syntax error.
  EXPECT_EQ(parseInt("1_0", 10, 64).error->message(), "strconv.ParseInt: parsing \"1_0\": invalid syntax");
  const auto big = parseInt("9223372036854775808", 0, 64);
  // An out-of-range input gives the bound together with a range error, not zero.
  EXPECT_EQ(big.value, std::numeric_limits<std::int64_t>::max());
  ASSERT_TRUE(big.error);
  EXPECT_TRUE(big.error->isRange());
  EXPECT_EQ(atoi("12a").error->message(), "strconv.Atoi: parsing \"12a\": invalid syntax");
  EXPECT_EQ(parseFloat("1e400").value, std::numeric_limits<double>::infinity());
  EXPECT_TRUE(parseFloat("1e400").error->isRange());
  // 0x1.8p1 is 1.5 times 2; without the p exponent, a hex float does not parse.
  EXPECT_EQ(parseFloat("0x1.8p1").value, 3.0);
  EXPECT_FALSE(parseFloat("0x1.8").ok());
}

TEST(ParseNumber, DoubleToIntegerConversionsClamp) {
  constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
  constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
  const double inf = std::numeric_limits<double>::infinity();
  // Truncation goes toward zero. NaN gives 0, and infinities and values beyond the int64 range
  // clamp to its bounds.
  EXPECT_EQ(truncateToInt64(2.9), 2);
  EXPECT_EQ(truncateToInt64(-2.9), -2);
  EXPECT_EQ(truncateToInt64(std::nan("")), 0);
  EXPECT_EQ(truncateToInt64(inf), kMax);
  EXPECT_EQ(truncateToInt64(-inf), kMin);
  EXPECT_EQ(truncateToInt64(9223372036854775808.0), kMax);
  EXPECT_EQ(truncateToInt64(-9223372036854775808.0), kMin);
  // Unsigned truncation clamps negatives to 0 and values that are too large to the uint64 maximum.
  EXPECT_EQ(truncateToUint64(-1.0), 0u);
  EXPECT_EQ(truncateToUint64(1e30), std::numeric_limits<std::uint64_t>::max());
  EXPECT_EQ(truncateToUint64(255.9), 255u);
  // truncateClamped truncates first, then clamps into [lo, hi]. NaN returns lo, for example 5 for
  // [5, 10].
  EXPECT_EQ(truncateClamped(300.7, 0, 255), 255);
  EXPECT_EQ(truncateClamped(-0.5, 0, 255), 0);
  EXPECT_EQ(truncateClamped(std::nan(""), 5, 10), 5);
  EXPECT_EQ(truncateClamped(1e300, -3, 3), 3);
}

}  // namespace
}  // namespace tarvex::gocompat
