#pragma once

// Enumerations of the toolkit's widgets, with the integer values that the
// toolkit (and so the GUI definition file and generated code) uses.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace tarvex::vumo {

// Text alignment of hyperlinks, labels, selects and rich-text styles.
enum class TextAlign : std::int8_t { Leading = 0, Center = 1, Trailing = 2 };

// Alignment of a button's content (note: centre is 0 here).
enum class ButtonAlign : std::int8_t { Center = 0, Leading = 1, Trailing = 2 };

enum class ButtonIconPlacement : std::int8_t { LeadingText = 0, TrailingText = 1 };

enum class Importance : std::int8_t { Medium = 0, High = 1, Low = 2, Danger = 3, Warning = 4, Success = 5 };

enum class TextWrap : std::int8_t { Off = 0, Truncate = 1, Break = 2, Word = 3 };

enum class TextTruncation : std::int8_t { Off = 0, Clip = 1, Ellipsis = 2 };

// Scroll directions of a scroll container, an entry, rich text and a text grid.
enum class ScrollDirection : std::int8_t { Both = 0, HorizontalOnly = 1, VerticalOnly = 2, None = 3 };

// Orientation of a slider.
enum class Orientation : std::int8_t { Horizontal = 0, Vertical = 1 };

// Orientation of a form: label column beside the fields, labels above them, or
// chosen by the device.
enum class FormOrientation : std::int8_t { Horizontal = 0, Vertical = 1, Adaptive = 2 };

// Which enumeration a field holds.
enum class EnumType : std::uint8_t {
  TextAlign,
  ButtonAlign,
  ButtonIconPlacement,
  Importance,
  TextWrap,
  TextTruncation,
  ScrollDirection,
  Orientation,
  FormOrientation,
};

// The value names of an enumeration, indexed by value (values run from 0 without gaps).
std::span<const std::string_view> enumValueNames(EnumType type);

// Name of one value ("leading", "word", ...); empty for a value outside the enumeration.
std::string_view enumValueName(EnumType type, std::int64_t value);

// Whether the integer is one of the enumeration's values.
bool isEnumValue(EnumType type, std::int64_t value);

// Maps a C++ enumeration type to its EnumType.
template <class E>
struct EnumTraits;
template <>
struct EnumTraits<TextAlign> {
  static constexpr EnumType type = EnumType::TextAlign;
};
template <>
struct EnumTraits<ButtonAlign> {
  static constexpr EnumType type = EnumType::ButtonAlign;
};
template <>
struct EnumTraits<ButtonIconPlacement> {
  static constexpr EnumType type = EnumType::ButtonIconPlacement;
};
template <>
struct EnumTraits<Importance> {
  static constexpr EnumType type = EnumType::Importance;
};
template <>
struct EnumTraits<TextWrap> {
  static constexpr EnumType type = EnumType::TextWrap;
};
template <>
struct EnumTraits<TextTruncation> {
  static constexpr EnumType type = EnumType::TextTruncation;
};
template <>
struct EnumTraits<ScrollDirection> {
  static constexpr EnumType type = EnumType::ScrollDirection;
};
template <>
struct EnumTraits<Orientation> {
  static constexpr EnumType type = EnumType::Orientation;
};
template <>
struct EnumTraits<FormOrientation> {
  static constexpr EnumType type = EnumType::FormOrientation;
};

// The enumeration value for an integer, or none when the integer is not one of its values.
template <class E>
std::optional<E> enumFromInt(std::int64_t value) {
  if (!isEnumValue(EnumTraits<E>::type, value)) return std::nullopt;
  return static_cast<E>(value);
}

template <class E>
constexpr std::int64_t enumToInt(E value) {
  return static_cast<std::int64_t>(value);
}

}  // namespace tarvex::vumo
