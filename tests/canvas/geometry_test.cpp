// Geometry with fixed text metrics (a character is half the text size wide,
// a line 1.25 times high) and the base theme: padding 6, inner padding 8,
// inline icons 20, line spacing 4, text 14 (7 per character, lines 17.5).
// A label of n characters is therefore (7n + 16) x 33.5.

#include <gtest/gtest.h>

#include "canvas/geometry.h"
#include "object_builders.h"
#include "vumo/vumo.h"

using namespace tarvex::canvas;
using namespace tarvex::vumo;

using tarvex::test::label;

namespace {

// Fixture whose style reads text sizes from the fixed metrics and layout properties from meta.
// Both are members, so the addresses that style holds stay valid for the fixture's lifetime.
class GeometryTest : public testing::Test {
 protected:
  GeometryTest() { style.text = &metrics; style.meta = &meta; }

  std::shared_ptr<Spacer> spacer() { return make<Spacer>(); }
  // Builds a container through the shared test builder, recording its layout name and extra
  // properties in this fixture's meta, which style reads.
  std::shared_ptr<Container> box(std::string layout, std::vector<ObjectPtr> objects, ObjectProperties extra = {}) {
    return tarvex::test::box(meta, std::move(layout), std::move(objects), std::move(extra));
  }
  // No min-size cache is passed, so every layout is built from scratch.
  SceneLayout lay(const ObjectPtr &root, QSizeF size) { return SceneLayout::build(root, size, style); }
  // A missing node records a failure and yields an empty rectangle, so the caller's comparison
  // still runs and shows the mismatch.
  QRectF rect(const SceneLayout &s, const ObjectPtr &o) {
    const auto r = s.rectOf(*o);
    EXPECT_TRUE(r.has_value());
    return r.value_or(QRectF());
  }

  FixedTextMetrics metrics;
  ObjectMetadata meta;
  Style style;
};

// child indexes the vector that the case's make function fills.
struct Placement {
  int child;
  QRectF rect;
};

// make fills the child vector and returns the container. size is what the root is laid out at, and
// min is the expected minSize.
struct LayoutCase {
  const char *name;
  std::function<std::shared_ptr<Container>(GeometryTest &, std::vector<ObjectPtr> &)> make;
  QSizeF size;
  QSizeF min;
  std::vector<Placement> expected;
};

}  // namespace

