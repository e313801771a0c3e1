/*
 * Tests for the object-tree helpers, run on small trees built with the test support's box and
 * label builders. InsertIntoContainer returns true when it refuses an insertion and false when it
 * inserts or when it is given no object. containerOf and indexInContainer locate an object by
 * searching down from a given root. walkObjectTree visits nodes through a callback that can stop
 * the walk, and typeName gives the printable type used in these checks.
 */
#include <gtest/gtest.h>

#include "../support/object_builders.h"
#include "editors/gui_tree.h"
#include "guibuilder/catalogue.h"
#include "vumo/object.h"

namespace tarvex::editors {
namespace {

using vumo::ObjectPtr;

using tarvex::test::box;
using tarvex::test::label;

// Out-of-range indexes are clamped: 0 and -3 both put "obj" first, 1 puts it between "a" and "b",
// and 2 and 7 both append it.
TEST(InsertIntoContainer, PlacesByIndex) {
  struct Case {
    int index;
    std::vector<std::string> want;
  };
  for (const Case &tc : {Case{0, {"obj", "a", "b"}}, Case{-3, {"obj", "a", "b"}}, Case{1, {"a", "obj", "b"}},
                         Case{2, {"a", "b", "obj"}}, Case{7, {"a", "b", "obj"}}}) {
    auto c = box({label("a"), label("b")});
    // False means the object went in; true is kept for refused insertions.
    ASSERT_FALSE(InsertIntoContainer(label("obj"), *c, tc.index));
    std::vector<std::string> got;
    for (const ObjectPtr &o : c->objects) got.push_back(vumo::objectCast<vumo::Label>(o.get())->text);
    EXPECT_EQ(got, tc.want) << "index " << tc.index;
  }
}

TEST(InsertIntoContainer, RefusesCyclesAndIgnoresNone) {
  auto inner = box({});
  auto outer = box({inner});
  // Inserting outer into inner would make inner hold its own parent, so the call is refused and
  // reports true.
  EXPECT_TRUE(InsertIntoContainer(outer, *inner, 0));
  EXPECT_TRUE(InsertIntoContainer(inner, *inner, 0));
  // Neither refused call left anything in inner.
  EXPECT_TRUE(inner->objects.empty());
  // A null object is ignored without counting as a refusal, so the result is false and inner stays
  // empty.
  EXPECT_FALSE(InsertIntoContainer(nullptr, *inner, 0));
  EXPECT_TRUE(inner->objects.empty());
}

TEST(GuiTree, ContainerAndIndex) {
  guibuilder::InitOnce();
  auto first = label("first");
  auto button = vumo::make<vumo::Button>();
  auto second = label("second");
  auto inner = box({first, button, second});
  auto split = vumo::make<vumo::Split>();
  auto half = label("half");
  // half sits in the split's leading slot rather than in a children list; that slot is what the
  // later checks call a drop-zone child.
  split->leading = half;
  auto root = box({inner, split});

  // containerOf gives the direct parent, not the root; root itself and a label outside the tree
  // both give null.
  EXPECT_EQ(containerOf(*second, root), inner);
  EXPECT_EQ(containerOf(*half, root), split);
  EXPECT_EQ(containerOf(*root, root), nullptr);
  EXPECT_EQ(containerOf(*label("elsewhere"), root), nullptr);

  // With "*Label" only label siblings count: in {first, button, second}, second is label number 1.
  // With an empty type every sibling counts, giving 2.
  EXPECT_EQ(indexInContainer(*second, root, "*Label"), std::make_pair(ObjectPtr(inner), 1));
  EXPECT_EQ(indexInContainer(*second, root, ""), std::make_pair(ObjectPtr(inner), 2));
  // Root has no container, so the result is a null pointer with index -1.
  EXPECT_EQ(indexInContainer(*root, root, ""), std::make_pair(ObjectPtr(), -1));
  // Drop-zone children count only with a type to match.
  EXPECT_EQ(indexInContainer(*half, root, "").second, -1);
  EXPECT_EQ(indexInContainer(*half, root, "*Label").second, 0);
}

TEST(GuiTree, WalkVisitsChildrenFirstSkipsHiddenAndStops) {
  auto a = label("a");
  auto b = label("b");
  auto hidden = box({label("under hidden")});
  hidden->hidden = true;
  auto root = box({a, hidden, b});
  std::vector<std::string> seen;
  // Root's children are visited last to first, then root itself; the hidden box and the label
  // under it are never visited.
  EXPECT_TRUE(walkObjectTree(root, [&](const ObjectPtr &o) {
    const auto *l = vumo::objectCast<vumo::Label>(o.get());
    seen.push_back(l ? l->text : typeName(o.get()));
    return true;
  }));
  EXPECT_EQ(seen, (std::vector<std::string>{"b", "a", "*Container"}));

  seen.clear();
  // Returning false from the callback ends the walk at once, and walkObjectTree then returns
  // false; only b and a were seen.
  EXPECT_FALSE(walkObjectTree(root, [&](const ObjectPtr &o) {
    seen.push_back(typeName(o.get()));
    return o != a;
  }));
  EXPECT_EQ(seen.size(), 2u);
}

TEST(GuiTree, TypeName) {
  // The name is the type with a leading "*"; a null object gives an empty string.
  EXPECT_EQ(typeName(vumo::make<vumo::Button>().get()), "*Button");
  EXPECT_EQ(typeName(vumo::make<vumo::Container>().get()), "*Container");
  EXPECT_EQ(typeName(nullptr), "");
}

}  // namespace
}  // namespace tarvex::editors
