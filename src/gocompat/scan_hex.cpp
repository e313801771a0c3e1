/*
 * Reads one integer from text that must begin with '#', followed by hexadecimal digits, with fmt's
 * scanning errors. scanToken drives a Scanner over the text: it requires the '#', skips blanks (a
 * newline is an error), then collects an optional sign and the hex digits. scanHashHexInt and
 * scanHashHexUint parse the token in base 16 at 64 bits and then range-check it against bitSize.
 * Failures come back as error text, with count left unset.
 */
#include "gocompat/scan_hex.h"

#include "gocompat/parse_number.h"
#include "gocompat/utf8.h"

namespace tarvex::gocompat {
namespace {

// fmt's notion of white space (not unicode.IsSpace).
bool isScanSpace(char32_t r) {
  static constexpr char32_t kRanges[][2] = {{0x0009, 0x000d}, {0x0020, 0x0020}, {0x0085, 0x0085},
                                            {0x00a0, 0x00a0}, {0x1680, 0x1680}, {0x2000, 0x200a},
                                            {0x2028, 0x2029}, {0x202f, 0x202f}, {0x205f, 0x205f},
                                            {0x3000, 0x3000}};
  // The ranges are ascending, so the first range starting above r ends the search: 0x0B is a
  // space, while 0x21 fails at the 0x85 range.
  for (const auto &rng : kRanges) {
    if (r < rng[0]) return false;
    if (r <= rng[1]) return true;
  }
  return false;
}

// All bits set; peek returns it at end of input.
constexpr char32_t kEof = static_cast<char32_t>(-1);

class Scanner {
 public:
  explicit Scanner(std::string_view s) : s_(s) {}

  // At the end, size is 0, so get() does not advance.
  char32_t peek(std::size_t &size) const {
    if (pos_ >= s_.size()) {
      size = 0;
      return kEof;
    }
    const DecodedRune d = decodeRune(s_, pos_);
    size = d.size;
    return d.rune;
  }
  char32_t get() {
    std::size_t size;
    const char32_t r = peek(size);
    pos_ += size;
    return r;
  }

  // SkipSpace of Sscanf (newlines are not blanks there). False with `error` on a newline.
  bool skipSpace(std::string &error) {
    for (;;) {
      std::size_t size;
      const char32_t r = peek(size);
      if (r == kEof) return true;
      // The '\r' of a "\r\n" pair is skipped, so the '\n' after it still raises the newline error.
      if (r == '\r' && pos_ + 1 < s_.size() && s_[pos_ + 1] == '\n') {
        pos_ += size;
        continue;
      }
      if (r == '\n') {
        pos_ += size;
        error = "unexpected newline";
        return false;
      }
      if (!isScanSpace(r)) return true;
      pos_ += size;
    }
  }

  // Appends the next rune to `token` when it is one of `ok`.
  bool accept(std::string_view ok, std::string &token) {
    std::size_t size;
    const char32_t r = peek(size);
    // Only ASCII runes are compared, because casting a larger rune to char could match an
    // unrelated byte in `ok`.
    if (r == kEof || r >= 0x80 || ok.find(static_cast<char>(r)) == std::string_view::npos) return false;
    token.push_back(static_cast<char>(r));
    pos_ += size;
    return true;
  }

 private:
  std::string_view s_;
  std::size_t pos_ = 0;
};

constexpr std::string_view kHexDigits = "0123456789aAbBcCdDeEfF";

// The shared part: the "#" literal, blanks and the token. False with `error` set on failure.
bool scanToken(std::string_view text, bool allowSign, std::string &token, std::string &error) {
  Scanner sc(text);
  const char32_t first = sc.get();
  if (first == kEof) {
    error = "unexpected EOF";
    return false;
  }
  if (first != '#') {
    error = "input does not match format";
    return false;
  }
  // doScanf skips blanks before the verb, then scanInt/scanUint do it again.
  if (!sc.skipSpace(error) || !sc.skipSpace(error)) return false;
  std::size_t size;
  if (sc.peek(size) == kEof) {
    error = "EOF";
    return false;
  }
  if (allowSign) sc.accept("+-", token);
  // A sign with nothing after it, such as "#-", fails as "EOF".
  if (sc.peek(size) == kEof) {
    error = "EOF";
    return false;
  }
  // At least one hex digit is required. The following loop then takes every digit it can, and text
  // after them is left unread.
  if (!sc.accept(kHexDigits, token)) {
    error = "expected integer";
    return false;
  }
  while (sc.accept(kHexDigits, token)) {
  }
  return true;
}

}  // namespace

ScanResult<std::int64_t> scanHashHexInt(std::string_view text, int bitSize) {
  ScanResult<std::int64_t> r;
  std::string token;
  if (!scanToken(text, true, token, r.error)) return r;
  // The token is parsed at 64 bits first; a narrower bitSize is checked below.
  const ParseResult<std::int64_t> p = parseInt(token, 16, 64);
  if (p.error) {
    r.error = p.error->message();
    return r;
  }
  // A bitSize of 0 or 64 relies on parseInt's own 64-bit range. For bitSize 8 the range is
  // -128..127, so "#80" (128) gives "integer overflow on token 80".
  if (bitSize > 0 && bitSize < 64) {
    const std::int64_t lo = -(std::int64_t{1} << (bitSize - 1));
    const std::int64_t hi = (std::int64_t{1} << (bitSize - 1)) - 1;
    if (p.value < lo || p.value > hi) {
      r.error = "integer overflow on token " + token;
      return r;
    }
  }
  r.value = p.value;
  // One item was scanned; error paths leave count at its default.
  r.count = 1;
  return r;
}

ScanResult<std::uint64_t> scanHashHexUint(std::string_view text, int bitSize) {
  ScanResult<std::uint64_t> r;
  std::string token;
  if (!scanToken(text, false, token, r.error)) return r;
  const ParseResult<std::uint64_t> p = parseUint(token, 16, 64);
  if (p.error) {
    r.error = p.error->message();
    return r;
  }
  // For bitSize 8, "#100" is 256, and 256 >> 8 is 1, which is not zero, so the value overflows.
  if (bitSize > 0 && bitSize < 64 && (p.value >> bitSize) != 0) {
    r.error = "unsigned integer overflow on token " + token;
    return r;
  }
  r.value = p.value;
  r.count = 1;
  return r;
}

}  // namespace tarvex::gocompat