TEST_F(GeometryTest, Layouts) {
  // Children: labels "ab" (30 x 33.5) and "abcd" (44 x 33.5) unless noted.
  const auto ab = [this] { return label("ab"); };
  const auto abcd = [this] { return label("abcd"); };
  // In the VBox case, ab takes 0 to 33.5 and padding 6 puts abcd at 39.5, giving a minimum of 44
  // by 33.5 + 6 + 33.5 = 73. A spacer takes what is left, 200 - 67 - 6 = 127, adds no gap of its
  // own and leaves the minimum unchanged. In a 130-wide HBox, two spacers share 130 - 30 = 100 as
  // 50 each. Center puts ab at (100 - 30) / 2 = 35 and (100 - 33.5) / 2 = 33.25. Padded insets by
  // 6, for a minimum of 30 + 12 by 33.5 + 12.
  const std::vector<LayoutCase> cases = {
      {"VBox",
       [&](GeometryTest &, std::vector<ObjectPtr> &k) { k = {ab(), abcd()}; return box("VBox", k); },
       {100, 200}, {44, 73}, {{0, {0, 0, 100, 33.5}}, {1, {0, 39.5, 100, 33.5}}}},
      {"VBox with a spacer pushes the rest to the end",
       [&](GeometryTest &, std::vector<ObjectPtr> &k) { k = {ab(), spacer(), abcd()}; return box("VBox", k); },
       {100, 200}, {44, 73}, {{0, {0, 0, 100, 33.5}}, {1, {0, 33.5, 100, 127}}, {2, {0, 166.5, 100, 33.5}}}},
      {"HBox with a spacer",
       [&](GeometryTest &, std::vector<ObjectPtr> &k) { k = {ab(), spacer(), abcd()}; return box("HBox", k); },
       {200, 50}, {80, 33.5}, {{0, {0, 0, 30, 50}}, {1, {30, 0, 120, 50}}, {2, {156, 0, 44, 50}}}},
      {"HBox shares the rest between spacers",
       [&](GeometryTest &, std::vector<ObjectPtr> &k) { k = {spacer(), ab(), spacer()}; return box("HBox", k); },
       {130, 50}, {30, 33.5}, {{0, {0, 0, 50, 50}}, {1, {50, 0, 30, 50}}, {2, {80, 0, 50, 50}}}},
      {"a spacer fixed across the box is an ordinary empty object",
       [&](GeometryTest &, std::vector<ObjectPtr> &k) {
         // With fixHorizontal set, the spacer no longer stretches. It is 0 wide with a gap of 6 on
         // each side, so abcd starts at 30 + 6 + 0 + 6 = 42 and the minimum width is 86.
         auto sp = spacer();
         sp->fixHorizontal = true;
         k = {ab(), sp, abcd()};
         return box("HBox", k);
       },
       {200, 50}, {86, 33.5}, {{0, {0, 0, 30, 50}}, {1, {36, 0, 0, 50}}, {2, {42, 0, 44, 50}}}},
      {"Center",
       [&](GeometryTest &, std::vector<ObjectPtr> &k) { k = {ab()}; return box("Center", k); },
       {100, 100}, {30, 33.5}, {{0, {35, 33.25, 30, 33.5}}}},
      {"Padded",
       [&](GeometryTest &, std::vector<ObjectPtr> &k) { k = {ab()}; return box("Padded", k); },
       {100, 100}, {42, 45.5}, {{0, {6, 6, 88, 88}}}},
      {"Stack",
       [&](GeometryTest &, std::vector<ObjectPtr> &k) { k = {ab(), abcd()}; return box("Stack", k); },
       {100, 100}, {44, 33.5}, {{0, {0, 0, 100, 100}}, {1, {0, 0, 100, 100}}}},
      {"Max is a stack",
       [&](GeometryTest &, std::vector<ObjectPtr> &k) { k = {ab(), abcd()}; return box("Max", k); },
       {100, 100}, {44, 33.5}, {{0, {0, 0, 100, 100}}, {1, {0, 0, 100, 100}}}},
      {"an unknown layout name is a VBox",
       [&](GeometryTest &, std::vector<ObjectPtr> &k) { k = {ab(), abcd()}; return box("Diagonal", k); },
       {100, 200}, {44, 73}, {{0, {0, 0, 100, 33.5}}, {1, {0, 39.5, 100, 33.5}}}},
      {"Grid by columns fills rows first",
       [&](GeometryTest &, std::vector<ObjectPtr> &k) { k = {ab(), ab(), abcd()}; return box("Grid", k); },
       {206, 106}, {94, 73}, {{0, {0, 0, 100, 50}}, {1, {106, 0, 100, 50}}, {2, {0, 56, 100, 50}}}},
      {"Grid by rows fills columns first",
       [&](GeometryTest &, std::vector<ObjectPtr> &k) {
         // Without properties, Grid uses two columns: cells are (206 - 6) / 2 = 100 by (106 - 6) /
         // 2 = 50, and the minimum is 2 * 44 + 6 by 2 * 33.5 + 6. With grid_type Rows and count 2,
         // the third child starts a second column at x 106 instead of a second row.
         k = {ab(), ab(), abcd()};
         return box("Grid", k, {{"grid_type", "Rows"}, {"count", "2"}});
       },
       {206, 106}, {94, 73}, {{0, {0, 0, 100, 50}}, {1, {0, 56, 100, 50}}, {2, {106, 0, 100, 50}}}},
      {"Grid grid_type other than Rows counts columns; count is an integer literal",
       [&](GeometryTest &, std::vector<ObjectPtr> &k) {
         // grid_type is matched case-sensitively, so "rows" counts columns. "0x3" reads as 3,
         // giving three columns of (102 - 12) / 3 = 30 and a minimum width of 3 * 30 + 12 = 102.
         k = {ab(), ab(), ab()};
         return box("Grid", k, {{"grid_type", "rows"}, {"count", "0x3"}});
       },
       {102, 40}, {102, 33.5}, {{0, {0, 0, 30, 40}}, {1, {36, 0, 30, 40}}, {2, {72, 0, 30, 40}}}},
      {"GridWrap wraps cells at the width",
       [&](GeometryTest &, std::vector<ObjectPtr> &k) {
         // The cell size comes from width and height, and "0o50" gives a height of 40. Three
         // 50-wide cells with gaps take 162 of the 170, and a fourth would need 218. So children 3
         // and 4 wrap to a second row at 40 + 6 = 46. In the next case, width 12.5 is not taken,
         // and the 100 x 100 default cell is used.
         k = {ab(), ab(), ab(), ab(), ab()};
         return box("GridWrap", k, {{"width", "50"}, {"height", "0o50"}});
       },
       {170, 200}, {50, 40},  // one row until a width is known
       {{0, {0, 0, 50, 40}}, {2, {112, 0, 50, 40}}, {3, {0, 46, 50, 40}}, {4, {56, 46, 50, 40}}}},
      {"GridWrap defaults to 100 x 100 cells",
       [&](GeometryTest &, std::vector<ObjectPtr> &k) { k = {ab(), ab()}; return box("GridWrap", k, {{"width", "12.5"}}); },
       {300, 300}, {100, 100}, {{0, {0, 0, 100, 100}}, {1, {106, 0, 100, 100}}}},
      {"Border: top names the first child, an index out of range names none",
       [&](GeometryTest &, std::vector<ObjectPtr> &k) {
         // top 0 puts ab across the top, 33.5 high. left 5 names no child, so abcd fills the
         // middle from 39.5 to the bottom, 60.5 high.
         k = {ab(), abcd()};
         return box("Border", k, {{"top", "0"}, {"left", "5"}});
       },
       {100, 100}, {44, 73}, {{0, {0, 0, 100, 33.5}}, {1, {0, 39.5, 100, 60.5}}}},
      {"Border: a position that is not a number names the first child",
       [&](GeometryTest &, std::vector<ObjectPtr> &k) {
         // A bottom that is not a number names child 0. ab goes to 100 - 33.5 = 66.5, and abcd
         // fills from 0 to 66.5 - 6, so it is 60.5 high.
         k = {ab(), abcd()};
         return box("Border", k, {{"bottom", "x"}});
       },
       {100, 100}, {44, 73}, {{0, {0, 66.5, 100, 33.5}}, {1, {0, 0, 100, 60.5}}}},
      {"Border with all edges and a middle",
       [&](GeometryTest &, std::vector<ObjectPtr> &k) {
         // Top and bottom span the full width, and left and right are 30 wide between them, from
         // 39.5 to 160.5. The middle gets 200 - 60 - 12 = 128. The minimum is 30 + 6 + 44 + 6 + 30
         // = 116 by 3 * 33.5 + 12 = 112.5. In the Form case that follows, the label column is 44,
         // the wider of ab and abcd, and fields start at 50 and take the remaining 150.
         k = {ab(), ab(), ab(), ab(), abcd()};
         return box("Border", k, {{"top", "0"}, {"bottom", "1"}, {"left", "2"}, {"right", "3"}});
       },
       {200, 200}, {116, 112.5},
       {{0, {0, 0, 200, 33.5}}, {1, {0, 166.5, 200, 33.5}}, {2, {0, 39.5, 30, 121}},
        {3, {170, 39.5, 30, 121}}, {4, {36, 39.5, 128, 121}}}},
      {"Form pairs labels and fields",
       [&](GeometryTest &, std::vector<ObjectPtr> &k) { k = {ab(), abcd(), abcd(), ab()}; return box("Form", k); },
       {200, 100}, {94, 73},
       {{0, {0, 0, 44, 33.5}}, {1, {50, 0, 150, 33.5}}, {2, {0, 39.5, 44, 33.5}}, {3, {50, 39.5, 150, 33.5}}}},
  };
  // Each case is checked twice: minSize on its own, then a layout in which the root must fill
  // exactly the given size.
  for (const LayoutCase &c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<ObjectPtr> kids;
    const auto root = c.make(*this, kids);
    EXPECT_EQ(minSize(*root, style), c.min);
    const SceneLayout s = lay(root, c.size);
    EXPECT_EQ(rect(s, root), QRectF(QPointF(0, 0), c.size));
    // Only the listed children are compared; the first GridWrap case leaves out child 1.
    for (const Placement &p : c.expected) EXPECT_EQ(rect(s, kids[static_cast<std::size_t>(p.child)]), p.rect) << "child " << p.child;
  }
}

