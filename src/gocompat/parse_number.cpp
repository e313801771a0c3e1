/*
 * Parses numbers as Go's strconv does and converts doubles to integers with clamping. parseUint
 * does the digit work for integers, including base prefixes and underscores. parseInt strips a
 * sign, calls parseUint and applies the signed range; atoi is parseInt in base 10 under its own
 * name. parseFloat tries special for infinity and NaN, and otherwise readFloat scans the numeric
 * prefix and atofHex or atofDecimal rounds it. Failures return a NumError; range failures still
 * carry a value, either the clamped bound or an infinity.
 */
#include "gocompat/parse_number.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "gocompat/float_format.h"
#include "gocompat/quote.h"

namespace tarvex::gocompat {
namespace {

constexpr const char *kSyntax = "invalid syntax";
constexpr const char *kRange = "value out of range";

// ORing 0x20 maps ASCII upper-case letters to lower case and leaves digits unchanged. Other bytes
// may change, so the result is only compared with lower-case letters.
char lower(char c) { return static_cast<char>(c | ('x' - 'X')); }

NumError numError(const char *func, std::string_view num, std::string err) {
  return NumError{func, std::string(num), std::move(err)};
}

// Underscores may appear only between digits, or between a base prefix and a digit.
bool underscoreOK(std::string_view s) {
  // saw holds the class of the last byte: '^' at the start, '0' for a digit or base prefix, '_'
  // for an underscore, '!' for anything else. So "1_000" and "0x_1" pass, while "_1", "1__0", "1_"
  // and "1_.5" fail.
  char saw = '^';
  std::size_t i = 0;
  if (!s.empty() && (s[0] == '-' || s[0] == '+')) s.remove_prefix(1);
  bool hex = false;
  if (s.size() >= 2 && s[0] == '0' && (lower(s[1]) == 'b' || lower(s[1]) == 'o' || lower(s[1]) == 'x')) {
    i = 2;
    saw = '0';
    hex = lower(s[1]) == 'x';
  }
  for (; i < s.size(); ++i) {
    if ((s[i] >= '0' && s[i] <= '9') || (hex && lower(s[i]) >= 'a' && lower(s[i]) <= 'f')) {
      saw = '0';
      continue;
    }
    if (s[i] == '_') {
      if (saw != '0') return false;
      saw = '_';
      continue;
    }
    if (saw == '_') return false;
    saw = '!';
  }
  return saw != '_';
}

}  // namespace

std::string NumError::message() const { return "strconv." + func + ": parsing " + quote(num) + ": " + err; }

ParseResult<std::uint64_t> parseUint(std::string_view s, int base, int bitSize) {
  constexpr const char *fn = "ParseUint";
  ParseResult<std::uint64_t> r;
  if (s.empty()) {
    r.error = numError(fn, s, kSyntax);
    return r;
  }
  const bool base0 = base == 0;
  const std::string_view s0 = s;
  // Base 0 reads a prefix: 0b, 0o or 0x (in either case) needs at least one more byte after it.
  // Any other leading 0 means octal with the 0 dropped, so "0" parses as 0 and "0x" fails on the
  // 'x'. Underscores are accepted only with base 0.
  if (base == 0) {
    base = 10;
    if (s[0] == '0') {
      if (s.size() >= 3 && lower(s[1]) == 'b') {
        base = 2;
        s.remove_prefix(2);
      } else if (s.size() >= 3 && lower(s[1]) == 'o') {
        base = 8;
        s.remove_prefix(2);
      } else if (s.size() >= 3 && lower(s[1]) == 'x') {
        base = 16;
        s.remove_prefix(2);
      } else {
        base = 8;
        s.remove_prefix(1);
      }
    }
  } else if (base < 2 || base > 36) {
    r.error = numError(fn, s0, "invalid base " + std::to_string(base));
    return r;
  }
  if (bitSize == 0) {
    bitSize = 64;
  } else if (bitSize < 0 || bitSize > 64) {
    r.error = numError(fn, s0, "invalid bit size " + std::to_string(bitSize));
    return r;
  }
  const std::uint64_t maxU64 = std::numeric_limits<std::uint64_t>::max();
  // cutoff is the smallest n for which n * base overflows 64 bits; for base 10 it is
  // 1844674407370955162.
  const std::uint64_t cutoff = maxU64 / static_cast<std::uint64_t>(base) + 1;
  const std::uint64_t maxVal = bitSize == 64 ? maxU64 : (std::uint64_t{1} << bitSize) - 1;
  bool underscores = false;
  std::uint64_t n = 0;
  for (const char c : s) {
    unsigned d;
    if (c == '_' && base0) {
      underscores = true;
      continue;
    } else if (c >= '0' && c <= '9') {
      d = static_cast<unsigned>(c - '0');
    } else if (lower(c) >= 'a' && lower(c) <= 'z') {
      // Letters stand for 10 to 35. A digit not below the base, such as 9 in base 8, is a syntax
      // error.
      d = static_cast<unsigned>(lower(c) - 'a' + 10);
    } else {
      r.error = numError(fn, s0, kSyntax);
      return r;
    }
    if (d >= static_cast<unsigned>(base)) {
      r.error = numError(fn, s0, kSyntax);
      return r;
    }
    // The overflow test comes before the multiplication, and a range error returns maxVal. Bytes
    // after the point of overflow are not examined.
    if (n >= cutoff) {
      r.value = maxVal;
      r.error = numError(fn, s0, kRange);
      return r;
    }
    n *= static_cast<std::uint64_t>(base);
    const std::uint64_t n1 = n + d;
    if (n1 < n || n1 > maxVal) {
      r.value = maxVal;
      r.error = numError(fn, s0, kRange);
      return r;
    }
    n = n1;
  }
  if (underscores && !underscoreOK(s0)) {
    r.error = numError(fn, s0, kSyntax);
    return r;
  }
  r.value = n;
  return r;
}

ParseResult<std::int64_t> parseInt(std::string_view s, int base, int bitSize) {
  constexpr const char *fn = "ParseInt";
  ParseResult<std::int64_t> r;
  if (s.empty()) {
    r.error = numError(fn, s, kSyntax);
    return r;
  }
  const std::string_view s0 = s;
  bool neg = false;
  if (s[0] == '+') {
    s.remove_prefix(1);
  } else if (s[0] == '-') {
    neg = true;
    s.remove_prefix(1);
  }
  // A second sign, as in "--1", fails inside parseUint. A range error from parseUint carries
  // maxVal, which the checks below turn into the signed bound.
  const ParseResult<std::uint64_t> u = parseUint(s, base, bitSize);
  if (u.error && !u.error->isRange()) {
    r.error = numError(fn, s0, u.error->err);
    return r;
  }
  if (bitSize == 0) bitSize = 64;
  // parseUint has already refused any invalid bit size. For bitSize 8 cutoff is 128, so "128"
  // gives 127 with a range error, "-128" passes, and "-129" gives -128 with a range error.
  const std::uint64_t cutoff = std::uint64_t{1} << (bitSize - 1);
  if (!neg && u.value >= cutoff) {
    r.value = static_cast<std::int64_t>(cutoff - 1);
    r.error = numError(fn, s0, kRange);
    return r;
  }
  if (neg && u.value > cutoff) {
    r.value = -static_cast<std::int64_t>(cutoff - 1) - 1;
    r.error = numError(fn, s0, kRange);
    return r;
  }
  // Two's complement negation of values up to 2^63.
  r.value = neg ? static_cast<std::int64_t>(~u.value + 1) : static_cast<std::int64_t>(u.value);
  return r;
}

ParseResult<std::int64_t> atoi(std::string_view s) {
  ParseResult<std::int64_t> r = parseInt(s, 10, 64);
  if (r.error) r.error->func = "Atoi";
  return r;
}

namespace {

struct FloatInfo {
  unsigned mantbits;
  unsigned expbits;
  int bias;
};
constexpr FloatInfo kFloat32Info{23, 8, -127};
constexpr FloatInfo kFloat64Info{52, 11, -1023};

std::size_t commonPrefixLenIgnoreCase(std::string_view s, std::string_view prefix) {
  std::size_t n = std::min(s.size(), prefix.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (lower(s[i]) != prefix[i]) return i;
  }
  return n;
}

// Infinity and NaN; `n` is the number of bytes consumed.
bool special(std::string_view s, double &f, std::size_t &n) {
  // A sign leads only to the infinity check, so "-nan" is not special. "inf" and "infinity" match
  // in any case. A longer partial prefix such as "infin" counts as 3 bytes, and parseFloat then
  // refuses the leftover text.
  if (s.empty()) return false;
  int sign = 1;
  std::size_t nsign = 0;
  switch (s[0]) {
    case '+':
    case '-':
      if (s[0] == '-') sign = -1;
      nsign = 1;
      s.remove_prefix(1);
      [[fallthrough]];
    case 'i':
    case 'I': {
      std::size_t k = commonPrefixLenIgnoreCase(s, "infinity");
      if (3 < k && k < 8) k = 3;
      if (k == 3 || k == 8) {
        f = sign * std::numeric_limits<double>::infinity();
        n = nsign + k;
        return true;
      }
      break;
    }
    case 'n':
    case 'N':
      if (commonPrefixLenIgnoreCase(s, "nan") == 3) {
        f = std::numeric_limits<double>::quiet_NaN();
        n = 3;
        return true;
      }
      break;
    default: break;
  }
  return false;
}

struct ReadFloat {
  std::uint64_t mantissa = 0;  // hex only
  int exp = 0;                 // hex only: binary exponent of mantissa
  bool neg = false;
  bool trunc = false;
  bool hex = false;
  std::string digits;  // decimal only: significant digits, leading zeros dropped
  int dp = 0;          // decimal only: value is 0.digits x 10^dp
  std::size_t n = 0;   // bytes consumed
  bool ok = false;
};

// Go's readFloat: the longest prefix of `s` that is a number.
ReadFloat readFloat(std::string_view s) {
  ReadFloat r;
  bool underscores = false;
  std::size_t i = 0;
  if (i >= s.size()) return r;
  if (s[i] == '+') {
    ++i;
  } else if (s[i] == '-') {
    r.neg = true;
    ++i;
  }
  std::uint64_t base = 10;
  int maxMantDigits = 19;
  char expChar = 'e';
  // A 0x prefix needs at least one byte after it. Hex switches the exponent letter to 'p' and
  // keeps 16 mantissa digits.
  if (i + 2 < s.size() && s[i] == '0' && lower(s[i + 1]) == 'x') {
    base = 16;
    maxMantDigits = 16;
    i += 2;
    expChar = 'p';
    r.hex = true;
  }
  bool sawdot = false, sawdigits = false;
  int nd = 0, ndMant = 0, dp = 0;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '_') {
      underscores = true;
      continue;
    }
    if (c == '.') {
      if (sawdot) break;
      sawdot = true;
      dp = nd;
      continue;
    }
    if (c >= '0' && c <= '9') {
      sawdigits = true;
      // A leading zero is dropped but lowers dp. In "0.05" the '.' sets dp to 0 and the next '0'
      // makes it -1, so digits "5" with dp -1 stand for 0.05.
      if (c == '0' && nd == 0) {
        --dp;
        continue;
      }
      ++nd;
      if (!r.hex) r.digits.push_back(c);
      if (ndMant < maxMantDigits) {
        r.mantissa = r.mantissa * base + static_cast<std::uint64_t>(c - '0');
        ++ndMant;
      } else if (c != '0') {
        r.trunc = true;
      }
      continue;
    }
    if (base == 16 && lower(c) >= 'a' && lower(c) <= 'f') {
      sawdigits = true;
      ++nd;
      if (ndMant < maxMantDigits) {
        r.mantissa = r.mantissa * 16 + static_cast<std::uint64_t>(lower(c) - 'a' + 10);
        ++ndMant;
      } else {
        r.trunc = true;
      }
      continue;
    }
    break;
  }
  if (!sawdigits) {
    r.n = i;
    return r;
  }
  if (!sawdot) dp = nd;
  if (base == 16) {
    dp *= 4;
    ndMant *= 4;
  }
  // The exponent needs at least one digit, so "1e" and "1e+" leave ok false.
  if (i < s.size() && lower(s[i]) == expChar) {
    ++i;
    if (i >= s.size()) {
      r.n = i;
      return r;
    }
    int esign = 1;
    if (s[i] == '+') {
      ++i;
    } else if (s[i] == '-') {
      ++i;
      esign = -1;
    }
    if (i >= s.size() || s[i] < '0' || s[i] > '9') {
      r.n = i;
      return r;
    }
    int e = 0;
    for (; i < s.size() && ((s[i] >= '0' && s[i] <= '9') || s[i] == '_'); ++i) {
      if (s[i] == '_') {
        underscores = true;
        continue;
      }
      // e stops growing once it reaches 10000, so it stays below 100000, and a huge exponent still
      // overflows or underflows when converted.
      if (e < 10000) e = e * 10 + (s[i] - '0');
    }
    dp += e * esign;
  } else if (base == 16) {
    r.n = i;
    return r;  // a hexadecimal mantissa needs a 'p' exponent
  }
  // exp is the binary exponent of the integer mantissa. For "0x1.8p1": mantissa 0x18 = 24, ndMant
  // is 8 bits, and dp is 4 + 1 = 5, so exp = -3 and 24 x 2^-3 = 3.
  if (r.mantissa != 0) r.exp = dp - ndMant;
  r.dp = dp;
  r.n = i;
  if (underscores && !underscoreOK(s.substr(0, i))) return r;
  r.ok = true;
  return r;
}

