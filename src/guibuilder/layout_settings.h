#pragma once

// A plain container's layout settings as its ObjectProperties hold them: the
// keys, how each setting reads, the border layout they name, and the short
// labels of children that the Border rows offer.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vumo/metadata.h"
#include "vumo/object.h"

namespace tarvex::guibuilder {

namespace layoutkeys {
inline constexpr std::string_view kLayout = "layout";      // one of layoutNames()
inline constexpr std::string_view kDir = "dir";            // "horizontal" (HBox) or "vertical" (VBox)
inline constexpr std::string_view kTop = "top";            // Border: child index in decimal
inline constexpr std::string_view kBottom = "bottom";
inline constexpr std::string_view kLeft = "left";
inline constexpr std::string_view kRight = "right";
inline constexpr std::string_view kGridType = "grid_type";  // "Columns" or "Rows"
inline constexpr std::string_view kCount = "count";         // Grid: integer literal
inline constexpr std::string_view kWidth = "width";         // GridWrap: integer literals
inline constexpr std::string_view kHeight = "height";
}  // namespace layoutkeys

// Settings.

// An integer literal as Go reads it with base detection: decimal, "0x" hex,
// "0o" or a leading "0" octal, "0b" binary, underscores between digits.
std::optional<std::int64_t> parseLayoutInteger(std::string_view text);

// Grid: the count ("count", "2" when empty; 2 when it is not an integer
// literal of at least 1) and whether it counts rows ("grid_type" is "Rows").
std::int64_t gridCount(const vumo::ObjectProperties &props);
bool gridByRows(const vumo::ObjectProperties &props);

// GridWrap: the cell size ("width" and "height", "100" when empty; 100 when
// not an integer literal or negative).
struct CellSize {
  std::int64_t width = 100;
  std::int64_t height = 100;
};
CellSize gridWrapSize(const vumo::ObjectProperties &props);

// Border: the child index each edge names, none when the value is empty, not
// below the number of children or negative. A value that is not a decimal
// number reads as 0.
struct BorderPositions {
  std::optional<std::size_t> top, bottom, left, right;
};
BorderPositions borderPositions(std::size_t childCount, const vumo::ObjectProperties &props);

// The border layout of the children the properties name.
vumo::Layout borderLayout(const vumo::Container &container, const vumo::ObjectProperties &props);

// Labels.

// An object's short label: a button's or label's text trimmed, a select's
// "[first, …]" or "No options", any other object's identity text.
std::string widgetName(const vumo::Object &obj);

// At most 10 bytes stay whole; a longer text becomes its first 10 bytes and "…".
std::string trimLabel(std::string_view text);

// The object's identity in lower-case hexadecimal with "0x" in front; stable
// for its lifetime and never shared with another object.
std::string identityText(const vumo::Object &obj);

// The Border rows' choices: "(Empty)", then one per child in child order
// ("Container (0x1f)", "Button (OK)"). Choices that would read the same get
// " #" and the child's position counted from 1, so each names one child.
std::vector<std::string> borderChoices(const vumo::Container &container);

}  // namespace tarvex::guibuilder