// The layout is set on the container itself, with no entry in meta. In an HBox, b follows a at 30
// + 6. A Border whose right is a puts a at 200 - 30 and leaves 0 to 164 for b.
TEST_F(GeometryTest, LayoutObjectCountsWithoutPropertyTable) {
  auto c = make<Container>();
  auto a = label("ab"), b = label("abcd");
  c->objects = {a, b};
  c->layout = Layout::of(LayoutKind::HBox);
  const SceneLayout s = lay(c, {200, 50});
  EXPECT_EQ(rect(s, b), QRectF(36, 0, 44, 50));

  c->layout = Layout::of(LayoutKind::Border);
  c->layout.right = a;
  const SceneLayout border = lay(c, {200, 50});
  EXPECT_EQ(rect(border, a), QRectF(170, 0, 30, 50));
  EXPECT_EQ(rect(border, b), QRectF(0, 0, 164, 50));
}

TEST_F(GeometryTest, HiddenObjectsTakeNoSpace) {
  auto a = label("ab"), b = label("abcd"), c = label("ab");
  b->hidden = true;
  auto root = box("VBox", {a, b, c});
  // The hidden label adds neither size nor a padding gap. The minimum is 30 wide, since the
  // 44-wide label no longer counts, and 33.5 + 6 + 33.5 high, and c sits where b would have been.
  // b still gets a node, zero-sized and not visible.
  EXPECT_EQ(minSize(*root, style), QSizeF(30, 73));
  const SceneLayout s = lay(root, {100, 200});
  EXPECT_EQ(rect(s, c), QRectF(0, 39.5, 100, 33.5));
  EXPECT_EQ(rect(s, b).size(), QSizeF(0, 0));
  EXPECT_FALSE(s.find(*b)->visible);

  // Hiding a box hides what it holds.
  auto inner = label("x");
  // The hidden box's child gets no node at all, and a takes the top.
  auto hiddenBox = box("VBox", {inner});
  hiddenBox->hidden = true;
  const SceneLayout s2 = lay(box("VBox", {hiddenBox, a}), {100, 100});
  EXPECT_FALSE(s2.rectOf(*inner).has_value());
  EXPECT_EQ(rect(s2, a), QRectF(0, 0, 100, 33.5));
}

