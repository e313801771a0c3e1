#pragma once

// The toolkit's default theme as our canvas draws it: a light and a dark
// palette for every colour name the widgets use, and the sizes, in one table
// (base_theme.cpp). A Theme answers colour and size requests by name; the
// editable theme (model) and preview themes wrap this one.

#include <span>
#include <string_view>

#include "vumo/theme_names.h"
#include "vumo/values.h"

namespace tarvex::vumo::theme {

enum class Variant : unsigned char { Dark, Light };

// Names the widgets use beyond those of theme_names.h.
namespace color {
// Text and icons on a high-importance (primary) button and on the danger,
// success and warning buttons.
inline constexpr std::string_view ForegroundOnPrimary = "foregroundOnPrimary";
inline constexpr std::string_view ForegroundOnError = "foregroundOnError";
inline constexpr std::string_view ForegroundOnSuccess = "foregroundOnSuccess";
inline constexpr std::string_view ForegroundOnWarning = "foregroundOnWarning";
}  // namespace color

namespace size {
inline constexpr std::string_view Padding = "padding";                   // around and between objects
inline constexpr std::string_view InnerPadding = "innerPadding";         // inside buttons, entries
inline constexpr std::string_view LineSpacing = "lineSpacing";           // between lines of text
inline constexpr std::string_view InlineIcon = "iconInline";             // icons beside text
inline constexpr std::string_view InputRadius = "inputRadius";           // corners of buttons, entries
inline constexpr std::string_view SelectionRadius = "selectionRadius";   // corners of highlights
inline constexpr std::string_view InputBorder = "inputBorder";           // outline of entries
inline constexpr std::string_view Separator = "separator";               // thickness of separators
inline constexpr std::string_view ScrollBar = "scrollBar";               // scroll bar while hovered
inline constexpr std::string_view ScrollBarSmall = "scrollBarSmall";     // scroll bar at rest
inline constexpr std::string_view WindowTitleBarHeight = "windowTitleBarHeight";
}  // namespace size

// Answers colours and sizes by name. Unknown colour names give transparent
// black, unknown size names 0.
class Theme {
 public:
  virtual ~Theme() = default;
  virtual Nrgba color(std::string_view name, Variant variant) const = 0;
  virtual float size(std::string_view name) const = 0;
};

struct BaseColor {
  std::string_view name;
  Nrgba light;
  Nrgba dark;
};

struct BaseSize {
  std::string_view name;
  float value;
};

// The tables, sorted by name.
std::span<const BaseColor> baseColors();
std::span<const BaseSize> baseSizes();

// The toolkit's default theme over those tables.
const Theme &baseTheme();

}  // namespace tarvex::vumo::theme
