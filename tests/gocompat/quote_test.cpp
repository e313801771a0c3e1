#include "gocompat/quote.h"

#include <gtest/gtest.h>

#include <random>

#include "go_oracle.h"
#include "gocompat/utf8.h"

namespace tarvex::gocompat {
namespace {

using test::compareWithGo;

// Every code point once, 256 to a string (surrogates as their raw encodings,
// which are invalid UTF-8), then hand-picked and random byte strings.
std::vector<std::string> quoteInputs() {
  std::vector<std::string> inputs;
  for (char32_t base = 0; base <= kMaxRune; base += 256) {
    std::string s;
    for (char32_t r = base; r < base + 256; ++r) {
      if (r >= 0xD800 && r <= 0xDFFF) {
        s.push_back(static_cast<char>(0xE0 | (r >> 12)));
        s.push_back(static_cast<char>(0x80 | ((r >> 6) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | (r & 0x3F)));
      } else {
        appendRune(s, r);
      }
    }
    inputs.push_back(s);
  }
  const char *const picked[] = {"", "plain", "say \"hi\"", "back\\slash", "tab\tnew\nline\r", "\a\b\f\v\x7f",
                                "\x01\x1f", "`raw`", "\xff", "\xc3", "\xe2\x82", "\xf0\x9f\x98",
                                "\xc0\x80", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xef\xbb\xbf", "\xef\xbf\xbd",
                                "caf\xc3\xa9", "\xe2\x80\xa8", "\xc2\xa0", "\xf0\x9f\x98\x80"};
  for (const char *p : picked) inputs.emplace_back(p);
  std::mt19937 rng(20261217);
  for (int i = 0; i < 2000; ++i) {
    std::string s(rng() % 24, '\0');
    for (auto &c : s) {
      // Mostly bytes of multi-byte sequences, so valid and broken UTF-8 both occur.
      const unsigned v = rng() % 4 == 0 ? rng() % 0x80 : 0x80 + rng() % 0x80;
      c = static_cast<char>(v);
    }
    inputs.push_back(s);
  }
  return inputs;
}

TEST(Quote, MatchesStrconvQuoteOnEveryRuneAndBrokenUtf8) {
  const auto report =
      compareWithGo("func convert(in string) string { return strconv.Quote(in) }", quoteInputs(),
                    [](const std::string &in) { return quote(in); }, {"\"strconv\""});
  EXPECT_EQ(report, "");
}

TEST(Quote, MatchesPercentQAndSharpQ) {
  const auto report = compareWithGo(
      "func convert(in string) string { return fmt.Sprintf(\"%q|%#q|%#v|%t\", in, in, in, strconv.CanBackquote(in)) }",
      quoteInputs(),
      [](const std::string &in) {
        return quote(in) + "|" + quoteBackquoteIfPossible(in) + "|" + quote(in) + "|" +
               (canBackquote(in) ? "true" : "false");
      },
      {"\"fmt\"", "\"strconv\""});
  EXPECT_EQ(report, "");
}

TEST(Quote, HandPickedForms) {
  struct Case {
    const char *in;
    const char *want;
  } cases[] = {
      {"", R"("")"},
      {"a\"b", R"("a\"b")"},
      {"line\nbreak", R"("line\nbreak")"},
      {"\x7f", R"("\x7f")"},
      {"\xff", R"("\xff")"},
      {"\xe2\x80\xa8", R"("\u2028")"},
      {"\xf3\xa0\x80\x81", R"("\U000e0001")"},
      {"caf\xc3\xa9", "\"caf\xc3\xa9\""},
  };
  for (const auto &c : cases) EXPECT_EQ(quote(c.in), c.want) << c.in;
  EXPECT_TRUE(canBackquote("tab\tok"));
  EXPECT_FALSE(canBackquote("has ` quote"));
  EXPECT_FALSE(canBackquote("\xef\xbb\xbf"));
  EXPECT_EQ(quoteBackquoteIfPossible("a\"b"), "`a\"b`");
  EXPECT_EQ(quoteBackquoteIfPossible("a`b"), "\"a`b\"");
}

}  // namespace
}  // namespace tarvex::gocompat
