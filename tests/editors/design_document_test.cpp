// The design document without any widget: each change validates, applies,
// sets the edited flag and announces itself once, with its old and new value.
#include "editors/design_document.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "../support/object_builders.h"
#include "guibuilder/catalogue.h"
#include "guibuilder/layouts.h"

namespace tarvex::editors {
namespace {

using tarvex::test::box;
using tarvex::test::label;
using tarvex::test::texts;
using vumo::ObjectPtr;
using What = Change::What;

// Builds a root box holding A, an inner box holding X, and then B, puts names on A and X and an
// HBox layout on the inner box, and wraps it all in a window titled "Notes". Every signal the
// document emits is recorded, so each test can check that a change was announced exactly once and
// with what values.
class DesignDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    guibuilder::InitOnce();
    a = label("A");
    b = label("B");
    x = label("X");
    inner = box({x});
    // The root's order is A, inner, B. So texts() of the root reads A, [box], B, and the indices
    // used below are a 0, inner 1, b 2.
    rootBox = box({a, inner, b});
    auto window = std::make_shared<model::Window>();
    auto screen = std::make_shared<model::Screen>();
    screen->Object = rootBox;
    window->Screens.push_back(screen);
    // Only A and X get names. B has no table entry, which is why renaming B later reports a Null
    // old value.
    window->Metadata.ensure(*a)["name"] = "first";
    window->Metadata.ensure(*x)["name"] = "inside";
    // The inner box's layout is set in metadata. Removal must carry this entry, and setLayout
    // reports it as the old value.
    window->Metadata.ensure(*inner)["layout"] = "HBox";
    window->Title = QStringLiteral("Notes");
    // The theme file path lies in the fixture's temporary directory. `dir` is declared before
    // `doc`, so the directory outlives the document.
    doc = std::make_unique<DesignDocument>(
        window, model::ThemeFile::open(platform::Address::fromPath(dir.filePath("app.theme.json")),
                                       vumo::theme::Variant::Light));
    DesignDocument *d = doc.get();
    // Each announced change is copied into `changes`. Tests read keys and before/after values from
    // these copies, in the order they were announced.
    QObject::connect(d, &DesignDocument::changed, [this](const Change &c) { changes.push_back(c); });
    // Keeps the index reported with the insertion, so a test can check where an out-of-range index
    // actually placed the object.
    QObject::connect(d, &DesignDocument::objectInserted, [this](const ObjectPtr &, const ObjectPtr &, int index) {
      ++counts.inserted;
      counts.lastIndex = index;
    });
    QObject::connect(d, &DesignDocument::objectRemoved, [this] { ++counts.removed; });
    QObject::connect(d, &DesignDocument::objectChanged, [this] { ++counts.objectChanged; });
    QObject::connect(d, &DesignDocument::windowSettingChanged, [this] { ++counts.window; });
    QObject::connect(d, &DesignDocument::themeChanged, [this] { ++counts.theme; });
  }

  // The last change, after checking that exactly `count` were announced.
  const Change &only(std::size_t count = 1) {
    // EXPECT rather than ASSERT lets the helper go on when nothing was announced. It then returns
    // a static default Change, so callers never index an empty vector.
    EXPECT_EQ(changes.size(), count);
    static const Change none;
    return changes.empty() ? none : changes.back();
  }

  QTemporaryDir dir;
  std::shared_ptr<vumo::Label> a, b, x;
  std::shared_ptr<vumo::Container> inner, rootBox;
  std::unique_ptr<DesignDocument> doc;
  std::vector<Change> changes;
  // The specific signals.
  struct {
    // One counter per specific signal. lastIndex stays -1 until an insertion is reported.
    int inserted = 0, removed = 0, objectChanged = 0, window = 0, theme = 0, lastIndex = -1;
  } counts;
};

