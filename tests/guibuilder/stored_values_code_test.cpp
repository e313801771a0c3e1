// Values a design stores that the code's expression has a place for reach the
// generated code, and the built app holds them (read back from the running
// program through the stand-in GUI builder's EncodeObject); a design that
// keeps a new object's values generates the code it always did.

#include <gtest/gtest.h>

#include <QBuffer>
#include <functional>
#include <map>

#include "go_build_check.h"
#include "gocompat/json_writer.h"
#include "guibuilder/catalogue.h"
#include "guibuilder/editing.h"
#include "guibuilder/go_export.h"
#include "guibuilder/go_names.h"
#include "guibuilder/go_string.h"
#include "guibuilder/icon_registry.h"
#include "guibuilder/objectformat_reader.h"
#include "guibuilder/objectformat_writer.h"

namespace tarvex::guibuilder {
namespace {

using namespace tarvex::vumo;

// One design case: an object type, the edits made to a new object of that type, the Go expression
// expected for it, and the struct fields to compare with the built app.
struct Case {
  // Appended to failure messages to say which case failed.
  std::string what;
  // The catalogue type string, passed to both CreateNew and GoString.
  std::string type;
  std::function<void(Object &)> set;  // empty: the object as the palette makes it
  std::string code;                   // the object's Go expression
  std::vector<std::string> held;      // "Struct" members the running app holds as designed
};

// Adapts a setter for a concrete type to the Object interface. The static_cast assumes that the
// object created from the case's type really is a T.
template <class T>
std::function<void(Object &)> with(std::function<void(T &)> f) {
  return [f = std::move(f)](Object &o) { f(static_cast<T &>(o)); };
}

ObjectPtr label(const std::string &text) {
  // Created through the catalogue, so the label starts from palette defaults rather than an empty
  // struct.
  auto l = objectCast<Label>(CreateNew("*widget.Label"));
  l->text = text;
  return l;
}

// The items that a new accordion from the palette writes. Shared by the two cases that keep them.
const std::string kSampleAccordionItems =
    R"(widget.NewAccordionItem("Item 1", widget.NewLabel("The content goes here")), )"
    R"(widget.NewAccordionItem("Item 2", widget.NewLabel("Content part 2 goes here")))";

// A new toolbar's items are written one per line, indented four tabs, with the closing parenthesis
// at three tabs.
const std::string kSampleToolbar =
    "widget.NewToolbar(\n\t\t\t\twidget.NewToolbarAction(theme.FileIcon(), func() {}),\n\t\t\t\t"
    "widget.NewToolbarSeparator(),\n\t\t\t\twidget.NewToolbarAction(theme.ViewRefreshIcon(), func() {}),\n\t\t\t\t"
    "widget.NewToolbarAction(theme.NavigateBackIcon(), func() {}),\n\t\t\t\t"
    "widget.NewToolbarAction(theme.NavigateNextIcon(), func() {}),\n\t\t\t\twidget.NewToolbarSpacer(),\n\t\t\t\t"
    "widget.NewToolbarAction(theme.HelpIcon(), func() {}),\n\t\t\t)";

// Value is always printed with six decimals, while Min, Max and Step use the shortest form with an
// exponent when needed, such as 1e+21 and 1e-07. Step appears only once it differs from a new
// slider's, which is why setting it to 0 writes Step:0.
std::vector<Case> cases() {
  using Item = ToolbarItem;
  return {
      // Slider: range and step.
      {"new slider", "*widget.Slider", {},
       "&widget.Slider{Min:0, Max:100, Value:0.000000, Orientation: widget.Horizontal}",
       {"Min", "Max", "Value", "Orientation"}},
      {"slider up to 30", "*widget.Slider", with<Slider>([](Slider &s) {
         s.max = 30;
         s.value = 12;
       }),
       "&widget.Slider{Min:0, Max:30, Value:12.000000, Orientation: widget.Horizontal}", {"Min", "Max", "Value"}},
      {"vertical slider with a negative minimum and a step", "*widget.Slider", with<Slider>([](Slider &s) {
         s.min = -1.5;
         s.max = 2.5;
         s.step = 0.5;
         s.value = 1;
         s.orientation = Orientation::Vertical;
       }),
       "&widget.Slider{Min:-1.5, Max:2.5, Step:0.5, Value:1.000000, Orientation: widget.Vertical}",
       {"Min", "Max", "Step", "Value", "Orientation"}},
      {"slider with a huge range and a tiny step", "*widget.Slider", with<Slider>([](Slider &s) {
         s.max = 1e21;
         s.step = 1e-7;
       }),
       "&widget.Slider{Min:0, Max:1e+21, Step:1e-07, Value:0.000000, Orientation: widget.Horizontal}",
       {"Min", "Max", "Step"}},
      {"continuous slider", "*widget.Slider", with<Slider>([](Slider &s) { s.step = 0; }),
       "&widget.Slider{Min:0, Max:100, Step:0, Value:0.000000, Orientation: widget.Horizontal}", {"Step"}},

      // Progress bar: range.
      {"new progress bar", "*widget.ProgressBar", {}, "&widget.ProgressBar{Value: 0.100000}", {"Value"}},
      {"progress bar from 10 to 50", "*widget.ProgressBar", with<ProgressBar>([](ProgressBar &p) {
         p.min = 10;
         p.max = 50;
         p.value = 20;
       }),
       "&widget.ProgressBar{Min: 10, Max: 50, Value: 20.000000}", {"Min", "Max", "Value"}},
      {"progress bar from 0.5, keeping the new maximum", "*widget.ProgressBar",
       with<ProgressBar>([](ProgressBar &p) { p.min = 0.5; }),
       "&widget.ProgressBar{Min: 0.5, Max: 1, Value: 0.100000}", {"Min", "Max"}},

      // Toolbar: items.
      {"new toolbar", "*widget.Toolbar", {}, kSampleToolbar, {"Items"}},
      {"toolbar with its own items", "*widget.Toolbar", with<Toolbar>([](Toolbar &t) {
         t.items = {Item::action(iconResource("HomeIcon")), Item::separator(), Item::spacer(),
                    Item::action(std::nullopt)};
       }),
       "widget.NewToolbar(\n\t\t\t\twidget.NewToolbarAction(theme.HomeIcon(), func() {}),\n\t\t\t\t"
       "widget.NewToolbarSeparator(),\n\t\t\t\twidget.NewToolbarSpacer(),\n\t\t\t\t"
       "widget.NewToolbarAction(nil, func() {}),\n\t\t\t)",
       {"Items"}},
      {"toolbar without icons", "*widget.Toolbar",
       with<Toolbar>([](Toolbar &t) { t.items = {Item::spacer(), Item::action(std::nullopt)}; }),
       "widget.NewToolbar(\n\t\t\t\twidget.NewToolbarSpacer(),\n\t\t\t\twidget.NewToolbarAction(nil, func() {}),\n\t\t\t)",
       {"Items"}},
      {"empty toolbar", "*widget.Toolbar", with<Toolbar>([](Toolbar &t) { t.items.clear(); }), "widget.NewToolbar()",
       {"Items"}},

      // Accordion: items.
      {"new accordion", "*widget.Accordion", {}, "widget.NewAccordion(" + kSampleAccordionItems + ")",
       {"Items", "MultiOpen"}},
      {"new accordion, several open", "*widget.Accordion", with<Accordion>([](Accordion &a) { a.multiOpen = true; }),
       "&widget.Accordion{Items: []*widget.AccordionItem{" + kSampleAccordionItems + "}, MultiOpen: true}",
       {"Items", "MultiOpen"}},
      {"accordion with its own items", "*widget.Accordion", with<Accordion>([](Accordion &a) {
         auto go = objectCast<Button>(CreateNew("*widget.Button"));
         go->text = "Go";
         go->icon = iconResource("HomeIcon");
         a.items = {AccordionItem{.title = "Say \"more\"", .detail = label("more")},
                    AccordionItem{.title = "Icons", .detail = go}};
         a.multiOpen = true;
       }),
       "&widget.Accordion{Items: []*widget.AccordionItem{"
       R"(widget.NewAccordionItem("Say \"more\"", widget.NewLabel("more")), )"
       R"(widget.NewAccordionItem("Icons", widget.NewButtonWithIcon("Go", theme.HomeIcon(), func() {})))"
       "}, MultiOpen: true}",
       {"Items", "MultiOpen"}},
      {"accordion item without a detail", "*widget.Accordion", with<Accordion>([](Accordion &a) {
         // A missing detail is written as nil.
         a.items = {AccordionItem{.title = "Empty", .detail = nullptr}};
       }),
       R"(widget.NewAccordion(widget.NewAccordionItem("Empty", nil)))", {"Items"}},
  };
}

