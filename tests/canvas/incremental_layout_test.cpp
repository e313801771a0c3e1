// Laying out again only what a change affects gives the layout that a whole
// build gives: every object of every committed definition file and of a
// screen holding every kind is changed in turn (text, hidden, a child put in
// and taken out, a container's layout), and the updated layout is compared
// node by node with a fresh build.

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sstream>

#include "canvas/geometry.h"
#include "model/editable_theme.h"
#include "model/gui_definition.h"
#include "sample_design.h"
#include "test_support.h"
#include "vumo/vumo.h"

using namespace tarvex;
using namespace tarvex::vumo;

namespace {

std::string describe(const QRectF &r) {
  std::ostringstream s;
  s << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
  return s.str();
}

// The first difference between two layouts, as text; empty when they are the same.
std::string difference(const canvas::SceneLayout &a, const canvas::SceneLayout &b) {
  if (a.nodes().size() != b.nodes().size())
    return "node count " + std::to_string(a.nodes().size()) + " vs " + std::to_string(b.nodes().size());
  for (std::size_t i = 0; i < a.nodes().size(); ++i) {
    const canvas::Node &x = a.nodes()[i], &y = b.nodes()[i];
    const std::string at = "node " + std::to_string(i) + " (" + std::string(x.object->typeString()) + "): ";
    if (x.object != y.object) return at + "another object";
    if (x.parent != y.parent) return at + "parent " + std::to_string(x.parent) + " vs " + std::to_string(y.parent);
    if (x.rect != y.rect) return at + "rect " + describe(x.rect) + " vs " + describe(y.rect);
    if (x.clip != y.clip) return at + "clip " + describe(x.clip) + " vs " + describe(y.clip);
    if (x.bounds != y.bounds) return at + "bounds " + describe(x.bounds) + " vs " + describe(y.bounds);
    if (x.visible != y.visible || x.pickable != y.pickable) return at + "visible or pickable";
    if (x.parts != y.parts) return at + "parts";
    if (a.find(*x.object) != &x) return at + "not found by its object";
  }
  return {};
}

class Incremental {
 public:
  Incremental(ObjectPtr root, const ObjectMetadata &meta, const theme::Theme &theme, QSizeF size) : root_(std::move(root)), size_(size) {
    style_.theme = &theme;
    style_.meta = &meta;
    scene_ = canvas::SceneLayout::build(root_, size_, style_, &cache_);
  }
  // Tells the layout that obj changed and compares it with a whole build.
  std::string changed(const Object &obj) {
    if (!scene_.update(obj, style_, cache_)) {
      ++wholeBuilds;
      scene_ = canvas::SceneLayout::build(root_, size_, style_, &cache_);
    } else {
      ++updates;
    }
    return difference(scene_, canvas::SceneLayout::build(root_, size_, style_));
  }
  int updates = 0, wholeBuilds = 0;

