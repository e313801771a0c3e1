/*
 * Walks and copies trees of vumo objects. Fixture builds a tree with an object in every kind of
 * child slot: container objects, Border edges, tab contents, split halves, scroll content, a form
 * item, an accordion detail and card content. The tests check walkTree's parent-first order along
 * with skip and stop, countObjects, childrenOf and forEachChildSlot, and parent search, id search
 * and cycle search. They also check that deepCopy shares no object, points Border edges at the
 * copied children and carries property tables.
 */
#include "vumo/tree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vumo/fields.h"
#include "object_builders.h"

namespace tarvex::vumo {
namespace {

using tarvex::test::label;

// A tree that holds an object in every kind of child slot.
struct Fixture {
  std::shared_ptr<Container> root = make<Container>();
  std::shared_ptr<Label> a = label("a");
  std::shared_ptr<Label> b = label("b");
  std::shared_ptr<AppTabs> tabs = make<AppTabs>();
  std::shared_ptr<Label> tabContent = label("tab");
  std::shared_ptr<Split> split = make<Split>();
  std::shared_ptr<Scroll> scroll = make<Scroll>();
  std::shared_ptr<Label> scrolled = label("scrolled");
  std::shared_ptr<Label> trailing = label("trailing");
  std::shared_ptr<Form> form = make<Form>();
  std::shared_ptr<Entry> formEntry = make<Entry>();
  std::shared_ptr<Accordion> accordion = make<Accordion>();
  std::shared_ptr<Label> detail = label("detail");
  std::shared_ptr<Card> card = make<Card>();
  std::shared_ptr<Label> cardContent = label("card");

  // The tree holds 15 objects. selectedIndex 1 selects the tab whose content is the split.
  Fixture() {
    root->layout = Layout::of(LayoutKind::Border);
    root->objects = {a, tabs, b, form, accordion, card};
    // Border edges refer to objects already in root->objects, through pointers read with lock(),
    // so the walk reaches a and b once, as children, not again as edges.
    root->layout.top = a;
    root->layout.left = b;
    tabs->items = {{"One", IconResource{"home"}, tabContent}, {"Two", std::nullopt, split}};
    tabs->selectedIndex = 1;
    split->leading = scroll;
    split->trailing = trailing;
    scroll->content = scrolled;
    form->items = {{"Name", "", formEntry}};
    accordion->items = {{"Item", detail, true}};
    card->content = cardContent;
  }

