#pragma once

// The layout table: the ten layouts a plain container ("*vumo.Container") can
// arrange its children with. For each: how the layout object is built from
// the container's design-time properties, the extra property rows its editor
// shows, and, where the code takes arguments, the container's Go expression.
//
// A container's layout and its settings live in its ObjectProperties under
// the keys below; nothing removes them, so the settings of an earlier layout
// come back when that layout is chosen again.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "guibuilder/go_defs.h"
#include "guibuilder/property_row.h"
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

// One layout of the table.
struct LayoutInfo {
  // Builds the layout object from the properties (present in every entry).
  // HBox and VBox also record their direction under "dir".
  std::function<vumo::Layout(const vumo::Container &container, vumo::ObjectProperties &props)> Create;
  // The layout's own rows, shown after the container's "Layout" row (Border,
  // Grid and GridWrap only). A change writes the properties, gives the
  // container a new layout and calls onchanged.
  std::function<PropertyRows(const std::shared_ptr<vumo::Container> &container, vumo::ObjectProperties &props,
                             OnChanged onchanged)>
      Edit;
  // The container's whole Go expression, before the name step (Border, Grid
  // and GridWrap only).
  std::function<std::string(const vumo::Container &container, const vumo::ObjectMetadata &meta, GoDefs &defs)>
      goText;
};

using LayoutTable = std::map<std::string, LayoutInfo, std::less<>>;

// The table, built on first use and read-only afterwards.
const LayoutTable &Layouts();

// The layout names in byte order: "Border", "Center", "Form", "Grid",
// "GridWrap", "HBox", "Max", "Padded", "Stack", "VBox".
const std::vector<std::string> &layoutNames();

// The entry of a layout name, or null.
const LayoutInfo *findLayout(std::string_view name);

// The layout name a container's code and canvas use: its "layout" property
// when that names a layout; when the property is empty or absent, the name of
// the layout object it holds (a placeholder's stack layout stays "Stack"),
// else "VBox". A value outside the table reads as "VBox".
std::string effectiveLayoutName(const vumo::Container &container, const vumo::ObjectProperties *props);

// The container's Go expression for its layout, before the name step.
std::string layoutExpression(std::string_view layoutName, const vumo::Container &container,
                             const vumo::ObjectMetadata &meta, GoDefs &defs);

// The child list of a container's expression: each child on a new line
// indented by two tabs, separated by ", ".
std::string childList(const vumo::Container &container, const vumo::ObjectMetadata &meta, GoDefs &defs);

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
