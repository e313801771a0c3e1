// Catalogue entries of the sixteen plain widgets and the two entry presets.

#include "guibuilder/catalogue_entries.h"
#include "guibuilder/widget_defaults.h"

namespace tarvex::guibuilder {

void addBasicWidgetEntries(CatalogueTable &widgets) {
  widgets.add("*widget.Button", {.Name = "Button", .Create = defaults::button});
  widgets.add("*widget.Hyperlink", {.Name = "Hyperlink", .Create = defaults::hyperlink});
  widgets.add("*widget.Card", {.Name = "Card", .Create = defaults::card});
  widgets.add("*widget.Entry", {.Name = "Entry", .Create = defaults::entry});
  widgets.add("*widget.Icon", {.Name = "Icon", .Create = defaults::icon});
  widgets.add("*widget.Label", {.Name = "Label", .Create = defaults::label});
  widgets.add("*widget.RichText", {.Name = "RichText", .Create = defaults::richText});
  widgets.add("*widget.Check", {.Name = "Check", .Create = defaults::check});
  widgets.add("*widget.RadioGroup", {.Name = "RadioGroup", .Create = defaults::radioGroup});
  widgets.add("*widget.Select", {.Name = "Select", .Create = defaults::select});
  widgets.add("*layout.Spacer", {.Name = "Spacer", .Create = defaults::spacer});
  widgets.add("*widget.DateEntry", {.Name = "DateEntry", .Create = defaults::dateEntry});
  widgets.add("*widget.MultiLineEntry", {.Name = "Multi Line Entry", .Create = defaults::multiLineEntry});
  widgets.add("*widget.PasswordEntry", {.Name = "Password Entry", .Create = defaults::passwordEntry});
  widgets.add("*widget.ProgressBar", {.Name = "Progress Bar", .Create = defaults::progressBar});
  widgets.add("*widget.Separator", {.Name = "Separator", .Create = defaults::separator});
  widgets.add("*widget.Slider", {.Name = "Slider", .Create = defaults::slider});
  widgets.add("*widget.TextGrid", {.Name = "Text Grid", .Create = defaults::textGrid});
}

}  // namespace tarvex::guibuilder
