/*
 * Reproduces Go's strconv.FormatFloat text. std::to_chars supplies correctly rounded decimal
 * digits: either the shortest digits that read back to the same value, or a fixed count. Those
 * digits are normalised into Digits, a digit string plus the position of the decimal point. fmtE
 * and fmtF lay out the exponent and fixed forms, and formatDigits chooses between them for 'g' and
 * 'G' by Go's exponent rule. float32 values are narrowed by toFloat32 first, so the digits are the
 * float's own.
 */
#include "gocompat/float_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace tarvex::gocompat {
namespace {

// Decimal digits of a value: 0.d[0]d[1]... x 10^dp, no leading or trailing zeros.
// Zero has no digits and dp 0.
struct Digits {
  std::string d;
  int dp = 0;
  int nd() const { return static_cast<int>(d.size()); }
};

// Reads to_chars' scientific output ("1.2345e+02", "0e+00") into Digits.
Digits digitsFromScientific(const char *first, const char *last) {
  Digits out;
  const char *p = first;
  if (p != last && *p == '-') ++p;
  int exp = 0;
  // Collects each digit before 'e' and skips the sign and the point: "1.2345e+02" gives "12345".
  for (; p != last && *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9') out.d.push_back(*p);
  }
  if (p != last) {
    ++p;
    bool neg = false;
    if (p != last && (*p == '+' || *p == '-')) neg = *p++ == '-';
    for (; p != last; ++p) exp = exp * 10 + (*p - '0');
    if (neg) exp = -exp;
  }
  while (!out.d.empty() && out.d.back() == '0') out.d.pop_back();
  std::size_t lead = 0;
  while (lead < out.d.size() && out.d[lead] == '0') ++lead;
  out.d.erase(0, lead);
  // Scientific text has one digit before the point, so d[0].d[1]... x 10^exp equals 0.d[0]d[1]...
  // x 10^(exp+1): "1.2345e+02" gives dp 3 (123.45). Zero's "0e+00" loses its only digit and gets
  // dp 0.
  out.dp = out.d.empty() ? 0 : exp + 1;
  return out;
}

Digits shortestDigits(double v, int bitSize) {
  char buf[64];
  std::to_chars_result r;
  // The float overload gives the shortest digits that read back to the same float; a value that
  // came from float 0.1 gives "1", not the many digits the double overload would need.
  if (bitSize == 32) {
    r = std::to_chars(buf, buf + sizeof buf, static_cast<float>(v), std::chars_format::scientific);
  } else {
    r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  }
  return digitsFromScientific(buf, r.ptr);
}

// The value rounded to `n` significant digits (n >= 1).
Digits significantDigits(double v, int bitSize, int n) {
  // n-1 digits after the point in scientific form make n significant digits; the extra 32 bytes
  // hold the sign, the point and the exponent.
  std::vector<char> buf(static_cast<std::size_t>(n) + 32);
  std::to_chars_result r;
  if (bitSize == 32) {
    r = std::to_chars(buf.data(), buf.data() + buf.size(), static_cast<float>(v), std::chars_format::scientific, n - 1);
  } else {
    r = std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::scientific, n - 1);
  }
  return digitsFromScientific(buf.data(), r.ptr);
}

