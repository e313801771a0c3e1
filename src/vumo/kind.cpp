/*
 * Maps each Kind to its qualified type string and back, and derives the short type name from that
 * string. Also groups kinds by how they are recorded and by whether they are graphics or widgets.
 */
#include "vumo/kind.h"

namespace tarvex::vumo {

// Each string has the form "*package.Type". A value outside the switch gives an empty view.
std::string_view typeString(Kind kind) {
  switch (kind) {
    case Kind::Button: return "*widget.Button";
    case Kind::Hyperlink: return "*widget.Hyperlink";
    case Kind::Card: return "*widget.Card";
    case Kind::Entry: return "*widget.Entry";
    case Kind::DateEntry: return "*widget.DateEntry";
    case Kind::Icon: return "*widget.Icon";
    case Kind::Label: return "*widget.Label";
    case Kind::RichText: return "*widget.RichText";
    case Kind::Check: return "*widget.Check";
    case Kind::RadioGroup: return "*widget.RadioGroup";
    case Kind::Select: return "*widget.Select";
    case Kind::ProgressBar: return "*widget.ProgressBar";
    case Kind::Separator: return "*widget.Separator";
    case Kind::Slider: return "*widget.Slider";
    case Kind::TextGrid: return "*widget.TextGrid";
    case Kind::Toolbar: return "*widget.Toolbar";
    case Kind::List: return "*widget.List";
    case Kind::Table: return "*widget.Table";
    case Kind::Tree: return "*widget.Tree";
    case Kind::Spacer: return "*layout.Spacer";
    case Kind::Rectangle: return "*canvas.Rectangle";
    case Kind::LinearGradient: return "*canvas.LinearGradient";
    case Kind::RadialGradient: return "*canvas.RadialGradient";
    case Kind::Form: return "*widget.Form";
    case Kind::Accordion: return "*widget.Accordion";
    case Kind::AppTabs: return "*container.AppTabs";
    case Kind::Scroll: return "*widget.Scroll";
    case Kind::Split: return "*container.Split";
    case Kind::Container: return "*vumo.Container";
  }
  return {};
}

// In records, Scroll is written as "*container.Scroll" while typeString reports "*widget.Scroll".
// Every other kind uses its typeString.
std::string_view recordTypeString(Kind kind) {
  return kind == Kind::Scroll ? std::string_view("*container.Scroll") : typeString(kind);
}

std::optional<Kind> kindFromTypeString(std::string_view type) {
  // Checked first so the record spelling of Scroll parses. Any other string is matched against
  // typeString of each kind in kAllKinds.
  if (type == "*container.Scroll") return Kind::Scroll;
  for (Kind k : kAllKinds) {
    if (typeString(k) == type) return k;
  }
  return std::nullopt;
}

std::string_view typeName(Kind kind) {
  std::string_view t = typeString(kind);
  // Returns everything after the first dot, e.g. "*widget.Button" gives "Button". With no dot,
  // npos + 1 wraps to 0 and the whole string is returned.
  return t.substr(t.find('.') + 1);
}

// Container and Form get their own record kinds, the four composites share Composite, and every
// other kind is a plain Object.
RecordKind recordKind(Kind kind) {
  switch (kind) {
    case Kind::Container: return RecordKind::Container;
    case Kind::Form: return RecordKind::Form;
    case Kind::Accordion:
    case Kind::AppTabs:
    case Kind::Scroll:
    case Kind::Split: return RecordKind::Composite;
    default: return RecordKind::Object;
  }
}

bool isGraphic(Kind kind) {
  return kind == Kind::Rectangle || kind == Kind::LinearGradient || kind == Kind::RadialGradient;
}

// A widget is any kind other than the three graphics, the Spacer and the Container.
bool isWidget(Kind kind) { return !isGraphic(kind) && kind != Kind::Spacer && kind != Kind::Container; }

}  // namespace tarvex::vumo
