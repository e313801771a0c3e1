/*
 * Tests of DecodeMap and decodeFields, which read object-format JSON into vumo objects and record
 * a property table (name, actions, container settings) for each object in an ObjectMetadata. Each
 * case parses an inline record and checks the built object, its table and, through ErrorLogCapture
 * or StandardLogCapture, the messages logged for anything skipped. They cover layout names,
 * unreadable children and records, coercion of wrong or out-of-range values, nesting depth and a
 * save and reload through EncodeMap, where diffPaths lists the members that differ. Cases needing
 * catalogue entries that may be absent skip through REQUIRE_ENTRY.
 */
#include "guibuilder/objectformat_reader.h"

#include <gtest/gtest.h>

#include "guibuilder/catalogue.h"
#include "guibuilder/icon_registry.h"
#include "guibuilder/objectformat_writer.h"
#include "platform/error_log.h"
#include "sample_trees.h"
#include "vumo/tree.h"

namespace tarvex::guibuilder {
namespace {

using namespace vumo;
using platform::ErrorLogCapture;
using platform::StandardLogCapture;

// Lets each case pass a raw string literal straight to DecodeMap or decodeFields.
Json parse(const char *text) { return Json::parse(text); }

// Kinds whose catalogue entries have not landed yet make their cases wait.
#define REQUIRE_ENTRY(type)                                                     \
  do {                                                                          \
    InitOnce();                                                                 \
    if (!Lookup(type)) GTEST_SKIP() << "catalogue entry " << type << " not in yet"; \
  } while (0)

TEST(ObjectFormatReader, BoxContainerRecordsItsDirection) {
  ObjectMetadata meta;
  // The record has no Properties member, yet the table still gets one.
  DecodeResult r = DecodeMap(parse(R"({"Type": "*vumo.Container", "Layout": "HBox"})"), meta);
  ASSERT_TRUE(r.error.empty()) << r.error;
  auto c = objectCast<Container>(r.object);
  ASSERT_TRUE(c);
  EXPECT_TRUE(c->objects.empty());
  EXPECT_EQ(c->layout.kind, LayoutKind::HBox);
  // "dir" is derived from the layout: HBox gives "horizontal".
  EXPECT_EQ(*meta.find(*c), (ObjectProperties{{"layout", "HBox"}, {"dir", "horizontal"}}));
}

TEST(ObjectFormatReader, ContainerPropertiesAndLayoutNames) {
  struct Case {
    const char *json;
    LayoutKind kind;
    ObjectProperties props;
  };
  // In the second case the record's Layout and Name win over its Properties: "dir" vertical
  // becomes horizontal and "name" old becomes row. In the first, a Stack keeps its "layout"
  // property as given and gets no "dir".
  const Case cases[] = {
      {R"({"Type": "*vumo.Container", "Layout": "Stack", "Properties": {"layout": "Max"}})", LayoutKind::Stack,
       {{"layout", "Max"}}},
      {R"({"Type": "*vumo.Container", "Layout": "HBox", "Properties": {"dir": "vertical", "name": "old"}, "Name": "row"})",
       LayoutKind::HBox, {{"layout", "HBox"}, {"dir", "horizontal"}, {"name", "row"}}},
      // A layout outside the table builds a vertical box and keeps its name;
      // a missing one reads as "VBox". Either way the table is what reading
      // the "VBox" that a save writes gives again.
      {R"({"Type": "*vumo.Container", "Layout": "Spiral"})", LayoutKind::VBox,
       {{"layout", "Spiral"}, {"dir", "vertical"}}},
      {R"({"Type": "*vumo.Container", "Layout": 7, "Properties": {"count": 3, "x": "y"}})", LayoutKind::VBox,
       {{"layout", "VBox"}, {"dir", "vertical"}, {"x", "y"}}},
      {R"({"Type": "*vumo.Container", "Layout": "Grid", "Properties": {"count": "010", "grid_type": "Rows"}})",
       LayoutKind::Grid, {{"layout", "Grid"}, {"count", "010"}, {"grid_type", "Rows"}}},
  };
  // Each case gets a fresh metadata so tables from earlier cases can't match.
  for (const Case &c : cases) {
    ObjectMetadata meta;
    DecodeResult r = DecodeMap(parse(c.json), meta);
    auto container = objectCast<Container>(r.object);
    ASSERT_TRUE(container) << c.json;
    EXPECT_EQ(container->layout.kind, c.kind) << c.json;
    EXPECT_EQ(*meta.find(*container), c.props) << c.json;
  }
  // The grid case again, to check the values built from its Properties rather than the table.
  ObjectMetadata meta;
  auto grid = objectCast<Container>(DecodeMap(parse(cases[4].json), meta).object);
  // The count string "010" is read with its leading zero as octal, giving 8, while the table keeps
  // the text "010".
  EXPECT_EQ(grid->layout.gridCount, 8);
  // grid_type "Rows" sets gridByRows.
  EXPECT_TRUE(grid->layout.gridByRows);
}

// null, an unknown type, a missing Type and a bare number are each dropped; the two labels keep
// their order.
TEST(ObjectFormatReader, UnreadableChildrenAreLeftOut) {
  ObjectMetadata meta;
  StandardLogCapture stdlog;
  DecodeResult r = DecodeMap(parse(R"({"Type": "*vumo.Container", "Layout": "VBox", "Objects": [
      {"Type": "*widget.Label", "Struct": {"Text": "one"}}, null, {"Type": "*widget.Calendar"},
      {"Struct": {}}, 5, {"Type": "*widget.Label", "Struct": {"Text": "two"}}]})"),
                             meta);
  auto c = objectCast<Container>(r.object);
  ASSERT_TRUE(c);
  ASSERT_EQ(c->objects.size(), 2u);
  EXPECT_EQ(objectCast<Label>(c->objects[0])->text, "one");
  EXPECT_EQ(objectCast<Label>(c->objects[1])->text, "two");
  // The skipped children are reported on the standard log, not the error log.
  EXPECT_TRUE(stdlog.contains("Failed to detect type of object"));
}

