/*
 * Builds and edits JsonValue trees and writes them as the JSON text of Go's encoding/json.
 * marshalJson and marshalJsonIndent both go through run, which walks the tree with a recursive
 * Encoder that appends to one output string. Numbers pass through jsonFloat, which chooses Go's
 * plain or exponent form, and strings pass through appendJsonString. A NaN or infinity anywhere
 * stops the walk, and then only the error is returned.
 */
#include "gocompat/json_writer.h"

#include <algorithm>
#include <cmath>

#include "gocompat/float_format.h"
#include "gocompat/utf8.h"

namespace tarvex::gocompat {

JsonValue &JsonValue::push(JsonValue v) {
  // std::get throws std::bad_variant_access when the value is neither null nor an array. The
  // returned reference lasts until the array grows again.
  if (isNull()) data_ = Array{};
  auto &arr = std::get<Array>(data_);
  arr.push_back(std::move(v));
  return arr.back();
}

JsonValue &JsonValue::set(std::string_view key, JsonValue v) {
  if (isNull()) data_ = Object{};
  // Same rules as push: only null or an object is accepted, and a later set that appends may move
  // the returned value.
  auto &obj = std::get<Object>(data_);
  for (auto &m : obj) {
    if (m.first == key) {
      m.second = std::move(v);
      return m.second;
    }
  }
  obj.emplace_back(std::string(key), std::move(v));
  return obj.back().second;
}

const JsonValue *JsonValue::find(std::string_view key) const {
  const auto *obj = std::get_if<Object>(&data_);
  if (!obj) return nullptr;
  for (const auto &m : *obj) {
    if (m.first == key) return &m.second;
  }
  return nullptr;
}

JsonValue *JsonValue::find(std::string_view key) {
  return const_cast<JsonValue *>(static_cast<const JsonValue *>(this)->find(key));
}

void JsonValue::sortKeys() {
  if (auto *obj = std::get_if<Object>(&data_)) {
    // stable_sort keeps members with equal keys in their order; std::string's < compares the bytes
    // as unsigned values.
    std::stable_sort(obj->begin(), obj->end(), [](const Member &a, const Member &b) { return a.first < b.first; });
  }
}

void appendJsonString(std::string &out, std::string_view s) {
  static constexpr char kHex[] = "0123456789abcdef";
  out.push_back('"');
  std::size_t start = 0;
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
      const bool safe = b >= 0x20 && b != '"' && b != '\\' && b != '<' && b != '>' && b != '&';
      if (safe) {
        ++i;
        continue;
      }
      out.append(s.substr(start, i - start));
      out.push_back('\\');
      switch (b) {
        case '\\':
        case '"': out.push_back(static_cast<char>(b)); break;
        case '\n': out.push_back('n'); break;
        case '\r': out.push_back('r'); break;
        case '\t': out.push_back('t'); break;
        default:
          out += "u00";
          out.push_back(kHex[b >> 4]);
          out.push_back(kHex[b & 0xF]);
      }
      start = ++i;
      continue;
    }
    const DecodedRune d = decodeRune(s, i);
    if (d.rune == kRuneError && d.size == 1) {
      out.append(s.substr(start, i - start));
      out += "\\ufffd";
      start = ++i;
      continue;
    }
    if (d.rune == 0x2028 || d.rune == 0x2029) {
      out.append(s.substr(start, i - start));
      out += "\\u202";
      out.push_back(kHex[d.rune & 0xF]);
      i += d.size;
      start = i;
      continue;
    }
    i += d.size;
  }
  out.append(s.substr(start));
  out.push_back('"');
}

std::string jsonString(std::string_view s) {
  std::string out;
  appendJsonString(out, s);
  return out;
}