TEST_F(DesignDocumentTest, InsertPlacesAndAnnouncesTheNewObject) {
  auto n = label("N");
  // The document's methods return a platform::Error that is false on success, hence ASSERT_FALSE
  // for every change expected to go through.
  ASSERT_FALSE(doc->insert(n, rootBox, 1));
  EXPECT_EQ(texts(*rootBox), (std::vector<std::string>{"A", "N", "[box]", "B"}));
  const Change &c = only();
  EXPECT_EQ(c.what, What::Insert);
  EXPECT_EQ(c.object, n);
  EXPECT_EQ(c.to.parent, rootBox);
  EXPECT_EQ(c.to.index, 1);
  EXPECT_EQ(counts.inserted, 1);
  EXPECT_EQ(counts.lastIndex, 1);
  EXPECT_TRUE(doc->edited().get());
  EXPECT_TRUE(doc->contains(*n));

  // An index past the end appends; the place reported is where it went.
  auto m = label("M");
  // The inner box holds only X, so index 99 clamps to the end. M lands at 1, and the change
  // reports 1, not 99.
  ASSERT_FALSE(doc->insert(m, inner, 99));
  EXPECT_EQ(changes.back().to.index, 1);
}

TEST_F(DesignDocumentTest, RefusedChangesChangeAndAnnounceNothing) {
  auto outside = box({});
  const struct {
    const char *what;
    std::function<platform::Error()> run;
  } cases[] = {
      {"insert an object already placed", [&] { return doc->insert(a, inner, 0); }},
      {"insert into a label", [&] { return doc->insert(label("N"), a, 0); }},
      {"insert into a container outside", [&] { return doc->insert(label("N"), outside, 0); }},
      {"insert no object", [&] { return doc->insert(nullptr, rootBox, 0); }},
      {"remove the root", [&] { return doc->remove(rootBox); }},
      {"remove an object outside", [&] { return doc->remove(outside); }},
      {"move the first up", [&] { return doc->move(a, Move::Up); }},
      {"move out of the root", [&] { return doc->move(a, Move::Out); }},
      {"move a container into itself", [&] { return doc->move(inner, Move::In); }},
      {"an unknown field", [&] { return doc->setField(a, "Nothing", std::string("x")); }},
      {"a field of the wrong type", [&] { return doc->setField(a, "Text", true); }},
      {"the name as a property", [&] { return doc->setProperty(a, "name", std::string("x")); }},
      {"an empty property key", [&] { return doc->setProperty(a, "", std::string("x")); }},
      {"a layout for a label", [&] { return doc->setLayout(a, "HBox"); }},
      {"a layout not in the table", [&] { return doc->setLayout(inner, "Diagonal"); }},
      {"a negative width", [&] { return doc->setWindowSetting(WindowSetting::Width, -1.0); }},
      {"a title that is no text", [&] { return doc->setWindowSetting(WindowSetting::Title, 3.0); }},
      {"a flag that is no bool", [&] { return doc->setWindowSetting(WindowSetting::FixedSize, std::string("y")); }},
      {"a negative theme size", [&] { return doc->setThemeSize("padding", -2); }},
      {"a theme colour without name", [&] { return doc->setThemeColor("", vumo::theme::Variant::Dark, {}); }},
  };
  // Each case must fail, announce nothing and leave the edited flag clear. All cases share one
  // document and one change list, so a refused change that slipped through would also fail every
  // later case and the final tree checks.
  for (const auto &c : cases) {
    EXPECT_TRUE(c.run()) << c.what;
    EXPECT_TRUE(changes.empty()) << c.what;
    EXPECT_FALSE(doc->edited().get()) << c.what;
  }
  // After all refusals the tree is exactly the fixture's: A, the inner box and B, with X alone
  // inside the box.
  EXPECT_EQ(texts(*rootBox), (std::vector<std::string>{"A", "[box]", "B"}));
  EXPECT_EQ(texts(*inner), (std::vector<std::string>{"X"}));
}

TEST_F(DesignDocumentTest, RemoveTakesTheSubtreeAndKeepsItsTablesInTheChange) {
  // Removing the inner box drops both its table and X's from the document. The change keeps both
  // entries in removedMetadata, with their values intact.
  ASSERT_FALSE(doc->remove(inner));
  EXPECT_EQ(texts(*rootBox), (std::vector<std::string>{"A", "B"}));
  EXPECT_FALSE(doc->metadata().contains(*inner));
  EXPECT_FALSE(doc->metadata().contains(*x));
  const Change &c = only();
  EXPECT_EQ(c.what, What::Remove);
  EXPECT_EQ(c.from.parent, rootBox);
  // The inner box was the root's second child, so it left from index 1.
  EXPECT_EQ(c.from.index, 1);
  ASSERT_TRUE(c.removedMetadata);
  EXPECT_EQ(vumo::property(*c.removedMetadata->find(*x), "name"), "inside");
  EXPECT_EQ(vumo::property(*c.removedMetadata->find(*inner), "layout"), "HBox");
  EXPECT_EQ(counts.removed, 1);
  EXPECT_FALSE(doc->contains(*x));
  EXPECT_TRUE(doc->edited().get());
}