// At the top level the same failures give no object, one fixed error text and no table at all.
TEST(ObjectFormatReader, RecordsWithoutAKnownTypeGiveTheParseError) {
  for (const char *json : {R"({"Type": "*widget.Calendar", "Struct": {}})", R"({"Struct": {}})",
                           R"({"Type": 3})", R"([1, 2])", R"("text")", "null"}) {
    ObjectMetadata meta;
    StandardLogCapture stdlog;
    DecodeResult r = DecodeMap(parse(json), meta);
    EXPECT_EQ(r.object, nullptr) << json;
    EXPECT_EQ(r.error, "failed to parse object from JSON") << json;
    EXPECT_TRUE(meta.empty());
  }
}

// "OnX" has a number, not a string, so only "OnTapped" reaches the table, after the name.
TEST(ObjectFormatReader, WidgetTableHoldsNameThenActions) {
  ObjectMetadata meta;
  DecodeResult r = DecodeMap(
      parse(R"({"Type": "*widget.Button", "Name": "save", "Actions": {"OnTapped": "a.save", "OnX": 5},
               "Struct": {"Text": "Save", "Icon": "DocumentSaveIcon", "Importance": 1.9}})"),
      meta);
  auto b = objectCast<Button>(r.object);
  ASSERT_TRUE(b);
  EXPECT_EQ(b->text, "Save");
  EXPECT_EQ(b->icon, iconResource("DocumentSaveIcon"));
  // Importance 1.9 truncates to 1, which is Importance::High.
  EXPECT_EQ(b->importance, Importance::High);  // truncated toward zero
  EXPECT_EQ(*meta.find(*b), (ObjectProperties{{"name", "save"}, {"OnTapped", "a.save"}}));
}

// With no Struct member the label keeps the text a fresh catalogue object starts with, and the
// absence is logged.
TEST(ObjectFormatReader, MissingMembersKeepTheCatalogueDefaults) {
  ObjectMetadata meta;
  ErrorLogCapture log;
  auto label = objectCast<Label>(DecodeMap(parse(R"({"Type": "*widget.Label"})"), meta).object);
  ASSERT_TRUE(label);
  EXPECT_EQ(label->text, objectCast<Label>(Lookup("*widget.Label")->Create())->text);
  EXPECT_TRUE(log.contains("Struct was not found in JSON data"));
}

