/*
 * Checks how device modes map to settings and frame rectangles, and how DesignView hit-tests,
 * emits tap signals and draws a selection outline around a small design. deviceSettings turns a
 * mode name into a mode, a size multiplier and a mobile flag, and the phone, tablet and preview
 * helpers return fixed rectangles for a given size. The DesignViewTest fixture gives each test a
 * VBox container holding a button and a label, set on an 800 x 700 view together with its
 * metadata. Scene rectangles are relative to the root, so points are built by adding the top-left
 * of rootRect or designArea to reach widget coordinates.
 */
#include <QCoreApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include "canvas/design_view.h"
#include "canvas/frames.h"
#include "model/editable_theme.h"
#include "vumo/vumo.h"

using namespace tarvex::canvas;
using namespace tarvex::vumo;

TEST(Frames, DeviceSettings) {
  struct Case {
    const char *text;
    DeviceMode mode;
    float multiplier;
    bool mobile;
  };
  // Only the exact, capitalised names are recognised: "smartphone" and the empty string both fall
  // back to Desktop at multiplier 1.0, not mobile.
  const Case cases[] = {
      {"Smartphone", DeviceMode::Smartphone, 0.6f, true},
      {"Tablet", DeviceMode::Tablet, 0.5f, true},
      {"Desktop", DeviceMode::Desktop, 1.0f, false},
      {"smartphone", DeviceMode::Desktop, 1.0f, false},
      {"", DeviceMode::Desktop, 1.0f, false},
  };
  for (const Case &c : cases) {
    const DeviceSettings d = deviceSettings(c.text);
    EXPECT_EQ(d.mode, c.mode) << c.text;
    // EXPECT_EQ is used, so the multiplier must equal these float values exactly.
    EXPECT_EQ(d.multiplier, c.multiplier) << c.text;
    EXPECT_EQ(d.mobile, c.mobile) << c.text;
  }
  EXPECT_EQ(modeText(DeviceMode::Tablet), "Tablet");
}

TEST(Frames, PhoneFrameAtItsMinimumSize) {
  const PhoneFrame f = phoneFrame(kPhoneFrameMinSize);
  EXPECT_EQ(kPhoneFrameMinSize, QSizeF(260, 480));
  // At 260 x 480 the notch is centred at (260 - 80) / 2 = 90 and is 30 high. Content starts 36
  // down, is inset 4 on each side (252 = 260 - 8) and ends at 444. The 4-high handle sits at 462
  // and is centred like the notch.
  EXPECT_EQ(f.content, QRectF(4, 36, 252, 408));
  EXPECT_EQ(f.notch, QRectF(90, 0, 80, 30));
  EXPECT_EQ(f.handle, QRectF(90, 462, 80, 4));
  EXPECT_EQ(f.frame, QRectF(0, 0, 260, 480));
}

TEST(Frames, TabletAndPreviewFramesHaveMinimumSizes) {
  // A request smaller than 560 x 420 is raised to it. A wider one adds 16, so 700 gives 716,
  // matching the 8 inset on each side that leaves content of 544 x 404.
  EXPECT_EQ(tabletFrameMinSize({100, 100}), QSizeF(560, 420));
  EXPECT_EQ(tabletFrameMinSize({700, 100}), QSizeF(716, 420));
  EXPECT_EQ(tabletFrame({560, 420}).content, QRectF(8, 8, 544, 404));
  // Even a 10 x 10 request gives the full preview: a 544 x 416 background around a 512 x 384
  // screen, inset 16 on each side.
  const PreviewFrame p = previewFrame({10, 10});
  EXPECT_EQ(p.background, QRectF(0, 0, 544, 416));
  EXPECT_EQ(p.screen, QRectF(16, 16, 512, 384));
}

namespace {

class DesignViewTest : public testing::Test {
 protected:
  // Members are already initialised here, in declaration order. meta gets the VBox layout before
  // setDesign receives the root and a pointer to meta.
  DesignViewTest() {
    button->text = "Tap me";
    root->objects = {button, label};
    label->text = "Text";
    meta.set(*root, {{"layout", "VBox"}});
    view.resize(800, 700);
    view.setDesign(root, &meta);
  }
  std::shared_ptr<Container> root = make<Container>();
  std::shared_ptr<Button> button = make<Button>();
  std::shared_ptr<Label> label = make<Label>();
  ObjectMetadata meta;
  // The view keeps a pointer to meta. Because view is declared after meta, it is destroyed first.
  DesignView view;
};

}  // namespace

