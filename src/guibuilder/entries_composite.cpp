// Catalogue entries of the widgets made of parts: Accordion, Form and
// Toolbar. Their code writes fixed samples, except the Form's, which writes
// its items one by one.

#include "guibuilder/catalogue_entries.h"
#include "guibuilder/composite_samples.h"
#include "guibuilder/form_item_editor.h"
#include "guibuilder/go_string.h"
#include "guibuilder/rows.h"

namespace tarvex::guibuilder {

using vumo::ObjectMetadata;
using vumo::ObjectProperties;
using vumo::ObjectPtr;

namespace {

constexpr const char *kAccordionItems =
    "widget.NewAccordionItem(\"Item 1\", widget.NewLabel(\"The content goes here\")), "
    "widget.NewAccordionItem(\"Item 2\", widget.NewLabel(\"Content part 2 goes here\"))";

PropertyRows editAccordion(const ObjectPtr &obj, ObjectProperties &, RefreshRows, OnChanged onchanged) {
  auto accordion = vumo::objectCast<vumo::Accordion>(obj);
  PropertyRows rows;
  rows.push_back(checkRow(
      QStringLiteral("Multiple Open"), accordion->multiOpen, [accordion](bool on) { accordion->multiOpen = on; },
      std::move(onchanged)));
  return rows;
}

std::string accordionGoString(const vumo::Object &obj, const ObjectMetadata &meta, GoDefs &defs) {
  const auto &accordion = static_cast<const vumo::Accordion &>(obj);
  std::string out;
  if (accordion.multiOpen) {
    out = std::string("&widget.Accordion{Items: []*widget.AccordionItem{") + kAccordionItems + "}, MultiOpen: true}";
  } else {
    out = std::string("widget.NewAccordion(") + kAccordionItems + ")";
  }
  return widgetRef(meta, defs, obj, std::move(out));
}

std::string formGoString(const vumo::Object &obj, const ObjectMetadata &meta, GoDefs &defs) {
  const auto &form = static_cast<const vumo::Form &>(obj);
  std::string out = "&widget.Form{Items: []*widget.FormItem{";
  for (const vumo::FormItem &item : form.items) {
    out += "widget.NewFormItem(\"";
    out += escapeLabel(item.text);
    out += "\", ";
    // A widget that can't be written stands as nil, so the call keeps its argument.
    writeGoStringOrNil(out, meta, defs, item.widget);
    out += "),";
  }
  out += "}, OnSubmit: func() {}, OnCancel: func() {}}";
  return widgetRef(meta, defs, obj, std::move(out));
}

constexpr const char *kToolbarCode =
    "widget.NewToolbar(\n"
    "\t\t\t\twidget.NewToolbarAction(theme.FileIcon(), func() {}),\n"
    "\t\t\t\twidget.NewToolbarSeparator(),\n"
    "\t\t\t\twidget.NewToolbarAction(theme.ViewRefreshIcon(), func() {}),\n"
    "\t\t\t\twidget.NewToolbarAction(theme.NavigateBackIcon(), func() {}),\n"
    "\t\t\t\twidget.NewToolbarAction(theme.NavigateNextIcon(), func() {}),\n"
    "\t\t\t\twidget.NewToolbarSpacer(),\n"
    "\t\t\t\twidget.NewToolbarAction(theme.HelpIcon(), func() {}),\n"
    "\t\t\t)";

PropertyRows noRows(const ObjectPtr &, ObjectProperties &, RefreshRows, OnChanged) { return {}; }

}  // namespace

void addCompositeWidgetEntries(CatalogueTable &widgets) {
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
                  .Gostring = [](const vumo::Object &obj, const ObjectMetadata &meta,
                                 GoDefs &defs) { return widgetRef(meta, defs, obj, kToolbarCode); },
                  .Packages = [](const vumo::Object &) { return std::vector<std::string>{"widget", "theme"}; },
              });
}

}  // namespace tarvex::guibuilder
