/*
 * Parses one JSON document with nlohmann and reads typed values out of the result, as Go treats
 * interface{} values. parseJson runs two passes. First a DepthCheck SAX pass builds nothing and
 * stops at excess nesting, at a number that overflows or at a syntax error. Only after that pass
 * succeeds does a full parse build the ordered_json. The accessors treat every number as a
 * float64, and toJsonValue copies a parsed node into the writer's JsonValue tree.
 */
#include "gocompat/json_read.h"

#include <cmath>

#include "gocompat/parse_number.h"

namespace tarvex::gocompat {
namespace {

using Json = nlohmann::ordered_json;

// SAX pass that only measures nesting, so a too-deep document is refused
// before any value is built.
class DepthCheck : public nlohmann::json_sax<Json> {
 public:
  explicit DepthCheck(int maxDepth) : maxDepth_(maxDepth) {}

  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t v, const string_t &text) override {
    if (std::isfinite(v)) return true;
    error_ = "json: cannot unmarshal number " + text + " into Go value of type float64";
    return false;
  }
  bool string(string_t &) override { return true; }
  bool binary(binary_t &) override { return true; }
  bool start_object(std::size_t) override { return push(); }
  bool key(string_t &) override { return true; }
  bool end_object() override { return pop(); }
  bool start_array(std::size_t) override { return push(); }
  bool end_array() override { return pop(); }
  // An earlier message is kept. Id 406 is nlohmann's out_of_range error for a number that
  // overflows; lastToken holds the literal, so 1e400 yields Go's unmarshal message.
  bool parse_error(std::size_t, const std::string &lastToken, const nlohmann::detail::exception &ex) override {
    if (!error_.empty()) return false;
    if (ex.id == 406) {  // number overflow
      error_ = "json: cannot unmarshal number " + lastToken + " into Go value of type float64";
    } else {
      error_ = ex.what();
    }
    return false;
  }

  bool tooDeep() const { return tooDeep_; }
  const std::string &error() const { return error_; }

 private:
  // Objects and arrays count alike. Returning false stops the SAX pass at once, so with maxDepth 2
  // the third '[' of [[[]]] ends it.
  bool push() {
    if (++depth_ > maxDepth_) {
      tooDeep_ = true;
      return false;
    }
    return true;
  }
  bool pop() {
    --depth_;
    return true;
  }

  int maxDepth_;
  int depth_ = 0;
  bool tooDeep_ = false;
  std::string error_;
};

}  // namespace

JsonReadResult parseJson(std::string_view text, int maxDepth) {
  JsonReadResult r;
  DepthCheck check(maxDepth);
  // Strict mode makes text after the document an error; the last argument keeps comments
  // disallowed.
  const bool fine = Json::sax_parse(text.begin(), text.end(), &check, nlohmann::detail::input_format_t::json, true,
                                    false);
  if (!fine) {
    if (check.tooDeep()) {
      r.error = "exceeded max depth";
    } else {
      r.error = check.error().empty() ? "invalid JSON" : check.error();
    }
    return r;
  }
  // This parse is reached only after the check, so nesting is within maxDepth. With exceptions
  // off, a failure gives a discarded value instead of throwing.
  Json value = Json::parse(text.begin(), text.end(), nullptr, false);
  if (value.is_discarded()) {
    r.error = "invalid JSON";
    return r;
  }
  r.value = std::move(value);
  return r;
}

std::optional<double> jsonNumber(const Json &v) {
  double d;
  // is_number_integer is also true for unsigned values, hence the extra test. The conversion to
  // double can round: 2^53 + 1 becomes 2^53.
  if (v.is_number_integer() && !v.is_number_unsigned()) {
    d = static_cast<double>(v.get<std::int64_t>());
  } else if (v.is_number_unsigned()) {
    d = static_cast<double>(v.get<std::uint64_t>());
  } else if (v.is_number_float()) {
    d = v.get<double>();
  } else {
    return std::nullopt;
  }
  if (!std::isfinite(d)) return std::nullopt;
  return d;
}

std::optional<std::int64_t> jsonInteger(const Json &v, std::int64_t lo, std::int64_t hi) {
  const auto d = jsonNumber(v);
  if (!d) return std::nullopt;
  // Non-finite values never get here because jsonNumber refuses them. With [0, 10], 2.9 gives 2,
  // -3.7 gives 0 and 1e30 gives 10.
  return truncateClamped(*d, lo, hi);
}

std::optional<std::string> jsonText(const Json &v) {
  if (!v.is_string()) return std::nullopt;
  return v.get<std::string>();
}

std::optional<bool> jsonBool(const Json &v) {
  if (!v.is_boolean()) return std::nullopt;
  return v.get<bool>();
}

JsonValue toJsonValue(const Json &v, bool sortKeys) {
  switch (v.type()) {
    case Json::value_t::null:
    case Json::value_t::discarded: return JsonValue::null();
    case Json::value_t::boolean: return JsonValue::boolean(v.get<bool>());
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return JsonValue::number(jsonNumber(v).value_or(0));
    case Json::value_t::string: return JsonValue::string(v.get<std::string>());
    case Json::value_t::array: {
      JsonValue out = JsonValue::array();
      for (const auto &e : v) out.push(toJsonValue(e, sortKeys));
      return out;
    }
    case Json::value_t::object: {
      JsonValue out = JsonValue::object();
      for (auto it = v.begin(); it != v.end(); ++it) out.set(it.key(), toJsonValue(it.value(), sortKeys));
      // Each nested object passes through this branch in the recursion, so sorting applies at
      // every level.
      if (sortKeys) out.sortKeys();
      return out;
    }
    case Json::value_t::binary: return JsonValue::null();
  }
  return JsonValue::null();
}

}  // namespace tarvex::gocompat
