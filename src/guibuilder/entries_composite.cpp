// Catalogue entries of the widgets made of parts: Accordion, Form and
// Toolbar. Their code writes their items one by one.

#include <algorithm>

#include "guibuilder/catalogue_entries.h"
#include "guibuilder/composite_samples.h"
#include "guibuilder/form_item_editor.h"
#include "guibuilder/go_string.h"
#include "guibuilder/gocode_support.h"
#include "guibuilder/rows.h"

namespace tarvex::guibuilder {

using vumo::ObjectMetadata;
using vumo::ObjectProperties;
using vumo::ObjectPtr;

namespace {

// Only the MultiOpen flag is editable here. The items have no rows.
PropertyRows editAccordion(const ObjectPtr &obj, ObjectProperties &, RefreshRows, OnChanged onchanged) {
  auto accordion = vumo::objectCast<vumo::Accordion>(obj);
  PropertyRows rows;
  rows.push_back(checkRow(
      QStringLiteral("Multiple Open"), accordion->multiOpen, [accordion](bool on) { accordion->multiOpen = on; },
      std::move(onchanged)));
  return rows;
}

// The items as arguments: a title and a detail each, on one line. A detail
// that can't be written stands as nil.
std::string accordionItems(const vumo::Accordion &accordion, const ObjectMetadata &meta, GoDefs &defs) {
  std::string out;
  // Items are joined with commas in order. E.g. title "A" with a detail gives
  // widget.NewAccordionItem("A", followed by the detail's own code and a closing parenthesis.
  for (const vumo::AccordionItem &item : accordion.items) {
    if (!out.empty()) out += ", ";
    out += "widget.NewAccordionItem(" + quotedLabel(item.title) + ", ";
    // A missing detail and a detail whose GoString comes back empty both become nil.
    const std::string detail = item.detail ? GoString(item.detail->typeString(), *item.detail, meta, defs) : "";
    out += detail.empty() ? "nil" : detail;
    out += ")";
  }
  return out;
}

std::string accordionGoString(const vumo::Object &obj, const ObjectMetadata &meta, GoDefs &defs) {
  const auto &accordion = static_cast<const vumo::Accordion &>(obj);
  const std::string items = accordionItems(accordion, meta, defs);
  std::string out;
  // The struct literal is used only when MultiOpen is on, as it is the form here that carries that
  // field. Otherwise the constructor takes the items as arguments.
  if (accordion.multiOpen) {
    out = "&widget.Accordion{Items: []*widget.AccordionItem{" + items + "}, MultiOpen: true}";
  } else {
    out = "widget.NewAccordion(" + items + ")";
  }
  return widgetRef(meta, defs, obj, std::move(out));
}

std::string formGoString(const vumo::Object &obj, const ObjectMetadata &meta, GoDefs &defs) {
  const auto &form = static_cast<const vumo::Form &>(obj);
  // Each item is followed by a comma, so the list ends with one, which Go accepts.
  std::string out = "&widget.Form{Items: []*widget.FormItem{";
  for (const vumo::FormItem &item : form.items) {
    // escapeLabel escapes the text while the quotes are written here, so the item text goes in as
    // a double-quoted label.
    out += "widget.NewFormItem(\"";
    out += escapeLabel(item.text);
    out += "\", ";
    // A widget that can't be written stands as nil, so the call keeps its argument.
    writeGoStringOrNil(out, meta, defs, item.widget);
    out += "),";
  }
  // The submit and cancel handlers are written as empty functions.
  out += "}, OnSubmit: func() {}, OnCancel: func() {}}";
  return widgetRef(meta, defs, obj, std::move(out));
}

// One item per line; the actions do nothing.
std::string toolbarGoString(const vumo::Object &obj, const ObjectMetadata &meta, GoDefs &defs) {
  const auto &toolbar = static_cast<const vumo::Toolbar &>(obj);
  std::string out = "widget.NewToolbar(";
  for (const vumo::ToolbarItem &item : toolbar.items) {
    // Each item starts its own line, indented by four tabs, and ends with a comma.
    out += "\n\t\t\t\t";
    switch (item.kind) {
      case vumo::ToolbarItem::Kind::Action:
        // An action without an icon passes nil. With one, goIconExpression writes it.
        out += "widget.NewToolbarAction(" + (item.icon ? goIconExpression(*item.icon) : "nil") + ", func() {})";
        break;
      case vumo::ToolbarItem::Kind::Separator: out += "widget.NewToolbarSeparator()"; break;
      case vumo::ToolbarItem::Kind::Spacer: out += "widget.NewToolbarSpacer()"; break;
    }
    out += ",";
  }
  // An empty toolbar closes right after widget.NewToolbar(. Otherwise the parenthesis goes on a
  // new line indented by three tabs.
  out += toolbar.items.empty() ? ")" : "\n\t\t\t)";
  return widgetRef(meta, defs, obj, std::move(out));
}

std::vector<std::string> toolbarPackages(const vumo::Object &obj) {
  const auto &items = static_cast<const vumo::Toolbar &>(obj).items;
  // The theme package is added only when at least one item carries an icon.
  const bool icons = std::any_of(items.begin(), items.end(), [](const vumo::ToolbarItem &i) { return i.icon.has_value(); });
  if (icons) return {"widget", "theme"};
  return {"widget"};
}

// The toolbar offers no editable rows.
PropertyRows noRows(const ObjectPtr &, ObjectProperties &, RefreshRows, OnChanged) { return {}; }

}  // namespace

void addCompositeWidgetEntries(CatalogueTable &widgets) {
  // Each entry is keyed by its Go type string.
  widgets.add("*widget.Accordion", WidgetInfo{
                                       .Name = "Accordion",
                                       .Create = defaults::accordion,
                                       .Edit = editAccordion,
                                       .Gostring = accordionGoString,
                                   });
  widgets.add("*widget.Form", WidgetInfo{
                                  .Name = "Form",
                                  .Create = defaults::form,
                                  .Edit = editFormItems,
                                  .Gostring = formGoString,
                              });
  widgets.add("*widget.Toolbar",
              WidgetInfo{
                  .Name = "Toolbar",
                  .Create = defaults::toolbar,
                  .Edit = noRows,
                  .Gostring = toolbarGoString,
                  .Packages = toolbarPackages,
              });
}

}  // namespace tarvex::guibuilder
