/*
 * Reads the first JSON value of a text into nlohmann::ordered_json in one recursive-descent pass
 * that follows Go's decoder. decodeFirstJsonValue builds a Decoder, whose run skips leading white
 * space and calls value. value picks object, array, string, literal or number from the first byte;
 * each of these advances the shared cursor pos_, and nested items recurse back through value. The
 * first fault's message is kept in error_ and each caller then just returns false. Objects gather
 * their members in a per-depth scratch buffer, so repeated keys are merged before the object is
 * built.
 */
#include "gocompat/json_decode.h"

#include <deque>
#include <vector>

#include "gocompat/parse_number.h"
#include "gocompat/utf8.h"

namespace tarvex::gocompat {

namespace {

using Json = nlohmann::ordered_json;

class Decoder {
 public:
  Decoder(std::string_view text, int maxDepth) : s_(text), maxDepth_(maxDepth) {}

  // consumed stops right after the value: white space before it counts and white space after it
  // does not, so "  7 x" gives 3.
  JsonDecodeResult run() {
    JsonDecodeResult r;
    skipSpace();
    if (!value(r.value, 0)) {
      r.value = nullptr;
      r.error = error_;
      return r;
    }
    r.consumed = pos_;
    return r;
  }

 private:
  bool fail(std::string message) {
    if (error_.empty()) error_ = std::move(message);
    return false;
  }

  // Builds Go's "invalid character 'c' <context>" from the byte at pos_, so callers must leave
  // pos_ on the offending byte; past the end it gives the end-of-input message instead. A byte
  // below 0x20 is shown as '\x' and two hex digits, so a line feed reads '\x0a'.
  bool unexpected(const char *context) {
    if (pos_ >= s_.size()) return fail("unexpected end of JSON input");
    const char c = s_[pos_];
    std::string shown = c == '\'' ? "'\\''" : c == '"' ? "'\"'" : std::string("'") + c + "'";
    if (static_cast<unsigned char>(c) < 0x20) shown = "'\\x" + hex2(static_cast<unsigned char>(c)) + "'";
    return fail("invalid character " + shown + " " + context);
  }

  static std::string hex2(unsigned v) {
    static constexpr char kHex[] = "0123456789abcdef";
    return {kHex[v >> 4], kHex[v & 15]};
  }

  void skipSpace() {
    while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t' || s_[pos_] == '\n' || s_[pos_] == '\r')) ++pos_;
  }

  // On a mismatch pos_ moves to the first differing byte so the message names it: "tru!" reports
  // '!' in literal true (expecting 'e'). If the text ends inside the word, pos_ lands at the end
  // and the end-of-input message is given.
  bool literal(std::string_view word, Json v, Json &out) {
    if (s_.substr(pos_, word.size()) != word) {
      // Find the first byte that differs for the message.
      std::size_t i = 0;
      while (pos_ + i < s_.size() && i < word.size() && s_[pos_ + i] == word[i]) ++i;
      pos_ += i;
      return unexpected(("in literal " + std::string(word) + " (expecting '" + word[i] + "')").c_str());
    }
    pos_ += word.size();
    out = std::move(v);
    return true;
  }

  // depth is the nesting level of the enclosing container. object and array get depth + 1 and
  // compare it with maxDepth_, so maxDepth 1 accepts [1] but refuses [[1]].
  bool value(Json &out, int depth) {
    if (pos_ >= s_.size()) return fail("unexpected end of JSON input");
    switch (s_[pos_]) {
      case '{': return object(out, depth + 1);
      case '[': return array(out, depth + 1);
      case '"': {
        std::string text;
        if (!string(text)) return false;
        out = std::move(text);
        return true;
      }
      case 't': return literal("true", true, out);
      case 'f': return literal("false", false, out);
      case 'n': return literal("null", nullptr, out);
      default:
        if (s_[pos_] == '-' || (s_[pos_] >= '0' && s_[pos_] <= '9')) return number(out);
        return unexpected("looking for beginning of value");
    }
  }

