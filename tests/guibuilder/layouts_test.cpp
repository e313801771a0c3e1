/*
 * Checks the layout table and the Go code generated for containers. findLayout maps a
 * case-sensitive name to a LayoutInfo. Create builds a vumo::Layout from the container's
 * properties, reading counts and sizes with the Go-style integer parser. layoutExpression turns
 * the effective layout name and the children into a container constructor call, and Border places
 * chosen children at edges. Label helpers cut widget names to ten bytes and number equal Border
 * choices by their position.
 */
#include "guibuilder/layouts.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "guibuilder/catalogue.h"
#include "guibuilder/container_defaults.h"

namespace tarvex::guibuilder {
namespace {

using vumo::Container;
using vumo::LayoutKind;
using vumo::ObjectProperties;

TEST(LayoutTable, NamesInByteOrder) {
  // Byte order puts "GridWrap" right after "Grid" and "HBox" after both.
  EXPECT_EQ(layoutNames(), (std::vector<std::string>{"Border", "Center", "Form", "Grid", "GridWrap", "HBox", "Max",
                                                     "Padded", "Stack", "VBox"}));
  for (const std::string &name : layoutNames()) {
    const LayoutInfo *info = findLayout(name);
    ASSERT_NE(info, nullptr) << name;
    EXPECT_TRUE(info->Create) << name;
    const bool hasSettings = name == "Border" || name == "Grid" || name == "GridWrap";
    // Only Border, Grid and GridWrap have an editor and their own Go text.
    EXPECT_EQ(static_cast<bool>(info->Edit), hasSettings) << name;
    EXPECT_EQ(static_cast<bool>(info->goText), hasSettings) << name;
  }
  // Lookup is case-sensitive, so a lower-case name finds nothing.
  EXPECT_EQ(findLayout("vbox"), nullptr);
}

TEST(LayoutTable, CreateWithEmptyPropertiesGivesTheDefaults) {
  struct Case {
    std::string name;
    LayoutKind kind;
    std::string dir;  // "dir" left behind, empty for none
  };
  const Case cases[] = {
      {"Border", LayoutKind::Border, ""}, {"Center", LayoutKind::Center, ""},   {"Form", LayoutKind::Form, ""},
      {"Grid", LayoutKind::Grid, ""},     {"GridWrap", LayoutKind::GridWrap, ""}, {"HBox", LayoutKind::HBox, "horizontal"},
      {"Max", LayoutKind::Stack, ""},     {"Padded", LayoutKind::Padded, ""},   {"Stack", LayoutKind::Stack, ""},
      {"VBox", LayoutKind::VBox, "vertical"},
  };
  for (const Case &c : cases) {
    Container container;
    ObjectProperties props;
    // "Max" creates a Stack layout. Only HBox and VBox leave a "dir" property behind.
    const vumo::Layout l = findLayout(c.name)->Create(container, props);
    EXPECT_EQ(l.kind, c.kind) << c.name;
    EXPECT_EQ(vumo::property(props, "dir"), c.dir) << c.name;
    EXPECT_EQ(props.size(), c.dir.empty() ? 0u : 1u) << c.name;
    if (c.name == "Grid") {
      EXPECT_EQ(l.gridCount, 2);
      EXPECT_FALSE(l.gridByRows);
    }
    if (c.name == "GridWrap") {
      EXPECT_EQ(l.cellWidth, 100.0f);
      EXPECT_EQ(l.cellHeight, 100.0f);
    }
  }
}

TEST(LayoutSettings, IntegerLiteralsWithBaseDetection) {
  // The parser reads Go-style literals. A leading 0 means octal, so "010" is 8 and "08" is
  // refused. The 0x, 0o and 0b prefixes and a sign are accepted, as are single underscores between
  // digits or after a prefix. Spaces, fractions, doubled or leading underscores and 2^63 (one past
  // the int64 maximum) give no value.
  const std::pair<const char *, std::optional<std::int64_t>> cases[] = {
      {"2", 2},           {"010", 8},       {"0x40", 64},     {"0X40", 64},  {"0o17", 15},
      {"0b101", 5},       {"1_000", 1000},  {"0x_20", 32},    {"-3", -3},    {"+7", 7},
      {"0", 0},           {"12.5", {}},     {"", {}},         {"abc", {}},   {"0x", {}},
      {"1__0", {}},       {"_1", {}},       {"08", {}},       {" 1", {}},    {"9223372036854775808", {}},
  };
  for (const auto &[text, want] : cases) EXPECT_EQ(parseLayoutInteger(text), want) << text;
}

TEST(LayoutSettings, GridCountAndArrangement) {
  // Any count that fails to parse or is below 1 falls back to 2.
  const std::pair<const char *, std::int64_t> counts[] = {
      {"", 2}, {"3", 3}, {"010", 8}, {"0x10", 16}, {"x", 2}, {"2.5", 2}, {"0", 2}, {"-4", 2},
  };
  for (const auto &[text, want] : counts) {
    ObjectProperties props{{"count", text}};
    EXPECT_EQ(gridCount(props), want) << text;
  }
  EXPECT_EQ(gridCount({}), 2);
  // Only the exact text "Rows" arranges by rows.
  EXPECT_TRUE(gridByRows({{"grid_type", "Rows"}}));
  EXPECT_FALSE(gridByRows({{"grid_type", "rows"}}));
  EXPECT_FALSE(gridByRows({{"grid_type", "Columns"}}));
  EXPECT_FALSE(gridByRows({}));

  Container c;
  ObjectProperties props{{"count", "010"}, {"grid_type", "Rows"}};
  const vumo::Layout grid = findLayout("Grid")->Create(c, props);
  EXPECT_EQ(grid.gridCount, 8);
  EXPECT_TRUE(grid.gridByRows);
}

TEST(LayoutSettings, GridWrapCellSize) {
  // Each dimension falls back to 100 separately. Width "0x20" gives 32 while the fractional height
  // falls back. Width -5 falls back, but height 0 is kept.
  EXPECT_EQ(gridWrapSize({}).width, 100);
  EXPECT_EQ(gridWrapSize({}).height, 100);
  const CellSize s = gridWrapSize({{"width", "0x20"}, {"height", "12.5"}});
  EXPECT_EQ(s.width, 32);
  EXPECT_EQ(s.height, 100);
  EXPECT_EQ(gridWrapSize({{"width", "-5"}, {"height", "0"}}).width, 100);
  EXPECT_EQ(gridWrapSize({{"width", "-5"}, {"height", "0"}}).height, 0);
}

TEST(LayoutSettings, BorderPositionsReadAsDecimal) {
  const ObjectProperties props{{"top", "0"}, {"bottom", "x"}, {"left", "5"}, {"right", "-1"}};
  // Positions are decimal indices checked against the child count. "x" and "0x1" both read as 0.
  // An empty text, 5 or -1 with two children, and any position with no children give no position.
  const BorderPositions pos = borderPositions(2, props);
  EXPECT_EQ(pos.top, 0u);
  EXPECT_EQ(pos.bottom, 0u);  // not a number: the first child
  EXPECT_EQ(pos.left, std::nullopt);
  EXPECT_EQ(pos.right, std::nullopt);
  EXPECT_EQ(borderPositions(2, {{"top", ""}}).top, std::nullopt);
  EXPECT_EQ(borderPositions(2, {{"top", "1"}}).top, 1u);
  EXPECT_EQ(borderPositions(2, {{"top", "0x1"}}).top, 0u);  // plain decimal only
  EXPECT_EQ(borderPositions(0, {{"top", "0"}}).top, std::nullopt);
  EXPECT_EQ(borderPositions(2, {{"top", "99999999999999999999"}}).top, std::nullopt);
}

// A container whose children are plain containers, so their expressions are
// known without the widget templates: a stack placeholder and an HBox.
struct TwoChildren {
  // The children are an empty stack and an HBox, whose expressions are kA and kB.
  std::shared_ptr<Container> container = vumo::objectCast<Container>(defaults::container());
  vumo::ObjectMetadata meta;
  GoDefs defs;

