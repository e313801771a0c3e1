/*
 * Compares marshalJson and marshalJsonIndent with Go's encoding/json. One test sends thousands of
 * strings through as both key and value of a one-entry map to check escaping. Another builds the
 * same ordered document on both sides and compares compact, indented and prefixed output; the Go
 * side keeps member order through a MarshalJSON on a slice of pairs. The remaining tests pin key
 * replacement, sorting, empty containers, float32 printing and the error for non-finite numbers.
 */
#include "gocompat/json_writer.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>

#include "go_oracle.h"
#include "gocompat/utf8.h"

namespace tarvex::gocompat {
namespace {

TEST(JsonWriter, StringEscapingMatchesGo) {
  // Fixed cases cover HTML characters, control bytes, and several valid, invalid and truncated
  // multi-byte sequences.
  std::vector<std::string> inputs = {"", "<a href=\"x\">&amp;</a>", "\x01\x1f\x7f", "\t\n\r\b\f", "\\",
                                     "\xe2\x80\xa8\xe2\x80\xa9", "\xe2\x80\xaa", "\xff\xfe", "\xed\xa0\x80",
                                     "\xef\xbf\xbd", "caf\xc3\xa9 \xf0\x9f\x98\x80", "\xc3", "\xf0\x9f\x98"};
  // Steps base from 0 to 0x3000 by 128, which gives 97 strings that together hold every code point
  // from U+0000 to U+307F.
  for (char32_t base = 0; base <= 0x3000; base += 128) {
    std::string s;
    for (char32_t r = base; r < base + 128; ++r) appendRune(s, r);
    inputs.push_back(s);
  }
  std::mt19937 rng(77);
  for (int i = 0; i < 3000; ++i) {
    // Random strings of 0 to 19 bytes, seeded so the same set repeats on every run.
    std::string s(rng() % 20, '\0');
    for (auto &c : s) {
      // A pick of 0 (one in eight) gives a control byte, 1 gives one of six escape-relevant
      // characters, 2 or 3 give plain ASCII, and 4 to 7 give a byte from 0x80 to 0xFF. Half the
      // bytes therefore start or continue multi-byte sequences, often invalid ones.
      const unsigned pick = rng() % 8;
      // Control characters, HTML characters, multi-byte lead and continuation bytes.
      c = static_cast<char>(pick == 0 ? rng() % 0x20 : pick == 1 ? "<>&\"\\/"[rng() % 6] : pick < 4 ? rng() % 0x80 : 0x80 + rng() % 0x80);
    }
    inputs.push_back(s);
  }
  const auto report = test::compareWithGo(
      "func convert(in string) string {\n"
      "\tb, _ := json.Marshal(map[string]string{in: in})\n"
      "\treturn string(b)\n}",
      inputs,
      [](const std::string &in) {
        JsonValue v;
        // The string is both key and value, matching Go's map[string]string{in: in}, so key and
        // value escaping are checked together.
        v.set(in, JsonValue::string(in));
        return marshalJson(v).text;
      },
      {"\"encoding/json\""});
  EXPECT_EQ(report, "");
}

// A document like the GUI definition file: nested objects and arrays, empty
// ones, every scalar kind, float32 fields.
JsonValue sampleDocument() {
  // Mirrors doc() in kSampleGo member for member, so an entry added on only one side changes every
  // compared output. set and push return references to the stored child, and nested members are
  // filled in place through them.
  JsonValue doc = JsonValue::object();
  JsonValue &meta = doc.set("Metadata", JsonValue::object());
  meta.set("height", JsonValue::integer(480));
  meta.set("title", JsonValue::string("A <b> & c"));
  meta.set("width", JsonValue::number(300.75));
  JsonValue &screens = doc.set("Screens", JsonValue::array());
  JsonValue &screen = screens.push(JsonValue::object());
  JsonValue &obj = screen.set("Object", JsonValue::object());
  obj.set("Type", JsonValue::string("*canvas.Rectangle"));
  JsonValue &st = obj.set("Struct", JsonValue::object());
  st.set("Hidden", JsonValue::boolean(false));
  JsonValue &fill = st.set("FillColor", JsonValue::object());
  fill.set("Y", JsonValue::unsignedInteger(65535));
  st.set("StrokeColor", JsonValue::null());
  // number32 corresponds to Go's float32 fields, which print the shortest float32 form (1.1)
  // rather than the widened double's digits.
  st.set("StrokeWidth", JsonValue::number32(1.1f));
  st.set("CornerRadius", JsonValue::number32(0.0f));
  st.set("Offset", JsonValue::number(1e-7));
  st.set("Big", JsonValue::number(1.5e21));
  st.set("Neg", JsonValue::integer(-3));
  // An empty array and an empty object check that indented output prints [] and {} with no inner
  // newlines.
  st.set("Options", JsonValue::array());
  st.set("Props", JsonValue::object());
  JsonValue &nested = st.set("Nested", JsonValue::array());
  nested.push(JsonValue::array());
  nested.push(JsonValue::object()).set("k", JsonValue::array()).push(JsonValue::number(0.5));
  screen.set("Name", JsonValue::string(""));
  doc.set("Tarvex", JsonValue::object()).set("Version", JsonValue::string("1"));
  return doc;
}

// The same document as a Go value whose members keep that order.
const char *const kSampleGo = R"(
type kv struct {
	k string
	v interface{}
}
type obj []kv

func (o obj) MarshalJSON() ([]byte, error) {
	var b bytes.Buffer
	b.WriteByte('{')
	for i, m := range o {
		if i > 0 {
			b.WriteByte(',')
		}
		kb, _ := json.Marshal(m.k)
		b.Write(kb)
		b.WriteByte(':')
		vb, err := json.Marshal(m.v)
		if err != nil {
			return nil, err
		}
		b.Write(vb)
	}
	b.WriteByte('}')
	return b.Bytes(), nil
}

func doc() interface{} {
	return obj{
		{"Metadata", obj{{"height", 480}, {"title", "A <b> & c"}, {"width", 300.75}}},
		{"Screens", []interface{}{obj{
			{"Object", obj{
				{"Type", "*canvas.Rectangle"},
				{"Struct", obj{
					{"Hidden", false}, {"FillColor", obj{{"Y", uint16(65535)}}}, {"StrokeColor", nil},
					{"StrokeWidth", float32(1.1)}, {"CornerRadius", float32(0)}, {"Offset", 1e-7}, {"Big", 1.5e21},
					{"Neg", -3}, {"Options", []string{}}, {"Props", obj{}},
					{"Nested", []interface{}{[]int{}, obj{{"k", []interface{}{0.5}}}}},
				}},
			}},
			{"Name", ""},
		}}},
		{"Tarvex", obj{{"Version", "1"}}},
	}
}

func convert(in string) string {
	var b []byte
	if in == "indent" {
		b, _ = json.MarshalIndent(doc(), "", "  ")
	} else if in == "prefix" {
		b, _ = json.MarshalIndent(doc(), ">", "\t")
	} else {
		b, _ = json.Marshal(doc())
	}
	return string(b)
}
)";

TEST(JsonWriter, DocumentMatchesGoCompactAndIndented) {
  const auto report = test::compareWithGo(
      kSampleGo, {"compact", "indent", "prefix"},
      [](const std::string &mode) {
        const JsonValue doc = sampleDocument();
        if (mode == "indent") return marshalJsonIndent(doc).text;
        if (mode == "prefix") return marshalJsonIndent(doc, ">", "\t").text;
        return marshalJson(doc).text;
      },
      {"\"bytes\"", "\"encoding/json\""});
  EXPECT_EQ(report, "");
}

TEST(JsonWriter, HandPickedForms) {
  EXPECT_EQ(marshalJsonIndent(JsonValue::object()).text, "{}");
  EXPECT_EQ(marshalJsonIndent(JsonValue::array()).text, "[]");
  JsonValue v;
  v.set("a", JsonValue::integer(1));
  v.set("b", JsonValue::object());
  // The default indentation, no prefix and two spaces, matches Go's MarshalIndent(v, "", "  ").
  EXPECT_EQ(marshalJsonIndent(v).text, "{\n  \"a\": 1,\n  \"b\": {}\n}");
  EXPECT_EQ(marshalJson(v).text, "{\"a\":1,\"b\":{}}");
  EXPECT_EQ(marshalJson(JsonValue::number(90.0)).text, "90");
  // In JSON, small doubles use an exponent with no zero padding, 1e-7, unlike the %v form 1e-07.
  EXPECT_EQ(marshalJson(JsonValue::number(1e-7)).text, "1e-7");
  EXPECT_EQ(marshalJson(JsonValue::number32(14.0f)).text, "14");
  EXPECT_EQ(marshalJson(JsonValue::number32(12.5f)).text, "12.5");
  EXPECT_EQ(jsonString("<&>"), "\"\\u003c\\u0026\\u003e\"");
}

TEST(JsonWriter, SetReplacesInPlaceAndSortKeysOrdersBytes) {
  JsonValue v;
  v.set("b", JsonValue::integer(1));
  v.set("a", JsonValue::integer(2));
  // Setting an existing key replaces its value where it stands, so b stays first.
  v.set("b", JsonValue::integer(3));
  EXPECT_EQ(marshalJson(v).text, "{\"b\":3,\"a\":2}");
  v.set("B", JsonValue::null());
  // sortKeys compares bytes, so uppercase B (0x42) sorts before a (0x61).
  v.sortKeys();
  EXPECT_EQ(marshalJson(v).text, "{\"B\":null,\"a\":2,\"b\":3}");
  ASSERT_NE(v.find("a"), nullptr);
  EXPECT_EQ(v.find("a")->asInt(), 2);
  EXPECT_EQ(v.find("zz"), nullptr);
}

TEST(JsonWriter, NonFiniteNumbersFailLikeGo) {
  JsonValue v;
  v.set("ok", JsonValue::integer(1));
  v.set("bad", JsonValue::number(std::numeric_limits<double>::quiet_NaN()));
  // One non-finite number fails the whole marshal with empty text, even when other members of the
  // object are valid.
  const JsonResult r = marshalJsonIndent(v);
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(r.text, "");
  EXPECT_EQ(r.error, "json: unsupported value: NaN");
  EXPECT_EQ(marshalJson(JsonValue::number32(-std::numeric_limits<float>::infinity())).error,
            "json: unsupported value: -Inf");
}

}  // namespace
}  // namespace tarvex::gocompat