TEST(StoredValuesCode, DesignValuesReachTheCodeAndTheRunningApp) {
  InitOnce();
  const std::vector<Case> all = cases();
  test::GoBuildCheck check;
  check.encodeObjects = true;
  // Keyed by the generated file name. The case pointers stay valid because all is not modified
  // after this point.
  std::map<std::string, std::pair<const Case *, Json>> designs;  // file name to case and design record

  for (std::size_t i = 0; i < all.size(); ++i) {
    const Case &c = all[i];
    ObjectPtr obj = CreateNew(c.type);
    ASSERT_NE(obj, nullptr) << c.what;
    // Cases without a setter test the object exactly as CreateNew makes it.
    if (c.set) c.set(*obj);

    // Empty metadata, so only the object's own fields shape the code.
    ObjectMetadata none;
    GoDefs defs;
    EXPECT_EQ(GoString(c.type, *obj, none, defs), c.code) << c.what;

    // Files are numbered from 1, so the first case becomes stored1.
    const std::string name = "stored" + std::to_string(i + 1);
    QBuffer code;
    code.open(QIODevice::WriteOnly);
    ASSERT_FALSE(ExportGo(*obj, none, name, code).error) << c.what;
    check.add(name + ".gui.go", code.data().toStdString(), guiConstructorName(name));
    const gocompat::JsonResult design = gocompat::marshalJson(EncodeMap(obj, none));
    ASSERT_TRUE(design.ok()) << c.what;
    // The design's own encoding is kept to compare against what the app reports.
    designs[name + ".gui.go"] = {&c, Json::parse(design.text)};
  }

  // All cases are built and run in one Go build, after the loop has added every file.
  const test::GoBuildResult r = check.run();
  ASSERT_TRUE(r.ok) << r.step << ":\n" << r.output;
  // Maps each file name to the JSON that its running app encoded.
  const std::map<std::string, std::string> apps = r.sections();
  for (const auto &[file, design] : designs) {
    const auto &[c, record] = design;
    auto it = apps.find(file);
    ASSERT_NE(it, apps.end()) << c->what;
    const Json app = Json::parse(it->second);
    // Only the fields listed in the case are compared. Each must equal the design's value under
    // "Struct".
    for (const std::string &field : c->held) {
      EXPECT_EQ(app.at("Struct").at(field), record.at("Struct").at(field)) << c->what << ": " << field;
    }
  }
}

}  // namespace
}  // namespace tarvex::guibuilder
