#pragma once

// Floating-point text forms of Go: strconv.FormatFloat and the fmt verbs built on it.

#include <string>

namespace tarvex::gocompat {

// strconv.FormatFloat(v, fmt, prec, bitSize) for fmt 'e', 'E', 'f', 'g', 'G'.
// prec < 0 gives the fewest digits that read back to the same value at
// `bitSize` (32: `v` is first rounded to float); otherwise the digits are the
// exactly rounded value. NaN is "NaN", infinities "+Inf" and "-Inf".
// Other fmt characters are treated as 'g'.
std::string formatFloat(double v, char fmt, int prec, int bitSize);

// fmt's %v, %#v and %g of a float64: strconv 'g' with shortest digits, which
// uses the exponent form when the decimal exponent is < -4 or >= 6, however
// many digits there are. 1 -> "1", 0.5 -> "0.5", 123456.5 -> "123456.5",
// 1234567 -> "1.234567e+06", 1e-5 -> "1e-05", 1e21 -> "1e+21". (The 1e21
// threshold belongs to the JSON writer, not to %v.)
std::string formatV(double v);

// %v of a float32 (shortest float32 digits).
std::string formatV(float v);

// float32(v) of Go without undefined behaviour: rounds to nearest, values
// beyond the float range become infinities, NaN stays NaN.
float toFloat32(double v);

// %f: six digits after the point ("0.100000"); %.Nf with `prec`.
std::string formatF(double v, int prec = 6);

}  // namespace tarvex::gocompat