TEST_F(DesignDocumentTest, MovesUpDownInAndOut) {
  // Steps run in order on one tree, each starting where the previous one left it. Trace: A down
  // gives [box,A,B]; B up from 2 to 1 gives [box,B,A]; A in from 2 lands first in the box; A out
  // goes to root index 0, before the box; B in from 2 lands first in the box again.
  const struct {
    ObjectPtr obj;
    Move move;
    std::vector<std::string> root, inner;
    int fromIndex, toIndex;
  } steps[] = {
      {a, Move::Down, {"[box]", "A", "B"}, {"X"}, 0, 1},
      {b, Move::Up, {"[box]", "B", "A"}, {"X"}, 2, 1},
      {a, Move::In, {"[box]", "B"}, {"A", "X"}, 2, 0},  // the last container before it takes it, first
      {a, Move::Out, {"A", "[box]", "B"}, {"X"}, 0, 0},  // right before the container it left
      {b, Move::In, {"A", "[box]"}, {"B", "X"}, 2, 0},
  };
  for (const auto &s : steps) {
    changes.clear();
    // canMove is checked to agree with move before each step.
    ASSERT_TRUE(doc->canMove(s.obj, s.move));
    ASSERT_FALSE(doc->move(s.obj, s.move));
    EXPECT_EQ(texts(*rootBox), s.root);
    EXPECT_EQ(texts(*inner), s.inner);
    const Change &c = only();
    EXPECT_EQ(c.what, What::Move);
    EXPECT_EQ(c.from.index, s.fromIndex);
    EXPECT_EQ(c.to.index, s.toIndex);
  }
  // A now leads the root, so it can move neither up nor out.
  EXPECT_FALSE(doc->canMove(a, Move::Up));
  EXPECT_FALSE(doc->canMove(a, Move::Out));
  EXPECT_TRUE(doc->edited().get());
}

