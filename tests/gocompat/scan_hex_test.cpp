#include "gocompat/scan_hex.h"

#include <gtest/gtest.h>

#include <random>

#include "go_oracle.h"

namespace tarvex::gocompat {
namespace {

const char *const kScanGo = R"(
func convert(in string) string {
	var parts []string
	add := func(v interface{}, n int, err error) {
		es := "nil"
		if err != nil {
			es = err.Error()
		}
		parts = append(parts, fmt.Sprintf("%d,%d,%s", v, n, es))
	}
	var i int
	n, err := fmt.Sscanf(in, "#%x", &i)
	add(i, n, err)
	var i32 int32
	n, err = fmt.Sscanf(in, "#%x", &i32)
	add(i32, n, err)
	var u32 uint32
	n, err = fmt.Sscanf(in, "#%x", &u32)
	add(u32, n, err)
	var u uint64
	n, err = fmt.Sscanf(in, "#%x", &u)
	add(u, n, err)
	return strings.Join(parts, "|")
}
)";

template <typename T>
std::string show(const ScanResult<T> &r) {
  return std::to_string(r.value) + "," + std::to_string(r.count) + "," + (r.ok() ? "nil" : r.error);
}

TEST(ScanHex, MatchesSscanfHashX) {
  std::vector<std::string> inputs = {"",
                                     "#",
                                     "#ff0000",
                                     "#FF0000",
                                     "#ff000080",
                                     "#fff",
                                     "ff0000",
                                     " #ff0000",
                                     "# ff",
                                     "#\tff",
                                     "#\nff",
                                     "#\r\nff",
                                     "#\rff",
                                     "#\xc2\xa0" "ff",
                                     "#\xe3\x80\x80" "ff",
                                     "#ffzz",
                                     "#zz",
                                     "#-ff",
                                     "#+ff",
                                     "#-",
                                     "#+",
                                     "#- ff",
                                     "#ff_00",
                                     "#0x10",
                                     "#ffffffff",
                                     "#100000000",
                                     "#7fffffffffffffff",
                                     "#8000000000000000",
                                     "#ffffffffffffffff",
                                     "#10000000000000000",
                                     "#-8000000000000000",
                                     "#-80000000",
                                     "#-80000001",
                                     "##ff",
                                     "#\xff" "",
                                     "\xff#1"};
  std::mt19937 rng(31337);
  const std::string alphabet = "#0123456789abcdefABCDEFxg_+- \t\n\r";
  for (int i = 0; i < 2000; ++i) {
    std::string s = rng() % 5 ? "#" : "";
    const std::size_t len = rng() % 20;
    for (std::size_t k = 0; k < len; ++k) s.push_back(alphabet[rng() % alphabet.size()]);
    inputs.push_back(s);
  }
  const auto report = test::compareWithGo(
      kScanGo, inputs,
      [](const std::string &in) {
        return show(scanHashHexInt(in, 64)) + "|" + show(scanHashHexInt(in, 32)) + "|" +
               show(scanHashHexUint(in, 32)) + "|" + show(scanHashHexUint(in, 64));
      },
      {"\"fmt\"", "\"strings\""});
  EXPECT_EQ(report, "");
}

TEST(ScanHex, ColourTexts) {
  EXPECT_EQ(scanHashHexUint("#ff000080", 32).value, 0xff000080u);
  EXPECT_EQ(scanHashHexUint("#fff", 32).value, 0xfffu);
  EXPECT_EQ(scanHashHexUint("#ff0000 trailing", 32).value, 0xff0000u);
  EXPECT_FALSE(scanHashHexUint("ff0000", 32).ok());
  EXPECT_FALSE(scanHashHexUint("#", 32).ok());
  EXPECT_EQ(scanHashHexUint("#1ff000080", 32).error, "unsigned integer overflow on token 1ff000080");
}

}  // namespace
}  // namespace tarvex::gocompat
