/*
 * Compares the Go-syntax literal builders with fmt's %#v, %d and %t output for struct, pointer,
 * slice and scalar values. kSyntaxGo maps each case name to a Go rendering, and the test's map
 * holds the locally built string for the same name. The map's keys become the oracle inputs.
 */
#include "gocompat/go_syntax.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>

#include "go_oracle.h"

namespace tarvex::gocompat {
namespace {

// Go values printed with %#v (and %d/%t) next to the same literal built here.
const char *const kSyntaxGo = R"(
type TextStyle struct {
	Bold, Italic, Monospace, Symbol bool
	TabWidth                        int
	Underline                       bool
}

type Rectangle struct {
	FillColor    color.Color
	StrokeColor  color.Color
	StrokeWidth  float32
	CornerRadius float32
}

func convert(in string) string {
	switch in {
	case "style":
		return fmt.Sprintf("%#v", TextStyle{Bold: true, TabWidth: 4})
	case "rect":
		return fmt.Sprintf("%#v", &Rectangle{FillColor: color.Gray16{Y: 0}, StrokeColor: color.Gray16{Y: 0xffff}, StrokeWidth: 1.5})
	case "nrgba":
		return fmt.Sprintf("%#v", color.NRGBA{R: 255, G: 0, B: 16, A: 128})
	case "nilcolor":
		return fmt.Sprintf("%#v", Rectangle{})
	case "nilptr":
		return fmt.Sprintf("%#v", (*url.URL)(nil))
	case "slice":
		return fmt.Sprintf("%#v|%#v|%#v", []string{"a", "b\"c"}, []string{}, []string(nil))
	case "scalars":
		return fmt.Sprintf("%d|%d|%t|%t|%#v|%#v|%#v|%#v|%#v", int64(math.MinInt64), uint64(math.MaxUint64), true, false,
			-42, uint8(0), 1.0, float32(0.1), 1e21)
	}
	return "?"
}
)";

// "rect" is the only case built with str(true), matching the Go case that formats a pointer
// &Rectangle. "nilcolor" renders nil interface fields with goSyntaxNilInterface. "slice" puts a
// filled, an empty and a nil slice side by side.
TEST(GoSyntax, LiteralsMatchGoSharpV) {
  // Each struct lists every field in declaration order, zero values included, because %#v prints
  // all fields. Type names carry their package, and that package is main for types declared in
  // convert's program.
  const std::map<std::string, std::string> ours = {
      {"style", GoStructLiteral("main.TextStyle")
                    .field("Bold", goSyntaxBool(true))
                    .field("Italic", goSyntaxBool(false))
                    .field("Monospace", goSyntaxBool(false))
                    .field("Symbol", goSyntaxBool(false))
                    .field("TabWidth", goSyntaxInt(4))
                    .field("Underline", goSyntaxBool(false))
                    .str()},
      {"rect", GoStructLiteral("main.Rectangle")
                   .field("FillColor", GoStructLiteral("color.Gray16").field("Y", goSyntaxUint(0)).str())
                   .field("StrokeColor", GoStructLiteral("color.Gray16").field("Y", goSyntaxUint(0xffff)).str())
                   .field("StrokeWidth", goSyntaxFloat32(1.5f))
                   .field("CornerRadius", goSyntaxFloat32(0.0f))
                   .str(true)},
      {"nrgba", GoStructLiteral("color.NRGBA")
                    .field("R", goSyntaxUint(255))
                    .field("G", goSyntaxUint(0))
                    .field("B", goSyntaxUint(16))
                    .field("A", goSyntaxUint(128))
                    .str()},
      {"nilcolor", GoStructLiteral("main.Rectangle")
                       .field("FillColor", goSyntaxNilInterface("color.Color"))
                       .field("StrokeColor", goSyntaxNilInterface("color.Color"))
                       .field("StrokeWidth", goSyntaxFloat32(0.0f))
                       .field("CornerRadius", goSyntaxFloat32(0.0f))
                       .str()},
      {"nilptr", goSyntaxNilPointer("*url.URL")},
      {"slice", goSyntaxStringSlice({"a", "b\"c"}) + "|" + goSyntaxStringSlice({}) + "|" + goSyntaxStringSlice({}, true)},
      {"scalars", formatD(std::numeric_limits<std::int64_t>::min()) + "|" +
                      formatD(std::numeric_limits<std::uint64_t>::max()) + "|" + formatT(true) + "|" + formatT(false) +
                      "|" + goSyntaxInt(-42) + "|" + goSyntaxUint(0) + "|" + goSyntaxFloat64(1.0) + "|" +
                      goSyntaxFloat32(0.1f) + "|" + goSyntaxFloat64(1e21)},
  };
  // Inputs come from the map's keys, so each case has exactly one local string; a key that
  // kSyntaxGo does not handle shows up as a mismatch against Go's "?" fallback.
  std::vector<std::string> inputs;
  for (const auto &[k, v] : ours) inputs.push_back(k);
  // ours.at cannot throw here, because every input is a key of the same map.
  const auto report = test::compareWithGo(kSyntaxGo, inputs, [&](const std::string &k) { return ours.at(k); },
                                          {"\"fmt\"", "\"image/color\"", "\"math\"", "\"net/url\""});
  EXPECT_EQ(report, "");
}

}  // namespace
}  // namespace tarvex::gocompat
