/*
 * Checks the vumo field descriptor tables against a copy written out by hand, then checks how
 * writing and reading go through those descriptors. kStructMembers gives each kind's member names
 * in order, kMemberTypes gives most of their types, and expectedType and expectedEnum cover the
 * names whose type depends on the kind. The first test compares fieldsOf and findField against
 * these tables. The remaining tests call writeField, readField and the descriptor's own write and
 * read. They cover unknown names, the wrong kind, round trips, clearing with null, number
 * conversion, refusal, clamping, cycles and tab index upkeep. Each test builds fresh objects with
 * make or makeObject, so no state passes from one test to the next.
 */
#include "vumo/fields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "vumo/object.h"

namespace tarvex::vumo {
namespace {

// "Struct" members of each kind, in the order the GUI definition file writes them.
const std::map<Kind, std::vector<std::string>> kStructMembers = {
    {Kind::Button, {"Hidden", "Text", "Icon", "Importance", "Alignment", "IconPlacement"}},
    {Kind::Hyperlink, {"Hidden", "Text", "URL", "Alignment", "Wrapping", "TextStyle", "Truncation", "SizeName"}},
    {Kind::Card, {"Hidden", "Title", "Subtitle", "Image", "Content"}},
    {Kind::Entry,
     {"Hidden", "Text", "TextStyle", "PlaceHolder", "Password", "MultiLine", "Wrapping", "Scroll", "CursorRow",
      "CursorColumn"}},
    {Kind::DateEntry,
     {"Hidden", "Text", "TextStyle", "PlaceHolder", "Password", "MultiLine", "Wrapping", "Scroll", "CursorRow",
      "CursorColumn", "Date"}},
    {Kind::Icon, {"Hidden", "Resource"}},
    {Kind::Label,
     {"Hidden", "Text", "Alignment", "Wrapping", "TextStyle", "Truncation", "Importance", "SizeName", "Selectable"}},
    {Kind::RichText, {"Hidden", "Segments", "Wrapping", "Scroll", "Truncation"}},
    {Kind::Check, {"Hidden", "Text", "Checked", "Partial"}},
    {Kind::RadioGroup, {"Hidden", "Horizontal", "Required", "Options", "Selected"}},
    {Kind::Select, {"Hidden", "Alignment", "Selected", "Options", "PlaceHolder"}},
    {Kind::ProgressBar, {"Hidden", "Min", "Max", "Value"}},
    {Kind::Separator, {"Hidden"}},
    {Kind::Slider, {"Hidden", "Value", "Min", "Max", "Step", "Orientation"}},
    {Kind::TextGrid, {"Hidden", "Rows", "ShowLineNumbers", "ShowWhitespace", "TabWidth", "Scroll"}},
    {Kind::Toolbar, {"Hidden", "Items"}},
    {Kind::List, {"Hidden", "HideSeparators"}},
    {Kind::Table,
     {"Hidden", "ShowHeaderRow", "ShowHeaderColumn", "StickyRowCount", "StickyColumnCount", "HideSeparators"}},
    {Kind::Tree, {"Hidden", "Root", "HideSeparators"}},
    {Kind::Spacer, {"FixHorizontal", "FixVertical"}},
    {Kind::Rectangle, {"Hidden", "FillColor", "StrokeColor", "StrokeWidth", "CornerRadius"}},
    {Kind::LinearGradient, {"Hidden", "StartColor", "EndColor", "Angle"}},
    {Kind::RadialGradient, {"Hidden", "StartColor", "EndColor", "CenterOffsetX", "CenterOffsetY"}},
    {Kind::Form, {"CancelText", "Hidden", "Items", "SubmitText"}},
    {Kind::Accordion, {"Items", "MultiOpen"}},
    {Kind::AppTabs, {"Items", "SelectedIndex"}},
    {Kind::Scroll, {"Content", "Direction"}},
    {Kind::Split, {"Horizontal", "Leading", "Offset", "Trailing"}},
    {Kind::Container, {}},
};

// Member types by name; the names whose type depends on the kind are resolved below.
const std::map<std::string, FieldType> kMemberTypes = {
    {"Hidden", FieldType::Bool},          {"Password", FieldType::Bool},
    {"MultiLine", FieldType::Bool},       {"Checked", FieldType::Bool},
    {"Partial", FieldType::Bool},         {"Horizontal", FieldType::Bool},
    {"Required", FieldType::Bool},        {"Selectable", FieldType::Bool},
    {"ShowLineNumbers", FieldType::Bool}, {"ShowWhitespace", FieldType::Bool},
    {"HideSeparators", FieldType::Bool},  {"ShowHeaderRow", FieldType::Bool},
    {"ShowHeaderColumn", FieldType::Bool}, {"FixHorizontal", FieldType::Bool},
    {"FixVertical", FieldType::Bool},     {"MultiOpen", FieldType::Bool},
    {"Text", FieldType::String},          {"Title", FieldType::String},
    {"Subtitle", FieldType::String},      {"PlaceHolder", FieldType::String},
    {"Selected", FieldType::String},      {"SizeName", FieldType::ThemeSizeName},
    {"Root", FieldType::String},          {"CancelText", FieldType::String},
    {"SubmitText", FieldType::String},    {"CursorRow", FieldType::Int},
    {"CursorColumn", FieldType::Int},     {"TabWidth", FieldType::Int},
    {"StickyRowCount", FieldType::Int},   {"StickyColumnCount", FieldType::Int},
    {"SelectedIndex", FieldType::Int},    {"Min", FieldType::Float64},
    {"Max", FieldType::Float64},          {"Value", FieldType::Float64},
    {"Step", FieldType::Float64},         {"Angle", FieldType::Float64},
    {"CenterOffsetX", FieldType::Float64}, {"CenterOffsetY", FieldType::Float64},
    {"Offset", FieldType::Float64},       {"StrokeWidth", FieldType::Float32},
    {"CornerRadius", FieldType::Float32}, {"Alignment", FieldType::Enum},
    {"IconPlacement", FieldType::Enum},   {"Importance", FieldType::Enum},
    {"Wrapping", FieldType::Enum},        {"Truncation", FieldType::Enum},
    {"Scroll", FieldType::Enum},          {"Direction", FieldType::Enum},
    {"Orientation", FieldType::Enum},     {"TextStyle", FieldType::TextStyle},
    {"Icon", FieldType::Icon},            {"Resource", FieldType::Icon},
    {"URL", FieldType::Url},              {"Date", FieldType::DateTime},
    {"Options", FieldType::StringList},   {"Segments", FieldType::RichTextSegments},
    {"Rows", FieldType::TextGridRows},    {"FillColor", FieldType::Color},
    {"StrokeColor", FieldType::Color},    {"StartColor", FieldType::Color},
    {"EndColor", FieldType::Color},       {"Image", FieldType::Object},
    {"Content", FieldType::Object},       {"Leading", FieldType::Object},
    {"Trailing", FieldType::Object},
};

// Items is the only name whose type depends on the kind, and each of the four kinds that hold
// items gets its own list type. Any other name, or Items on another kind, goes to
// kMemberTypes.at(), which throws std::out_of_range for a name missing from the table. A field
// added to fieldsOf without an entry here therefore fails the test instead of passing unchecked.
FieldType expectedType(Kind kind, const std::string &name) {
  if (name == "Items") {
    switch (kind) {
      case Kind::Toolbar: return FieldType::ToolbarItems;
      case Kind::Form: return FieldType::FormItems;
      case Kind::Accordion: return FieldType::AccordionItems;
      case Kind::AppTabs: return FieldType::TabItems;
      default: break;
    }
  }
  return kMemberTypes.at(name);
}

// This is only called for fields whose type is Enum. Alignment is the one enum name that depends
// on the kind: Button uses ButtonAlign, while Label, Hyperlink and Select use TextAlign. Every
// other Enum name in kMemberTypes is matched above, so the fallthrough is reached only by
// Orientation.
EnumType expectedEnum(Kind kind, const std::string &name) {
  if (name == "Alignment") return kind == Kind::Button ? EnumType::ButtonAlign : EnumType::TextAlign;
  if (name == "IconPlacement") return EnumType::ButtonIconPlacement;
  if (name == "Importance") return EnumType::Importance;
  if (name == "Wrapping") return EnumType::TextWrap;
  if (name == "Truncation") return EnumType::TextTruncation;
  if (name == "Scroll" || name == "Direction") return EnumType::ScrollDirection;
  return EnumType::Orientation;
}

// For each kind, this checks the field names in order, each field's type, the enum type of enum
// fields, and that promoted is set exactly on Hidden. It also checks that findField returns the
// same descriptor address that fieldsOf yields. That comparison holds only if fieldsOf gives a
// view over the stored descriptors, not copies of them.
TEST(FieldTables, EveryKindListsItsMembersInOrderWithTheirTypes) {
  // kStructMembers is keyed by Kind, so equal sizes together with the at() call below mean every
  // kind has exactly one expected entry.
  ASSERT_EQ(kStructMembers.size(), kAllKinds.size());
  for (Kind kind : kAllKinds) {
    SCOPED_TRACE(std::string(typeString(kind)));
    const auto &expected = kStructMembers.at(kind);
    const auto fields = fieldsOf(kind);
    std::vector<std::string> names;
    for (const auto &f : fields) names.emplace_back(f.name);
    EXPECT_EQ(names, expected);
    for (const auto &f : fields) {
      SCOPED_TRACE(std::string(f.name));
      EXPECT_EQ(f.type, expectedType(kind, std::string(f.name)));
      if (f.type == FieldType::Enum) {
        EXPECT_EQ(f.enumType, expectedEnum(kind, std::string(f.name)));
      }
      // Hidden is promoted wherever it appears, including in Form, where it is not the first
      // member.
      EXPECT_EQ(f.promoted, f.name == "Hidden");
      EXPECT_EQ(findField(kind, f.name), &f);
    }
  }
}

// A name that no kind has is reported as UnknownField by writeField and as an empty optional by
// readField, and the object's other members keep their values.
TEST(FieldTables, UnknownFieldIsReportedAndNothingChanges) {
  auto label = make<Label>();
  label->text = "keep";
  auto r = writeField(*label, "Colour", Value(std::string("x")));
  EXPECT_EQ(r.status, WriteStatus::UnknownField);
  EXPECT_FALSE(readField(*label, "Colour").has_value());
  EXPECT_EQ(label->text, "keep");
}

// A descriptor taken from Label and applied to a Check refuses the write with WrongKind and reads
// Null. The Check's own Text member stays at its empty default.
TEST(FieldTables, DescriptorRefusesAnObjectOfAnotherKind) {
  auto check = make<Check>();
  const FieldDescriptor *text = findField(Kind::Label, "Text");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->write(*check, Value(std::string("x"))).status, WriteStatus::WrongKind);
  EXPECT_TRUE(std::holds_alternative<Null>(text->read(*check)));
  EXPECT_EQ(check->text, "");
}

// A sample value of each field type, different from the zero value.
Value sampleValue(const FieldDescriptor &f) {
  // Each sample differs from the default, so a write that is silently dropped fails the round trip
  // below. Several samples also reach an edge of their type.
  switch (f.type) {
    case FieldType::Bool: return true;
    // The sample holds a non-ASCII letter, a double quote and a newline, so it would catch any
    // escaping or encoding that changes the text.
    case FieldType::String: return std::string("héllo \"x\"\n");
    case FieldType::ThemeSizeName: return std::string("headingText");
    case FieldType::Int: return std::int64_t{-7};
    case FieldType::Float64: return 0.1;
    // 2.5f is exact in 32 bits, so widening it back to double compares equal after storage in a
    // float member; 0.1 would come back as 0.100000001490116... and fail.
    case FieldType::Float32: return static_cast<double>(2.5f);
    // This is the highest valid value. Importance, for example, has six names, so its sample is 5.
    case FieldType::Enum: return static_cast<std::int64_t>(enumValueNames(f.enumType).size() - 1);
    case FieldType::Color: return Color::nrgba(255, 0, 0, 128);
    case FieldType::Url: {
      Url u;
      u.scheme = "https";
      u.host = "example.org";
      u.path = "/a b";
      u.rawPath = "/a%20b";
      u.user = UrlUserinfo{"me", "pw", true};
      u.rawQuery = "q=1";
      u.fragment = "top";
      return u;
    }
    case FieldType::TextStyle: return TextStyle{true, false, true, true, 4, true};
    case FieldType::Icon: return IconResource{"contentAdd"};
    // A leap day with nanoseconds and an offset of -18000 seconds, which is a whole number of
    // minutes; an offset with stray seconds is refused further down.
    case FieldType::DateTime: return DateTime{2024, 2, 29, 23, 59, 58, 500'000'000, -5 * 3600};
    // The empty middle entry checks that an empty string inside a list survives the round trip.
    case FieldType::StringList: return StringList{"a", "", "c"};
    case FieldType::RichTextSegments: {
      RichTextStyle style;
      style.alignment = TextAlign::Center;
      style.sizeName = "headingText";
      style.textStyle.bold = true;
      RichTextSegment list;
      list.kind = RichTextSegment::Kind::List;
      list.items = {RichTextSegment::textSegment("item")};
      return std::vector<RichTextSegment>{RichTextSegment::textSegment("Rich Text", style), list};
    }
    case FieldType::TextGridRows: {
      TextGridRow row;
      // One cell has no style and the other has a style holding an empty colour. The second,
      // default row is empty, so both nothing-set cases are exercised.
      row.cells = {{U'A', std::nullopt}, {U'é', TextGridStyle{Color::gray16(0xffff), Color::none()}}};
      return std::vector<TextGridRow>{row, TextGridRow{}};
    }
    case FieldType::ToolbarItems:
      // This covers every toolbar item form: an action with an icon, a separator, a spacer and an
      // action with no icon.
      return std::vector<ToolbarItem>{ToolbarItem::action(IconResource{"home"}), ToolbarItem::separator(),
                                      ToolbarItem::spacer(), ToolbarItem::action(std::nullopt)};
    case FieldType::FormItems: return std::vector<FormItem>{{"Username", "hint", make<Entry>()}};
    case FieldType::AccordionItems: return std::vector<AccordionItem>{{"Item 1", make<Label>(), true}};
    case FieldType::TabItems:
      // The second tab has no icon and null content, so empty slots inside a tab must round-trip
      // as well.
      return std::vector<TabItem>{{"Tab 1", IconResource{"home"}, make<Label>()}, {"Tab 2", std::nullopt, nullptr}};
    case FieldType::Object: return ObjectPtr(make<Label>());
  }
  // Reached only for a FieldType value outside the cases listed above.
  return Null{};
}

// Writes every field of every kind with its sample value and expects the read to return an equal
// Value.
TEST(FieldTables, EveryFieldReadsBackWhatWasWritten) {
  for (Kind kind : kAllKinds) {
    ObjectPtr obj = makeObject(kind);
    ASSERT_EQ(obj->kind(), kind);
    // Fields are written in order, so a tab index follows its tabs.
    for (const auto &f : fieldsOf(kind)) {
      SCOPED_TRACE(std::string(typeString(kind)) + "." + std::string(f.name));
      // The AppTabs sample holds two tabs, so 1 is the last valid index; the sample of another Int
      // field, -7, would be refused here.
      Value v = f.name == "SelectedIndex" ? Value(std::int64_t{1}) : sampleValue(f);
      WriteResult r = f.write(*obj, v);
      // ASSERT stops at the first refused write, printing the descriptor's message, so the
      // comparison never runs on a value that was not stored.
      ASSERT_TRUE(r.ok()) << r.message;
      EXPECT_EQ(f.read(*obj), v);
    }
  }
}

// Nullable fields accept Null. A colour becomes none and reads back as Null, and a URL becomes an
// empty optional. A list keeps Null, meaning no list, apart from an empty list.
TEST(FieldTables, NullableFieldsClearWithNull) {
  auto rect = make<Rectangle>();
  rect->fillColor = Color::black();
  EXPECT_EQ(readField(*rect, "FillColor"), Value(Color::black()));
  EXPECT_TRUE(writeField(*rect, "FillColor", Null{}).ok());
  EXPECT_TRUE(rect->fillColor.isNone());
  EXPECT_EQ(readField(*rect, "FillColor"), Value(Null{}));

  auto link = make<Hyperlink>();
  link->url = Url{};
  EXPECT_TRUE(writeField(*link, "URL", Null{}).ok());
  EXPECT_FALSE(link->url.has_value());

  auto radio = make<RadioGroup>();
  // A default RadioGroup has no options list at all, so it reads as Null, not as an empty list.
  EXPECT_EQ(readField(*radio, "Options"), Value(Null{}));  // nil list, written as null
  EXPECT_TRUE(writeField(*radio, "Options", StringList{}).ok());
  EXPECT_EQ(readField(*radio, "Options"), Value(StringList{}));  // empty list, written as []

  // Fields that can't hold nothing refuse it.
  EXPECT_EQ(writeField(*radio, "Selected", Null{}).status, WriteStatus::WrongType);
}

// Numbers cross between integer, enum and float fields. A double written to an integer or enum
// field is cut toward zero, and an integer written to a float field widens.
TEST(FieldTables, NumbersConvertBetweenIntegerAndFloatFields) {
  auto entry = make<Entry>();
  EXPECT_TRUE(writeField(*entry, "CursorRow", 3.9).ok());  // truncated toward zero
  EXPECT_EQ(entry->cursorRow, 3);
  EXPECT_TRUE(writeField(*entry, "CursorColumn", -3.9).ok());
  EXPECT_EQ(entry->cursorColumn, -3);
  // 3.7 is cut to 3, which is the TextWrap value named "word".
  EXPECT_TRUE(writeField(*entry, "Wrapping", 3.7).ok());
  EXPECT_EQ(entry->wrapping, TextWrap::Word);

  auto bar = make<ProgressBar>();
  EXPECT_TRUE(writeField(*bar, "Max", std::int64_t{90}).ok());
  EXPECT_EQ(bar->max, 90.0);
}

// One refused write. The kind gives the object to build, field is the member name, and status is
// the result expected for value.
struct BadWrite {
  const char *label;
  Kind kind;
  const char *field;
  Value value;
  WriteStatus status;
};

// Every value here must be refused with a non-empty message and no visible change. Unlike the
// clamped cases below, NaN and infinity into an integer field are refused. Any enum value outside
// 0 to count-1 is refused, even a finite one such as 1e300.
TEST(FieldTables, WrongTypesAndOutOfRangeValuesNeverWrite) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Importance 6 is one past its six names. 2023-02-29 does not exist because 2023 is not a leap
  // year. A default AppTabs has no tabs, so index 0 is past the end and -2 is below -1, which
  // stands for no selection.
  const BadWrite cases[] = {
      {"text into bool", Kind::Check, "Checked", std::string("true"), WriteStatus::WrongType},
      {"number into bool", Kind::Check, "Checked", 1.0, WriteStatus::WrongType},
      {"bool into text", Kind::Label, "Text", true, WriteStatus::WrongType},
      {"text into int", Kind::Entry, "CursorRow", std::string("3"), WriteStatus::WrongType},
      {"NaN into int", Kind::Entry, "CursorRow", nan, WriteStatus::OutOfRange},
      {"infinity into int", Kind::Entry, "CursorRow", inf, WriteStatus::OutOfRange},
      {"NaN into float64", Kind::Slider, "Value", nan, WriteStatus::OutOfRange},
      {"infinity into float32", Kind::Rectangle, "StrokeWidth", -inf, WriteStatus::OutOfRange},
      {"enum above range", Kind::Label, "Importance", std::int64_t{6}, WriteStatus::OutOfRange},
      {"enum below range", Kind::Label, "Wrapping", -1.0, WriteStatus::OutOfRange},
      {"huge enum", Kind::Button, "Alignment", 1e300, WriteStatus::OutOfRange},
      {"NaN enum", Kind::Slider, "Orientation", nan, WriteStatus::OutOfRange},
      {"text into enum", Kind::Slider, "Orientation", std::string("1"), WriteStatus::WrongType},
      {"colour text", Kind::Rectangle, "FillColor", std::string("#ff0000"), WriteStatus::WrongType},
      {"number into colour", Kind::Rectangle, "FillColor", 3.0, WriteStatus::WrongType},
      {"invalid date", Kind::DateEntry, "Date", DateTime{2023, 2, 29}, WriteStatus::OutOfRange},
      {"date with hour 24", Kind::DateEntry, "Date", DateTime{2023, 1, 1, 24}, WriteStatus::OutOfRange},
      {"year 10000", Kind::DateEntry, "Date", DateTime{10000, 1, 1}, WriteStatus::OutOfRange},
      {"seconds offset", Kind::DateEntry, "Date", DateTime{2023, 1, 1, 0, 0, 0, 0, 30}, WriteStatus::OutOfRange},
      {"text list into items", Kind::Toolbar, "Items", StringList{"a"}, WriteStatus::WrongType},
      {"icon as text", Kind::Button, "Icon", std::string("HomeIcon"), WriteStatus::WrongType},
      {"tab index past the end", Kind::AppTabs, "SelectedIndex", std::int64_t{0}, WriteStatus::OutOfRange},
      {"tab index below -1", Kind::AppTabs, "SelectedIndex", -2.0, WriteStatus::OutOfRange},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.label);
    ObjectPtr obj = makeObject(c.kind);
    const FieldDescriptor *f = findField(c.kind, c.field);
    ASSERT_NE(f, nullptr);
    // Each case uses a fresh object and compares the read after the write with the read before it,
    // so a partial write would also fail.
    const Value before = f->read(*obj);
    WriteResult r = f->write(*obj, c.value);
    EXPECT_EQ(r.status, c.status);
    EXPECT_FALSE(r.written());
    EXPECT_FALSE(r.message.empty());
    EXPECT_EQ(f->read(*obj), before);
  }
}

