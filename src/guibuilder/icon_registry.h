#pragma once

// The icon registry: the toolkit's 89 stock theme icons, each under the name
// of its accessor ("CancelIcon" is theme.CancelIcon()). The object format
// stores icons by these names and the code templates call the accessors.
//
// Built by initIcons as the first step of the catalogue set-up (InitOnce) and
// only read afterwards; the accessors give empty tables before.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vumo/values.h"

namespace tarvex::guibuilder {

// One stock icon: its registry name, the theme icon name its resource reports,
// and the code point of its picture in the icon font.
struct StockIcon {
  std::string_view name;       // "ContentAddIcon"
  std::string_view themeName;  // "contentAdd"
  char16_t glyph;
};

// The 89 stock icons in registry order.
extern const std::array<StockIcon, 89> kStockIcons;

// Fills Icons, IconNames and IconReverse (part of the catalogue set-up).
void initIcons();

// Icon name to the theme icon resource.
const std::map<std::string, vumo::IconResource, std::less<>> &Icons();

// The 89 icon names in ascending byte order (the icon menu's order).
const std::vector<std::string> &IconNames();

// A resource's name to its icon name.
const std::map<std::string, std::string, std::less<>> &IconReverse();

// The icon name of a resource: its name without leading ASCII digits, looked
// up in IconReverse; "BrokenImageIcon" when missing or empty.
std::string IconName(const vumo::IconResource &resource);

// The registry's resource for an icon name, or none.
std::optional<vumo::IconResource> iconResource(std::string_view iconName);

// The stock icon of an icon name, or null.
const StockIcon *findStockIcon(std::string_view iconName);

}  // namespace tarvex::guibuilder
