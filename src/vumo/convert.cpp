/*
 * Narrows doubles to integer and float types: toInt64 rejects non-finite values and clamps to the
 * 64-bit range, toIntInRange clamps further to the caller's bounds and backs the 8- and 16-bit
 * forms, and toFloat32 clamps on its own. Each clears the flag first and sets it on clamping.
 */
#include "vumo/convert.h"

#include <cmath>
#include <limits>

namespace tarvex::vumo {

namespace {

void flag(bool *clamped, bool value) {
  if (clamped) *clamped = value;
}

}  // namespace

std::optional<std::int64_t> toInt64(double v, bool *clamped) {
  flag(clamped, false);
  if (!std::isfinite(v)) return std::nullopt;
  // 2^63 is one past the largest int64 and the first double not to fit; converting it or anything
  // larger would be undefined.
  constexpr double kTwo63 = 9223372036854775808.0;  // 2^63, exactly representable
  if (v >= kTwo63) {
    flag(clamped, true);
    return std::numeric_limits<std::int64_t>::max();
  }
  // -2^63 is itself in range, so only values below it clamp.
  if (v < -kTwo63) {
    flag(clamped, true);
    return std::numeric_limits<std::int64_t>::min();
  }
  return static_cast<std::int64_t>(std::trunc(v));
}

std::optional<std::int64_t> toIntInRange(double v, std::int64_t lo, std::int64_t hi, bool *clamped) {
  bool c = false;
  auto i = toInt64(v, &c);
  flag(clamped, c);
  if (!i) return std::nullopt;
  if (*i < lo) {
    flag(clamped, true);
    return lo;
  }
  if (*i > hi) {
    flag(clamped, true);
    return hi;
  }
  return i;
}

std::optional<std::uint8_t> toUint8(double v, bool *clamped) {
  // toUint8(300.7) truncates to 300, which is above 255, so it gives 255 with clamped set.
  auto i = toIntInRange(v, 0, 255, clamped);
  if (!i) return std::nullopt;
  return static_cast<std::uint8_t>(*i);
}

std::optional<std::uint16_t> toUint16(double v, bool *clamped) {
  auto i = toIntInRange(v, 0, 65535, clamped);
  if (!i) return std::nullopt;
  return static_cast<std::uint16_t>(*i);
}

std::optional<float> toFloat32(double v, bool *clamped) {
  flag(clamped, false);
  if (!std::isfinite(v)) return std::nullopt;
  constexpr double kMax = std::numeric_limits<float>::max();
  if (v > kMax) {
    flag(clamped, true);
    return std::numeric_limits<float>::max();
  }
  if (v < -kMax) {
    flag(clamped, true);
    return -std::numeric_limits<float>::max();
  }
  return static_cast<float>(v);
}

}  // namespace tarvex::vumo
