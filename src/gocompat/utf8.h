#pragma once

// UTF-8 decoding and rune classes with Go's rules (unicode/utf8, strconv.IsPrint).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tarvex::gocompat {

constexpr char32_t kRuneError = 0xFFFD;
constexpr char32_t kMaxRune = 0x10FFFF;

struct DecodedRune {
  char32_t rune = kRuneError;  // kRuneError for an invalid or short sequence
  std::size_t size = 0;        // bytes consumed: 0 only at the end of input, 1 for an invalid byte
};

// Decodes the rune starting at `pos`, as utf8.DecodeRuneInString: an invalid,
// overlong, surrogate or truncated sequence gives {kRuneError, 1}.
DecodedRune decodeRune(std::string_view s, std::size_t pos = 0);

// Appends the UTF-8 encoding of `r`; invalid runes (surrogates, > kMaxRune) append U+FFFD.
void appendRune(std::string &out, char32_t r);

// utf8.ValidString: the whole text is well-formed UTF-8.
bool validUtf8(std::string_view s);

// True when `r` is a valid Unicode scalar value.
bool validRune(char32_t r);

// strconv.IsPrint: letters, marks, numbers, punctuation, symbols and the ASCII space.
bool isPrint(char32_t r);

namespace detail {
struct RuneRange {
  char32_t lo;
  char32_t hi;
};
extern const RuneRange kPrintableRanges[];
extern const std::size_t kPrintableRangeCount;
}  // namespace detail

}  // namespace tarvex::gocompat
