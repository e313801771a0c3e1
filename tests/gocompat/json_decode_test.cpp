/*
 * Checks decodeFirstJsonValue against Go's json.Decoder, which reads only the first value of a
 * text. Inputs with trailing text, several values, bad escapes, invalid UTF-8, malformed numbers
 * and truncated literals are either re-encoded on both sides or reduced to "error". Two further
 * tests pin the depth cap and the count of consumed bytes.
 */
#include "gocompat/json_decode.h"

#include <gtest/gtest.h>

#include "go_oracle.h"
#include "gocompat/json_read.h"

namespace tarvex::gocompat {
namespace {

// What Go's json.Decoder makes of the text: the first value re-encoded, or "error".
std::string mine(const std::string &in) {
  // The depth limit of 10000 is far above any nesting in the inputs; the true flag gives the form
  // that is compared with Go's re-encoding of a decoded interface{}.
  JsonDecodeResult r = decodeFirstJsonValue(in, 10000);
  if (!r.ok()) return "error";
  return marshalJson(toJsonValue(r.value, true)).text;
}

TEST(JsonDecode, FirstValueMatchesGo) {
  const std::vector<std::string> inputs = {
      R"({"b": 1, "a": [true, false, null], "c": {"x": "y"}})",
      R"( {"a": 1} trailing text)",
      R"({"a": 1}{"b": 2})",
      R"([1, 2.5, -0.0, 1e21, 1E-7, 0.1, 123456789012345678901234567890])",
      R"(["\u00e9\ud83d\ude00", "\ud800", "\udc00x", "\ud800\u0041", "a\/b\b\f\n\r\t"])",
      "[\"\xff\xfe ok\", \"\xe2\x80\xa8\"]",
      R"({"dup": 1, "other": 2, "dup": 3})",
      R"(1e400)", R"([-1e400])", R"([1e-400])",
      R"([01])", R"([1.])", R"([.5])", R"([-])", R"([1e])", R"([+1])", R"([0x10])",
      R"({"a" 1})", R"({"a": 1,})", R"([1,])", R"({1: 2})", R"(["a)", "[\"\t\"]", R"(["\x"])", R"(["\u12"])",
      R"(tru)", R"(nul)", R"(falsey)", "", "   ", R"(})", R"("just text")", R"(42 43)",
  };
  const auto report = test::compareWithGo(
      "func convert(in string) string {\n"
      "\tvar v interface{}\n"
      "\tif err := json.NewDecoder(strings.NewReader(in)).Decode(&v); err != nil {\n\t\treturn \"error\"\n\t}\n"
      "\tb, err := json.Marshal(v)\n"
      "\tif err != nil {\n\t\treturn \"marshal error\"\n\t}\n"
      "\treturn string(b)\n}",
      inputs, mine, {"\"encoding/json\"", "\"strings\""});
  EXPECT_EQ(report, "");
}

TEST(JsonDecode, DepthIsCappedWithoutRecursingFurther) {
  // A nesting of 100000 levels against a cap of 512 yields the error and a null value. Exactly 512
  // levels passes, so the cap is inclusive.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  JsonDecodeResult r = decodeFirstJsonValue(deep, 512);
  EXPECT_EQ(r.error, "exceeded max depth");
  EXPECT_TRUE(r.value.is_null());
  const std::string fine = std::string(512, '[') + std::string(512, ']');
  EXPECT_TRUE(decodeFirstJsonValue(fine, 512).ok());
}

TEST(JsonDecode, ConsumedStopsAfterTheValue) {
  JsonDecodeResult r = decodeFirstJsonValue("  {\"a\": [1]}  rest", 10);
  ASSERT_TRUE(r.ok());
  // Two leading spaces plus the ten bytes of {"a": [1]} give 12; the space and "rest" after the
  // value are not counted.
  EXPECT_EQ(r.consumed, 12u);
  EXPECT_EQ(r.value["a"][0].get<double>(), 1.0);
}

}  // namespace
}  // namespace tarvex::gocompat