// A Border container's edges are child positions: every tree change keeps
// them naming the same objects, empties an edge whose object left, and
// announces each rewritten edge after the tree change. The live layout
// follows.
TEST_F(DesignDocumentTest, BorderEdgesKeepNamingTheirObjectsAcrossTreeChanges) {
  // A Border set up on T, M and L: top names child 0 (T), left names child 2 (L), and right names
  // 9, which no child has.
  auto t = label("T"), m = label("M"), l = label("L");
  auto border = box({t, m, l});
  ASSERT_FALSE(doc->insert(border, rootBox, 3));  // root: A, [box], B, [border]
  ASSERT_FALSE(doc->setLayout(border, "Border"));
  ASSERT_FALSE(doc->setProperty(border, "top", std::string("0")));
  ASSERT_FALSE(doc->setProperty(border, "left", std::string("2")));
  ASSERT_FALSE(doc->setProperty(border, "right", std::string("9")));  // names no child
  // The layout is applied again after the edges are set. The assertion below relies on the live
  // layout then holding L at its left edge.
  ASSERT_FALSE(doc->setLayout(border, "Border"));
  ASSERT_EQ(border->layout.left.lock(), l);

  auto n = label("N");
  // Edge values are child indices stored as text. Trace: B entering first shifts T from 0 to 1 and
  // L from 2 to 3, so both edges are rewritten, top then left. B moving down puts top back at 0. T
  // leaving empties top and makes left 2. N inserted first moves left to 3 while the empty top
  // stays. Removing M brings left to 2. Removing L empties left.
  const struct {
    const char *what;
    std::function<platform::Error()> run;
    What tree;
    std::vector<std::string> children;
    std::string top, left;
    ObjectPtr topObject, leftObject;
    // The edges rewritten, in the order announced.
    std::vector<std::string> rewritten;
  } steps[] = {
      {"b moves in, first", [&] { return doc->move(b, Move::In); }, What::Move, {"B", "T", "M", "L"}, "1", "3", t, l,
       {"top", "left"}},
      {"b moves down within", [&] { return doc->move(b, Move::Down); }, What::Move, {"T", "B", "M", "L"}, "0", "3", t,
       l, {"top"}},
      {"the top's object moves out", [&] { return doc->move(t, Move::Out); }, What::Move, {"B", "M", "L"}, "", "2",
       nullptr, l, {"top", "left"}},
      {"an object is inserted first", [&] { return doc->insert(n, border, 0); }, What::Insert, {"N", "B", "M", "L"}, "",
       "3", nullptr, l, {"left"}},
      {"a middle object is removed", [&] { return doc->remove(m); }, What::Remove, {"N", "B", "L"}, "", "2", nullptr, l,
       {"left"}},
      {"the left's object is removed", [&] { return doc->remove(l); }, What::Remove, {"N", "B"}, "", "", nullptr,
       nullptr, {"left"}},
  };
  // Each step resets the change list, the objectChanged count and the edited flag, so every step
  // is judged on its own announcements.
  for (const auto &s : steps) {
    SCOPED_TRACE(s.what);
    changes.clear();
    counts.objectChanged = 0;
    doc->edited().set(false);
    ASSERT_FALSE(s.run());
    EXPECT_EQ(texts(*border), s.children);
    const vumo::ObjectProperties &props = *doc->metadata().find(*border);
    EXPECT_EQ(vumo::property(props, "top"), s.top);
    EXPECT_EQ(vumo::property(props, "left"), s.left);
    // Right names no child, so no tree change ever rewrites it.
    EXPECT_EQ(vumo::property(props, "right"), "9");
    EXPECT_EQ(vumo::property(props, "layout"), "Border");
    EXPECT_EQ(border->layout.top.lock(), s.topObject);
    EXPECT_EQ(border->layout.left.lock(), s.leftObject);
    // The tree change comes first, then one SetProperty change per rewritten edge, in the listed
    // order.
    ASSERT_EQ(changes.size(), 1 + s.rewritten.size());
    EXPECT_EQ(changes[0].what, s.tree);
    for (std::size_t i = 0; i < s.rewritten.size(); ++i) {
      const Change &c = changes[i + 1];
      EXPECT_EQ(c.what, What::SetProperty);
      EXPECT_EQ(c.object, border);
      EXPECT_EQ(c.key, s.rewritten[i]);
      // Each edge change's new value equals what the border's table now holds.
      EXPECT_EQ(c.after, vumo::Value(vumo::property(props, c.key)));
    }
    // objectChanged fires for the edge rewrites only; the tree change itself doesn't add to it.
    EXPECT_EQ(counts.objectChanged, static_cast<int>(s.rewritten.size()));
    EXPECT_TRUE(doc->edited().get());
  }
}

TEST_F(DesignDocumentTest, ObjectChangesRecordOldAndNewValues) {
  // B had no name, so this rename reports Null before and "second" after. The next rename reports
  // A's old name, "first".
  ASSERT_FALSE(doc->rename(b, QStringLiteral("second")));
  ASSERT_FALSE(doc->rename(a, QStringLiteral("9 is no ID")));  // stored all the same; the form marks it
  ASSERT_FALSE(doc->setField(a, "Text", std::string("Hello")));
  ASSERT_FALSE(doc->setProperty(a, "OnTapped", std::string("g.tap")));
  // Passing nullopt deletes the key. The change reports Null after, and the table no longer has
  // OnTapped.
  ASSERT_FALSE(doc->setProperty(a, "OnTapped", std::nullopt));
  ASSERT_FALSE(doc->setLayout(inner, "Grid"));
  ASSERT_EQ(changes.size(), 6u);
  // Each of the six calls gives one change and one objectChanged signal.
  EXPECT_EQ(counts.objectChanged, 6);

  EXPECT_EQ(changes[0].what, What::Rename);
  EXPECT_EQ(changes[0].before, vumo::Value(vumo::Null{}));
  EXPECT_EQ(changes[0].after, vumo::Value(std::string("second")));
  EXPECT_EQ(changes[1].before, vumo::Value(std::string("first")));
  EXPECT_EQ(vumo::property(*doc->metadata().find(*a), "name"), "9 is no ID");
  EXPECT_EQ(changes[2].what, What::SetField);
  EXPECT_EQ(changes[2].before, vumo::Value(std::string("A")));
  EXPECT_EQ(a->text, "Hello");
  EXPECT_EQ(changes[3].after, vumo::Value(std::string("g.tap")));
  EXPECT_EQ(changes[4].before, vumo::Value(std::string("g.tap")));
  EXPECT_EQ(changes[4].after, vumo::Value(vumo::Null{}));
  EXPECT_FALSE(doc->metadata().find(*a)->count("OnTapped"));
  EXPECT_EQ(changes[5].what, What::SetLayout);
  EXPECT_EQ(changes[5].before, vumo::Value(std::string("HBox")));
  EXPECT_EQ(inner->layout.kind, vumo::LayoutKind::Grid);
  // After the change, the live layout kind and the name read back from the object and its table
  // agree.
  EXPECT_EQ(guibuilder::effectiveLayoutName(*inner, doc->metadata().find(*inner)), "Grid");
}