  TwoChildren() {
    InitOnce();
    auto hbox = vumo::make<Container>();
    hbox->layout = vumo::Layout::of(LayoutKind::HBox);
    container->objects = {defaults::emptyStack(), hbox};
  }
  // Stores props as the container's metadata, resolves the layout name from them and renders the
  // expression. defs is kept across calls on the same fixture.
  std::string code(ObjectProperties props) {
    meta.set(*container, std::move(props));
    const std::string name = effectiveLayoutName(*container, meta.find(*container));
    return layoutExpression(name, *container, meta, defs);
  }
};

// Each child expression starts on its own line, indented by two tabs.
constexpr const char *kA = "\n\t\tcontainer.NewStack()";
constexpr const char *kB = "\n\t\tcontainer.NewHBox()";

TEST(LayoutCode, EachLayoutsExpression) {
  const std::string a = kA, b = kB;
  // A missing or unknown layout name falls back to VBox. A Grid count of 0 falls back to 2, and
  // "rows" in lower case keeps columns.
  const std::pair<ObjectProperties, std::string> cases[] = {
      {{}, "container.NewVBox(" + a + ", " + b + ")"},
      {{{"layout", "VBox"}}, "container.NewVBox(" + a + ", " + b + ")"},
      {{{"layout", "HBox"}}, "container.NewHBox(" + a + ", " + b + ")"},
      {{{"layout", "Center"}}, "container.NewCenter(" + a + ", " + b + ")"},
      {{{"layout", "Max"}}, "container.NewMax(" + a + ", " + b + ")"},
      {{{"layout", "Stack"}}, "container.NewStack(" + a + ", " + b + ")"},
      {{{"layout", "Padded"}}, "container.NewPadded(" + a + ", " + b + ")"},
      {{{"layout", "Form"}}, "container.New(layout.NewFormLayout(), " + a + ", " + b + ")"},
      {{{"layout", "Grid"}}, "container.NewGridWithColumns(2, " + a + ", " + b + ")"},
      {{{"layout", "Grid"}, {"count", "010"}}, "container.NewGridWithColumns(8, " + a + ", " + b + ")"},
      {{{"layout", "Grid"}, {"count", "3"}, {"grid_type", "Rows"}},
       "container.NewGridWithRows(3, " + a + ", " + b + ")"},
      {{{"layout", "Grid"}, {"count", "3"}, {"grid_type", "rows"}},
       "container.NewGridWithColumns(3, " + a + ", " + b + ")"},
      {{{"layout", "Grid"}, {"count", "0"}}, "container.NewGridWithColumns(2, " + a + ", " + b + ")"},
      {{{"layout", "GridWrap"}}, "container.NewGridWrap(vumo.NewSize(100, 100), " + a + ", " + b + ")"},
      {{{"layout", "GridWrap"}, {"width", "0x20"}, {"height", "48"}},
       "container.NewGridWrap(vumo.NewSize(32, 48), " + a + ", " + b + ")"},
      // Outside the table: VBox.
      {{{"layout", "Diagonal"}}, "container.NewVBox(" + a + ", " + b + ")"},
  };
  for (const auto &[props, want] : cases) {
    TwoChildren t;
    EXPECT_EQ(t.code(props), want) << vumo::property(props, "layout");
    // Plain containers add no definitions.
    EXPECT_TRUE(t.defs.empty());
  }
}

TEST(LayoutCode, BorderWithAndWithoutEachPosition) {
  const std::string a = kA, b = kB;
  const std::string nil = "nil";
  const std::string sep = ", \n\t\t";
  // NewBorder takes top, bottom, left and right in that order, each a child's expression or nil,
  // followed by the children not placed at any edge. Left 5 is past the two children and gives
  // nil.
  const std::pair<ObjectProperties, std::string> cases[] = {
      // Nothing at the edges: four nils, both children in the middle.
      {{}, "container.NewBorder(\n\t\tnil" + sep + nil + sep + nil + sep + nil + ", " + a + ", " + b + ")"},
      {{{"top", "0"}, {"left", "5"}},
       "container.NewBorder(\n\t\t" + a + sep + nil + sep + nil + sep + nil + ", " + b + ")"},
      {{{"bottom", "1"}}, "container.NewBorder(\n\t\tnil" + sep + b + sep + nil + sep + nil + ", " + a + ", )"},
      {{{"left", "0"}}, "container.NewBorder(\n\t\tnil" + sep + nil + sep + a + sep + nil + ", " + b + ")"},
      {{{"right", "1"}}, "container.NewBorder(\n\t\tnil" + sep + nil + sep + nil + sep + b + ", " + a + ", )"},
      // Every child at an edge: no middle list.
      {{{"top", "1"}, {"right", "0"}}, "container.NewBorder(\n\t\t" + b + sep + nil + sep + nil + sep + a + ")"},
      // One child at two edges still leaves the other in the middle.
      {{{"top", "0"}, {"bottom", "0"}},
       "container.NewBorder(\n\t\t" + a + sep + a + sep + nil + sep + nil + ", " + b + ")"},
  };
  for (const auto &[props, want] : cases) {
    TwoChildren t;
    ObjectProperties p = props;
    p["layout"] = "Border";
    EXPECT_EQ(t.code(p), want);
  }
}

TEST(LayoutCode, EmptyContainers) {
  InitOnce();
  auto c = vumo::objectCast<Container>(defaults::container());
  vumo::ObjectMetadata meta;
  GoDefs defs;
  auto code = [&](ObjectProperties props) {
    meta.set(*c, std::move(props));
    return layoutExpression(effectiveLayoutName(*c, meta.find(*c)), *c, meta, defs);
  };
  // Without children, the constructor calls have no child arguments.
  EXPECT_EQ(code({}), "container.NewVBox()");
  EXPECT_EQ(code({{"layout", "Grid"}}), "container.NewGridWithColumns(2, )");
  EXPECT_EQ(code({{"layout", "GridWrap"}}), "container.NewGridWrap(vumo.NewSize(100, 100), )");
  EXPECT_EQ(code({{"layout", "Border"}}), "container.NewBorder(\n\t\tnil, \n\t\tnil, \n\t\tnil, \n\t\tnil)");
  // A placeholder without a "layout" property keeps the stack it shows.
  EXPECT_EQ(layoutExpression(effectiveLayoutName(*defaults::emptyStack(), nullptr), *defaults::emptyStack(), meta,
                             defs),
            "container.NewStack()");
}

TEST(LayoutLabels, ShortLabels) {
  auto button = vumo::make<vumo::Button>();
  // widgetName keeps the first ten bytes and appends an ellipsis; a text of exactly ten bytes is
  // kept whole.
  button->text = "Hello there!";  // 12 bytes
  EXPECT_EQ(widgetName(*button), "Hello ther\u2026");
  button->text = "0123456789";
  EXPECT_EQ(widgetName(*button), "0123456789");
  auto label = vumo::make<vumo::Label>();
  label->text = "Label";
  EXPECT_EQ(widgetName(*label), "Label");
  auto select = vumo::make<vumo::Select>();
  // A Select shows its first option and an ellipsis, or "No options" when its options are unset or
  // empty.
  EXPECT_EQ(widgetName(*select), "No options");
  select->options = std::vector<std::string>{};
  EXPECT_EQ(widgetName(*select), "No options");
  select->options = std::vector<std::string>{"a", "b", "c"};
  EXPECT_EQ(widgetName(*select), "[a, \u2026]");
  auto check = vumo::make<vumo::Check>();
  // A Check has no label text, so its name is identityText: a text starting with 0x that differs
  // between objects.
  EXPECT_EQ(widgetName(*check), identityText(*check));
  EXPECT_EQ(identityText(*check).rfind("0x", 0), 0u);
  EXPECT_NE(identityText(*check), identityText(*label));
  // Bytes, not characters: a two-byte character can be cut.
  EXPECT_EQ(trimLabel("a\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9"), "a\u00e9\u00e9\u00e9\u00e9\xc3\u2026");
  EXPECT_EQ(trimLabel("ab\u00e9\u00e9\u00e9\u00e9\u00e9"), "ab\u00e9\u00e9\u00e9\u00e9\u2026");
}

TEST(LayoutLabels, BorderChoicesNameOneChildEach) {
  Container c;
  auto ok1 = vumo::make<vumo::Button>();
  ok1->text = "OK";
  auto ok2 = vumo::make<vumo::Button>();
  ok2->text = "OK";
  auto date = vumo::make<vumo::DateEntry>();
  auto inner = vumo::make<Container>();
  auto rect = vumo::make<vumo::Rectangle>();
  c.objects = {ok1, date, inner, ok2, rect};
  // Equal labels get a # suffix with their 1-based child position (OK #1 and OK #4). Widgets
  // without text show identityText in parentheses.
  EXPECT_EQ(borderChoices(c), (std::vector<std::string>{
                                  "(Empty)",
                                  "Button (OK) #1",
                                  "DateEntry (" + identityText(*date) + ")",
                                  "Container (" + identityText(*inner) + ")",
                                  "Button (OK) #4",
                                  "Rectangle (" + identityText(*rect) + ")",
                              }));
}

}  // namespace
}  // namespace tarvex::guibuilder
