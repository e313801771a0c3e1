#include "gocompat/quote.h"

#include "gocompat/utf8.h"

namespace tarvex::gocompat {
namespace {

constexpr char kLowerHex[] = "0123456789abcdef";

void appendEscapedRune(std::string &out, char32_t r) {
  if (r == '"' || r == '\\') {
    out.push_back('\\');
    out.push_back(static_cast<char>(r));
    return;
  }
  if (isPrint(r)) {
    appendRune(out, r);
    return;
  }
  switch (r) {
    case '\a': out += "\\a"; return;
    case '\b': out += "\\b"; return;
    case '\f': out += "\\f"; return;
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    case '\v': out += "\\v"; return;
    default: break;
  }
  if (r < ' ' || r == 0x7F) {
    out += "\\x";
    out.push_back(kLowerHex[(r >> 4) & 0xF]);
    out.push_back(kLowerHex[r & 0xF]);
    return;
  }
  // A rune that validRune rejects is printed as the escape of kRuneError rather than of its own
  // value.
  if (!validRune(r)) r = kRuneError;
  if (r < 0x10000) {
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out.push_back(kLowerHex[(r >> shift) & 0xF]);
  } else {
    out += "\\U";
    for (int shift = 28; shift >= 0; shift -= 4) out.push_back(kLowerHex[(r >> shift) & 0xF]);
  }
}

}  // namespace

void appendQuote(std::string &out, std::string_view s) {
  // Only a lower bound: escapes can make the output longer than this.
  out.reserve(out.size() + s.size() + 2);
  out.push_back('"');
  for (std::size_t i = 0; i < s.size();) {
    const DecodedRune d = decodeRune(s, i);
    // A genuine U+FFFD decodes from three bytes, so size 1 with kRuneError means an undecodable
    // byte, and the raw byte is escaped instead of the replacement rune.
    if (d.size == 1 && d.rune == kRuneError) {
      const auto b = static_cast<unsigned char>(s[i]);
      out += "\\x";
      out.push_back(kLowerHex[b >> 4]);
      out.push_back(kLowerHex[b & 0xF]);
    } else {
      appendEscapedRune(out, d.rune);
    }
    i += d.size;
  }
  out.push_back('"');
}

std::string quote(std::string_view s) {
  std::string out;
  appendQuote(out, s);
  return out;
}

bool canBackquote(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const DecodedRune d = decodeRune(s, i);
    i += d.size;
    // Multi-byte runes pass unchanged; the only one refused is the byte-order mark.
    if (d.size > 1) {
      if (d.rune == 0xFEFF) return false;
      continue;
    }
    // A single-byte kRuneError is invalid UTF-8, which a raw literal cannot hold.
    if (d.rune == kRuneError) return false;
    if ((d.rune < ' ' && d.rune != '\t') || d.rune == '`' || d.rune == 0x7F) return false;
  }
  return true;
}

std::string quoteBackquoteIfPossible(std::string_view s) {
  if (canBackquote(s)) {
    std::string out;
    out.reserve(s.size() + 2);
    out.push_back('`');
    out.append(s);
    out.push_back('`');
    return out;
  }
  return quote(s);
}

}  // namespace tarvex::gocompat