 private:
  ObjectPtr root_;
  QSizeF size_;
  canvas::Style style_;
  canvas::MinSizeCache cache_;
  canvas::SceneLayout scene_;
};

// The objects that a layout of the tree holds (hidden subtrees and tabs not shown are left out).
std::vector<ObjectPtr> laidOut(const ObjectPtr &root, const canvas::SceneLayout &scene) {
  std::vector<ObjectPtr> out;
  walkTree(root, [&](const ObjectPtr &o, const Object *) {
    if (scene.find(*o)) out.push_back(o);
    return WalkAction::Continue;
  });
  return out;
}

// Changes every laid-out object of the tree in turn and undoes each change.
void sweep(const ObjectPtr &root, ObjectMetadata &meta, const std::string &what, int *updates = nullptr) {
  model::EditableTheme theme(theme::Variant::Light);
  Incremental layout(root, meta, theme, QSizeF(400, 700));
  const std::vector<ObjectPtr> objects = laidOut(root, canvas::SceneLayout::build(root, QSizeF(400, 700), canvas::Style{&theme, theme::Variant::Light, nullptr, &meta, false}));
  const auto check = [&](const Object &changed, const char *edit, const ObjectPtr &obj) {
    const std::string diff = layout.changed(changed);
    EXPECT_TRUE(diff.empty()) << what << ", " << edit << " on " << obj->typeString() << ": " << diff;
    return diff.empty();
  };
  for (const ObjectPtr &obj : objects) {
    if (auto *label = objectCast<Label>(obj.get())) {
      const std::string was = label->text;
      label->text = was + " and a much longer text than before";
      if (!check(*obj, "longer text", obj)) return;
      label->text = "x";
      if (!check(*obj, "shorter text", obj)) return;
      label->text = was;
      if (!check(*obj, "text back", obj)) return;
    }
    if (obj != root) {
      obj->hidden = !obj->hidden;
      if (!check(*obj, "hidden toggled", obj)) return;
      obj->hidden = !obj->hidden;
      if (!check(*obj, "hidden back", obj)) return;
    }
    if (auto *c = objectCast<Container>(obj.get())) {
      auto extra = make<Button>();
      extra->text = "Inserted";
      c->objects.insert(c->objects.begin(), extra);
      if (!check(*obj, "insert", obj)) return;
      c->objects.erase(c->objects.begin());
      if (!check(*obj, "remove", obj)) return;
      ObjectProperties &props = meta.ensure(*c);
      const std::string layoutWas = property(props, "layout");
      props["layout"] = layoutWas == "HBox" ? "VBox" : "HBox";
      if (!check(*obj, "layout", obj)) return;
      if (layoutWas.empty())
        props.erase("layout");
      else
        props["layout"] = layoutWas;
      if (!check(*obj, "layout back", obj)) return;
    }
  }
  if (updates) *updates = layout.updates;
}

TEST(IncrementalLayout, EveryChangeOfEveryDefinitionFileMatchesAWholeBuild) {
  QStringList files;
  QDirIterator it(test::dataDir(), {QStringLiteral("*.gui.json")}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) files << it.next();
  files.sort();
  ASSERT_GE(files.size(), 10);
  for (const QString &path : files) {
    QFile in(path);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    auto window = model::DecodeWindow(in.readAll());
    if (!window.ok() || window.value()->Screens.empty() || !window.value()->Screens.front()->Object) continue;
    sweep(window.value()->Screens.front()->Object, window.value()->Metadata, QFileInfo(path).fileName().toStdString());
  }
}

TEST(IncrementalLayout, EveryKindMatchesAWholeBuild) {
  ObjectMetadata meta;
  sweep(test::everyKindScreen(meta), meta, "every kind");
}

// Rows of boxes without wrapping text: changes inside a row are laid out
// without building the whole design again.
TEST(IncrementalLayout, ChangesInsideARowUpdateTheLayout) {
  ObjectMetadata meta;
  auto root = make<Container>();
  meta.set(*root, {{"layout", "VBox"}});
  std::vector<std::shared_ptr<Label>> labels;
  std::vector<std::shared_ptr<Container>> boxes;
  for (int r = 0; r < 30; ++r) {
    auto row = make<Container>();
    meta.set(*row, {{"layout", "HBox"}});
    auto label = make<Label>();
    label->text = "Row " + std::to_string(r);
    auto button = make<Button>();
    button->text = "Go";
    // A stack of a wide label and an empty box: what goes into the box
    // leaves the stack's size alone, so the nodes after it only shift.
    auto stack = make<Container>();
    meta.set(*stack, {{"layout", "Stack"}});
    auto wide = make<Label>();
    wide->text = "A label wider than what goes beside it";
    auto box = make<Container>();
    meta.set(*box, {{"layout", "VBox"}});
    stack->objects = {wide, box};
    row->objects = {label, button, stack};
    root->objects.push_back(row);
    labels.push_back(label);
    boxes.push_back(box);
  }
  int updates = 0;
  sweep(root, meta, "rows", &updates);
  EXPECT_GT(updates, 0);

  model::EditableTheme theme(theme::Variant::Light);
  Incremental layout(root, meta, theme, QSizeF(400, 2000));
  labels[7]->text = "Row 9";  // as wide as before: the row keeps its size
  EXPECT_EQ(layout.changed(*labels[7]), "");
  labels[7]->text = "R";  // narrower: the root keeps its size
  EXPECT_EQ(layout.changed(*labels[7]), "");
  auto small = make<Label>();
  small->text = "x";
  boxes[7]->objects.push_back(small);
  EXPECT_EQ(layout.changed(*boxes[7]), "");
  boxes[7]->objects.clear();
  EXPECT_EQ(layout.changed(*boxes[7]), "");
  EXPECT_EQ(layout.updates, 4);
  EXPECT_EQ(layout.wholeBuilds, 0);
  labels[7]->text = "Row seven, now the widest of all";  // the root grows
  EXPECT_EQ(layout.changed(*labels[7]), "");
  EXPECT_EQ(layout.wholeBuilds, 1);
}

// Inside a stack that keeps its size, a box keeps its objects in place while
// their minimum sizes along it stay; a change along it moves them. The label
// deep inside grows along the box (another line in a VBox, more text in an
// HBox), so the row it is in and the box it is in grow too, the stack not.
TEST(IncrementalLayout, ABoxMovesItsObjectsWhenOneGrowsAlongIt) {
  struct Case {
    const char *box;
    std::string grown;
  };
  const Case cases[] = {{"VBox", "x\nx\nx"}, {"HBox", "xxxxxxxx"}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.box);
    ObjectMetadata meta;
    auto root = make<Container>();
    meta.set(*root, {{"layout", "VBox"}});
    auto stack = make<Container>();
    meta.set(*stack, {{"layout", "Stack"}});
    auto large = make<Label>();
    large->text = "A label wider and taller\nthan what lies beside it\nin the stack\nover\nfive lines";
    auto box = make<Container>();
    meta.set(*box, {{"layout", c.box}});
    auto row = make<Container>();
    meta.set(*row, {{"layout", "HBox"}});
    auto label = make<Label>();
    label->text = "x";
    auto after = make<Button>();
    after->text = "After";
    row->objects = {label};
    box->objects = {row, after};
    stack->objects = {large, box};
    root->objects = {stack};

    model::EditableTheme theme(theme::Variant::Light);
    Incremental layout(root, meta, theme, QSizeF(400, 700));
    label->text = c.grown;
    EXPECT_EQ(layout.changed(*label), "");
    label->text = "x";
    EXPECT_EQ(layout.changed(*label), "");
    EXPECT_EQ(layout.wholeBuilds, 0);
  }
}

}  // namespace