TEST_F(GeometryTest, WrappedLabelIsAsHighAsItsWidthNeeds) {
  auto wrapped = label("aaa bbb ccc ddd");
  wrapped->wrapping = TextWrap::Word;
  auto after = label("x");
  auto root = box("VBox", {wrapped, after});
  const SceneLayout s = lay(root, {100, 300});
  // 84 for text: "aaa bbb ccc" fits, "ddd" goes to a second line.
  EXPECT_EQ(rect(s, wrapped), QRectF(0, 0, 100, 17.5 * 2 + 4 + 16));
  EXPECT_EQ(rect(s, after).top(), 61);
  // Its minimum width is the widest word.
  EXPECT_EQ(minSize(*wrapped, style).width(), 21 + 16);
}

TEST_F(GeometryTest, GridWrapIsAsHighAsItsRowsAtItsWidth) {
  std::vector<ObjectPtr> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(label("ab"));
  auto wrap = box("GridWrap", cells, {{"width", "50"}, {"height", "40"}});
  auto after = label("x");
  const SceneLayout s = lay(box("VBox", {wrap, after}), {170, 300});
  // Three 50-wide cells with gaps (162) fit in 170, so five cells need two rows: 2 * 40 + 6 = 86.
  // The label after starts 6 below that.
  EXPECT_EQ(rect(s, wrap), QRectF(0, 0, 170, 86));  // three columns, two rows
  EXPECT_EQ(rect(s, after).top(), 92);
}

TEST_F(GeometryTest, AppTabsShowOnlyTheSelectedTab) {
  auto tabs = make<AppTabs>();
  auto first = label("first"), second = label("second");
  tabs->items = {{"One", std::nullopt, first}, {"Two", std::nullopt, second}};
  tabs->selectedIndex = 1;
  const SceneLayout s = lay(tabs, {300, 200});
  EXPECT_FALSE(s.rectOf(*first).has_value());
  // Bar: max(17.5, 20) + 16 = 36 high, then padding.
  EXPECT_EQ(rect(s, second), QRectF(0, 42, 300, 158));
  const Node *n = s.find(*tabs);
  ASSERT_EQ(n->parts.size(), 3u);  // bar and two tabs
  // Each tab part is its title, 3 * 7 = 21, plus 32. The second tab follows the first with no gap,
  // at 53.
  EXPECT_EQ(n->parts[1], QRectF(0, 0, 21 + 32, 36));
  EXPECT_EQ(n->parts[2], QRectF(53, 0, 21 + 32, 36));

  // An index of -1 selects no tab, so neither content is laid out.
  tabs->selectedIndex = -1;
  const SceneLayout none = lay(tabs, {300, 200});
  EXPECT_FALSE(none.rectOf(*first).has_value());
  EXPECT_FALSE(none.rectOf(*second).has_value());
}