// Go's atofHex: rounds mantissa x 2^exp to the float format, ties to even.
double atofHex(const FloatInfo &flt, std::uint64_t mantissa, int exp, bool neg, bool trunc, bool &overflow) {
  const int maxExp = (1 << flt.expbits) + flt.bias - 2;
  const int minExp = flt.bias + 1;
  exp += static_cast<int>(flt.mantbits);
  // Normalises to mantbits + 3 bits: the leading one, the fraction bits and two guard bits.
  while (mantissa != 0 && (mantissa >> (flt.mantbits + 2)) == 0) {
    mantissa <<= 1;
    --exp;
  }
  if (trunc) mantissa |= 1;
  while ((mantissa >> (1 + flt.mantbits + 2)) != 0) {
    // Each right shift ORs the lost bit into bit 0, so the sign of inexactness survives.
    mantissa = (mantissa >> 1) | (mantissa & 1);
    ++exp;
  }
  while (mantissa > 1 && exp < minExp - 2) {
    mantissa = (mantissa >> 1) | (mantissa & 1);
    ++exp;
  }
  // round is 3 when both guard bits are set (above half), or when they read 2 (exactly half) and
  // the kept low bit is 1; this gives round half to even.
  std::uint64_t round = mantissa & 3;
  mantissa >>= 2;
  round |= mantissa & 1;
  exp += 2;
  if (round == 3) {
    ++mantissa;
    if (mantissa == std::uint64_t{1} << (1 + flt.mantbits)) {
      mantissa >>= 1;
      ++exp;
    }
  }
  // Without the leading one the value is subnormal or zero, and exp is set so the stored exponent
  // field is 0.
  if ((mantissa >> flt.mantbits) == 0) exp = flt.bias;
  overflow = false;
  // Overflow packs an infinity: the fraction bits end up 0 and the exponent field is all ones.
  if (exp > maxExp) {
    mantissa = std::uint64_t{1} << flt.mantbits;
    exp = maxExp + 1;
    overflow = true;
  }
  std::uint64_t bits = mantissa & ((std::uint64_t{1} << flt.mantbits) - 1);
  bits |= static_cast<std::uint64_t>((exp - flt.bias) & ((1 << flt.expbits) - 1)) << flt.mantbits;
  if (neg) bits |= std::uint64_t{1} << flt.mantbits << flt.expbits;
  if (&flt == &kFloat32Info) {
    const auto b32 = static_cast<std::uint32_t>(bits);
    float f;
    std::memcpy(&f, &b32, sizeof f);
    return static_cast<double>(f);
  }
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

// Correctly rounded decimal conversion of 0.digits x 10^dp.
double atofDecimal(const ReadFloat &r, int bitSize, bool &overflow) {
  overflow = false;
  const double zero = r.neg ? -0.0 : 0.0;
  if (r.digits.empty()) return zero;
  std::string text = r.digits;
  text += 'e';
  // Rewrites 0.digits x 10^dp as an integer times a power of ten: digits "15" with dp 1 give
  // "15e-1", which is 1.5. For bitSize 32 it parses straight into float, so there is a single
  // rounding.
  text += std::to_string(static_cast<long long>(r.dp) - static_cast<long long>(r.digits.size()));
  const char *first = text.data();
  const char *last = first + text.size();
  double v;
  std::from_chars_result res;
  if (bitSize == 32) {
    float f = 0;
    res = std::from_chars(first, last, f);
    v = static_cast<double>(f);
  } else {
    res = std::from_chars(first, last, v);
  }
  // from_chars leaves the target unchanged on this error, so the value is set here. The magnitude
  // is at least 10^(dp-1), so dp > 0 means too large; otherwise the value is too small and becomes
  // zero without an error.
  if (res.ec == std::errc::result_out_of_range) {
    // Beyond the range above 1 is an overflow; below 1 the value rounds to zero.
    if (r.dp > 0) {
      overflow = true;
      v = std::numeric_limits<double>::infinity();
    } else {
      v = 0;
    }
  } else if (res.ec != std::errc()) {
    v = 0;
  }
  return r.neg ? -v : v;
}

}  // namespace