// An unknown field is logged and skipped; the fields after it are still applied.
TEST(ObjectFormatReader, UnknownFieldsAreLoggedAndSkipped) {
  ObjectMetadata meta;
  ErrorLogCapture log;
  auto label = objectCast<Label>(
      DecodeMap(parse(R"({"Type": "*widget.Label", "Struct": {"Colour": "red", "Text": "hi", "Wrapping": 3}})"), meta)
          .object);
  ASSERT_TRUE(label);
  EXPECT_EQ(label->text, "hi");
  // Wrapping 3 maps to TextWrap::Word.
  EXPECT_EQ(label->wrapping, TextWrap::Word);
  EXPECT_TRUE(log.contains("Field Colour is not valid"));
}

// Colours come in two forms: R, G, B, A for an NRGBA colour, or a lone Y for a 16-bit grey.
TEST(ObjectFormatReader, ColoursAndTextStyles) {
  InitOnce();
  auto rect = make<Rectangle>();
  // An empty string from decodeFields means no field error.
  EXPECT_EQ(decodeFields(*rect, parse(R"({"FillColor": {"R": 255, "G": 0, "B": 0, "A": 255},
                                          "StrokeColor": {"Y": 65535}, "StrokeWidth": 1e300})")),
            "");
  EXPECT_EQ(rect->fillColor, Color::nrgba(255, 0, 0, 255));
  EXPECT_EQ(rect->strokeColor, Color::gray16(65535));  // kept as the same 16-bit grey
  // 1e300 doesn't fit a float and is clamped to the largest float.
  EXPECT_EQ(rect->strokeWidth, std::numeric_limits<float>::max());
  // Out-of-range components are clamped; other members are ignored.
  decodeFields(*rect, parse(R"({"FillColor": {"R": 300, "G": -4, "B": 7.9, "Y": 3}, "StrokeColor": null})"));
  // R 300 clamps to 255, G -4 to 0, B 7.9 truncates to 7 and the absent A reads as 0; a null
  // StrokeColor leaves the old colour.
  EXPECT_EQ(rect->fillColor, Color::nrgba(255, 0, 7, 0));
  EXPECT_EQ(rect->strokeColor, Color::gray16(65535));

  auto label = make<Label>();
  // Italic 1 is not a boolean and is dropped; Bold and TabWidth are kept.
  decodeFields(*label, parse(R"({"TextStyle": {"Bold": true, "TabWidth": 4, "Underline": true, "Italic": 1}})"));
  EXPECT_EQ(label->textStyle, (TextStyle{.bold = true, .tabWidth = 4}));
  // The style is replaced as a whole: the tabWidth of 9 set here is gone after the next decode.
  label->textStyle.tabWidth = 9;
  decodeFields(*label, parse(R"({"TextStyle": {"Monospace": true}})"));
  EXPECT_EQ(label->textStyle, (TextStyle{.monospace = true}));
}

// Whether Content is a record or null, the card keeps its title and subtitle and logs that its
// content type is unsupported.
TEST(ObjectFormatReader, CardKeepsItsTextsAndNotesItsContent) {
  for (const char *json : {R"({"Type": "*widget.Card", "Struct": {"Content": {"Text": "x"}, "Title": "T", "Subtitle": "S"}})",
                           R"({"Type": "*widget.Card", "Struct": {"Title": "T", "Subtitle": "S", "Content": null}})"}) {
    ObjectMetadata meta;
    ErrorLogCapture log;
    auto card = objectCast<Card>(DecodeMap(parse(json), meta).object);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->title, "T");
    EXPECT_EQ(card->subtitle, "S");
    EXPECT_TRUE(log.contains("Failed to handle type *widget.Card: unsupported object type")) << log.lines().join("|").toStdString();
  }
}

