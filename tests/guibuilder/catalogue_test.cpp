/*
 * Checks the widget catalogue: extractNames turning a key-to-info table into a sorted list of
 * names, the published name lists matching their tables, and InitOnce filling the shared catalogue
 * once even when several threads call it at the same time. Every test after the first calls
 * InitOnce before anything else, because Lookup, Widgets, Graphics and the name lists all read the
 * catalogue it builds. The remaining tests look at single entries. Presets offer only Create, and
 * an entry's Edit, Gostring and Packages callbacks return empty results when handed an object of
 * another kind.
 */
#include "guibuilder/catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "guibuilder/editing.h"
#include "guibuilder/icon_registry.h"

namespace tarvex::guibuilder {
namespace {

using Names = std::vector<std::string>;

// Builds a table whose entries carry only a Name equal to their key, which is all the sorting
// tests need.
CatalogueTable tableOf(const Names &keys) {
  CatalogueTable t;
  for (const std::string &key : keys) t.add(key, WidgetInfo{.Name = key});
  return t;
}

// The full key sets, sorted by the part after the first ".".
TEST(Catalogue, ExtractNamesSortsByTypeNameAndDropsTheAlias) {
  // The expected order compares the text after the first dot, so "*layout.Spacer" ("Spacer") lands
  // between "Slider" and "TextGrid" even though its package differs from its neighbours'.
  EXPECT_EQ(extractNames(tableOf({"*widget.Button", "*widget.Hyperlink", "*widget.Card", "*widget.Entry",
                                  "*widget.Icon", "*widget.Label", "*widget.RichText", "*widget.Check",
                                  "*widget.RadioGroup", "*widget.Select", "*layout.Spacer", "*widget.DateEntry",
                                  "*widget.Accordion", "*widget.Form", "*widget.MultiLineEntry",
                                  "*widget.PasswordEntry", "*widget.ProgressBar", "*widget.Separator",
                                  "*widget.Slider", "*widget.TextGrid", "*widget.Toolbar"})),
            (Names{"*widget.Accordion", "*widget.Button", "*widget.Card", "*widget.Check", "*widget.DateEntry",
                   "*widget.Entry", "*widget.Form", "*widget.Hyperlink", "*widget.Icon", "*widget.Label",
                   "*widget.MultiLineEntry", "*widget.PasswordEntry", "*widget.ProgressBar", "*widget.RadioGroup",
                   "*widget.RichText", "*widget.Select", "*widget.Separator", "*widget.Slider", "*layout.Spacer",
                   "*widget.TextGrid", "*widget.Toolbar"}));
  // "*widget.Scroll" is dropped while "*container.Scroll" stays, and "*vumo.Container" sorts as
  // "Container", between "AppTabs" and "Scroll".
  EXPECT_EQ(extractNames(tableOf({"*vumo.Container", "*container.AppTabs", "*container.Scroll", "*container.Split",
                                  "*widget.Scroll"})),
            (Names{"*container.AppTabs", "*vumo.Container", "*container.Scroll", "*container.Split"}));
  // An empty table gives an empty list.
  EXPECT_TRUE(extractNames(CatalogueTable{}).empty());
}

TEST(Catalogue, PublishedNameListsFollowTheTables) {
  // The name lists are filled by InitOnce, so it must run before they are compared with their
  // tables.
  InitOnce();
  EXPECT_EQ(WidgetNames(), extractNames(Widgets()));
  EXPECT_EQ(CollectionNames(), extractNames(Collections()));
  EXPECT_EQ(ContainerNames(), extractNames(Containers()));
  // The graphics list is checked word for word, in type-name order.
  EXPECT_EQ(GraphicsNames(), (Names{"*canvas.LinearGradient", "*canvas.RadialGradient", "*canvas.Rectangle"}));
  // Spot checks that presets and the layout spacer are listed among the widgets.
  for (const char *key : {"*widget.Button", "*widget.MultiLineEntry", "*layout.Spacer", "*widget.TextGrid"}) {
    EXPECT_NE(std::find(WidgetNames().begin(), WidgetNames().end(), key), WidgetNames().end()) << key;
  }
}

// Run alone (as ctest does), the threads race to build the catalogue: each
// must find it complete when its InitOnce returns.
TEST(Catalogue, ConcurrentInitOnceWaitsForTheSetUp) {
  std::vector<std::thread> threads;
  // Each thread adds one only if, right after its own InitOnce returns, it sees a widget entry,
  // all three graphics names and 89 icon names; a thread that returned before setup finished would
  // leave the count short.
  std::atomic<int> complete{0};
  for (int i = 0; i < 8; ++i) {
    threads.emplace_back([&] {
      InitOnce();
      if (Lookup("*widget.TextGrid") && GraphicsNames().size() == 3 && IconNames().size() == 89) ++complete;
    });
  }
  for (std::thread &t : threads) t.join();
  // All eight threads must have seen the complete catalogue.
  EXPECT_EQ(complete.load(), 8);
}

TEST(Catalogue, SecondInitChangesNothing) {
  InitOnce();
  const auto widgets = Widgets().size(), graphics = Graphics().size();
  // The entry's address is kept so the test can show that a second InitOnce does not rebuild or
  // move entries.
  const WidgetInfo *button = Lookup("*widget.Button");
  InitOnce();
  EXPECT_EQ(Widgets().size(), widgets);
  EXPECT_EQ(Graphics().size(), graphics);
  // Equal pointers mean the same entry object survived the second call.
  EXPECT_EQ(Lookup("*widget.Button"), button);
}

TEST(Catalogue, LookupOfUnknownKeysGivesNone) {
  InitOnce();
  EXPECT_EQ(Lookup("*widget.Calendar"), nullptr);
  // An empty key is unknown too and gives a null pointer.
  EXPECT_EQ(Lookup(""), nullptr);
}

TEST(Catalogue, PresetHasOnlyNameAndCreate) {
  InitOnce();
  const WidgetInfo *preset = Lookup("*widget.PasswordEntry");
  ASSERT_NE(preset, nullptr);
  EXPECT_EQ(preset->Name, "Password Entry");
  // A preset has a Name and a Create, while Edit, Gostring and Packages are empty callbacks.
  EXPECT_TRUE(preset->Create);
  EXPECT_FALSE(preset->Edit);
  EXPECT_FALSE(preset->Gostring);
  EXPECT_FALSE(preset->Packages);
  auto made = preset->Create();
  // The created object reports the Entry type string, so looking it up finds the Entry entry and
  // not the preset.
  EXPECT_EQ(Lookup(made->typeString()), Lookup("*widget.Entry"));
}

TEST(Catalogue, WidgetsAndGraphicsAreNotContainers) {
  InitOnce();
  for (const CatalogueTable *table : {&Widgets(), &Collections(), &Graphics()}) {
    for (const auto &[key, info] : *table) EXPECT_FALSE(info.IsContainer()) << key;
  }
}

TEST(Catalogue, EntriesIgnoreObjectsOfAnotherKind) {
  InitOnce();
  const WidgetInfo *button = Lookup("*widget.Button");
  ASSERT_NE(button, nullptr);
  // A Label is handed to the Button entry's callbacks to see how they treat an object of another
  // kind.
  auto label = CreateNew("*widget.Label");
  vumo::ObjectProperties props;
  vumo::ObjectMetadata meta;
  GoDefs defs;
  int changes = 0;
  // Edit gives no rows and never calls the change callback for the wrong kind.
  EXPECT_TRUE(button->Edit(label, props, {}, [&] { ++changes; }).empty());
  EXPECT_EQ(button->Gostring(*label, meta, defs), "");
  EXPECT_TRUE(button->Packages(*label).empty());
  // A null object also gives no rows.
  EXPECT_TRUE(button->Edit(nullptr, props, {}, {}).empty());
  EXPECT_EQ(changes, 0);
  // The presets have no kind of their own: their Create is all they offer.
  EXPECT_EQ(Lookup("*widget.MultiLineEntry")->Create()->kind(), vumo::Kind::Entry);
}

}  // namespace
}  // namespace tarvex::guibuilder
