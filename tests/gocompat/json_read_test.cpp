/*
 * Tests parseJson and its typed accessors. The nesting limit stops deep input before a value is
 * built, errors come back as strings rather than exceptions, numbers are read as float64 and
 * clamped when narrowed, and re-encoding a parsed document matches Go's Unmarshal followed by
 * MarshalIndent.
 */
#include "gocompat/json_read.h"

#include <gtest/gtest.h>

#include <limits>

#include "go_oracle.h"

namespace tarvex::gocompat {
namespace {

TEST(JsonRead, DepthIsCappedBeforeAnythingIsBuilt) {
  const std::string deep = std::string(200000, '[') + std::string(200000, ']');
  const JsonReadResult r = parseJson(deep);
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(r.error, "exceeded max depth");
  EXPECT_TRUE(r.value.is_null());

  // Fifty nested arrays pass with a limit of 50 and fail with 49, so the limit is the largest
  // allowed number of open brackets.
  const std::string fits = std::string(50, '[') + std::string(50, ']');
  EXPECT_TRUE(parseJson(fits, 50).ok());
  EXPECT_FALSE(parseJson(fits, 49).ok());
}

TEST(JsonRead, ErrorsNeverThrow) {
  for (const char *bad : {"", "{", "{\"a\":}", "[1,]", "nul", "1 2", "\"\xff\"", "{\"a\":1}x"}) {
    const JsonReadResult r = parseJson(bad);
    EXPECT_FALSE(r.ok()) << bad;
    EXPECT_FALSE(r.error.empty()) << bad;
  }
  // An out-of-range number is an error carrying Go's unmarshal message, not an infinity.
  EXPECT_EQ(parseJson("[1e400]").error, "json: cannot unmarshal number 1e400 into Go value of type float64");
}

TEST(JsonRead, NumbersConvertLikeGoFloat64WithClamping) {
  const auto doc = parseJson(R"({"i": 200.9, "n": -3.7, "big": 1e300, "u": 18446744073709551615,
                                  "neg": -9223372036854775808, "s": "200", "b": true})");
  ASSERT_TRUE(doc.ok()) << doc.error;
  const auto &v = doc.value;
  // Conversion truncates toward zero (200.9 becomes 200, -3.7 becomes -3) and clamps to the given
  // bounds, so 1e300 gives 255, or the int64 maximum when those are the bounds.
  EXPECT_EQ(jsonInteger(v["i"], 0, 1000), 200);
  EXPECT_EQ(jsonInteger(v["n"], -100, 100), -3);
  EXPECT_EQ(jsonInteger(v["big"], 0, 255), 255);
  EXPECT_EQ(jsonInteger(v["big"], std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()),
            std::numeric_limits<std::int64_t>::max());
  // Numbers are held as doubles, so 18446744073709551615 rounds to 2^64, which is
  // 18446744073709551616.
  EXPECT_EQ(jsonNumber(v["u"]), 18446744073709551616.0);
  EXPECT_EQ(jsonNumber(v["neg"]), -9223372036854775808.0);
  // The accessors do not coerce between kinds: a numeric string is not an integer, and a number is
  // not text.
  EXPECT_EQ(jsonInteger(v["s"], 0, 1000), std::nullopt);
  EXPECT_EQ(jsonText(v["s"]), "200");
  EXPECT_EQ(jsonText(v["i"]), std::nullopt);
  EXPECT_EQ(jsonBool(v["b"]), true);
  EXPECT_EQ(jsonBool(v["s"]), std::nullopt);
}

// Decoding into interface{} and encoding again, as Go does for parts of a file
// that are carried through unchanged.
TEST(JsonRead, ReencodingMatchesGoRoundTrip) {
  const std::vector<std::string> docs = {
      R"({"b": 1.0, "a": [1, 2.50, -0.0, 1e21, 1E-7, 123456789012345678901234567890], "c": {"z": null, "y": "<&>"}})",
      R"([{"k": true, "j": false}, [], {}, "\u2028 \u00e9 \ud83d\ude00"])",
      R"({"dup": 1, "dup": 2, "x": 0.1})",
      R"(18446744073709551615)"};
  const auto report = test::compareWithGo(
      "func convert(in string) string {\n"
      "\tvar v interface{}\n"
      "\tif err := json.Unmarshal([]byte(in), &v); err != nil {\n\t\treturn \"ERR:\" + err.Error()\n\t}\n"
      "\tb, _ := json.MarshalIndent(v, \"\", \"  \")\n"
      "\treturn string(b)\n}",
      docs,
      [](const std::string &in) {
        const JsonReadResult r = parseJson(in);
        if (!r.ok()) return "ERR:" + r.error;
        // toJsonValue with true gives the form that matches Go re-encoding a decoded map; the last
        // test shows that false keeps document order.
        return marshalJsonIndent(toJsonValue(r.value, true)).text;
      },
      {"\"encoding/json\""});
  EXPECT_EQ(report, "");
}

TEST(JsonRead, DocumentOrderIsKeptWithoutSorting) {
  const auto r = parseJson(R"({"b": 1, "a": {"d": 2, "c": 3}})");
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(marshalJson(toJsonValue(r.value, false)).text, R"({"b":1,"a":{"d":2,"c":3}})");
}

}  // namespace
}  // namespace tarvex::gocompat