void fmtE(std::string &out, bool neg, const Digits &d, int prec, char fmt) {
  if (neg) out.push_back('-');
  // A value without digits (zero) prints its leading digit as "0".
  out.push_back(d.nd() != 0 ? d.d[0] : '0');
  if (prec > 0) {
    out.push_back('.');
    int i = 1;
    // At most prec digits after the first are copied, and the rest are padded with zeros: digits
    // "125" with prec 4 give "1.2500".
    const int m = std::min(d.nd(), prec + 1);
    if (i < m) {
      out.append(d.d, static_cast<std::size_t>(i), static_cast<std::size_t>(m - i));
      i = m;
    }
    for (; i <= prec; ++i) out.push_back('0');
  }
  out.push_back(fmt);
  // The first digit's exponent is dp-1; zero uses 0, so zero with prec 2 gives "0.00e+00".
  int exp = d.nd() == 0 ? 0 : d.dp - 1;
  if (exp < 0) {
    out.push_back('-');
    exp = -exp;
  } else {
    out.push_back('+');
  }
  // The exponent has at least two digits: 1e5 gives "e+05", and 1e100 gives "e+100".
  if (exp < 10) {
    out.push_back('0');
    out.push_back(static_cast<char>('0' + exp));
  } else if (exp < 100) {
    out.push_back(static_cast<char>('0' + exp / 10));
    out.push_back(static_cast<char>('0' + exp % 10));
  } else {
    out.push_back(static_cast<char>('0' + exp / 100));
    out.push_back(static_cast<char>('0' + exp / 10 % 10));
    out.push_back(static_cast<char>('0' + exp % 10));
  }
}

void fmtF(std::string &out, bool neg, const Digits &d, int prec) {
  if (neg) out.push_back('-');
  // The integer part is the first dp digits, with zeros added when dp is past the last digit: "12"
  // with dp 4 gives "1200". dp <= 0 means the value is below 1.
  if (d.dp > 0) {
    int m = std::min(d.nd(), d.dp);
    out.append(d.d, 0, static_cast<std::size_t>(m));
    for (; m < d.dp; ++m) out.push_back('0');
  } else {
    out.push_back('0');
  }
  if (prec > 0) {
    out.push_back('.');
    for (int i = 1; i <= prec; ++i) {
      // j indexes the digit for the i-th place after the point. Places before the first digit or
      // past the last one print '0': "5" with dp -1 and prec 3 gives "0.050".
      const int j = d.dp + i - 1;
      out.push_back(j >= 0 && j < d.nd() ? d.d[static_cast<std::size_t>(j)] : '0');
    }
  }
}

void formatDigits(std::string &out, bool shortest, bool neg, const Digits &d, int prec, char fmt) {
  switch (fmt) {
    case 'e':
    case 'E':
      fmtE(out, neg, d, prec, fmt);
      return;
    case 'f':
      fmtF(out, neg, d, prec);
      return;
    default: {
      // eprec is the exponent limit for choosing the exponent form. An explicit precision above
      // the digit count drops to that count, unless dp exceeds it. Example: 100 with prec 5 has
      // digits "1" and dp 3, so eprec stays 5, and exponent 2 takes the fixed form.
      int eprec = prec;
      if (eprec > d.nd() && d.nd() >= d.dp) eprec = d.nd();
      // Shortest output always decides at 6, so 1234567 (exponent 6) gives "1.234567e+06".
      if (shortest) eprec = 6;
      const int exp = d.dp - 1;
      if (exp < -4 || exp >= eprec) {
        // Precision is capped at the digit count, so no trailing zeros appear: 1e-5 shortest has
        // exponent -5 and gives "1e-05".
        if (prec > d.nd()) prec = d.nd();
        fmtE(out, neg, d, prec - 1, fmt == 'G' ? 'E' : 'e');
        return;
      }
      // In fixed form the places after the point are the digits past dp. 0.5 (digits "5", dp 0)
      // gives "0.5". In the 100 example prec drops to 1, so max(1-3,0) gives "100".
      if (prec > d.dp) prec = d.nd();
      fmtF(out, neg, d, std::max(prec - d.dp, 0));
      return;
    }
  }
}

}  // namespace

