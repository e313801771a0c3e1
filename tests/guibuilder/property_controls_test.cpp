/*
 * Checks the guibuilder property editors: the hex text form of colours, the colour button with its
 * entry and swatch, the numeric entry paired with a slider, and the icon selector button with its
 * menu. Each test finds the inner widgets by object name (colorEntry, colorSwatch, numberEntry,
 * numberSlider, iconMenu), so renaming them in the controls breaks these tests. Colour pickers are
 * opened through a global set by setControlDialogs. The colour fixture installs a recording
 * dialogs object before each test and clears it afterwards. The icon tests need the registry that
 * InitOnce fills, once per suite.
 */
#include "guibuilder/property_controls.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMenu>

#include "fake_dialogs.h"
#include "guibuilder/catalogue.h"
#include "guibuilder/icon_registry.h"

namespace tarvex::guibuilder {
namespace {

using vumo::Color;

TEST(ColorText, Format) {
  // Opaque colours are written with six digits and no alpha pair.
  EXPECT_EQ(formatColor(Color::none()), "#000000");
  EXPECT_EQ(formatColor(Color::nrgba(0xff, 0, 0, 0xff)), "#ff0000");
  EXPECT_EQ(formatColor(Color::nrgba(0xff, 0, 0, 0x80)), "#ff000080");
  EXPECT_EQ(formatColor(Color::white()), "#ffffff");
  // A 16-bit grey keeps only its high byte in each channel, so 0x1234 becomes 0x12.
  EXPECT_EQ(formatColor(Color::gray16(0x1234)), "#121212");
  // Alpha 0 is not opaque, so its pair is written even though every channel is small.
  EXPECT_EQ(formatColor(Color::nrgba(1, 2, 3, 0)), "#01020300");
}

TEST(ColorText, Parse) {
  // The text after "#" is read as one hex number. With up to six digits its low bytes fill blue,
  // then green, then red; for example, 0xfff gives blue 0xff and green 0x0f. A nine-character text
  // instead spreads the number as red, green, blue and alpha.
  struct {
    const char *text;
    vumo::Nrgba expected;
  } cases[] = {
      {"#ff0000", {0xff, 0, 0, 0xff}},
      {"#ff000080", {0xff, 0, 0, 0x80}},
      {"#fff", {0, 0x0f, 0xff, 0xff}},          // no short form
      {"#FF8800", {0xff, 0x88, 0, 0xff}},
      {"#ff00", {0, 0xff, 0, 0xff}},            // partial input while typing
      {"#", {0, 0, 0, 0}},                      // nothing after "#": transparent
      {"#ff0000zz", {0, 0xff, 0, 0}},           // 9 characters: the last pair read is alpha
      {"#12gg", {0, 0, 0x12, 0xff}},            // characters after the digits are ignored
      {"ff0000", {0, 0, 0, 0}},                 // no "#"
      {"", {0, 0, 0, 0xff}},                    // empty: black
      {"#1ffffffffffffffff", {0, 0, 0, 0}},     // beyond 64 bits
  };
  for (const auto &c : cases) {
    const Color parsed = parseColor(c.text);
    // Every parse, even of bad text, comes back in the Nrgba form, so the components can be
    // compared directly.
    EXPECT_EQ(parsed.form(), Color::Form::Nrgba) << c.text;
    EXPECT_EQ(parsed.components(), c.expected) << c.text;
  }
  const Color half = Color::nrgba(0xff, 0, 0, 0x80);
  // A colour with alpha must survive a write and read back unchanged.
  EXPECT_EQ(parseColor(formatColor(half)), half);
}

class ColorControlTest : public testing::Test {
 protected:
  // The dialogs global must point at this fixture's object while a control may open a picker.
  void SetUp() override { setControlDialogs(&dialogs); }
  // Cleared so that no later test reaches this object after the fixture is destroyed.
  void TearDown() override { setControlDialogs(nullptr); }
  test::FakeDialogs dialogs;
  // Collects every colour the control reports, in order, so that both the count and the values can
  // be checked.
  std::vector<Color> received;
};

TEST_F(ColorControlTest, TypingUpdatesSwatchAndCallback) {
  auto control = newColorButton(Color::black(), [this](Color c) { received.push_back(c); });
  auto *entry = control->findChild<QLineEdit *>("colorEntry");
  auto *swatch = control->findChild<ColorSwatch *>("colorSwatch");
  ASSERT_TRUE(entry && swatch);
  EXPECT_EQ(entry->text(), "#000000");
  // Showing the starting colour in the entry must not report a change.
  EXPECT_TRUE(received.empty());
  entry->setText("#00ff0080");
  // The callback runs synchronously, inside setText.
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0], Color::nrgba(0, 0xff, 0, 0x80));
  EXPECT_EQ(swatch->color(), received[0]);
  entry->setText("nonsense");
  // Unreadable text is still reported, as transparent black.
  EXPECT_EQ(received.back(), Color::nrgba(0, 0, 0, 0));
}