// A button's action: a new one is a change; the one it has already is none,
// and no action reads the same whether the property is absent or empty (the
// Create Action dialog cancelled, "(No action)" chosen again).
TEST_F(DesignDocumentTest, AnActionIsAChangeOnlyWhenItDiffers) {
  // Each case plants a stored OnTapped value, or none, and then chooses an action. An absent or
  // empty stored value with an empty choice is no change. Any real difference gives one change and
  // sets the edited flag.
  const struct {
    const char *what;
    std::optional<std::string> stored;  // none: no "OnTapped" property
    std::string chosen;
    bool change;
  } cases[] = {
      {"no action, none chosen", std::nullopt, "", false},
      {"an empty action, none chosen", std::string(), "", false},
      {"the same action again", std::string("g.save"), "g.save", false},
      {"an action chosen", std::nullopt, "g.save", true},
      {"another action chosen", std::string("g.save"), "g.quit", true},
      {"the action taken away", std::string("g.save"), "", true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    // windowForSave gives write access to the metadata, so the stored value is planted directly,
    // without any change being announced. Erasing first makes the absent cases really absent.
    vumo::ObjectProperties &props = doc->windowForSave().Metadata.ensure(*a);
    props.erase("OnTapped");
    if (c.stored) props["OnTapped"] = *c.stored;
    // Cleared per case, so the flag reflects only this setAction call.
    doc->edited().set(false);
    ASSERT_FALSE(doc->setAction(a, c.chosen));
    EXPECT_EQ(changes.size(), c.change ? 1u : 0u);
    EXPECT_EQ(doc->edited().get(), c.change);
    EXPECT_EQ(vumo::property(*doc->metadata().find(*a), "OnTapped"), c.chosen);
    changes.clear();
  }
}

// A box layout writes "dir" too: recorded as its own change, before the
// layout's, and only when it differs; other layouts leave it.
TEST_F(DesignDocumentTest, ABoxLayoutRecordsItsDirection) {
  // The fixture wrote no dir. Switching HBox to VBox therefore records dir going from Null to
  // vertical, then the layout change from HBox.
  ASSERT_FALSE(doc->setLayout(inner, "VBox"));
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0].what, What::SetProperty);
  EXPECT_EQ(changes[0].key, "dir");
  EXPECT_EQ(changes[0].before, vumo::Value(vumo::Null{}));
  EXPECT_EQ(changes[0].after, vumo::Value(std::string("vertical")));
  EXPECT_EQ(changes[1].what, What::SetLayout);
  EXPECT_EQ(changes[1].before, vumo::Value(std::string("HBox")));
  EXPECT_EQ(changes[1].after, vumo::Value(std::string("VBox")));

  // Grid leaves dir as it is, and returning to VBox finds dir already vertical. These two calls
  // add only their two layout changes, four in all.
  ASSERT_FALSE(doc->setLayout(inner, "Grid"));
  ASSERT_FALSE(doc->setLayout(inner, "VBox"));
  EXPECT_EQ(changes.size(), 4u);
  EXPECT_EQ(vumo::property(*doc->metadata().find(*inner), "dir"), "vertical");
  // Back to HBox, dir differs again: a dir change (vertical to horizontal) and a layout change
  // bring the count to six.
  ASSERT_FALSE(doc->setLayout(inner, "HBox"));
  ASSERT_EQ(changes.size(), 6u);
  EXPECT_EQ(changes[4].before, vumo::Value(std::string("vertical")));
  EXPECT_EQ(changes[4].after, vumo::Value(std::string("horizontal")));
  EXPECT_EQ(inner->layout.kind, vumo::LayoutKind::HBox);
}

