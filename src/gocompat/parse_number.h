#pragma once

// Go's strconv number parsing (ParseInt, ParseUint, Atoi, ParseFloat) with its
// syntax, base prefixes, underscore rules, range errors and error texts, plus
// checked conversions from double to integers.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvex::gocompat {

// strconv.NumError.
struct NumError {
  std::string func;  // "ParseInt", "ParseUint", "Atoi", "ParseFloat"
  std::string num;   // the input
  std::string err;   // "invalid syntax", "value out of range", "invalid base N", "invalid bit size N"

  bool isSyntax() const { return err == "invalid syntax"; }
  bool isRange() const { return err == "value out of range"; }
  // Go's Error(): `strconv.ParseInt: parsing "12x": invalid syntax`.
  std::string message() const;
};

template <typename T>
struct ParseResult {
  // On a range error: the clamped value Go returns (max/min of the bit size,
  // or +-Inf for floats); on other errors 0.
  T value{};
  std::optional<NumError> error;
  bool ok() const { return !error.has_value(); }
};

// strconv.ParseUint(s, base, bitSize). Base 0 reads Go literals: "0x"/"0X"
// hex, "0o"/"0O" octal, "0b"/"0B" binary, a leading "0" octal, else decimal;
// with base 0 only, underscores may separate digits ("1_000", "0x_ff").
// bitSize 0 means 64.
ParseResult<std::uint64_t> parseUint(std::string_view s, int base, int bitSize);

// strconv.ParseInt(s, base, bitSize): an optional sign, then as parseUint.
ParseResult<std::int64_t> parseInt(std::string_view s, int base, int bitSize);

// strconv.Atoi (Go's int is 64 bits): ParseInt(s, 10, 64) reported as "Atoi".
ParseResult<std::int64_t> atoi(std::string_view s);

// strconv.ParseFloat(s, bitSize), bitSize 32 or 64: decimal and hexadecimal
// ("0x1.8p3", exponent required) forms, underscores between digits, "inf",
// "infinity", "nan" in any case with an optional sign on the infinities.
// Correctly rounded; with bitSize 32 the value is rounded to float32 once.
// Overflow gives +-Inf and a range error; underflow gives +-0 without error.
ParseResult<double> parseFloat(std::string_view s, int bitSize = 64);

// Go-like conversions of a double to an integer without undefined behaviour:
// truncates toward zero, NaN gives 0, values beyond the range clamp to it.
std::int64_t truncateToInt64(double v);
std::uint64_t truncateToUint64(double v);
// Truncates toward zero and clamps into [lo, hi]; NaN gives lo if 0 < lo,
// hi if hi < 0, else 0.
std::int64_t truncateClamped(double v, std::int64_t lo, std::int64_t hi);

}  // namespace tarvex::gocompat