TEST_F(ColorControlTest, SwatchOpensThePickerAndTakesItsColour) {
  auto control = newColorButton(Color::nrgba(1, 2, 3, 0xff), [this](Color c) { received.push_back(c); });
  auto *entry = control->findChild<QLineEdit *>("colorEntry");
  auto *swatch = control->findChild<ColorSwatch *>("colorSwatch");
  swatch->tap();
  ASSERT_EQ(dialogs.count(test::FakeDialogs::Kind::PickColor), 1);
  const auto &call = dialogs.calls.back();
  EXPECT_EQ(call.title, "Choose Color");
  EXPECT_EQ(call.message, "Pick a color");
  // The picker starts from the current colour. Alpha 0xff matches QColor's default.
  EXPECT_EQ(call.color.initial, QColor(1, 2, 3));
  call.picked(QColor(10, 20, 30, 40));
  // The channels 10, 20, 30 and 40 are 0a, 14, 1e and 28 in hex. Alpha 40 is not opaque, so eight
  // digits are written.
  EXPECT_EQ(entry->text(), "#0a141e28");
  // Through the entry's text and then directly, as the dialog's answer.
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0], Color::nrgba(10, 20, 30, 40));
  EXPECT_EQ(received[1], Color::nrgba(10, 20, 30, 40));

  received.clear();
  swatch->tap();
  // A cancelled pick leaves the colour alone and reports nothing.
  dialogs.calls.back().picked(std::nullopt);  // cancelled
  EXPECT_TRUE(received.empty());
}

TEST(NumericControl, EntryAndSlider) {
  std::vector<double> received;
  auto control = newSliderButton(7.6, 0, 32, [&](double v) { received.push_back(v); });
  auto *entry = control->findChild<QLineEdit *>("numberEntry");
  auto *slider = control->findChild<ValueSlider *>("numberSlider");
  ASSERT_TRUE(entry && slider);
  // The entry shows the integer part of 7.6, while the slider keeps the exact value.
  EXPECT_EQ(entry->text(), "7");
  EXPECT_DOUBLE_EQ(slider->currentValue(), 7.6);
  EXPECT_TRUE(received.empty());

  entry->setText("40");  // beyond the slider: the object still gets 40
  EXPECT_EQ(received, std::vector<double>{40});
  // The slider is clamped to its maximum of 32.
  EXPECT_DOUBLE_EQ(slider->currentValue(), 32);

  // None of these texts yields a finite number; "1e999" overflows a double. None of them reaches
  // the callback or moves the slider.
  for (const char *bad : {"abc", "NaN", "Inf", "", "1e999"}) entry->setText(bad);
  EXPECT_EQ(received.size(), 1u);
  EXPECT_DOUBLE_EQ(slider->currentValue(), 32);

  // Moving the slider updates the entry and reports the value that was snapped to the step.
  slider->userMoveTo(12.4);  // snaps to the step of 1
  EXPECT_EQ(entry->text(), "12");
  EXPECT_EQ(received.back(), 12);
  EXPECT_EQ(received.size(), 2u);
}

class IconSelectorTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { InitOnce(); }
  // Returns the menu action whose text matches, or nullptr if there is none.
  static QAction *action(QPushButton *b, const QString &text) {
    for (QAction *a : b->findChild<QMenu *>("iconMenu")->actions()) {
      if (a->text() == text) return a;
    }
    return nullptr;
  }
};

TEST_F(IconSelectorTest, MenuListsNoIconThenEveryName) {
  auto button = newIconSelectorButton(std::nullopt, {}, true);
  EXPECT_EQ(button->text(), "(No Icon)");
  const auto actions = button->findChild<QMenu *>("iconMenu")->actions();
  // The 90 actions are the "(No Icon)" entry plus the 89 registry names.
  ASSERT_EQ(actions.size(), 90);
  EXPECT_EQ(actions[0]->text(), "(No Icon)");
  EXPECT_TRUE(actions[0]->icon().isNull());
  // The names follow the order of IconNames().
  for (int i = 0; i < 89; ++i) EXPECT_EQ(actions[i + 1]->text().toStdString(), IconNames()[i]);
}

TEST_F(IconSelectorTest, ChoosingSetsTextIconAndCallback) {
  std::vector<std::optional<vumo::IconResource>> received;
  auto named = newIconSelectorButton(std::nullopt, [&](auto r) { received.push_back(r); }, true);
  action(named.get(), "HomeIcon")->trigger();
  EXPECT_EQ(named->text(), "HomeIcon");
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0], iconResource("HomeIcon"));
  action(named.get(), "(No Icon)")->trigger();
  EXPECT_EQ(named->text(), "(No Icon)");
  EXPECT_TRUE(named->icon().isNull());
  EXPECT_EQ(received.back(), std::nullopt);

  // With the third argument false, the button's text stays empty for a named icon. It still reads
  // "(No Icon)" when nothing is chosen.
  auto bare = newIconSelectorButton(std::nullopt, {}, false);
  action(bare.get(), "GridIcon")->trigger();
  EXPECT_EQ(bare->text(), "");
  action(bare.get(), "(No Icon)")->trigger();
  EXPECT_EQ(bare->text(), "(No Icon)");
}

TEST_F(IconSelectorTest, StartsFromTheCurrentIcon) {
  EXPECT_EQ(newIconSelectorButton(iconResource("CancelIcon"), {}, true)->text(), "CancelIcon");
  EXPECT_EQ(newIconSelectorButton(iconResource("CancelIcon"), {}, false)->text(), "");
  // A picture outside the registry reads as the broken-image icon.
  EXPECT_EQ(newIconSelectorButton(vumo::IconResource{"Icon.png"}, {}, true)->text(), "BrokenImageIcon");
}

}  // namespace
}  // namespace tarvex::guibuilder