TEST_F(DesignViewTest, TapsSelectObjectsInEveryFrame) {
  tarvex::model::EditableTheme theme(theme::Variant::Light);
  for (const char *mode : {"Smartphone", "Tablet", "Desktop"}) {
    SCOPED_TRACE(mode);
    const DeviceSettings d = deviceSettings(mode);
    // The multiplier is applied to the theme before the theme is handed to the view. The height
    // check below reads its sizes from this scaled theme.
    theme.setMultiplier(d.multiplier);
    view.setTheme(&theme, theme.variant());
    view.setDeviceMode(d.mode, d.mobile);
    const QRectF b = *view.scene().rectOf(*button);
    const QPointF onButton = view.rootRect().topLeft() + b.center();
    EXPECT_EQ(view.objectAt(onButton), button.get());
    // Between the button and the label: the box itself.
    EXPECT_EQ(view.objectAt(view.rootRect().topLeft() + QPointF(2, b.bottom() + theme.size("padding") / 2)), root.get());
    EXPECT_EQ(view.objectAt(view.designArea().topLeft() + QPointF(1, 1)), root.get());  // the padding around the root
    // Point (1, 1) of the widget lies outside the design area, where no object is found.
    EXPECT_EQ(view.objectAt({1, 1}), nullptr);
    // Smaller sizes on phones and tablets.
    EXPECT_FLOAT_EQ(static_cast<float>(b.height()), (std::max(theme.size("iconInline"), fontTextMetrics().lineHeight({theme.size("text")})) + 2 * theme.size("innerPadding")));
  }
}

TEST_F(DesignViewTest, SignalsAndOutline) {
  std::vector<const Object *> tapped;
  int backdrop = 0;
  // The lambdas record each emission. sendEvent delivers each press synchronously, so the results
  // can be checked right after it.
  QObject::connect(&view, &DesignView::objectTapped, [&](const Object *o) { tapped.push_back(o); });
  QObject::connect(&view, &DesignView::backdropTapped, [&] { ++backdrop; });
  view.setDeviceMode(DeviceMode::Desktop, false);
  const QPointF onLabel = view.rootRect().topLeft() + view.scene().rectOf(*label)->center();
  QMouseEvent press(QEvent::MouseButtonPress, onLabel, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&view, &press);
  ASSERT_EQ(tapped.size(), 1u);
  EXPECT_EQ(tapped[0], label.get());
  QMouseEvent outside(QEvent::MouseButtonPress, QPointF(1, 1), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&view, &outside);
  EXPECT_EQ(backdrop, 1);
  QMouseEvent secondary(QEvent::MouseButtonPress, onLabel, Qt::RightButton, Qt::RightButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&view, &secondary);
  EXPECT_EQ(tapped.size(), 1u);

  // No theme is set in this test, so the expected rectangles use the base theme's padding.
  const float pad = theme::baseTheme().size("padding");
  const QRectF rootRect = *view.scene().rectOf(*root);
  // selectionOutline returns coordinates shifted by pad. The root's outline grows by pad on every
  // side and so starts at 0, 0, while a child's outline keeps its size and only moves by pad.
  EXPECT_EQ(selectionOutline(view.scene(), *root, pad), QRectF(0, 0, rootRect.width() + 2 * pad, rootRect.height() + 2 * pad));
  EXPECT_EQ(selectionOutline(view.scene(), *label, pad), view.scene().rectOf(*label)->translated(pad, pad));

  // The outline is drawn in the theme's primary colour.
  view.setSelected(label.get());
  const QImage shot = view.grab().toImage();
  const QRectF outline = selectionOutline(view.scene(), *label, pad)->translated(view.designArea().topLeft());
  const Nrgba primary = theme::baseTheme().color("primary", theme::Variant::Light);
  bool drawn = false;
  // Five pixel rows around the outline's top edge are searched at its horizontal centre, so the
  // exact row the line lands on does not matter.
  for (int y = static_cast<int>(outline.top() - 2); y <= static_cast<int>(outline.top() + 2); ++y)
    drawn |= shot.pixelColor(static_cast<int>(outline.center().x()), y) == QColor(primary.r, primary.g, primary.b);
  EXPECT_TRUE(drawn);
  view.setSelected(nullptr);
  const QImage plain = view.grab().toImage();
  for (int y = static_cast<int>(outline.top() - 2); y <= static_cast<int>(outline.top() + 2); ++y)
    EXPECT_NE(plain.pixelColor(static_cast<int>(outline.center().x()), y), QColor(primary.r, primary.g, primary.b));
}

TEST_F(DesignViewTest, DesignedDesktopSizeSetsTheWindow) {
  view.setDeviceMode(DeviceMode::Desktop, false);
  view.setDesktopWindow("My window", QSizeF(400, 300));
  const float pad = theme::baseTheme().size("padding");
  // The root gets the designed width less the paddings around it.
  EXPECT_EQ(view.rootRect().width(), 400);
  EXPECT_GT(view.rootRect().height(), 300 - 4 * pad);
}
