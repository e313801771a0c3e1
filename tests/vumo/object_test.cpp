/*
 * Checks the per-kind lookups: type strings and record type strings in both directions, record
 * kinds, the widget flag and short type names. It also checks layout kind names and that object
 * identities are never reused, which ObjectMetadata depends on when it keys property tables by id.
 * The rest covers property table order and replacement, the action key rule, colour forms and
 * components, DateTime validity and enum value names.
 */
#include "vumo/object.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "vumo/metadata.h"

namespace tarvex::vumo {
namespace {

// Scroll is the listed kind whose type string and record string differ. kindFromTypeString must
// map both strings back to the kind, while names of no kind and the empty string give no kind.
TEST(Kinds, TypeStringsAndRecords) {
  struct Case {
    Kind kind;
    const char *type;
    const char *record;
    RecordKind recordKind;
    bool widget;
  };
  const Case cases[] = {
      {Kind::Button, "*widget.Button", "*widget.Button", RecordKind::Object, true},
      {Kind::DateEntry, "*widget.DateEntry", "*widget.DateEntry", RecordKind::Object, true},
      {Kind::List, "*widget.List", "*widget.List", RecordKind::Object, true},
      {Kind::Spacer, "*layout.Spacer", "*layout.Spacer", RecordKind::Object, false},
      {Kind::Rectangle, "*canvas.Rectangle", "*canvas.Rectangle", RecordKind::Object, false},
      {Kind::RadialGradient, "*canvas.RadialGradient", "*canvas.RadialGradient", RecordKind::Object, false},
      {Kind::Form, "*widget.Form", "*widget.Form", RecordKind::Form, true},
      {Kind::Accordion, "*widget.Accordion", "*widget.Accordion", RecordKind::Composite, true},
      {Kind::AppTabs, "*container.AppTabs", "*container.AppTabs", RecordKind::Composite, true},
      {Kind::Scroll, "*widget.Scroll", "*container.Scroll", RecordKind::Composite, true},
      {Kind::Split, "*container.Split", "*container.Split", RecordKind::Composite, true},
      {Kind::Container, "*vumo.Container", "*vumo.Container", RecordKind::Container, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(typeString(c.kind), c.type);
    EXPECT_EQ(recordTypeString(c.kind), c.record);
    EXPECT_EQ(recordKind(c.kind), c.recordKind);
    EXPECT_EQ(isWidget(c.kind), c.widget);
    EXPECT_EQ(kindFromTypeString(c.type), c.kind);
    EXPECT_EQ(kindFromTypeString(c.record), c.kind);
  }
  EXPECT_EQ(typeName(Kind::AppTabs), "AppTabs");
  EXPECT_EQ(typeName(Kind::Spacer), "Spacer");
  EXPECT_FALSE(kindFromTypeString("*widget.PasswordEntry"));
  EXPECT_FALSE(kindFromTypeString("*widget.Calendar"));
  EXPECT_FALSE(kindFromTypeString(""));
}

// The set catches two kinds sharing a type string. Each made object must report the kind and type
// string it was made for.
TEST(Kinds, EveryKindHasItsOwnTypeStringAndMakes) {
  std::set<std::string_view> seen;
  for (Kind k : kAllKinds) {
    EXPECT_TRUE(seen.insert(typeString(k)).second) << typeString(k);
    ObjectPtr o = makeObject(k);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->kind(), k);
    EXPECT_EQ(o->typeString(), typeString(k));
  }
}

// LayoutKind::None has the empty name, and the reverse lookup refuses both the empty name and Max.
TEST(Kinds, LayoutNames) {
  EXPECT_EQ(layoutKindName(LayoutKind::Stack), "Stack");
  EXPECT_EQ(layoutKindName(LayoutKind::GridWrap), "GridWrap");
  EXPECT_EQ(layoutKindName(LayoutKind::None), "");
  EXPECT_EQ(layoutKindFromName("HBox"), LayoutKind::HBox);
  EXPECT_FALSE(layoutKindFromName("Max"));  // a layout name, not a layout kind
  EXPECT_FALSE(layoutKindFromName(""));
}

// Each of the 100 objects is destroyed before the next one is made, yet none of them gets an id
// that was already used. A shallow clone also gets a fresh id, and the next id is above the last
// one handed out.
TEST(Identity, NeverReusedAfterDeletion) {
  std::set<ObjectId> ids;
  for (int round = 0; round < 100; ++round) {
    ObjectPtr o = makeObject(kAllKinds[round % kAllKinds.size()]);
    EXPECT_TRUE(ids.insert(o->id()).second);
    // `o` is destroyed here; the next object must not take its identity.
  }
  auto a = make<Label>();
  auto copy = a->cloneShallow();
  EXPECT_NE(copy->id(), a->id());
  EXPECT_FALSE(ids.count(a->id()));
  EXPECT_GT(peekNextObjectId(), copy->id());
}

// A property table outlives its object under the old id, and a new object of the same kind does
// not find it. This works only because ids are not reused.
TEST(Identity, DeletedObjectsTableIsNotFoundForANewObject) {
  ObjectMetadata meta;
  ObjectId deleted = 0;
  {
    auto old = make<Button>();
    meta.ensure(*old)["name"] = "old";
    deleted = old->id();
  }
  auto fresh = make<Button>();
  EXPECT_EQ(meta.find(*fresh), nullptr);
  ASSERT_NE(meta.find(deleted), nullptr);
  EXPECT_EQ(property(*meta.find(deleted), "name"), "old");
}

// Keys come back in byte order, so OnTapped precedes dir because uppercase ASCII sorts before
// lowercase. ensure returns the existing table, set replaces the whole table (one key afterwards),
// and erase reports true when a table was removed.
TEST(Metadata, TablesArePerObjectAndKeepByteOrder) {
  ObjectMetadata meta;
  auto box = make<Container>();
  ObjectProperties &props = meta.ensure(*box);
  props["name"] = "top";
  props["layout"] = "HBox";
  props["dir"] = "horizontal";
  props["OnTapped"] = "g.tap";
  std::string keys;
  for (const auto &[k, v] : *meta.find(*box)) keys += k + ",";
  EXPECT_EQ(keys, "OnTapped,dir,layout,name,");
  EXPECT_EQ(property(props, "absent"), "");
  EXPECT_EQ(&meta.ensure(*box), &props);  // the same table, not a new one

  meta.set(*box, {{"name", "other"}});
  EXPECT_EQ(property(*meta.find(*box), "name"), "other");
  EXPECT_EQ(meta.find(*box)->size(), 1u);
  EXPECT_TRUE(meta.erase(*box));
  EXPECT_FALSE(meta.contains(*box));
}

// An action key is On followed by at least one more character, and the match is case-sensitive.
TEST(Metadata, ActionKeys) {
  EXPECT_TRUE(isActionKey("OnTapped"));
  EXPECT_TRUE(isActionKey("OnX"));
  EXPECT_FALSE(isActionKey("On"));
  EXPECT_FALSE(isActionKey("onTapped"));
  EXPECT_FALSE(isActionKey("name"));
}

// A default Color is none and converts to all-zero NRGBA. Gray 0x80ff becomes 0x80, not 0x81:
// 0x80ff/257 is about 128.996, and the conversion takes 128. Colours in different forms compare
// unequal even when they show the same shade.
TEST(Values, ColourFormsAndStraightComponents) {
  EXPECT_TRUE(Color().isNone());
  EXPECT_EQ(Color().toNrgba(), (Nrgba{0, 0, 0, 0}));
  EXPECT_EQ(Color::white().form(), Color::Form::Gray16);
  EXPECT_EQ(Color::white().gray(), 0xffff);
  EXPECT_EQ(Color::white().toNrgba(), (Nrgba{255, 255, 255, 255}));
  EXPECT_EQ(Color::gray16(0x80ff).toNrgba(), (Nrgba{0x80, 0x80, 0x80, 255}));
  EXPECT_EQ(Color::nrgba(255, 0, 0, 128).components(), (Nrgba{255, 0, 0, 128}));
  // The same shade in another form is another value: it is written differently.
  EXPECT_NE(Color::black(), Color::nrgba(0, 0, 0, 255));
  EXPECT_EQ(Color::black().components(), Nrgba{});
}

// Gregorian leap years: 2100 is not one, being a century, and 2000 is, being divisible by 400.
// Month 0 and day 31 of April are refused. Nanoseconds must stay below 1e9, an offset of 14 hours
// passes while 24 hours does not, and year -1 is refused.
TEST(Values, DateValidity) {
  EXPECT_TRUE(isValid(DateTime{2024, 2, 29}));
  EXPECT_FALSE(isValid(DateTime{2100, 2, 29}));
  EXPECT_TRUE(isValid(DateTime{2000, 2, 29}));
  EXPECT_FALSE(isValid(DateTime{2024, 4, 31}));
  EXPECT_FALSE(isValid(DateTime{2024, 0, 1}));
  EXPECT_TRUE(isValid(DateTime{2024, 12, 31, 23, 59, 59, 999'999'999, 14 * 3600}));
  EXPECT_FALSE(isValid(DateTime{2024, 1, 1, 0, 0, 0, 1'000'000'000}));
  EXPECT_FALSE(isValid(DateTime{2024, 1, 1, 0, 0, 0, 0, 24 * 3600}));
  EXPECT_FALSE(isValid(DateTime{-1, 1, 1}));
}

// Index 0 names differ by enum type: ButtonAlign starts at center and TextAlign at leading. An
// index past the end, such as Importance 6, gives the empty name. enumFromInt gives no value for
// Orientation 2 or -1.
TEST(Values, EnumerationValues) {
  EXPECT_EQ(enumValueName(EnumType::ButtonAlign, 0), "center");
  EXPECT_EQ(enumValueName(EnumType::TextAlign, 0), "leading");
  EXPECT_EQ(enumValueName(EnumType::TextWrap, 3), "word");
  EXPECT_EQ(enumValueName(EnumType::Importance, 6), "");
  EXPECT_EQ(enumFromInt<ScrollDirection>(3), ScrollDirection::None);
  EXPECT_FALSE(enumFromInt<Orientation>(2));
  EXPECT_FALSE(enumFromInt<Orientation>(-1));
  EXPECT_EQ(enumValueNames(EnumType::Importance).size(), 6u);
}

}  // namespace
}  // namespace tarvex::vumo
