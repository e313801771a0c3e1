/*
 * Checks the Go-compatible float formatting against the Go toolchain. Each input double travels as
 * its eight raw bytes. The Go program and ours() each render it in seventeen forms joined by '|',
 * and compareWithGo compares the two strings for each input. Inputs mix hand-picked edge values
 * with seeded random bit patterns, decimal-looking values, widened float32 values and eighths, so
 * every run sees the same set. A second test pins exact strings and the float32 narrowing
 * boundary.
 */
#include "gocompat/float_format.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "go_oracle.h"
#include "gocompat/json_writer.h"

namespace tarvex::gocompat {
namespace {

// Copies the double's object bytes into a string, so any value, NaN payloads included, can cross
// the hex-encoded oracle pipe; the Go side reads them back with binary.LittleEndian.
std::string bitsOf(double v) {
  std::string s(8, '\0');
  std::memcpy(s.data(), &v, 8);  // little-endian on every platform we build for
  return s;
}

// Inverse of bitsOf; it reads the first eight bytes, so the string must be at least that long.
double fromBits(const std::string &s) {
  double v;
  std::memcpy(&v, s.data(), 8);
  return v;
}

std::vector<std::string> floatInputs() {
  // Hand-picked values cover signed zero, infinities, NaN, subnormals, the largest double, float32
  // limits, rounding ties and values near where printed forms switch between plain and exponent
  // notation.
  std::vector<double> values = {0.0,
                                -0.0,
                                1.0,
                                -1.0,
                                0.1,
                                0.5,
                                1.5,
                                2.5,
                                0.125,
                                0.375,
                                90.0,
                                300.75,
                                1e6,
                                123456.5,
                                1234567.0,
                                1e-4,
                                1e-5,
                                9.9999e-5,
                                1e-6,
                                9.99999999e-7,
                                1e-7,
                                1e20,
                                1e21,
                                9.999999999999999e20,
                                1e100,
                                1e-100,
                                5e-324,
                                2.2250738585072014e-308,
                                std::numeric_limits<double>::max(),
                                std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity(),
                                std::numeric_limits<double>::quiet_NaN(),
                                3.4028234663852886e38,
                                3.4028235677973366e38,
                                1.401298464324817e-45,
                                0.30000000000000004,
                                1.0 / 3.0,
                                2.0 / 3.0,
                                1e23,
                                8.41e21,
                                5e-7,
                                0.000001,
                                0.0000015,
                                999999.5,
                                0.5e-6};
  // A fixed seed keeps the random inputs identical between runs, so a reported mismatch can be
  // reproduced.
  std::mt19937_64 rng(424242);
  std::uniform_int_distribution<int> exp10(-30, 30);
  // Raw 64-bit patterns reach NaNs, infinities and subnormals as well as ordinary values.
  for (int i = 0; i < 4000; ++i) values.push_back(std::bit_cast<double>(rng()));
  for (int i = 0; i < 4000; ++i) {
    // Takes up to eight decimal digits with 0 to 8 of them after the point, e.g. 12345678 / 10^3 =
    // 12345.678, then applies a random sign and a scale of 10^-30 through 10^30.
    const double mant = static_cast<double>(rng() % 100000000) / std::pow(10.0, static_cast<double>(rng() % 9));
    values.push_back((rng() % 2 ? -1 : 1) * mant * std::pow(10.0, exp10(rng)));
  }
  for (int i = 0; i < 4000; ++i) {
    // Random float32 bit patterns, widened to double, exercise the float32 paths with values that
    // are exact in float32.
    values.push_back(static_cast<double>(std::bit_cast<float>(static_cast<std::uint32_t>(rng()))));
  }
  // rng() % 2000001 - 1000000 spans -1000000..1000000, so dividing by 8 gives exact eighths in
  // -125000..125000. Their decimals end in 125, 25, 375, 5 and so on, so fixed-precision forms
  // such as %.0f and %.2f meet exact halfway cases.
  for (int i = 0; i < 1000; ++i) values.push_back(static_cast<double>(static_cast<std::int64_t>(rng() % 2000001) - 1000000) / 8);
  std::vector<std::string> inputs;
  for (double v : values) inputs.push_back(bitsOf(v));
  return inputs;
}

const char *const kFloatGo = R"(
func js(v interface{}) string {
	b, err := json.Marshal(v)
	if err != nil {
		return "ERR:" + err.Error()
	}
	return string(b)
}

func convert(in string) string {
	f := math.Float64frombits(binary.LittleEndian.Uint64([]byte(in)))
	f32 := float32(f)
	return strings.Join([]string{
		fmt.Sprintf("%v", f), fmt.Sprintf("%f", f), fmt.Sprintf("%#v", f),
		strconv.FormatFloat(f, 'e', -1, 64), strconv.FormatFloat(f, 'f', -1, 64), strconv.FormatFloat(f, 'G', -1, 64),
		fmt.Sprintf("%.3e", f), fmt.Sprintf("%.10g", f), fmt.Sprintf("%.0f", f), fmt.Sprintf("%.17g", f), fmt.Sprintf("%.2f", f),
		fmt.Sprintf("%v", f32), fmt.Sprintf("%#v", f32), fmt.Sprintf("%f", f32), strconv.FormatFloat(float64(f32), 'e', -1, 32),
		js(f), js(f32),
	}, "|")
}
)";

// Builds the same seventeen '|'-joined fields as convert in kFloatGo, slot for slot, and
// reordering either list breaks every comparison. Go's %v and %#v slots both map to formatV, and a
// JSON failure becomes "ERR:" plus the message, as js does in Go.
std::string ours(const std::string &in) {
  const double f = fromBits(in);
  const float f32 = toFloat32(f);
  auto js = [](const JsonResult &r) { return r.ok() ? r.text : "ERR:" + r.error; };
  const std::string parts[] = {
      formatV(f),
      formatF(f),
      formatV(f),
      formatFloat(f, 'e', -1, 64),
      formatFloat(f, 'f', -1, 64),
      formatFloat(f, 'G', -1, 64),
      formatFloat(f, 'e', 3, 64),
      formatFloat(f, 'g', 10, 64),
      formatFloat(f, 'f', 0, 64),
      formatFloat(f, 'g', 17, 64),
      formatFloat(f, 'f', 2, 64),
      formatV(f32),
      formatV(f32),
      formatFloat(static_cast<double>(f32), 'f', 6, 32),
      formatFloat(static_cast<double>(f32), 'e', -1, 32),
      js(marshalJson(JsonValue::number(f))),
      js(marshalJson(JsonValue::number32(f32))),
  };
  std::string out = parts[0];
  for (std::size_t i = 1; i < std::size(parts); ++i) out += "|" + parts[i];
  return out;
}

TEST(FloatFormat, MatchesGoOnRandomAndEdgeValues) {
  const auto report = test::compareWithGo(kFloatGo, floatInputs(), ours,
                                          {"\"encoding/binary\"", "\"encoding/json\"", "\"fmt\"", "\"math\"",
                                           "\"strconv\"", "\"strings\""});
  EXPECT_EQ(report, "");
}

TEST(FloatFormat, HandPickedForms) {
  EXPECT_EQ(formatF(0.1), "0.100000");
  EXPECT_EQ(formatF(0.5), "0.500000");
  EXPECT_EQ(formatF(-0.0), "-0.000000");
  EXPECT_EQ(formatV(1.0), "1");
  EXPECT_EQ(formatV(1e6), "1e+06");
  EXPECT_EQ(formatV(1e21), "1e+21");
  EXPECT_EQ(formatV(1e-5), "1e-05");
  EXPECT_EQ(formatV(0.0001), "0.0001");
  EXPECT_EQ(formatV(std::numeric_limits<double>::infinity()), "+Inf");
  EXPECT_EQ(formatV(std::nan("")), "NaN");
  EXPECT_EQ(formatV(0.1f), "0.1");
  // A float32 widened to double is printed as a float64, so the extra binary digits show.
  EXPECT_EQ(formatV(static_cast<double>(0.1f)), "0.10000000149011612");
  EXPECT_EQ(formatFloat(1e-7, 'e', -1, 64), "1e-07");
  EXPECT_EQ(toFloat32(1e300), std::numeric_limits<float>::infinity());
  EXPECT_EQ(toFloat32(-1e300), -std::numeric_limits<float>::infinity());
  // These two neighbouring doubles straddle the point where narrowing to float32 rounds to
  // infinity instead of to the largest finite float.
  EXPECT_EQ(toFloat32(3.4028235677973366e38), std::numeric_limits<float>::infinity());
  EXPECT_EQ(toFloat32(3.4028235677973362e38), std::numeric_limits<float>::max());
}

}  // namespace
}  // namespace tarvex::gocompat