ParseResult<double> parseFloat(std::string_view s, int bitSize) {
  constexpr const char *fn = "ParseFloat";
  ParseResult<double> r;
  double special_value = 0;
  std::size_t n = 0;
  if (special(s, special_value, n)) {
    if (n != s.size()) {
      r.error = numError(fn, s, kSyntax);
      return r;
    }
    r.value = special_value;
    return r;
  }
  const ReadFloat rf = readFloat(s);
  if (!rf.ok || rf.n != s.size()) {
    r.error = numError(fn, s, kSyntax);
    return r;
  }
  bool overflow = false;
  if (rf.hex) {
    r.value = atofHex(bitSize == 32 ? kFloat32Info : kFloat64Info, rf.mantissa, rf.exp, rf.neg, rf.trunc, overflow);
  } else {
    r.value = atofDecimal(rf, bitSize, overflow);
  }
  if (overflow) r.error = numError(fn, s, kRange);
  return r;
}

std::int64_t truncateToInt64(double v) {
  return truncateClamped(v, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max());
}

std::uint64_t truncateToUint64(double v) {
  // NaN, negative values and zero give 0, and 2^64 and above give the maximum. Otherwise the cast
  // truncates, e.g. 0.9 gives 0.
  if (std::isnan(v) || v <= 0) return 0;
  if (v >= 18446744073709551616.0) return std::numeric_limits<std::uint64_t>::max();
  return static_cast<std::uint64_t>(v);
}

std::int64_t truncateClamped(double v, std::int64_t lo, std::int64_t hi) {
  // Swapped bounds are reordered. NaN gives the in-range value closest to zero: 5 for [5, 10] and
  // -5 for [-10, -5].
  if (lo > hi) std::swap(lo, hi);
  if (std::isnan(v)) return lo > 0 ? lo : (hi < 0 ? hi : 0);
  v = std::trunc(v);
  // Compare in double: 2^63 is exact; static_cast is only applied inside the range.
  if (v >= 9223372036854775808.0) return hi;
  if (v < -9223372036854775808.0) return lo;
  const auto i = static_cast<std::int64_t>(v);
  if (i < lo) return lo;
  if (i > hi) return hi;
  return i;
}

}  // namespace tarvex::gocompat