// Finite numbers beyond an integer or float32 range are stored at the nearest bound with status
// Clamped instead of being refused. For example, 1e300 becomes INT64_MAX, and -1e19, which is
// below about -9.22e18, becomes INT64_MIN.
TEST(FieldTables, OutOfRangeNumbersAreClamped) {
  auto entry = make<Entry>();
  auto r = writeField(*entry, "CursorRow", 1e300);
  EXPECT_EQ(r.status, WriteStatus::Clamped);
  EXPECT_EQ(entry->cursorRow, std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(writeField(*entry, "CursorColumn", -1e19).status, WriteStatus::Clamped);
  EXPECT_EQ(entry->cursorColumn, std::numeric_limits<std::int64_t>::min());

  auto rect = make<Rectangle>();
  // 1e39 is above FLT_MAX, which is about 3.4e38, so it is stored as FLT_MAX. -1e39 likewise
  // becomes -FLT_MAX.
  EXPECT_EQ(writeField(*rect, "CornerRadius", 1e39).status, WriteStatus::Clamped);
  EXPECT_EQ(rect->cornerRadius, std::numeric_limits<float>::max());
  EXPECT_EQ(writeField(*rect, "StrokeWidth", -1e39).status, WriteStatus::Clamped);
  EXPECT_EQ(rect->strokeWidth, -std::numeric_limits<float>::max());
  // A value within range keeps the nearest 32-bit float.
  EXPECT_TRUE(writeField(*rect, "StrokeWidth", 0.1).ok());
  EXPECT_EQ(rect->strokeWidth, 0.1f);
}

// A write that would make an object its own descendant returns Cycle and leaves the slot as it
// was. This covers writing the object into its own slot, and writing a container that already
// holds it, whether through a direct object slot or through a tab's content.
TEST(FieldTables, AnObjectCannotBecomeItsOwnDescendant) {
  auto scroll = make<Scroll>();
  EXPECT_EQ(writeField(*scroll, "Content", ObjectPtr(scroll)).status, WriteStatus::Cycle);

  auto split = make<Split>();
  auto inner = make<Container>();
  inner->objects.push_back(split);
  EXPECT_EQ(writeField(*split, "Leading", ObjectPtr(inner)).status, WriteStatus::Cycle);
  EXPECT_EQ(split->leading, nullptr);

  auto tabs = make<AppTabs>();
  auto holder = make<Container>();
  holder->objects.push_back(tabs);
  EXPECT_EQ(writeField(*tabs, "Items", std::vector<TabItem>{{"t", std::nullopt, holder}}).status, WriteStatus::Cycle);
  EXPECT_TRUE(tabs->items.empty());

  // Another object is fine.
  EXPECT_TRUE(writeField(*split, "Trailing", ObjectPtr(make<Label>())).ok());
}

// Replacing Items with fewer tabs pulls SelectedIndex back into range. With three tabs and index
// 2, cutting to one tab leaves 0, the only valid index, and an empty list leaves -1. After that,
// -1, even given as a double, is still accepted.
TEST(FieldTables, FewerTabsKeepTheSelectedIndexValid) {
  auto tabs = make<AppTabs>();
  const std::vector<TabItem> three = {{"a", std::nullopt, nullptr}, {"b", std::nullopt, nullptr}, {"c", std::nullopt, nullptr}};
  ASSERT_TRUE(writeField(*tabs, "Items", three).ok());
  ASSERT_TRUE(writeField(*tabs, "SelectedIndex", std::int64_t{2}).ok());
  ASSERT_TRUE(writeField(*tabs, "Items", std::vector<TabItem>(three.begin(), three.begin() + 1)).ok());
  EXPECT_EQ(tabs->selectedIndex, 0);
  ASSERT_TRUE(writeField(*tabs, "Items", std::vector<TabItem>{}).ok());
  EXPECT_EQ(tabs->selectedIndex, -1);
  EXPECT_TRUE(writeField(*tabs, "SelectedIndex", -1.0).ok());
}

// DateEntry takes Entry's fields, such as PlaceHolder. objectCast treats a DateEntry as an Entry,
// but never an Entry as a DateEntry.
TEST(FieldTables, DateEntryHasTheEntryFields) {
  auto date = make<DateEntry>();
  EXPECT_TRUE(writeField(*date, "PlaceHolder", std::string("when")).ok());
  EXPECT_EQ(date->placeHolder, "when");
  EXPECT_NE(objectCast<Entry>(ObjectPtr(date)), nullptr);
  EXPECT_EQ(objectCast<DateEntry>(ObjectPtr(make<Entry>())), nullptr);
}

}  // namespace
}  // namespace tarvex::vumo
