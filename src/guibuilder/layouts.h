#pragma once

// The layout table: the ten layouts a plain container ("*vumo.Container") can
// arrange its children with. For each: how the layout object is built from
// the container's design-time properties, the extra property rows its editor
// shows, and, where the code takes arguments, the container's Go expression.
//
// A container's layout and its settings live in its ObjectProperties under
// the keys of layout_settings.h; nothing removes them, so the settings of an
// earlier layout come back when that layout is chosen again.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "guibuilder/go_defs.h"
#include "guibuilder/layout_settings.h"
#include "guibuilder/property_row.h"
#include "vumo/metadata.h"
#include "vumo/object.h"

namespace tarvex::guibuilder {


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

}  // namespace tarvex::guibuilder