// Graphics objects start from a bare object rather than a catalogue default, and their tables hold
// only the name: Actions is dropped.
TEST(ObjectFormatReader, GraphicsStartBareAndRecordOnlyTheirName) {
  ObjectMetadata meta;
  DecodeResult r = DecodeMap(
      parse(R"({"Type": "*canvas.Rectangle", "Name": "bg", "Actions": {"OnTapped": "x"},
               "Struct": {"CornerRadius": 2.5, "Bogus": 1}})"),
      meta);
  auto rect = objectCast<Rectangle>(r.object);
  ASSERT_TRUE(rect);
  EXPECT_EQ(rect->cornerRadius, 2.5f);
  // No FillColor member leaves the fill as no colour at all.
  EXPECT_TRUE(rect->fillColor.isNone());
  EXPECT_EQ(*meta.find(*rect), (ObjectProperties{{"name", "bg"}}));

  // A field error comes with the object.
  r = DecodeMap(parse(R"({"Type": "*canvas.LinearGradient", "Struct": {"Angle": "wide"}})"), meta);
  EXPECT_TRUE(objectCast<LinearGradient>(r.object));
  EXPECT_NE(r.error.find("Angle"), std::string::npos) << r.error;
}

// RFC 3339 text: ".5" gives 500,000,000 ns and "+02:00" gives an offset of 7200 seconds.
TEST(ObjectFormatReader, DatesAreReadInRfc3339Form) {
  ObjectMetadata meta;
  ErrorLogCapture log;
  auto entry = objectCast<DateEntry>(
      DecodeMap(parse(R"({"Type": "*widget.DateEntry", "Struct": {"Date": "2024-02-29T13:45:07.5+02:00"}})"), meta)
          .object);
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->date, (DateTime{2024, 2, 29, 13, 45, 7, 500'000'000, 7200}));
  // Neither null nor unreadable text changes the date; each failure is logged with the value's
  // text.
  decodeFields(*entry, parse(R"({"Date": null})"));
  decodeFields(*entry, parse(R"({"Date": "yesterday"})"));
  EXPECT_EQ(entry->date, (DateTime{2024, 2, 29, 13, 45, 7, 500'000'000, 7200}));
  EXPECT_TRUE(log.contains("Failed parse time <nil>"));
  EXPECT_TRUE(log.contains("Failed parse time yesterday"));
}

// A tab's unknown icon leaves it empty and an unknown content type leaves a null content; the tab
// item is still kept.
TEST(ObjectFormatReader, TabsScrollAndSplit) {
  InitOnce();
  ObjectMetadata meta;
  auto tabs = objectCast<AppTabs>(DecodeMap(parse(R"({"Type": "*container.AppTabs", "Name": "t", "Struct": {
      "Items": [{"Text": "A", "Icon": "HomeIcon", "Content": {"Type": "*widget.Label", "Struct": {}}},
                {"Text": "B", "Icon": "NoSuchIcon"}, {"Content": {"Type": "*widget.Nothing"}}],
      "SelectedIndex": 1}})"),
                                                      meta)
                                                .object);
  ASSERT_TRUE(tabs);
  ASSERT_EQ(tabs->items.size(), 3u);
  EXPECT_EQ(tabs->items[0].icon, iconResource("HomeIcon"));
  EXPECT_TRUE(objectCast<Label>(tabs->items[0].content));
  EXPECT_FALSE(tabs->items[1].icon);
  EXPECT_EQ(tabs->items[2].content, nullptr);
  EXPECT_EQ(tabs->selectedIndex, 1);
  EXPECT_EQ(*meta.find(*tabs), (ObjectProperties{{"name", "t"}}));

  auto scroll = objectCast<Scroll>(
      DecodeMap(parse(R"({"Type": "*container.Scroll", "Struct": {"Direction": 2, "Content": {"Type": "*widget.Separator", "Struct": {}}}})"),
                meta)
          .object);
  ASSERT_TRUE(scroll);
  // Direction 2 maps to ScrollDirection::VerticalOnly.
  EXPECT_EQ(scroll->direction, ScrollDirection::VerticalOnly);
  EXPECT_TRUE(objectCast<Separator>(scroll->content));

  auto split = objectCast<Split>(
      DecodeMap(parse(R"({"Type": "*container.Split", "Struct": {"Horizontal": true, "Offset": 0.25,
                 "Trailing": {"Type": "*vumo.Container", "Layout": "VBox"}}})"),
                meta)
          .object);
  ASSERT_TRUE(split);
  EXPECT_TRUE(split->horizontal);
  EXPECT_EQ(split->offset, 0.25);
  // An absent Leading stays null while Trailing is read as a container.
  EXPECT_EQ(split->leading, nullptr);
  EXPECT_TRUE(objectCast<Container>(split->trailing));
}

