/*
 * Holds the theme's colour and size names as compile-time string views, grouped into the color and
 * size namespaces. kPaletteColorNames fixes the order in which the palette edits the colours. Each
 * value is the text that objects and the theme file use, so changing a value changes those names,
 * not just a label. The palette array lists all 23 colour constants, each once, in an order
 * different from their declaration order.
 */
#pragma once

// Names of the toolkit theme's colours and sizes, as objects (a label's
// "SizeName", a rich-text style's colour and size) and the theme file use them.

#include <array>
#include <string_view>

namespace tarvex::vumo::theme {

namespace color {
// Values are lower camel case and the constants upper camel case; the values must match the
// toolkit theme's names character for character.
inline constexpr std::string_view Background = "background";
inline constexpr std::string_view Button = "button";
inline constexpr std::string_view Disabled = "disabled";
inline constexpr std::string_view DisabledButton = "disabledButton";
inline constexpr std::string_view Error = "error";
inline constexpr std::string_view Focus = "focus";
inline constexpr std::string_view Foreground = "foreground";
inline constexpr std::string_view HeaderBackground = "headerBackground";
inline constexpr std::string_view Hover = "hover";
inline constexpr std::string_view Hyperlink = "hyperlink";
inline constexpr std::string_view InputBackground = "inputBackground";
inline constexpr std::string_view InputBorder = "inputBorder";
inline constexpr std::string_view MenuBackground = "menuBackground";
inline constexpr std::string_view OverlayBackground = "overlayBackground";
inline constexpr std::string_view Placeholder = "placeholder";
inline constexpr std::string_view Pressed = "pressed";
inline constexpr std::string_view Primary = "primary";
inline constexpr std::string_view ScrollBar = "scrollBar";
inline constexpr std::string_view Selection = "selection";
inline constexpr std::string_view Separator = "separator";
inline constexpr std::string_view Shadow = "shadow";
inline constexpr std::string_view Success = "success";
inline constexpr std::string_view Warning = "warning";
}  // namespace color

// The colour names that the theme palette edits, in its order.
inline constexpr std::array<std::string_view, 23> kPaletteColorNames{
    color::Foreground,       color::Background, color::Primary,         color::Button,     color::Pressed,
    color::DisabledButton,   color::Hyperlink,  color::HeaderBackground, color::InputBackground,
    color::InputBorder,      color::Placeholder, color::ScrollBar,      color::Separator,  color::Hover,
    color::Focus,            color::Selection,  color::Disabled,        color::Shadow,     color::MenuBackground,
    color::OverlayBackground, color::Error,     color::Success,         color::Warning,
};

namespace size {
// Four text size names, the kind of value a label's SizeName or a rich-text style's size holds.
inline constexpr std::string_view Text = "text";
inline constexpr std::string_view HeadingText = "headingText";
inline constexpr std::string_view SubHeadingText = "subHeadingText";
inline constexpr std::string_view CaptionText = "captionText";
}  // namespace size

}  // namespace tarvex::vumo::theme