TEST_F(GeometryTest, WidgetMinimumSizes) {
  auto button = make<Button>();
  button->text = "OK";
  auto iconButton = make<Button>();
  iconButton->icon = IconResource{"contentAdd"};
  auto both = make<Button>();
  both->text = "OK";
  both->icon = IconResource{"contentAdd"};
  auto entry = make<Entry>();
  auto multi = make<Entry>();
  multi->multiLine = true;
  auto check = make<Check>();
  check->text = "On";
  auto sep = make<Separator>();
  auto icon = make<Icon>();
  auto radios = make<RadioGroup>();
  radios->options = std::vector<std::string>{"a", "bb"};
  auto oddSize = label("ab");
  oddSize->sizeName = "noSuchSize";
  auto heading = label("ab");
  heading->sizeName = "headingText";
  auto split = make<Split>();
  split->horizontal = true;
  split->leading = label("ab");
  split->trailing = label("abcd");
  auto scroll = make<Scroll>();
  scroll->content = label("abcdefghij");
  scroll->direction = ScrollDirection::VerticalOnly;

  struct Case {
    const char *name;
    ObjectPtr obj;
    QSizeF min;
  };
  // "OK" is 14 wide, and a button's height is max(17.5, 20) + 16 = 36. An icon and text add 20 + 4
  // between them. The heading label reads at 24, so it is 12 per character and 24 * 1.25 = 30
  // high. Two vertical radio options stack at 36 each. The split puts a 12-wide divider between 30
  // and 44. The vertical scroll keeps its content's width, 10 * 7 + 16.
  const Case cases[] = {
      {"button", button, {14 + 32, 36}},
      {"icon-only button is square", iconButton, {36, 36}},
      {"button with icon and text", both, {14 + 20 + 4 + 32, 36}},
      {"entry", entry, {16 + 42, 33.5}},
      {"multi-line entry shows three lines", multi, {16 + 42, 3 * 17.5 + 8 + 16}},
      {"check", check, {20 + 4 + 14 + 16, 36}},
      {"separator", sep, {1, 1}},
      {"icon", icon, {20, 20}},
      {"vertical radio group", radios, {20 + 4 + 14 + 16, 72}},
      {"split", split, {30 + 12 + 44, 33.5}},
      {"label of a theme size", heading, {2 * 12 + 16, 30 + 16}},
      {"label of an unknown size name reads at the body size", oddSize, {30, 33.5}},
      {"vertical scroll keeps the content's width", scroll, {86, 32}},
  };
  for (const Case &c : cases) EXPECT_EQ(minSize(*c.obj, style), c.min) << c.name;

  // Every kind has a minimum size; hidden objects have none.
  for (Kind k : kAllKinds) {
    ObjectPtr o = makeObject(k);
    const QSizeF m = minSize(*o, style);
    EXPECT_GE(m.width(), 0) << typeString(k);
    EXPECT_GE(m.height(), 0) << typeString(k);
    o->hidden = true;
    EXPECT_EQ(minSize(*o, style), QSizeF(0, 0)) << typeString(k);
  }
}

TEST_F(GeometryTest, ObjectAtAPoint) {
  auto button = make<Button>();
  button->text = "OK";
  auto text = label("ab");
  auto root = box("VBox", {button, text});
  const SceneLayout s = lay(root, {200, 300});
  // The button is 0 to 36 high, padding 6 follows, and the label starts at 42. So 35.9 is still
  // the button, 36 is the gap that picks the box, and 250 lies below every child. Rectangles
  // include their left edge but not their right, so x 200 on a 200-wide root finds nothing.
  EXPECT_EQ(s.objectAt({10, 10}), button.get());
  EXPECT_EQ(s.objectAt({199, 35.9}), button.get());
  EXPECT_EQ(s.objectAt({10, 36}), root.get());  // the padding between them
  EXPECT_EQ(s.objectAt({10, 50}), text.get());
  EXPECT_EQ(s.objectAt({10, 250}), root.get());  // the box's empty area
  EXPECT_EQ(s.objectAt({200, 10}), nullptr);     // right edge excluded
  EXPECT_EQ(s.objectAt({-1, 10}), nullptr);
}