// Both "Spacer" and "Divider" give a spacer, "Separator" gives a separator, and an item with an
// icon is an action; an unknown icon name gives an action with no icon.
TEST(ObjectFormatReader, ToolbarItems) {
  REQUIRE_ENTRY("*widget.Toolbar");
  ObjectMetadata meta;
  auto toolbar = objectCast<Toolbar>(DecodeMap(parse(R"({"Type": "*widget.Toolbar", "Struct": {"Items": [
      {"Type": "Spacer"}, {"Type": "Divider"}, {"Type": "Separator"}, {"Icon": "HomeIcon"}, {"Icon": "Nope"}]}})"),
                                               meta)
                                         .object);
  ASSERT_TRUE(toolbar);
  const std::vector<ToolbarItem> want = {ToolbarItem::spacer(), ToolbarItem::spacer(), ToolbarItem::separator(),
                                         ToolbarItem::action(iconResource("HomeIcon")),
                                         ToolbarItem::action(std::nullopt)};
  EXPECT_EQ(toolbar->items, want);
}

// Decoding one value twice builds two separate trees with their own ids.
TEST(ObjectFormatReader, SameValueTwiceGivesTwoTrees) {
  ObjectMetadata meta;
  const Json value = parse(R"({"Type": "*vumo.Container", "Layout": "VBox", "Name": "root",
      "Objects": [{"Type": "*widget.Label", "Name": "l", "Struct": {}}]})");
  auto a = objectCast<Container>(DecodeMap(value, meta).object);
  auto b = objectCast<Container>(DecodeMap(value, meta).object);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a->id(), b->id());
  EXPECT_NE(a->objects[0]->id(), b->objects[0]->id());
  // Four tables: each root and each label, all kept in the shared metadata.
  EXPECT_EQ(meta.size(), 4u);
  EXPECT_EQ(property(*meta.find(*b->objects[0]), "name"), "l");
}

// Five thousand Scroll records nested inside each other; reading stops descending at
// kMaxRecordDepth, so the tree is bounded and the root is still a Scroll.
TEST(ObjectFormatReader, DeepNestingIsCutOff) {
  std::string text;
  const int depth = 5000;
  for (int i = 0; i < depth; ++i) text += R"({"Type": "*container.Scroll", "Struct": {"Content": )";
  text += "null";
  for (int i = 0; i < depth; ++i) text += "}}";
  ObjectMetadata meta;
  DecodeResult r = DecodeMap(Json::parse(text), meta);
  ASSERT_TRUE(objectCast<Scroll>(r.object));
  EXPECT_LE(countObjects(r.object), static_cast<std::size_t>(kMaxRecordDepth));
}

