#pragma once

// Checked conversions from 64-bit floating numbers (JSON numbers, typed
// values) to the narrower types that fields hold. None of them has undefined
// behaviour: a value that is not a number gives none, a value out of range is
// clamped and reported through `clamped`.

#include <cstdint>
#include <optional>

namespace tarvex::vumo {

// Truncates toward zero and clamps to the 64-bit range; none for NaN or infinity.
std::optional<std::int64_t> toInt64(double v, bool *clamped = nullptr);

// Clamps to [lo, hi] after truncation; none for NaN or infinity.
std::optional<std::int64_t> toIntInRange(double v, std::int64_t lo, std::int64_t hi, bool *clamped = nullptr);

// 0..255 after truncation; none for NaN or infinity.
std::optional<std::uint8_t> toUint8(double v, bool *clamped = nullptr);

// 0..65535 after truncation; none for NaN or infinity.
std::optional<std::uint16_t> toUint16(double v, bool *clamped = nullptr);

// Nearest 32-bit float, clamped to the largest finite magnitude; none for NaN or infinity.
std::optional<float> toFloat32(double v, bool *clamped = nullptr);

}  // namespace tarvex::vumo