  // Records each visited object in walk order, using its text for a Label and its type string
  // otherwise; the parent argument is not used.
  std::vector<std::string> labelsInOrder(const ObjectPtr &from) const {
    std::vector<std::string> out;
    walkTree(from, [&](const ObjectPtr &o, const Object *) {
      if (auto l = objectCast<Label>(o)) out.push_back(l->text);
      else out.push_back(std::string(o->typeString()));
      return WalkAction::Continue;
    });
    return out;
  }
};

// Parents come before their children, and children follow slot order. Because root->objects lists
// a, tabs, b, the whole tabs subtree comes before b, and a split's leading side comes before its
// trailing side. countObjects of null is 0.
TEST(Tree, WalksEveryChildSlotParentsFirstInOrder) {
  Fixture f;
  const std::vector<std::string> expected = {
      "*vumo.Container", "a",          "*container.AppTabs", "tab",       "*container.Split",
      "*widget.Scroll",  "scrolled",   "trailing",           "b",         "*widget.Form",
      "*widget.Entry",   "*widget.Accordion", "detail",      "*widget.Card", "card"};
  EXPECT_EQ(f.labelsInOrder(f.root), expected);
  EXPECT_EQ(countObjects(f.root), expected.size());
  EXPECT_EQ(countObjects(nullptr), 0u);
}

// childrenOf leaves out the empty leading slot, while forEachChildSlot still visits both of the
// Split's slots, passing each by reference so a caller can fill an empty one.
TEST(Tree, EmptySlotsAreLeftOut) {
  auto split = make<Split>();
  split->trailing = label("t");
  EXPECT_EQ(childrenOf(*split).size(), 1u);
  int slots = 0;
  forEachChildSlot(*split, [&](ObjectPtr &) { ++slots; });
  EXPECT_EQ(slots, 2);
  EXPECT_TRUE(childrenOf(*make<Label>()).empty());
}

// findParent finds the owner through any slot kind and gives null for the root and for an object
// outside the tree. wouldCreateCycle(*scroll, root) is true because root already contains scroll,
// so putting root under scroll would make scroll its own descendant.
TEST(Tree, ParentsAndSearch) {
  Fixture f;
  EXPECT_EQ(findParent(f.root, *f.scrolled), f.scroll);
  EXPECT_EQ(findParent(f.root, *f.formEntry), f.form);
  EXPECT_EQ(findParent(f.root, *f.root), nullptr);
  EXPECT_EQ(findParent(f.root, *label("elsewhere")), nullptr);
  EXPECT_EQ(findById(f.root, f.detail->id()), f.detail);
  EXPECT_TRUE(containsObject(f.root, *f.cardContent));
  EXPECT_FALSE(containsObject(f.split, *f.a));
  EXPECT_TRUE(wouldCreateCycle(*f.scroll, f.root));
  EXPECT_FALSE(wouldCreateCycle(*f.root, f.scroll));
}

// SkipChildren skips only the AppTabs subtree. Stop ends the whole walk, so the callback runs no
// more than three times.
TEST(Tree, WalkCanSkipAndStop) {
  Fixture f;
  int visited = 0;
  walkTree(f.root, [&](const ObjectPtr &o, const Object *) {
    ++visited;
    return o->kind() == Kind::AppTabs ? WalkAction::SkipChildren : WalkAction::Continue;
  });
  EXPECT_EQ(visited, 15 - 5);  // tab content, split, scroll, scrolled, trailing skipped
  visited = 0;
  walkTree(f.root, [&](const ObjectPtr &, const Object *) {
    return ++visited == 3 ? WalkAction::Stop : WalkAction::Continue;
  });
  EXPECT_EQ(visited, 3);
}

// The copy walks to the same sequence. No copied object is an original or shares an original's id,
// and changes on either side leave the other unchanged.
TEST(Tree, DeepCopyIsIndependent) {
  Fixture f;
  ObjectPtr copy = deepCopy(f.root);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(f.labelsInOrder(copy), f.labelsInOrder(f.root));

  // No object is shared, and every copy has a fresh identity.
  std::vector<const Object *> originals;
  walkTree(f.root, [&](const ObjectPtr &o, const Object *) {
    originals.push_back(o.get());
    return WalkAction::Continue;
  });
  walkTree(copy, [&](const ObjectPtr &o, const Object *) {
    for (const Object *orig : originals) {
      EXPECT_NE(o.get(), orig);
      EXPECT_NE(o->id(), orig->id());
    }
    return WalkAction::Continue;
  });

  // Changing the copy leaves the original alone, and the other way round.
  auto copyRoot = objectCast<Container>(copy);
  // objects[1] is the tabs, so the copy must keep its child order and the selected index.
  auto copyTabs = objectCast<AppTabs>(copyRoot->objects[1]);
  ASSERT_NE(copyTabs, nullptr);
  EXPECT_EQ(copyTabs->selectedIndex, 1);
  objectCast<Label>(copyTabs->items[0].content)->text = "changed";
  copyRoot->objects.pop_back();
  f.scrolled->text = "original changed";
  EXPECT_EQ(f.tabContent->text, "tab");
  EXPECT_EQ(f.root->objects.size(), 6u);
  auto copySplit = objectCast<Split>(copyTabs->items[1].content);
  EXPECT_EQ(objectCast<Label>(objectCast<Scroll>(copySplit->leading)->content)->text, "scrolled");
}

// In the copy, Border edges point at the copied child at the same position, objects[0] and
// objects[2]. An edge left unset stays empty, and an edge naming an object that is not one of the
// container's children is dropped.
TEST(Tree, DeepCopyPointsBorderEdgesAtTheCopiedChildren) {
  Fixture f;
  auto copy = objectCast<Container>(deepCopy(f.root));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->layout.kind, LayoutKind::Border);
  EXPECT_EQ(copy->layout.top.lock(), copy->objects[0]);
  EXPECT_EQ(copy->layout.left.lock(), copy->objects[2]);
  EXPECT_EQ(copy->layout.bottom.lock(), nullptr);

  // An edge that is no longer one of the container's children is dropped.
  auto stray = label("stray");
  f.root->layout.right = stray;
  auto copy2 = objectCast<Container>(deepCopy(f.root));
  EXPECT_EQ(copy2->layout.right.lock(), nullptr);
}

// With one ObjectMetadata passed as both the source and the target, only the two objects that have
// tables, root and b, gain copies, so the count goes from 2 to 4. eraseMetadata then removes the
// copy tree's tables and leaves the originals.
TEST(Tree, DeepCopyCarriesPropertyTables) {
  Fixture f;
  ObjectMetadata meta;
  meta.ensure(*f.root) = {{"layout", "Border"}, {"top", "0"}};
  meta.ensure(*f.b) = {{"name", "second"}};
  ObjectPtr copy = deepCopy(f.root, meta, meta);
  EXPECT_EQ(meta.size(), 4u);
  ASSERT_NE(meta.find(*copy), nullptr);
  EXPECT_EQ(property(*meta.find(*copy), "layout"), "Border");
  auto copyB = objectCast<Container>(copy)->objects[2];
  EXPECT_EQ(property(*meta.find(*copyB), "name"), "second");
  // The tables are separate.
  (*meta.find(*copyB))["name"] = "renamed";
  EXPECT_EQ(property(*meta.find(*f.b), "name"), "second");

  eraseMetadata(copy, meta);
  EXPECT_EQ(meta.size(), 2u);
}

}  // namespace
}  // namespace tarvex::vumo
