#pragma once

// The object kinds a designed window can hold, and their type strings.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tarvex::vumo {

enum class Kind : std::uint8_t {
  // widgets
  Button,
  Hyperlink,
  Card,
  Entry,
  DateEntry,
  Icon,
  Label,
  RichText,
  Check,
  RadioGroup,
  Select,
  ProgressBar,
  Separator,
  Slider,
  TextGrid,
  Toolbar,
  // collections
  List,
  Table,
  Tree,
  // spacer and graphics
  Spacer,
  Rectangle,
  LinearGradient,
  RadialGradient,
  // composite widgets and containers
  Form,
  Accordion,
  AppTabs,
  Scroll,
  Split,
  Container,
};

inline constexpr std::array<Kind, 29> kAllKinds{
    Kind::Button,      Kind::Hyperlink,      Kind::Card,           Kind::Entry,     Kind::DateEntry, Kind::Icon,
    Kind::Label,       Kind::RichText,       Kind::Check,          Kind::RadioGroup, Kind::Select,   Kind::ProgressBar,
    Kind::Separator,   Kind::Slider,         Kind::TextGrid,       Kind::Toolbar,   Kind::List,      Kind::Table,
    Kind::Tree,        Kind::Spacer,         Kind::Rectangle,      Kind::LinearGradient, Kind::RadialGradient,
    Kind::Form,        Kind::Accordion,      Kind::AppTabs,        Kind::Scroll,    Kind::Split,     Kind::Container,
};

// The object's own Go type as the toolkit prints it: "*widget.Button",
// "*vumo.Container", "*canvas.Rectangle". A scroll container's own type is
// "*widget.Scroll".
std::string_view typeString(Kind kind);

// The type string that the GUI definition file writes in "Type": the same as
// typeString except for the scroll container, written as "*container.Scroll".
std::string_view recordTypeString(Kind kind);

// The kind of a type string; both "*widget.Scroll" and "*container.Scroll" give
// Scroll. The catalogue's creation presets ("*widget.MultiLineEntry",
// "*widget.PasswordEntry") are not kinds and give none.
std::optional<Kind> kindFromTypeString(std::string_view type);

// The type name without package ("Button", "AppTabs", "Scroll").
std::string_view typeName(Kind kind);

// The record that the GUI definition file writes for an object of the kind.
enum class RecordKind : std::uint8_t {
  Object,     // "Type", "Name", "Actions", "Struct"
  Composite,  // "Type", "Name", "Struct" built member by member
  Container,  // "Type", "Layout", "Name", "Objects", "Properties"
  Form,       // "Type", "Name", "Struct" of the form
};
RecordKind recordKind(Kind kind);

// Widgets carry actions and get struct fields in generated code; the spacer,
// the graphics and the plain container are not widgets.
bool isWidget(Kind kind);

// The three plain graphics: rectangle, linear and radial gradient.
bool isGraphic(Kind kind);

}  // namespace tarvex::vumo
