// Catalogue entries of the sixteen plain widgets and the two entry presets:
// registration, and the button, hyperlink, card, entry and icon entries.

#include "guibuilder/entries_basic.h"

#include <QPushButton>

#include "gocompat/go_syntax.h"
#include "guibuilder/alignment_row.h"
#include "guibuilder/catalogue_entries.h"
#include "guibuilder/go_string.h"
#include "guibuilder/gocode_support.h"
#include "guibuilder/property_controls.h"
#include "guibuilder/rows.h"
#include "guibuilder/url_convert.h"
#include "guibuilder/widget_defaults.h"

namespace tarvex::guibuilder {

// The order of registration does not matter: the table sorts by key. The two presets carry only
// Name and Create, so looking up their keys gives no editor, Go code or packages.
void addBasicWidgetEntries(CatalogueTable &widgets) {
  using namespace basic;
  widgets.add("*widget.Button", buttonEntry());
  widgets.add("*widget.Hyperlink", hyperlinkEntry());
  widgets.add("*widget.Card", cardEntry());
  widgets.add("*widget.Entry", entryEntry());
  widgets.add("*widget.Icon", iconEntry());
  widgets.add("*widget.Label", labelEntry());
  widgets.add("*widget.RichText", richTextEntry());
  widgets.add("*widget.Check", checkEntry());
  widgets.add("*widget.RadioGroup", radioGroupEntry());
  widgets.add("*widget.Select", selectEntry());
  widgets.add("*layout.Spacer", spacerEntry());
  widgets.add("*widget.DateEntry", dateEntryEntry());
  widgets.add("*widget.MultiLineEntry", {.Name = "Multi Line Entry", .Create = defaults::multiLineEntry});
  widgets.add("*widget.PasswordEntry", {.Name = "Password Entry", .Create = defaults::passwordEntry});
  widgets.add("*widget.ProgressBar", progressBarEntry());
  widgets.add("*widget.Separator", separatorEntry());
  widgets.add("*widget.Slider", sliderEntry());
  widgets.add("*widget.TextGrid", textGridEntry());
}

namespace basic {

using vumo::Object;
using vumo::ObjectMetadata;
using vumo::ObjectProperties;
using vumo::ObjectPtr;

// A name's position is the Importance value it stands for; index 0, "Medium", is also the fallback
// for unknown names.
const std::vector<std::string> importances{"Medium", "High", "Low", "Danger", "Warning", "Success"};

namespace {


// Go-style integer text for the literal fields below.
std::string d(std::int64_t v) { return gocompat::formatD(v); }

}  // namespace

// ---- Button -------------------------------------------------------------------

WidgetInfo buttonEntry() {
  return {
      .Name = "Button",
      .Create = defaults::button,
      .Edit =
          [](const ObjectPtr &obj, ObjectProperties &, RefreshRows, OnChanged onchanged) {
            auto b = vumo::objectCast<vumo::Button>(obj);
            PropertyRows rows;
            rows.push_back(entryRow(
                "Text", b->text, [b](const std::string &t) { b->text = t; }, onchanged));
            auto icon = newIconSelectorButton(
                b->icon,
                [b, onchanged](std::optional<vumo::IconResource> r) {
                  b->icon = std::move(r);
                  if (onchanged) onchanged();
                },
                /*showName=*/true);
            rows.push_back({"Icon", std::move(icon)});
            // A value outside 0..5 selects nothing, and the row shows "(Select one)".
            const auto importance = vumo::enumToInt(b->importance);
            rows.push_back(selectRow(
                "Importance", importances,
                importance >= 0 && importance < 6 ? importances[static_cast<std::size_t>(importance)] : std::string(),
                "(Select one)",
                [b](const std::string &name) {
                  auto it = std::find(importances.begin(), importances.end(), name);
                  // A name not in the list stores importance 0.
                  b->importance = static_cast<vumo::Importance>(it == importances.end() ? 0 : it - importances.begin());
                },
                onchanged));
            // The numbers are the ButtonAlign values for left, centre and right, so left is 1,
            // centre 0 and right 2.
            rows.push_back(alignmentRow(
                "Alignment", {1, 0, 2}, static_cast<int>(b->alignment),
                [b](int n) { b->alignment = static_cast<vumo::ButtonAlign>(n); }, onchanged));
            return rows;
          },
      .Gostring =
          [](const Object &obj, const ObjectMetadata &meta, GoDefs &defs) {
            const auto &b = static_cast<const vumo::Button &>(obj);
            // One handler expression is used by all four code forms.
            const std::string action = tapHandler(meta, defs, obj);
            const std::string text = quotedLabel(b.text);
            const auto importance = vumo::enumToInt(b.importance);
            const auto alignment = vumo::enumToInt(b.alignment);
            // The constructor calls take no importance or alignment, so any non-zero value needs
            // the struct literal. With an icon and importance 1 the first form writes Importance:
            // 1, Icon: …, Alignment: 0.
            const bool styled = importance != 0 || alignment != 0;
            std::string code;
            if (b.icon && styled) {
              code = "&widget.Button{Text: " + text + ", Importance: " + d(importance) +
                     ", Icon: " + goIconExpression(*b.icon) + ", Alignment: " + d(alignment) + ", OnTapped: " + action +
                     "}";
            } else if (b.icon) {
              code = "widget.NewButtonWithIcon(" + text + ", " + goIconExpression(*b.icon) + ", " + action + ")";
            } else if (styled) {
              code = "&widget.Button{Text: " + text + ", Importance: " + d(importance) + ", Alignment: " +
                     d(alignment) + ", OnTapped: " + action + "}";
            } else {
              code = "widget.NewButton(" + text + ", " + action + ")";
            }
            return widgetRef(meta, defs, obj, std::move(code));
          },
      .Packages =
          [](const Object &obj) {
            const auto &b = static_cast<const vumo::Button &>(obj);
            // theme is listed alongside widget whenever an icon expression is written.
            return b.icon ? std::vector<std::string>{"widget", "theme"} : std::vector<std::string>{"widget"};
          },
  };
}

// ---- Hyperlink ----------------------------------------------------------------

WidgetInfo hyperlinkEntry() {
  return {
      .Name = "Hyperlink",
      .Create = defaults::hyperlink,
      .Edit =
          [](const ObjectPtr &obj, ObjectProperties &, RefreshRows, OnChanged onchanged) {
            auto h = vumo::objectCast<vumo::Hyperlink>(obj);
            PropertyRows rows;
            rows.push_back(entryRow(
                "Text", h->text, [h](const std::string &t) { h->text = t; }, onchanged));
            rows.push_back(entryRow(
                "URL", h->url ? addressText(*h->url) : std::string(),
                [h](const std::string &t) { h->url = parseAddress(t); }, onchanged));
            return rows;
          },
      .Gostring =
          [](const Object &obj, const ObjectMetadata &meta, GoDefs &defs) {
            const auto &h = static_cast<const vumo::Hyperlink &>(obj);
            // A missing URL is passed to goUrlPointerLiteral as null.
            return widgetRef(meta, defs, obj,
                             "widget.NewHyperlink(" + quotedLabel(h.text) + ", " +
                                 goUrlPointerLiteral(h.url ? &*h.url : nullptr) + ")");
          },
      .Packages = [](const Object &) { return std::vector<std::string>{"widget", "net/url"}; },
  };
}

// ---- Card ---------------------------------------------------------------------

WidgetInfo cardEntry() {
  return {
      .Name = "Card",
      .Create = defaults::card,
      .Edit =
          [](const ObjectPtr &obj, ObjectProperties &, RefreshRows, OnChanged onchanged) {
            auto c = vumo::objectCast<vumo::Card>(obj);
            PropertyRows rows;
            rows.push_back(entryRow(
                "Title", c->title, [c](const std::string &t) { c->title = t; }, onchanged));
            rows.push_back(entryRow(
                "Subtitle", c->subtitle, [c](const std::string &t) { c->subtitle = t; }, onchanged));
            return rows;
          },
      .Gostring =
          [](const Object &obj, const ObjectMetadata &meta, GoDefs &defs) {
            const auto &c = static_cast<const vumo::Card &>(obj);
            // The card's content is always the fixed label "Content here", whatever the object
            // holds; Card has no Packages callback.
            return widgetRef(meta, defs, obj,
                             "widget.NewCard(" + quotedLabel(c.title) + ", " + quotedLabel(c.subtitle) +
                                 ", widget.NewLabel(\"Content here\"))");
          },
  };
}

// ---- Entry --------------------------------------------------------------------

WidgetInfo entryEntry() {
  return {
      .Name = "Entry",
      .Create = defaults::entry,
      .Edit =
          [](const ObjectPtr &obj, ObjectProperties &, RefreshRows, OnChanged onchanged) {
            auto e = vumo::objectCast<vumo::Entry>(obj);
            PropertyRows rows;
            rows.push_back(entryRow(
                "Text", e->text, [e](const std::string &t) { e->text = t; }, onchanged));
            rows.push_back(entryRow(
                "PlaceHolder", e->placeHolder, [e](const std::string &t) { e->placeHolder = t; }, onchanged));
            return rows;
          },
      .Gostring =
          [](const Object &obj, const ObjectMetadata &meta, GoDefs &defs) {
            const auto &e = static_cast<const vumo::Entry &>(obj);
            // All four fields are always written, the two flags as Go booleans through formatT.
            return widgetRef(meta, defs, obj,
                             "&widget.Entry{Text: " + quotedLabel(e.text) + ", PlaceHolder: " + quotedLabel(e.placeHolder) +
                                 ", MultiLine: " + gocompat::formatT(e.multiLine) +
                                 ", Password: " + gocompat::formatT(e.password) + "}");
          },
  };
}

// ---- Icon ---------------------------------------------------------------------

WidgetInfo iconEntry() {
  return {
      .Name = "Icon",
      .Create = defaults::icon,
      .Edit =
          [](const ObjectPtr &obj, ObjectProperties &, RefreshRows, OnChanged onchanged) {
            auto i = vumo::objectCast<vumo::Icon>(obj);
            PropertyRows rows;
            // Choosing or clearing an icon writes the resource and calls onchanged once.
            rows.push_back({"Icon", newIconSelectorButton(
                                        i->resource,
                                        [i, onchanged](std::optional<vumo::IconResource> r) {
                                          i->resource = std::move(r);
                                          if (onchanged) onchanged();
                                        },
                                        /*showName=*/true)});
            return rows;
          },
      // An icon widget without an icon is written with a nil resource.
      .Gostring =
          [](const Object &obj, const ObjectMetadata &meta, GoDefs &defs) {
            const auto &i = static_cast<const vumo::Icon &>(obj);
            return widgetRef(meta, defs, obj,
                             "widget.NewIcon(" + (i.resource ? goIconExpression(*i.resource) : "nil") + ")");
          },
      .Packages =
          [](const Object &obj) {
            const auto &i = static_cast<const vumo::Icon &>(obj);
            // theme is needed only when a resource is written instead of nil.
            return i.resource ? std::vector<std::string>{"widget", "theme"} : std::vector<std::string>{"widget"};
          },
  };
}

}  // namespace basic

}  // namespace tarvex::guibuilder