  bool object(Json &out, int depth) {
    if (depth > maxDepth_) return fail("exceeded max depth");
    ++pos_;
    out = Json::object();
    skipSpace();
    if (pos_ < s_.size() && s_[pos_] == '}') {
      ++pos_;
      return true;
    }
    // Members are gathered in a buffer kept per depth, so the object's own
    // storage is allocated once at its final size.
    if (scratch_.size() < static_cast<std::size_t>(depth)) scratch_.resize(static_cast<std::size_t>(depth));
    // depth is at least 1 here, so index depth - 1 is this level's buffer. A member value that is
    // itself an object uses the next level's buffer, so these members are untouched while it is
    // parsed. Siblings at one level reuse the buffer after clearing it.
    std::vector<Member> &members = scratch_[static_cast<std::size_t>(depth) - 1];
    members.clear();
    for (;;) {
      skipSpace();
      if (pos_ >= s_.size() || s_[pos_] != '"') return unexpected("looking for beginning of object key string");
      std::string key;
      if (!string(key)) return false;
      skipSpace();
      if (pos_ >= s_.size() || s_[pos_] != ':') return unexpected("after object key");
      ++pos_;
      skipSpace();
      Json member;
      if (!value(member, depth)) return false;
      // A repeated key keeps the last value at the first one's place.
      bool repeated = false;
      // Linear search over the members read so far: {"a":1,"b":2,"a":3} becomes {"a":3,"b":2}.
      for (Member &m : members) {
        if (m.first == key) {
          m.second = std::move(member);
          repeated = true;
          break;
        }
      }
      if (!repeated) members.emplace_back(std::move(key), std::move(member));
      skipSpace();
      if (pos_ >= s_.size()) return fail("unexpected end of JSON input");
      if (s_[pos_] == ',') {
        ++pos_;
        continue;
      }
      if (s_[pos_] == '}') {
        ++pos_;
        // ordered_json's object_t is a vector of key/value pairs, so reserve and emplace_back keep
        // the gathered order with no per-key look-up.
        auto &obj = out.get_ref<Json::object_t &>();
        obj.reserve(members.size());
        for (Member &m : members) obj.emplace_back(std::move(m.first), std::move(m.second));
        members.clear();
        return true;
      }
      return unexpected("after object key:value pair");
    }
  }

  bool array(Json &out, int depth) {
    if (depth > maxDepth_) return fail("exceeded max depth");
    ++pos_;
    out = Json::array();
    skipSpace();
    if (pos_ < s_.size() && s_[pos_] == ']') {
      ++pos_;
      return true;
    }
    for (;;) {
      skipSpace();
      Json element;
      if (!value(element, depth)) return false;
      out.push_back(std::move(element));
      skipSpace();
      if (pos_ >= s_.size()) return fail("unexpected end of JSON input");
      if (s_[pos_] == ',') {
        ++pos_;
        continue;
      }
      if (s_[pos_] == ']') {
        ++pos_;
        return true;
      }
      return unexpected("after array element");
    }
  }

  // Four hexadecimal digits at pos; -1 when they are not.
  int hex4(std::size_t at) const {
    if (at + 4 > s_.size()) return -1;
    int v = 0;
    for (std::size_t i = at; i < at + 4; ++i) {
      const char c = s_[i];
      v <<= 4;
      if (c >= '0' && c <= '9') {
        v |= c - '0';
      } else if (c >= 'a' && c <= 'f') {
        v |= c - 'a' + 10;
      } else if (c >= 'A' && c <= 'F') {
        v |= c - 'A' + 10;
      } else {
        return -1;
      }
    }
    return v;
  }

  // pos_ starts on the opening quote. start marks the pending run of bytes that are copied
  // unchanged; that run is flushed in one append before an escape, before a replaced byte and at
  // the closing quote. Raw bytes below 0x20 are refused.
  bool string(std::string &out) {
    ++pos_;  // opening quote
    std::size_t start = pos_;
    for (;;) {
      if (pos_ >= s_.size()) return fail("unexpected end of JSON input");
      const auto c = static_cast<unsigned char>(s_[pos_]);
      if (c == '"') {
        out.append(s_.substr(start, pos_ - start));
        ++pos_;
        return true;
      }
      if (c < 0x20) return unexpected("in string literal");
      if (c == '\\') {
        out.append(s_.substr(start, pos_ - start));
        if (!escape(out)) return false;
        start = pos_;
        continue;
      }
      if (c < 0x80) {
        ++pos_;
        continue;
      }
      const DecodedRune d = decodeRune(s_, pos_);
      // Only a one-byte decoding error is replaced. That single byte becomes U+FFFD and the scan
      // resumes at the next byte, so two bad bytes give two replacement characters.
      if (d.rune == kRuneError && d.size == 1) {
        out.append(s_.substr(start, pos_ - start));
        appendRune(out, kRuneError);
        ++pos_;
        start = pos_;
        continue;
      }
      pos_ += d.size;
    }
  }