TEST_F(GeometryTest, ObjectAtLooksIntoTabsScrollAndSplitButNotCards) {
  auto inTab = label("tab");
  auto tabs = make<AppTabs>();
  tabs->items = {{"One", std::nullopt, inTab}};
  tabs->selectedIndex = 0;

  auto inCard = label("card");
  auto card = make<Card>();
  card->content = inCard;

  auto inScroll = label("scroll");
  auto scroll = make<Scroll>();
  scroll->content = box("VBox", {inScroll});

  auto split = make<Split>();
  split->horizontal = true;
  split->offset = 0.5;
  split->leading = tabs;
  split->trailing = box("VBox", {card, scroll});

  const SceneLayout s = lay(split, {412, 400});
  // Leading pane: 200 wide, divider 12, trailing from 212.
  EXPECT_EQ(rect(s, tabs), QRectF(0, 0, 200, 400));
  EXPECT_EQ(s.objectAt({10, 10}), tabs.get());  // the tab bar
  EXPECT_EQ(s.objectAt({10, 50}), inTab.get());
  EXPECT_EQ(s.objectAt({205, 50}), split.get());  // the divider
  const QRectF cardContent = rect(s, inCard);
  // A hit inside a card stops at the card, while a scroll's content is searched down to its label.
  EXPECT_EQ(s.objectAt(cardContent.center()), card.get());
  EXPECT_EQ(s.objectAt(rect(s, inScroll).center()), inScroll.get());
}

TEST_F(GeometryTest, ObjectAtSkipsHiddenObjects) {
  auto a = label("ab"), b = label("ab");
  auto stack = box("Stack", {a, b});
  b->hidden = true;
  const SceneLayout s = lay(stack, {100, 100});
  // s is built while b is hidden, so the point finds a. Seeing b picked requires a layout built
  // after b is shown again.
  EXPECT_EQ(s.objectAt({5, 5}), a.get());
  b->hidden = false;
  EXPECT_EQ(lay(stack, {100, 100}).objectAt({5, 5}), b.get());  // the last object is on top
}

TEST_F(GeometryTest, RichTextBlocksPointAtTheirSegments) {
  auto rt = make<RichText>();
  RichTextSegment link;
  link.kind = RichTextSegment::Kind::Hyperlink;
  link.text = "link";
  RichTextSegment para;
  para.kind = RichTextSegment::Kind::Paragraph;
  para.items = {RichTextSegment::textSegment("in paragraph"), link};
  RichTextSegment inner;
  inner.kind = RichTextSegment::Kind::List;
  inner.items = {RichTextSegment::textSegment("nested"), para};
  RichTextSegment list;
  list.kind = RichTextSegment::Kind::List;
  list.ordered = true;
  list.items = {RichTextSegment::textSegment("one"), inner, RichTextSegment::textSegment("two")};
  RichTextStyle inl;
  inl.inlineStyle = true;
  rt->segments = {RichTextSegment::textSegment("Title "), RichTextSegment::textSegment("continues", inl), list};

  // richSegments gives a flat list of segments. Every run's tag must index that list and carry
  // that segment's text.
  const auto segs = richSegments(*rt);
  const auto blocks = richBlocks(*rt, style);
  std::vector<std::string> texts;
  // Each block is written as its prefix, a bar, then each run's text followed by a slash, for
  // comparison with the expected lines.
  for (const RichBlock &b : blocks) {
    std::string line = b.prefix + "|";
    for (const TextRun &r : b.runs) {
      ASSERT_LT(r.tag, static_cast<int>(segs.size()));
      EXPECT_EQ(segs[static_cast<std::size_t>(r.tag)]->text, r.text);
      line += std::string(r.text) + "/";
    }
    texts.push_back(line);
  }
  // A segment that is not inline is a paragraph of its own; a nested list
  // reads as one unnumbered block inside the outer list.
  EXPECT_EQ(texts, (std::vector<std::string>{"|Title /", "|continues/", "1.|one/", "|nested/in paragraph/link/", "2.|two/"}));
}