// Arrays for objects, strings for numbers, huge or negative numbers and a Struct that is not an
// object must each still give an object.
TEST(ObjectFormatReader, WrongJsonTypesNeverStopTheReading) {
  const char *cases[] = {
      R"({"Type": "*vumo.Container", "Objects": {"a": 1}, "Properties": [1], "Name": 5})",
      R"({"Type": "*container.AppTabs", "Struct": {"Items": 3, "SelectedIndex": 1e300}})",
      R"({"Type": "*container.AppTabs", "Struct": {"Items": [1, null, {"Text": 2}], "SelectedIndex": -7}})",
      R"({"Type": "*container.Split", "Struct": {"Horizontal": "yes", "Offset": null, "Leading": 4}})",
      R"({"Type": "*container.Scroll", "Struct": {"Direction": 99, "Content": []}})",
      R"({"Type": "*widget.Label", "Struct": {"Text": 1, "Alignment": null, "TextStyle": 3, "Wrapping": 1e30}})",
      R"({"Type": "*widget.RadioGroup", "Struct": {"Options": ["a", 1], "Selected": null}})",
      R"({"Type": "*widget.Hyperlink", "Struct": {"URL": {"Host": 3, "User": {"x": 1}, "Path": "/p"}}})",
      R"({"Type": "*widget.RichText", "Struct": {"Segments": [1, {"Style": 2, "Text": 3}, {"Text": "t"}]}})",
      R"({"Type": "*widget.TextGrid", "Struct": {"Rows": [{"Cells": [{"Rune": 1e20}, {"Rune": 55296}, 7]}, 1]}})",
      R"({"Type": "*widget.Entry", "Struct": "text"})",
      R"({"Type": "*canvas.Rectangle", "Struct": [1]})",
  };
  for (const char *json : cases) {
    ObjectMetadata meta;
    ErrorLogCapture log;
    DecodeResult r = DecodeMap(parse(json), meta);
    EXPECT_TRUE(r.object) << json;
  }
  // Rune 1e20 is out of range and 55296 is a UTF-16 surrogate, so both become U+FFFD; 66 is 'B'.
  auto grid = make<TextGrid>();
  decodeFields(*grid, parse(R"({"Rows": [{"Cells": [{"Rune": 1e20}, {"Rune": 55296}, {"Rune": 66}]}]})"));
  ASSERT_EQ(grid->rows.size(), 1u);
  ASSERT_EQ(grid->rows[0].cells.size(), 3u);
  EXPECT_EQ(grid->rows[0].cells[0].rune, 0xFFFDu);
  EXPECT_EQ(grid->rows[0].cells[1].rune, 0xFFFDu);
  EXPECT_EQ(grid->rows[0].cells[2].rune, U'B');
}

}  // namespace
}  // namespace tarvex::guibuilder

