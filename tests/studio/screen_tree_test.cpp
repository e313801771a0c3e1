/*
 * Tests the screen tree model that shows a window's objects as rows. The fixture builds a vertical
 * box holding a named label and a button, then appends a top-level window row. refreshWindowBranch
 * fills that row with object rows whose ids chain object identities after the window id and "#".
 * The tests check row labels, icons and the returned selected id, how ids parse back into a window
 * and an object identity, and which move tools moveToolStates enables for an object's place.
 */
#include <gtest/gtest.h>

#include "../support/object_builders.h"
#include "guibuilder/catalogue.h"
#include "studio/screen_tree.h"
#include "vumo/object.h"

namespace tarvex::studio {
namespace {

using vumo::ObjectPtr;

// Id of the window row; object rows extend it, so the root's row is kWindow + "#:" + its identity
// and each child adds ":" + its own identity.
const QString kWindow = QStringLiteral("file:///p/main.gui.json");

using tarvex::test::box;
using tarvex::test::label;

class ScreenTreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // InitOnce runs before any object is made; the metadata set next gives the root its "VBox"
    // layout and the label its name, which the row labels "Container (VBox)" and "title: Label"
    // show.
    guibuilder::InitOnce();
    title = label("title");
    button = vumo::make<vumo::Button>();
    root = box({title, button});
    meta.ensure(*root)["layout"] = "VBox";
    meta.ensure(*title)["name"] = "title";
    // An empty parent id makes the window a top-level row labelled "Main"; the fixture stops if
    // Append reports failure.
    ASSERT_FALSE(tree.Append(QString(), kWindow, screenItem{QStringLiteral("Main"), {}, {}, {}}).failed());
  }
  // Row labels of the direct children of id, in the tree's order.
  QStringList labels(const QString &id) {
    QStringList out;
    for (const QString &c : tree.ChildIDs(id)) out << screenRowLabel(*tree.Value(c));
    return out;
  }

  std::shared_ptr<vumo::Label> title;
  std::shared_ptr<vumo::Button> button;
  std::shared_ptr<vumo::Container> root;
  vumo::ObjectMetadata meta;
  screenNodeTree tree;
};

TEST_F(ScreenTreeTest, BranchShowsTheObjectTreeWithIdsIconsAndLabels) {
  // Passing the button as the selection makes the call return the button's row id; a null
  // selection returns an empty string.
  const QString selected = refreshWindowBranch(tree, kWindow, QStringLiteral("main.gui.json"), root, meta, button.get());
  const QString rootId = kWindow + "#:" + objectIdentity(*root);
  const QString buttonId = rootId + ":" + objectIdentity(*button);
  EXPECT_EQ(selected, buttonId);
  EXPECT_EQ(tree.ChildIDs(kWindow), QStringList{rootId});
  EXPECT_EQ(labels(kWindow), QStringList{"Container (VBox)"});
  EXPECT_EQ(labels(rootId), (QStringList{"title: Label", "Button"}));
  EXPECT_EQ(screenRowIcon(*tree.Value(kWindow)), QStringLiteral("viewFullScreen"));
  EXPECT_EQ(screenRowIcon(*tree.Value(rootId)), QStringLiteral("grid"));
  EXPECT_EQ(screenRowIcon(*tree.Value(buttonId)), QStringLiteral("list"));
  EXPECT_EQ(screenRowLabel(*tree.Value(kWindow)), QStringLiteral("Main"));

  // Refreshing again rebuilds the same branch; nothing selected gives "".
  EXPECT_EQ(refreshWindowBranch(tree, kWindow, QStringLiteral("main.gui.json"), root, meta, nullptr), QString());
  EXPECT_EQ(labels(rootId), (QStringList{"title: Label", "Button"}));

  // Ancestors come nearest first: the root row, then the window's "#" id, then the window itself;
  // a window id has none.
  EXPECT_EQ(parentBranchIds(buttonId), (QStringList{rootId, kWindow + "#", kWindow}));
  EXPECT_TRUE(parentBranchIds(kWindow).isEmpty());
  const ScreenNodeRef ref = parseScreenNodeId(buttonId);
  EXPECT_TRUE(ref.isObject);
  EXPECT_EQ(ref.windowId, kWindow);
  EXPECT_EQ(ref.identity, objectIdentity(*button));
  EXPECT_FALSE(parseScreenNodeId(kWindow).isObject);
  EXPECT_EQ(findObject(root, ref.identity), button);
  // An identity that matches no object in the hierarchy yields null.
  EXPECT_EQ(findObject(root, QStringLiteral("0x0")), nullptr);
}

TEST_F(ScreenTreeTest, ScrollContentAndSplitHalvesAreChildren) {
  auto scroll = vumo::make<vumo::Scroll>();
  auto inside = label("inside");
  scroll->content = inside;
  root->objects.push_back(scroll);
  // The scroll's content shows as its only child row, and that row's item records the scroll as
  // its parent.
  refreshWindowBranch(tree, kWindow, QStringLiteral("main.gui.json"), root, meta, nullptr);
  const QString scrollId = kWindow + "#:" + objectIdentity(*root) + ":" + objectIdentity(*scroll);
  ASSERT_EQ(tree.ChildIDs(scrollId).size(), 1);
  const screenItem content = *tree.Value(tree.ChildIDs(scrollId).front());
  EXPECT_EQ(content.parent, scroll);
  // Its parent is not a plain container: every tool is off.
  const MoveTools t = moveToolStates(*inside, scroll, root);
  EXPECT_FALSE(t.up || t.down || t.in || t.out);
}

// windowBranchName drops ".gui.json" and capitalises each space-separated word, lower-casing the
// rest, so "myScreen" becomes "Myscreen".
TEST(WindowBranchName, TitleCasesWords) {
  EXPECT_EQ(windowBranchName(QStringLiteral("myScreen.gui.json")), QStringLiteral("Myscreen"));
  EXPECT_EQ(windowBranchName(QStringLiteral("main.gui.json")), QStringLiteral("Main"));
  EXPECT_EQ(windowBranchName(QStringLiteral("my settings.gui.json")), QStringLiteral("My Settings"));
}

TEST(ScreenMoves, ToolStatesFollowThePlace) {
  guibuilder::InitOnce();
  auto a = label("A"), b = label("B");
  auto inner = box({label("X")});
  auto root = box({a, inner, b});
  // Each case gives an object, its parent and grandparent, and the expected up, down, in and out
  // flags: the first child can't go up, the last can't go down, "in" needs a container beside the
  // object, and "out" needs a grandparent.
  const struct {
    ObjectPtr obj, parent, grandparent;
    MoveTools want;
  } cases[] = {
      {a, root, nullptr, {false, true, true, false}},
      {b, root, nullptr, {true, false, true, false}},
      {inner, root, nullptr, {true, true, false, false}},  // no other container beside it
      {inner->objects.at(0), inner, root, {false, false, false, true}},
  };
  // The flags are compared as vectors so a failure prints all four at once.
  for (const auto &c : cases) {
    const MoveTools t = moveToolStates(*c.obj, c.parent, c.grandparent);
    EXPECT_EQ(std::vector<bool>({t.up, t.down, t.in, t.out}),
              std::vector<bool>({c.want.up, c.want.down, c.want.in, c.want.out}));
  }
}

}  // namespace
}  // namespace tarvex::studio