namespace {

// encoding/json's floatEncoder.
std::optional<std::string> jsonFloat(double f, int bits) {
  if (std::isnan(f) || std::isinf(f)) return std::nullopt;
  const double a = std::fabs(f);
  char fmt = 'f';
  if (a != 0) {
    // Zero always takes the plain form, "0" or "-0". For float32 the value and the thresholds are
    // compared as float.
    if (bits == 64 && (a < 1e-6 || a >= 1e21)) fmt = 'e';
    if (bits == 32 && (static_cast<float>(a) < 1e-6f || static_cast<float>(a) >= 1e21f)) fmt = 'e';
  }
  std::string b = formatFloat(f, fmt, -1, bits);
  if (fmt == 'e') {
    // Go turns "e-07" into "e-7".
    const std::size_t n = b.size();
    // Only a single zero after "e-" is dropped: "1e-07" becomes "1e-7", while "1e-100" and "1e+21"
    // stay as they are.
    if (n >= 4 && b[n - 4] == 'e' && b[n - 3] == '-' && b[n - 2] == '0') {
      b[n - 2] = b[n - 1];
      b.pop_back();
    }
  }
  return b;
}

class Encoder {
 public:
  Encoder(bool indent, std::string_view prefix, std::string_view indentUnit)
      : indent_(indent), prefix_(prefix), unit_(indentUnit) {}

  // depth counts the open containers. Elements are written at depth + 1 and the closing bracket
  // back at depth, so [1] indented with "  " gives "[\n  1\n]". Returns false as soon as a number
  // is refused, leaving out_ partial.
  bool write(const JsonValue &v, int depth) {
    switch (v.kind()) {
      case JsonValue::Kind::Null: out_ += "null"; return true;
      case JsonValue::Kind::Bool: out_ += v.asBool() ? "true" : "false"; return true;
      case JsonValue::Kind::Int: out_ += std::to_string(v.asInt()); return true;
      case JsonValue::Kind::Uint: out_ += std::to_string(v.asUint()); return true;
      case JsonValue::Kind::Float64: return number(jsonFloat64(v.asFloat64()), formatFloat(v.asFloat64(), 'g', -1, 64));
      case JsonValue::Kind::Float32:
        return number(jsonFloat32(v.asFloat32()), formatFloat(static_cast<double>(v.asFloat32()), 'g', -1, 32));
      case JsonValue::Kind::String: appendJsonString(out_, v.asString()); return true;
      case JsonValue::Kind::Array: {
        const auto &arr = v.asArray();
        out_.push_back('[');
        if (arr.empty()) {
          out_.push_back(']');
          return true;
        }
        for (std::size_t i = 0; i < arr.size(); ++i) {
          if (i) out_.push_back(',');
          newline(depth + 1);
          if (!write(arr[i], depth + 1)) return false;
        }
        newline(depth);
        out_.push_back(']');
        return true;
      }
      case JsonValue::Kind::Object: {
        const auto &obj = v.asObject();
        out_.push_back('{');
        if (obj.empty()) {
          out_.push_back('}');
          return true;
        }
        for (std::size_t i = 0; i < obj.size(); ++i) {
          if (i) out_.push_back(',');
          newline(depth + 1);
          appendJsonString(out_, obj[i].first);
          out_.push_back(':');
          if (indent_) out_.push_back(' ');
          if (!write(obj[i].second, depth + 1)) return false;
        }
        newline(depth);
        out_.push_back('}');
        return true;
      }
    }
    return true;
  }

  std::string out_;
  std::string error_;

 private:
  bool number(const std::optional<std::string> &text, const std::string &goText) {
    if (!text) {
      error_ = "json: unsupported value: " + goText;
      return false;
    }
    out_ += *text;
    return true;
  }

  // The prefix follows each line break but is not written before the first line.
  void newline(int depth) {
    if (!indent_) return;
    out_.push_back('\n');
    out_ += prefix_;
    for (int i = 0; i < depth; ++i) out_ += unit_;
  }

  bool indent_;
  std::string prefix_;
  std::string unit_;
};

// On failure the partial text is dropped and text stays empty.
JsonResult run(const JsonValue &v, bool indent, std::string_view prefix, std::string_view unit) {
  Encoder e(indent, prefix, unit);
  JsonResult r;
  if (e.write(v, 0)) {
    r.text = std::move(e.out_);
  } else {
    r.error = std::move(e.error_);
  }
  return r;
}

}  // namespace

std::optional<std::string> jsonFloat64(double v) { return jsonFloat(v, 64); }

// Widening float to double is exact; jsonFloat then applies the 32-bit digits and thresholds.
std::optional<std::string> jsonFloat32(float v) { return jsonFloat(static_cast<double>(v), 32); }

JsonResult marshalJson(const JsonValue &v) { return run(v, false, "", ""); }

JsonResult marshalJsonIndent(const JsonValue &v, std::string_view prefix, std::string_view indent) {
  return run(v, true, prefix, indent);
}

}  // namespace tarvex::gocompat