namespace tarvex::guibuilder {
namespace {

using gocompat::JsonValue;

// Paths of the members whose values differ between two written values.
void diffPaths(const JsonValue &a, const JsonValue &b, const std::string &path, std::vector<std::string> &out) {
  // Two objects are compared over the union of their keys, a's order first, then keys only in b; a
  // key missing on either side is reported at its own path. For {"a":1} and {"a":2,"b":3} the
  // result is "/a" then "/b".
  if (a.kind() == JsonValue::Kind::Object && b.kind() == JsonValue::Kind::Object) {
    std::vector<std::string> keys;
    for (const auto &[k, v] : a.asObject()) keys.push_back(k);
    for (const auto &[k, v] : b.asObject()) {
      if (!a.find(k)) keys.push_back(k);
    }
    for (const std::string &k : keys) {
      const JsonValue *x = a.find(k), *y = b.find(k);
      if (!x || !y) {
        out.push_back(path + "/" + k);
      } else {
        diffPaths(*x, *y, path + "/" + k, out);
      }
    }
    return;
  }
  // Arrays of equal length are compared element by element with the index in the path.
  if (a.kind() == JsonValue::Kind::Array && b.kind() == JsonValue::Kind::Array &&
      a.asArray().size() == b.asArray().size()) {
    for (std::size_t i = 0; i < a.asArray().size(); ++i)
      diffPaths(a.asArray()[i], b.asArray()[i], path + "/" + std::to_string(i), out);
    return;
  }
  // Anything else, including arrays of different lengths or values of different kinds, is reported
  // once at this path.
  if (!(a == b)) out.push_back(path);
}

// Writing every kind and reading it back keeps everything except what the
// format can't carry: the address's user information, the card's content and
// the rich text's non-text segments (text segments keep their styles).
TEST(ObjectFormatReader, SaveAndReloadKeepsAllButTheDocumentedLosses) {
  // Every kind in the sample tree needs its catalogue entry, so any one absent skips the test.
  for (const char *type : {"*widget.Toolbar", "*widget.Form", "*widget.Accordion", "*widget.List", "*widget.Table",
                           "*widget.Tree"}) {
    REQUIRE_ENTRY(type);
  }
  ObjectMetadata meta;
  ObjectPtr root = test::allKindsTree(meta);
  const JsonValue written = EncodeMap(root, meta);
  // The written value goes through text and back so the reader sees what a saved file holds.
  const Json read = Json::parse(gocompat::marshalJson(written).text);

  ObjectMetadata reloadedMeta;
  platform::ErrorLogCapture log;
  DecodeResult r = DecodeMap(read, reloadedMeta);
  ASSERT_TRUE(r.object) << r.error;
  const JsonValue rewritten = EncodeMap(r.object, reloadedMeta);

  std::vector<std::string> diffs;
  diffPaths(written, rewritten, "", diffs);
  // The expected losses, at the positions the sample tree gives: the URL's user, the card's
  // content text and the rich text's second segment, which is not a text segment.
  const std::vector<std::string> want = {
      "/Objects/1/Struct/URL/User",
      "/Objects/2/Struct/Content/Text",
      "/Objects/7/Struct/Segments/1/Alignment",
      "/Objects/7/Struct/Segments/1/URL",
      "/Objects/7/Struct/Segments/1/Style",
  };
  EXPECT_EQ(diffs, want);
  // The card's content is logged as unsupported while the rest of the tree is read.
  EXPECT_TRUE(log.contains("Failed to handle type *widget.Card: unsupported object type"));

  // The accordion's detail keeps its name and action; every reached object
  // has its table.
  auto accordion = objectCast<Accordion>(objectCast<Container>(r.object)->objects[24]);
  ASSERT_TRUE(accordion);
  ASSERT_EQ(accordion->items.size(), 1u);
  EXPECT_FALSE(accordion->items[0].open);
  // The detail gets its own table, so its name survives the reload.
  EXPECT_EQ(property(*reloadedMeta.find(*accordion->items[0].detail), "name"), "detail");
}

// A detail container keeps its layout, children and name table.
TEST(ObjectFormatReader, AccordionDetailsKeepTheirChildren) {
  REQUIRE_ENTRY("*widget.Accordion");
  ObjectMetadata meta;
  auto accordion = objectCast<Accordion>(DecodeMap(parse(R"({"Type": "*widget.Accordion", "Struct": {"Items": [
      {"Title": "A", "Open": true, "Detail": {"Type": "*vumo.Container", "Layout": "HBox", "Name": "box",
       "Objects": [{"Type": "*widget.Label", "Struct": {"Text": "x"}}]}}], "MultiOpen": true}})"),
                                                   meta)
                                             .object);
  ASSERT_TRUE(accordion);
  ASSERT_EQ(accordion->items.size(), 1u);
  EXPECT_TRUE(accordion->multiOpen);
  EXPECT_TRUE(accordion->items[0].open);
  auto box = objectCast<Container>(accordion->items[0].detail);
  ASSERT_TRUE(box);
  ASSERT_EQ(box->objects.size(), 1u);
  EXPECT_EQ(box->layout.kind, LayoutKind::HBox);
  EXPECT_EQ(property(*meta.find(*box), "name"), "box");
}

// The number item is dropped, so two rows remain; a row without Widget has a null widget.
TEST(ObjectFormatReader, FormRowsHoldUnnamedWidgets) {
  REQUIRE_ENTRY("*widget.Form");
  ObjectMetadata meta;
  auto form = objectCast<Form>(DecodeMap(parse(R"({"Type": "*widget.Form", "Name": "f", "Struct": {
      "CancelText": "No", "SubmitText": "Yes", "Items": [
        {"Text": "Name", "HintText": "hint", "Widget": {"Type": "*widget.Entry", "Name": "e", "Struct": {"Text": "v"}}},
        7, {"Text": "Empty"}]}})"),
                                         meta)
                               .object);
  ASSERT_TRUE(form);
  EXPECT_EQ(form->cancelText, "No");
  EXPECT_EQ(form->submitText, "Yes");
  ASSERT_EQ(form->items.size(), 2u);
  EXPECT_EQ(form->items[0].hintText, "hint");
  auto entry = objectCast<Entry>(form->items[0].widget);
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->text, "v");
  // A row's widget gets no table even though its record has a Name.
  EXPECT_FALSE(meta.contains(*entry));
  EXPECT_EQ(form->items[1].widget, nullptr);
  EXPECT_EQ(*meta.find(*form), (ObjectProperties{{"name", "f"}}));
}

}  // namespace
}  // namespace tarvex::guibuilder
