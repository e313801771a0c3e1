/*
 * Keeps one table of value names per enumeration, where a name's position is its integer value,
 * and answers range checks and name look-ups from those tables through enumValueNames.
 */
#include "vumo/enums.h"

#include <array>

namespace tarvex::vumo {

namespace {

// Each table's order must match the values in enums.h; kButtonAlign starts with centre because
// ButtonAlign's Center is 0.
constexpr std::array<std::string_view, 3> kTextAlign{"leading", "center", "trailing"};
constexpr std::array<std::string_view, 3> kButtonAlign{"center", "leading", "trailing"};
constexpr std::array<std::string_view, 2> kIconPlacement{"leadingText", "trailingText"};
constexpr std::array<std::string_view, 6> kImportance{"medium", "high", "low", "danger", "warning", "success"};
constexpr std::array<std::string_view, 4> kTextWrap{"off", "truncate", "break", "word"};
constexpr std::array<std::string_view, 3> kTruncation{"off", "clip", "ellipsis"};
constexpr std::array<std::string_view, 4> kScroll{"both", "horizontalOnly", "verticalOnly", "none"};
constexpr std::array<std::string_view, 2> kOrientation{"horizontal", "vertical"};
constexpr std::array<std::string_view, 3> kFormOrientation{"horizontal", "vertical", "adaptive"};

}  // namespace

std::span<const std::string_view> enumValueNames(EnumType type) {
  switch (type) {
    case EnumType::TextAlign: return kTextAlign;
    case EnumType::ButtonAlign: return kButtonAlign;
    case EnumType::ButtonIconPlacement: return kIconPlacement;
    case EnumType::Importance: return kImportance;
    case EnumType::TextWrap: return kTextWrap;
    case EnumType::TextTruncation: return kTruncation;
    case EnumType::ScrollDirection: return kScroll;
    case EnumType::Orientation: return kOrientation;
    case EnumType::FormOrientation: return kFormOrientation;
  }
  // Reached only for a value outside EnumType; an empty span makes every integer invalid for it.
  return {};
}

bool isEnumValue(EnumType type, std::int64_t value) {
  // Importance has six names, so 0 to 5 pass and 6 or -1 fail.
  return value >= 0 && static_cast<std::uint64_t>(value) < enumValueNames(type).size();
}

std::string_view enumValueName(EnumType type, std::int64_t value) {
  // Checking first keeps the index inside the table.
  if (!isEnumValue(type, value)) return {};
  return enumValueNames(type)[static_cast<std::size_t>(value)];
}

}  // namespace tarvex::vumo