  // Entered with pos_ on the backslash; it appends the decoded character to out. A bad code
  // rewinds pos_ onto that code so the message names it, e.g. \q reports 'q'.
  bool escape(std::string &out) {
    ++pos_;  // backslash
    if (pos_ >= s_.size()) return fail("unexpected end of JSON input");
    const char c = s_[pos_++];
    switch (c) {
      case '"': out += '"'; return true;
      case '\\': out += '\\'; return true;
      case '/': out += '/'; return true;
      case 'b': out += '\b'; return true;
      case 'f': out += '\f'; return true;
      case 'n': out += '\n'; return true;
      case 'r': out += '\r'; return true;
      case 't': out += '\t'; return true;
      case 'u': {
        const int hi = hex4(pos_);
        if (hi < 0) {
          --pos_;
          return unexpected("in \\u hexadecimal character escape");
        }
        pos_ += 4;
        char32_t rune = static_cast<char32_t>(hi);
        if (hi >= 0xD800 && hi < 0xDC00) {
          // A high surrogate pairs only with a following low one.
          const int lo = pos_ + 1 < s_.size() && s_[pos_] == '\\' && s_[pos_ + 1] == 'u' ? hex4(pos_ + 2) : -1;
          if (lo >= 0xDC00 && lo < 0xE000) {
            rune = 0x10000 + ((static_cast<char32_t>(hi) - 0xD800) << 10) + (static_cast<char32_t>(lo) - 0xDC00);
            pos_ += 6;
          } else {
            rune = kRuneError;
          }
        } else if (hi >= 0xDC00 && hi < 0xE000) {
          rune = kRuneError;
        }
        appendRune(out, rune);
        return true;
      }
      default:
        --pos_;
        return unexpected("in string escape code");
    }
  }

  // Checks the JSON number grammar before converting: an optional '-', then a lone 0 or a run of
  // digits, then an optional fraction and exponent. A leading zero ends the integer part, so in
  // "01" only the 0 is read. Every number becomes a double, integers included.
  bool number(Json &out) {
    const std::size_t start = pos_;
    auto digits = [&] {
      const std::size_t from = pos_;
      while (pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9') ++pos_;
      return pos_ > from;
    };
    if (s_[pos_] == '-') ++pos_;
    if (pos_ >= s_.size()) return fail("unexpected end of JSON input");
    if (s_[pos_] == '0') {
      ++pos_;
    } else if (!digits()) {
      return unexpected("in numeric literal");
    }
    if (pos_ < s_.size() && s_[pos_] == '.') {
      ++pos_;
      if (!digits()) return pos_ >= s_.size() ? fail("unexpected end of JSON input") : unexpected("after decimal point in numeric literal");
    }
    if (pos_ < s_.size() && (s_[pos_] == 'e' || s_[pos_] == 'E')) {
      ++pos_;
      if (pos_ < s_.size() && (s_[pos_] == '+' || s_[pos_] == '-')) ++pos_;
      if (!digits()) return pos_ >= s_.size() ? fail("unexpected end of JSON input") : unexpected("in exponent of numeric literal");
    }
    const std::string_view text = s_.substr(start, pos_ - start);
    // An overflow such as 1e400 fails with Go's unmarshal message. A value too small to represent,
    // such as 1e-400, converts to 0 without an error.
    const ParseResult<double> r = parseFloat(text, 64);
    if (!r.ok()) return fail("json: cannot unmarshal number " + std::string(text) + " into Go value of type float64");
    out = r.value;
    return true;
  }

  using Member = std::pair<std::string, Json>;

  std::string_view s_;
  int maxDepth_;
  std::deque<std::vector<Member>> scratch_;  // a deque: growing it keeps references valid
  std::size_t pos_ = 0;
  std::string error_;
};

}  // namespace

JsonDecodeResult decodeFirstJsonValue(std::string_view text, int maxDepth) { return Decoder(text, maxDepth).run(); }

}  // namespace tarvex::gocompat
