#include <gtest/gtest.h>

#include "guibuilder/catalogue.h"
#include "studio/screen_tree.h"
#include "vumo/object.h"

namespace tarvex::studio {
namespace {

using vumo::ObjectPtr;

const QString kWindow = QStringLiteral("file:///p/main.gui.json");

std::shared_ptr<vumo::Label> label(const std::string &text) {
  auto l = vumo::make<vumo::Label>();
  l->text = text;
  return l;
}

std::shared_ptr<vumo::Container> box(std::vector<ObjectPtr> objects) {
  auto c = vumo::make<vumo::Container>();
  c->objects = std::move(objects);
  return c;
}

std::vector<std::string> texts(const vumo::Container &c) {
  std::vector<std::string> out;
  for (const ObjectPtr &o : c.objects) {
    const auto *l = vumo::objectCast<vumo::Label>(o.get());
    out.push_back(l ? l->text : std::string("[box]"));
  }
  return out;
}

class ScreenTreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    guibuilder::InitOnce();
    title = label("title");
    button = vumo::make<vumo::Button>();
    root = box({title, button});
    meta.ensure(*root)["layout"] = "VBox";
    meta.ensure(*title)["name"] = "title";
    (void)tree.Append(QString(), kWindow, screenItem{QStringLiteral("Main"), {}, {}, {}});
  }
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

  EXPECT_EQ(parentBranchIds(buttonId), (QStringList{rootId, kWindow + "#", kWindow}));
  EXPECT_TRUE(parentBranchIds(kWindow).isEmpty());
  const ScreenNodeRef ref = parseScreenNodeId(buttonId);
  EXPECT_TRUE(ref.isObject);
  EXPECT_EQ(ref.windowId, kWindow);
  EXPECT_EQ(ref.identity, objectIdentity(*button));
  EXPECT_FALSE(parseScreenNodeId(kWindow).isObject);
  EXPECT_EQ(findObject(root, ref.identity), button);
  EXPECT_EQ(findObject(root, QStringLiteral("0x0")), nullptr);
}

TEST_F(ScreenTreeTest, ScrollContentAndSplitHalvesAreChildren) {
  auto scroll = vumo::make<vumo::Scroll>();
  auto inside = label("inside");
  scroll->content = inside;
  root->objects.push_back(scroll);
  refreshWindowBranch(tree, kWindow, QStringLiteral("main.gui.json"), root, meta, nullptr);
  const QString scrollId = kWindow + "#:" + objectIdentity(*root) + ":" + objectIdentity(*scroll);
  ASSERT_EQ(tree.ChildIDs(scrollId).size(), 1);
  const screenItem content = *tree.Value(tree.ChildIDs(scrollId).front());
  EXPECT_EQ(content.parent, scroll);
  // Its parent is not a plain container: every tool is off.
  const MoveTools t = moveToolStates(*inside, scroll, root);
  EXPECT_FALSE(t.up || t.down || t.in || t.out);
}

TEST(WindowBranchName, TitleCasesWords) {
  EXPECT_EQ(windowBranchName(QStringLiteral("myScreen.gui.json")), QStringLiteral("Myscreen"));
  EXPECT_EQ(windowBranchName(QStringLiteral("main.gui.json")), QStringLiteral("Main"));
  EXPECT_EQ(windowBranchName(QStringLiteral("my settings.gui.json")), QStringLiteral("My Settings"));
}

TEST(ScreenMoves, UpDownInAndOut) {
  guibuilder::InitOnce();
  auto a = label("A"), b = label("B"), c = label("C");
  auto root = box({a, b, c});

  MoveTools t = moveToolStates(*a, root, nullptr);
  EXPECT_FALSE(t.up);
  EXPECT_TRUE(t.down);
  EXPECT_FALSE(t.in);
  EXPECT_FALSE(t.out);
  EXPECT_FALSE(moveObject(Move::Up, a, root));
  ASSERT_TRUE(moveObject(Move::Down, a, root));
  EXPECT_EQ(texts(*root), (std::vector<std::string>{"B", "A", "C"}));
  ASSERT_TRUE(moveObject(Move::Up, c, root));
  EXPECT_EQ(texts(*root), (std::vector<std::string>{"B", "C", "A"}));
  EXPECT_FALSE(moveObject(Move::Down, a, root));

  // Into the following container, first there; out again lands right before it.
  auto inner = box({label("X")});
  auto root2 = box({a, inner, b});
  t = moveToolStates(*a, root2, nullptr);
  EXPECT_TRUE(t.in);
  ASSERT_TRUE(moveObject(Move::In, a, root2));
  EXPECT_EQ(texts(*root2), (std::vector<std::string>{"[box]", "B"}));
  EXPECT_EQ(texts(*inner), (std::vector<std::string>{"A", "X"}));
  EXPECT_TRUE(moveToolStates(*a, inner, root2).out);
  ASSERT_TRUE(moveObject(Move::Out, a, root2));
  EXPECT_EQ(texts(*root2), (std::vector<std::string>{"A", "[box]", "B"}));
  EXPECT_EQ(texts(*inner), (std::vector<std::string>{"X"}));

  // Without a container after it, the last one before it takes it.
  ASSERT_TRUE(moveObject(Move::In, b, root2));
  EXPECT_EQ(texts(*inner), (std::vector<std::string>{"B", "X"}));
  // The root's own objects can't move out, and a container can't move into itself.
  EXPECT_FALSE(moveObject(Move::Out, a, root2));
  EXPECT_FALSE(moveObject(Move::In, inner, root2));
}

}  // namespace
}  // namespace tarvex::studio
