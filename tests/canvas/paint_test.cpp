// Paints designs offscreen with the bundled font and checks pixels against
// the theme. Set TARVEX_CANVAS_SHOTS to a folder to also get pictures of a
// screen holding every kind, light and dark.

#include <QDir>
#include <cstdlib>
#include <set>
#include <QImage>
#include <gtest/gtest.h>

#include "canvas/design_view.h"
#include "canvas/paint.h"
#include "model/editable_theme.h"
#include "object_builders.h"
#include "sample_design.h"
#include "vumo/vumo.h"

using namespace tarvex::canvas;
using namespace tarvex::vumo;
using tarvex::model::EditableTheme;
using theme::Variant;

namespace {

QColor qcolor(Nrgba c) { return QColor(c.r, c.g, c.b, c.a); }

class PaintTest : public testing::Test {
 protected:
  std::shared_ptr<Container> box(std::string layout, std::vector<ObjectPtr> objects) {
    return tarvex::test::box(meta, std::move(layout), std::move(objects));
  }
  Style style(const theme::Theme &t, Variant v) {
    Style s;
    s.theme = &t;
    s.variant = v;
    s.meta = &meta;
    return s;
  }
  // Pixel at a point of the root's coordinates in an image rendered by renderDesign.
  static QColor at(const QImage &img, const Style &s, QPointF p) {
    const float pad = s.size(theme::size::Padding);
    return img.pixelColor(static_cast<int>(p.x() + pad), static_cast<int>(p.y() + pad));
  }
  static std::shared_ptr<Rectangle> rect(Nrgba c) {
    auto r = make<Rectangle>();
    r->fillColor = Color::nrgba(c);
    return r;
  }
  // The object argument is ignored; this returns the layout the view currently holds, which is
  // only filled after setDesign.
  static const SceneLayout &scene(const ObjectPtr &, const DesignView &v) { return v.scene(); }
  ObjectMetadata meta;
};

}  // namespace

TEST_F(PaintTest, ButtonsAndSeparatorTakeTheThemeColours) {
  auto normal = make<Button>();
  normal->text = "OK";
  auto high = make<Button>();
  high->text = "Go";
  high->importance = Importance::High;
  auto sep = make<Separator>();
  auto root = box("VBox", {normal, high, sep});
  for (Variant v : {Variant::Light, Variant::Dark}) {
    SCOPED_TRACE(v == Variant::Light ? "light" : "dark");
    const Style s = style(theme::baseTheme(), v);
    const QImage img = renderDesign(root, {240, 200}, s);
    // The test relies on this layout, built at the image size less twice the padding, matching the
    // one renderDesign painted, so its rects line up with at().
    const SceneLayout scene = SceneLayout::build(root, {240 - 12, 200 - 12}, s);
    const QRectF n = *scene.rectOf(*normal), h = *scene.rectOf(*high), sp = *scene.rectOf(*sep);
    const float r = s.size(theme::size::InputRadius);
    // Samples are inset by the corner radius plus a few pixels so rounded corners and antialiased
    // edges are not read.
    EXPECT_EQ(at(img, s, {n.left() + r + 2, n.top() + 3}), qcolor(s.nrgba("button")));
    EXPECT_EQ(at(img, s, {h.right() - r - 2, h.bottom() - 3}), qcolor(s.nrgba("primary")));
    EXPECT_EQ(at(img, s, {sp.center().x(), sp.top()}), qcolor(s.nrgba("separator")));
    // Pixel (1, 1) lies in the padding outside the root, where only the background is painted.
    EXPECT_EQ(img.pixelColor(1, 1), qcolor(s.nrgba("background")));
    // Text is drawn in the button: some pixel of its middle row differs from the fill.
    bool text = false;
    // Walks the middle row of the normal button left to right and stops at the first pixel that
    // differs from the button fill.
    for (int x = static_cast<int>(n.left()); x < n.right() && !text; ++x)
      text = at(img, s, {static_cast<qreal>(x), n.center().y()}) != qcolor(s.nrgba("button"));
    EXPECT_TRUE(text);
  }
}