std::string formatFloat(double v, char fmt, int prec, int bitSize) {
  // Any bitSize other than 32 is handled as 64.
  if (bitSize != 32) bitSize = 64;
  if (fmt != 'e' && fmt != 'E' && fmt != 'f' && fmt != 'g' && fmt != 'G') fmt = 'g';
  if (std::isnan(v)) return "NaN";
  if (bitSize == 32) {
    // Narrowing comes after the NaN check; a finite double beyond float range becomes infinity
    // here and then prints as "+Inf" or "-Inf".
    v = static_cast<double>(toFloat32(v));
  }
  if (std::isinf(v)) return v > 0 ? "+Inf" : "-Inf";
  // signbit keeps the sign of -0.0, so negative zero prints with a leading '-'.
  const bool neg = std::signbit(v);
  const double a = std::fabs(v);
  std::string out;
  if (prec < 0) {
    // The precision is set to exactly the shortest digits: 'e' uses nd-1 places after the first
    // digit, and 'f' uses nd-dp places, which is 0 for integers.
    const Digits d = shortestDigits(a, bitSize);
    switch (fmt) {
      case 'e':
      case 'E': prec = std::max(d.nd() - 1, 0); break;
      case 'f': prec = std::max(d.nd() - d.dp, 0); break;
      default: prec = d.nd(); break;
    }
    formatDigits(out, true, neg, d, prec, fmt);
    return out;
  }
  prec = std::min(prec, 1 << 20);  // bounds the work for absurd precisions
  Digits d;
  if (fmt == 'f') {
    // Round at `prec` places after the point: take the exact digits from to_chars' fixed form.
    std::vector<char> buf(static_cast<std::size_t>(prec) + 400);
    const auto r = bitSize == 32
                       ? std::to_chars(buf.data(), buf.data() + buf.size(), static_cast<float>(a), std::chars_format::fixed, prec)
                       : std::to_chars(buf.data(), buf.data() + buf.size(), a, std::chars_format::fixed, prec);
    const char *p = buf.data();
    int intDigits = 0;
    bool seenPoint = false;
    for (; p != r.ptr; ++p) {
      if (*p == '.') {
        seenPoint = true;
        continue;
      }
      d.d.push_back(*p);
      if (!seenPoint) ++intDigits;
    }
    std::size_t lead = 0;
    while (lead < d.d.size() && d.d[lead] == '0') ++lead;
    d.d.erase(0, lead);
    // Leading zeros come from an integer part of 0: 0.0012 reads as "00012" with intDigits 1 and
    // lead 3, giving "12" with dp -2.
    d.dp = intDigits - static_cast<int>(lead);
    while (!d.d.empty() && d.d.back() == '0') d.d.pop_back();
    // A value that rounds to zero at this precision, such as 0.0001 with prec 2, ends with no
    // digits and dp 0.
    if (d.d.empty()) d.dp = 0;
  } else {
    int digits = prec;
    if (fmt == 'e' || fmt == 'E') {
      digits = prec + 1;
    } else {
      // A 'g' precision of 0 means one significant digit.
      if (prec == 0) prec = 1;
      digits = prec;
    }
    // Zero skips to_chars and keeps the empty Digits.
    d = a == 0 ? Digits{} : significantDigits(a, bitSize, digits);
  }
  formatDigits(out, false, neg, d, prec, fmt);
  return out;
}

float toFloat32(double v) {
  // 0x1.ffffffp127 lies halfway between FLT_MAX and 2^128; ties go to the even
  // neighbour, which is the infinity.
  constexpr double kOverflow = 0x1.ffffffp127;
  if (std::isnan(v)) return std::numeric_limits<float>::quiet_NaN();
  // The halfway test decides overflow before the cast; values below it round to a finite float.
  if (v >= kOverflow) return std::numeric_limits<float>::infinity();
  if (v <= -kOverflow) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(v);
}

std::string formatV(double v) { return formatFloat(v, 'g', -1, 64); }

// The float widens to double, and bitSize 32 then gives the float's shortest digits: 0.1f prints
// "0.1".
std::string formatV(float v) { return formatFloat(static_cast<double>(v), 'g', -1, 32); }

std::string formatF(double v, int prec) { return formatFloat(v, 'f', prec, 64); }

}  // namespace tarvex::gocompat
