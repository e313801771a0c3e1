// Catalogue entries of the check, the radio group and the select.

#include <QComboBox>
#include <QPointer>

#include "guibuilder/entries_basic.h"
#include "guibuilder/go_string.h"
#include "guibuilder/gocode_support.h"
#include "guibuilder/radio_choices.h"
#include "guibuilder/rows.h"
#include "guibuilder/widget_defaults.h"

namespace tarvex::guibuilder::basic {

using vumo::Object;
using vumo::ObjectMetadata;
using vumo::ObjectProperties;
using vumo::ObjectPtr;

namespace {

// The placeholder offered first among the select's choices. Picking it clears the selection
// instead of storing this text.
constexpr const char *kSelectOne = "(Select one)";


// Reads an unset option list as empty. The empty vector is a function-local static, so the
// returned reference stays valid after the call.
const std::vector<std::string> &optionsOf(const std::optional<std::vector<std::string>> &options) {
  static const std::vector<std::string> none;
  return options ? *options : none;
}

// Puts the placeholder in front of the options, e.g. {"a", "b"} gives {"(Select one)", "a", "b"},
// so the combo always offers a way back to no selection.
std::vector<std::string> selectChoices(const std::vector<std::string> &options) {
  std::vector<std::string> choices{kSelectOne};
  choices.insert(choices.end(), options.begin(), options.end());
  return choices;
}

}  // namespace

// Joins the options with ", ", so {"a", "b"} gives "a", "b" and an empty list gives an empty
// string. The result goes between the braces of a []string literal.
std::string optionList(const std::vector<std::string> &options) {
  std::string out;
  for (std::size_t i = 0; i < options.size(); ++i) {
    // The separator goes only before the second and later options, so no trailing comma is
    // written.
    if (i) out += ", ";
    out += quotedLabel(options[i]);
  }
  return out;
}

// ---- Check --------------------------------------------------------------------

WidgetInfo checkEntry() {
  return {
      .Name = "Check",
      .Create = defaults::check,
      .Edit =
          [](const ObjectPtr &obj, ObjectProperties &, RefreshRows, OnChanged onchanged) {
            // The row callbacks capture this pointer and write back into the same object the rows
            // were built from.
            auto c = vumo::objectCast<vumo::Check>(obj);
            PropertyRows rows;
            rows.push_back(entryRow(
                "Title", c->text, [c](const std::string &t) { c->text = t; }, onchanged));
            rows.push_back(checkRow(
                "isChecked", c->checked,
                [c](bool on) {
                  // Setting the box either way leaves the check fully on or off, so any partial
                  // state is cleared with it.
                  c->checked = on;
                  c->partial = false;
                },
                onchanged));
            return rows;
          },
      .Gostring =
          [](const Object &obj, const ObjectMetadata &meta, GoDefs &defs) {
            const auto &c = static_cast<const vumo::Check &>(obj);
            // Only the title goes into the call. The checked state isn't written, and the change
            // callback is an empty function.
            return widgetRef(meta, defs, obj, "widget.NewCheck(" + quotedLabel(c.text) + ", func(b bool) {})");
          },
  };
}

// ---- RadioGroup ---------------------------------------------------------------

WidgetInfo radioGroupEntry() {
  return {
      .Name = "RadioGroup",
      .Create = defaults::radioGroup,
      .Edit =
          [](const ObjectPtr &obj, ObjectProperties &, RefreshRows, OnChanged onchanged) {
            auto r = vumo::objectCast<vumo::RadioGroup>(obj);
            // The selector's ownership passes to the row built below, so afterwards it is reached
            // only through a QPointer.
            auto selector = std::make_unique<RadioChoices>();
            selector->setOptions(optionsOf(r->options));
            selector->setSelected(r->selected);
            // Picking a radio option writes it straight into the group, then fires onchanged when
            // one was given.
            selector->onChanged([r, onchanged](const std::string &option) {
              r->selected = option;
              if (onchanged) onchanged();
            });
            // The QPointer turns null once the selector widget is destroyed, so the options
            // callback checks it before touching the selector.
            QPointer<RadioChoices> selectorRef(selector.get());

            PropertyRows rows;
            rows.push_back(multiLineEntryRow(
                "Options", joinLines(optionsOf(r->options)),
                [r, selectorRef](const std::string &text) {
                  // Each line of the typed text becomes one option. The selector is then rebuilt
                  // from the new list so its choices match.
                  r->options = splitLines(text);
                  if (selectorRef) selectorRef->setOptions(*r->options);
                },
                onchanged));
            // Moving the selector into the row hands its ownership there. selectorRef only
            // observes it.
            rows.push_back({"Initial Option", std::move(selector)});
            return rows;
          },
      .Gostring =
          [](const Object &obj, const ObjectMetadata &meta, GoDefs &defs) {
            const auto &r = static_cast<const vumo::RadioGroup &>(obj);
            return widgetRef(meta, defs, obj,
                             "widget.NewRadioGroup([]string{" + optionList(optionsOf(r.options)) +
                                 "}, func(s string) {})");
          },
  };
}

// ---- Select -------------------------------------------------------------------

WidgetInfo selectEntry() {
  return {
      .Name = "Select",
      .Create = defaults::select,
      .Edit =
          [](const ObjectPtr &obj, ObjectProperties &, RefreshRows, OnChanged onchanged) {
            auto s = vumo::objectCast<vumo::Select>(obj);
            // Choices are the placeholder plus the options. kSelectOne is also passed as the row's
            // placeholder argument.
            PropertyRow selector = selectRow(
                "Initial Option", selectChoices(optionsOf(s->options)), s->selected, kSelectOne,
                [s](const std::string &choice) {
                  // A choice is stored only when it is among the current options. The placeholder
                  // clears the selection, and any other text leaves it unchanged.
                  const auto &options = optionsOf(s->options);
                  if (std::find(options.begin(), options.end(), choice) != options.end()) s->selected = choice;
                  if (choice == kSelectOne) s->selected.clear();
                },
                onchanged);
            // The static_cast relies on selectRow building its control as a QComboBox. The
            // QPointer lets the options callback notice when the combo is gone.
            QPointer<QComboBox> combo(static_cast<QComboBox *>(selector.control.get()));

            PropertyRows rows;
            rows.push_back(multiLineEntryRow(
                "Options", joinLines(optionsOf(s->options)),
                [s, combo](const std::string &text) {
                  s->options = splitLines(text);
                  // The combo gets the placeholder plus the new options, with the stored selection
                  // passed along. A selection that is no longer an option stays in s->selected.
                  if (combo) setComboChoices(combo, selectChoices(*s->options), s->selected);
                },
                onchanged));
            rows.push_back(std::move(selector));
            return rows;
          },
      .Gostring =
          [](const Object &obj, const ObjectMetadata &meta, GoDefs &defs) {
            const auto &s = static_cast<const vumo::Select &>(obj);
            const std::string options = "[]string{" + optionList(optionsOf(s.options)) + "}";
            // With no selection the constructor form is written. A selected value needs the struct
            // literal so Selected can be set, e.g. options a, b with b picked gives
            // &widget.Select{Options: []string{"a", "b"}, Selected: "b", OnChanged: func(s string)
            // {}}.
            std::string code = s.selected.empty()
                                   ? "widget.NewSelect(" + options + ", func(s string) {})"
                                   : "&widget.Select{Options: " + options + ", Selected: " + quotedLabel(s.selected) +
                                         ", OnChanged: func(s string) {}}";
            return widgetRef(meta, defs, obj, std::move(code));
          },
  };
}

}  // namespace tarvex::guibuilder::basic