TEST_F(PaintTest, EditableThemeOverridesReachThePicture) {
  auto button = make<Button>();
  button->text = "OK";
  auto root = box("VBox", {button});
  EditableTheme t(Variant::Dark);
  t.setColor("button", Variant::Dark, {0xff, 0, 0, 0xff});
  t.setColor("background", Variant::Light, {0, 0, 0xff, 0xff});  // the other variant: unused
  // The theme is built for Dark, and the Style asks for Light, yet the Dark colours are expected:
  // red for the button, and the base Dark background, not the blue Light override.
  const Style s = style(t, Variant::Light);  // the editable theme answers for its own variant
  const QImage img = renderDesign(root, {200, 100}, s);
  const QRectF b = *SceneLayout::build(root, {188, 88}, s).rectOf(*button);
  // Ten pixels in from the left edge keeps the sample clear of the rounded corner.
  EXPECT_EQ(at(img, s, {b.left() + 10, b.top() + 3}), QColor(0xff, 0, 0));
  EXPECT_EQ(img.pixelColor(1, 1), qcolor(theme::baseTheme().color("background", Variant::Dark)));
}

TEST_F(PaintTest, HiddenObjectsAndUnselectedTabsAreNotPainted) {
  const Nrgba red{0xff, 0, 0, 0xff}, green{0, 0xc0, 0, 0xff};
  auto hidden = rect(red);
  hidden->hidden = true;
  const Style s = style(theme::baseTheme(), Variant::Light);
  // The hidden red rectangle is stacked above the green one, so green at the centre shows the
  // hidden one was skipped.
  const QImage stack = renderDesign(box("Stack", {rect(green), hidden}), {100, 100}, s);
  EXPECT_EQ(stack.pixelColor(50, 50), qcolor(green));

  auto tabs = make<AppTabs>();
  tabs->items = {{"Red", std::nullopt, rect(red)}, {"Green", std::nullopt, rect(green)}};
  tabs->selectedIndex = 1;
  // Pixel (100, 150) is expected to fall in the tab content below the tab bar. Rendering again
  // after changing selectedIndex shows the picture follows the current selection.
  const QImage img = renderDesign(tabs, {200, 200}, s);
  EXPECT_EQ(img.pixelColor(100, 150), qcolor(green));
  tabs->selectedIndex = 0;
  EXPECT_EQ(renderDesign(tabs, {200, 200}, s).pixelColor(100, 150), qcolor(red));
}

TEST_F(PaintTest, EveryKindPaintsInsideItsRectangle) {
  const ObjectPtr root = tarvex::test::everyKindScreen(meta);
  for (Variant v : {Variant::Light, Variant::Dark}) {
    const Style s = style(theme::baseTheme(), v);
    const QSize size(900, 1240);
    const QImage img = renderDesign(root, size, s);
    const SceneLayout scene = SceneLayout::build(root, QSizeF(size) - QSizeF(12, 12), s);
    // Every kind is in the screen, and no visible object sticks out of the root.
    std::set<Kind> kinds;
    // Kinds are collected from all nodes, hidden or not, but only visible nodes must fit inside
    // the root's rect, which is the first node.
    for (const Node &n : scene.nodes()) {
      kinds.insert(n.object->kind());
      if (n.visible) {
        EXPECT_TRUE(scene.nodes().front().rect.contains(n.rect)) << typeString(n.object->kind());
      }
    }
    EXPECT_EQ(kinds.size(), kAllKinds.size());
    if (const char *dir = std::getenv("TARVEX_CANVAS_SHOTS"))
      img.save(QDir(QString::fromLocal8Bit(dir)).filePath(v == Variant::Light ? "every-kind-light.png" : "every-kind-dark.png"));
  }
  if (const char *dir = std::getenv("TARVEX_CANVAS_SHOTS")) {
    // Each device mode gets a dark EditableTheme scaled by that mode's multiplier, driving a live
    // DesignView rather than renderDesign. The fourth node in layout order is selected, so each
    // picture also shows a selection.
    for (const char *mode : {"Smartphone", "Tablet", "Desktop"}) {
      EditableTheme t(Variant::Dark);
      const DeviceSettings d = deviceSettings(mode);
      t.setMultiplier(d.multiplier);
      DesignView view;
      view.resize(1000, 1000);
      view.setTheme(&t, t.variant());
      view.setDesign(root, &meta);
      view.setDeviceMode(d.mode, d.mobile);
      view.setDesktopWindow("main", std::nullopt);
      view.setSelected(scene(root, view).nodes().at(3).object);
      view.grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(QStringLiteral("view-%1.png").arg(QLatin1String(mode))));
    }
  }
}