TEST_F(DesignDocumentTest, WindowSettingsAndThemeChanges) {
  // Width is given as an integer and stored as a float. The old values are "Notes" from the
  // fixture and a width of 0, since none was set.
  ASSERT_FALSE(doc->setWindowSetting(WindowSetting::Title, std::string("Diary")));
  ASSERT_FALSE(doc->setWindowSetting(WindowSetting::Width, std::int64_t{640}));
  ASSERT_FALSE(doc->setWindowSetting(WindowSetting::FullScreen, true));
  EXPECT_EQ(doc->window().Title, QStringLiteral("Diary"));
  EXPECT_EQ(doc->window().Width, 640.0f);
  EXPECT_TRUE(doc->window().FullScreen);
  EXPECT_EQ(counts.window, 3);
  EXPECT_EQ(changes[0].before, vumo::Value(std::string("Notes")));
  EXPECT_EQ(changes[1].before, vumo::Value(0.0));

  // The colour is given as four bytes and stored as text, which is what the changes report. The
  // first set finds no dark primary (Null); the second replaces the first one's text.
  ASSERT_FALSE(doc->setThemeColor("primary", vumo::theme::Variant::Dark, {0xff, 0, 0, 0xff}));
  ASSERT_FALSE(doc->setThemeColor("primary", vumo::theme::Variant::Dark, {0, 0, 0xff, 0xff}));
  // The size is given as an int and reported as a double, 16.0.
  ASSERT_FALSE(doc->setThemeSize("text", 16));
  // Three theme calls give three themeChanged signals. Changes 3 to 5 are the theme's, because the
  // three window settings came first.
  EXPECT_EQ(counts.theme, 3);
  EXPECT_EQ(changes[3].what, What::SetThemeColor);
  EXPECT_EQ(changes[3].before, vumo::Value(vumo::Null{}));
  EXPECT_EQ(changes[4].before, vumo::Value(std::string("#ff0000")));
  EXPECT_EQ(changes[4].after, vumo::Value(std::string("#0000ff")));
  EXPECT_EQ(doc->theme().dark().at("primary"), "#0000ff");
  EXPECT_EQ(changes[5].after, vumo::Value(16.0));
  EXPECT_TRUE(doc->edited().get());
}

TEST_F(DesignDocumentTest, RowEditsBecomeChangesOfWhatDiffers) {
  // watchRows hands out A's table for the row editors and takes a snapshot. rowsEdited compares
  // the live object and its table with that snapshot and announces one change per difference.
  vumo::ObjectProperties &props = doc->watchRows(a);
  // What the catalogue's rows do: write the live object and its table.
  a->text = "Typed";
  props["OnTapped"] = "g.press";
  // Two differences give two changes, field before property, but only one objectChanged for the
  // whole call.
  doc->rowsEdited(a);
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0].what, What::SetField);
  EXPECT_EQ(changes[0].key, "Text");
  EXPECT_EQ(changes[0].before, vumo::Value(std::string("A")));
  EXPECT_EQ(changes[0].after, vumo::Value(std::string("Typed")));
  EXPECT_EQ(changes[1].what, What::SetProperty);
  EXPECT_EQ(changes[1].key, "OnTapped");
  EXPECT_EQ(counts.objectChanged, 1);

  // The snapshot moves on: the next edit compares with "Typed".
  a->text = "Typed!";
  // The previous call updated the snapshot, so the old value is "Typed", not "A".
  doc->rowsEdited(a);
  ASSERT_EQ(changes.size(), 3u);
  EXPECT_EQ(changes[2].before, vumo::Value(std::string("Typed")));

  // A row that reports text it couldn't read changes nothing but the flag.
  doc->edited().set(false);
  // Nothing differs from the snapshot, so no change is announced, yet the edited flag is still
  // set.
  doc->rowsEdited(a);
  EXPECT_EQ(changes.size(), 3u);
  EXPECT_TRUE(doc->edited().get());
}

}  // namespace
}  // namespace tarvex::editors
