// The GUI editor's device modes, Window palette, Theme palette and button
// actions, driven through the editor's widgets.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <set>

#include "../guibuilder/go_build_check.h"
#include "../support/test_support.h"
#include "canvas/frames.h"
#include "editors/button_actions.h"
#include "editors/device_modes.h"
#include "editors/gui_editor.h"
#include "editors/theme_palette.h"
#include "editors/widget_palette.h"
#include "editors/window_palette.h"
#include "gui_fixture.h"
#include "guibuilder/catalogue.h"
#include "model/project.h"
#include "vumo/color_text.h"
#include "vumo/object.h"

namespace tarvex::editors {
namespace {

using tarvex::test::FakeDialogs;
using vumo::ObjectPtr;
using vumo::theme::Variant;

// App metadata for the temporary project; its Name "Notes App" is what the desktop frame shows for
// an untitled main.gui.json, and one test rewrites it to "Jotter" to see open editors follow.
const char *kVumoApp = "[Details]\nName = \"Notes App\"\nID = \"com.example.notes\"\nVersion = \"1.0.0\"\nBuild = 1\n";
// Two methods on *gui, save and quit, which the OnTapped list offers in this order; a created
// action is appended after these exact bytes, so a test compares main.go against this text plus
// the new method.
const char *kMainGo = "package main\n\nfunc main() {}\n\nfunc (g *gui) save() {\n}\n\nfunc (g *gui) quit() {\n}\n";

// Each test gets a fresh temporary directory holding a window definition, app metadata and
// main.go, plus a FakeUI whose preferences, dialogs and project binding the editors under test
// use.
class GuiPalettesTest : public ::testing::Test {
 protected:
  // A failed ASSERT here ends SetUp, and gtest then skips the test body, so no test runs against a
  // half-written project.
  void SetUp() override {
    guibuilder::InitOnce();
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(tarvex::test::writeFile(dir.filePath("main.gui.json"), test::kNotesWindow));
    ASSERT_TRUE(tarvex::test::writeFile(dir.filePath("VumoApp.toml"), kVumoApp));
    ASSERT_TRUE(tarvex::test::writeFile(dir.filePath("main.go"), kMainGo));
    // The files are written before the project for the directory is set on the binding.
    ui.binding.SetProject(model::NewProject(platform::Address::fromPath(dir.path())));
  }
  // On failure the error message becomes a non-fatal failure and nullptr is returned, so callers
  // ASSERT on the pointer before use; the fixed 900 x 700 size gives layout-dependent checks such
  // as frame centring a known widget size.
  std::shared_ptr<GuiEditor> open(const QString &name = QStringLiteral("main.gui.json")) {
    auto made = makeGuiEditor(platform::Address::fromPath(dir.filePath(name)), ui);
    EXPECT_TRUE(made.ok()) << made.error().message().toStdString();
    if (!made.ok()) return nullptr;
    made.value()->Content()->resize(900, 700);
    return made.value();
  }
  // The "(none)" default tells a missing preference apart from any stored string.
  QString storedMode() { return ui.preferences.stringValue(QLatin1String(kGuiModePreference), "(none)"); }
  QByteArray file(const char *name) { return tarvex::test::readFile(dir.filePath(name)); }
  // The "OnTapped" list of the form on show (rows of an older form are deleted later).
  static QComboBox *actionList(GuiEditor &e) {
    // findChild returns the first match, so a list from an older form still awaiting deleteLater
    // could be returned; flushing deferred deletes first leaves only the list on show.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return e.widgetPalette()->findChild<QComboBox *>(QStringLiteral("onTappedList"));
  }
  // The root object is cast to a Container and dereferenced, matching kNotesWindow whose root is a
  // VBox container.
  static vumo::Container &rootOf(GuiEditor &e) { return *vumo::objectCast<vumo::Container>(e.RootObject().get()); }

  // QTemporaryDir removes the directory and its files when the fixture is destroyed.
  QTemporaryDir dir;
  test::FakeUI ui;
};

// --- device modes -----------------------------------------------------------

TEST_F(GuiPalettesTest, TheStoredModeChoosesTheFrameAndIsWrittenBack) {
  // One row per stored preference: the expected frame, theme multiplier, mobile flag, highlighted
  // selector button and the preference value left afterwards.
  struct Case {
    const char *stored;  // nullptr: no preference
    canvas::DeviceMode frame;
    float multiplier;
    bool mobile;
    const char *highlighted;  // nullptr: none
    const char *written;
  };
  // With no preference the editor starts as Smartphone and writes that back; an unknown "Watch"
  // gets the Desktop frame, highlights no button and stays stored unchanged.
  const Case cases[] = {
      {nullptr, canvas::DeviceMode::Smartphone, 0.6f, true, "Smartphone", "Smartphone"},
      {"Tablet", canvas::DeviceMode::Tablet, 0.5f, true, "Tablet", "Tablet"},
      {"Desktop", canvas::DeviceMode::Desktop, 1.0f, false, "Desktop", "Desktop"},
      {"Watch", canvas::DeviceMode::Desktop, 1.0f, false, nullptr, "Watch"},
  };
  // Each case opens a fresh editor, since the preference is read when the editor is built.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "(none)");
    if (c.stored)
      ui.preferences.setString(QLatin1String(kGuiModePreference), QString::fromLatin1(c.stored));
    else
      ui.preferences.remove(QLatin1String(kGuiModePreference));
    auto editor = open();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->designView()->deviceMode(), c.frame);
    EXPECT_EQ(editor->theme().multiplier(), c.multiplier);
    EXPECT_EQ(editor->theme().mobile(), c.mobile);
    EXPECT_EQ(editor->designView()->mobile(), c.mobile);
    // Every mode button is checked, so exactly the expected one is highlighted; with a null
    // highlighted name the expression is false for all of them.
    for (const QString &m : ModeSelector::modes())
      EXPECT_EQ(editor->modeSelector()->highlighted(m), c.highlighted && m == QLatin1String(c.highlighted))
          << m.toStdString();
    EXPECT_EQ(storedMode(), QString::fromLatin1(c.written));
    // Applying the stored mode at open does not mark the document edited.
    EXPECT_FALSE(editor->Edited().get());
  }
}

TEST_F(GuiPalettesTest, SwitchingModesKeepsTheSelectionAndTheDesign) {
  auto editor = open();
  ASSERT_TRUE(editor);
  // Showing and waiting for exposure makes layout run and lets the mouse clicks below land on real
  // buttons.
  editor->Content()->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(editor->Content()));
  // Index 1 of kNotesWindow's root is the "Press" button, between the title label and the inner
  // box.
  const ObjectPtr button = rootOf(*editor).objects.at(1);
  editor->SelectWidget(button);
  // The outline rect is copied by value so it can be compared after the frame changes.
  const QRectF phoneRect = *editor->designView()->scene().rectOf(*button);

  // Selector button 2 is Desktop, as the following assertions show; button 1 below is Tablet.
  QTest::mouseClick(editor->modeSelector()->button(2), Qt::LeftButton);
  EXPECT_EQ(editor->designView()->deviceMode(), canvas::DeviceMode::Desktop);
  EXPECT_EQ(storedMode(), QStringLiteral("Desktop"));
  EXPECT_TRUE(editor->modeSelector()->highlighted(QStringLiteral("Desktop")));
  EXPECT_FALSE(editor->modeSelector()->highlighted(QStringLiteral("Smartphone")));
  EXPECT_EQ(editor->current(), button);
  EXPECT_EQ(editor->designView()->selected(), button.get());
  // The outline follows: the button is laid out again at desktop sizes.
  EXPECT_NE(*editor->designView()->scene().rectOf(*button), phoneRect);
  // The three children are still there: a mode switch only changes the frame, not the design.
  EXPECT_EQ(rootOf(*editor).objects.size(), 3u);

  QTest::mouseClick(editor->modeSelector()->button(1), Qt::LeftButton);
  EXPECT_EQ(editor->designView()->deviceMode(), canvas::DeviceMode::Tablet);
  EXPECT_EQ(editor->theme().multiplier(), 0.5f);
  EXPECT_EQ(storedMode(), QStringLiteral("Tablet"));
  // A new editor starts in the mode chosen last.
  auto second = open();
  EXPECT_EQ(second->designView()->deviceMode(), canvas::DeviceMode::Tablet);
  EXPECT_FALSE(editor->Edited().get());
}

TEST_F(GuiPalettesTest, TheDesktopFrameShowsTheTitleOrTheAppName) {
  auto notes = open();
  EXPECT_EQ(notes->designView()->desktopTitle(), QStringLiteral("Notes"));

  // A window without a title is called by its file's stem; "main" stands for the app's name.
  QByteArray untitled = QByteArray(test::kNotesWindow).replace("\"title\": \"Notes\",", "");
  ASSERT_TRUE(tarvex::test::writeFile(dir.filePath("main.gui.json"), untitled));
  ASSERT_TRUE(tarvex::test::writeFile(dir.filePath("settings.gui.json"), untitled));
  auto mainEditor = open();
  auto settings = open(QStringLiteral("settings.gui.json"));
  // The "main" stem takes the app's Name from VumoApp.toml; any other stem, here "settings", is
  // shown as it is.
  EXPECT_EQ(mainEditor->designView()->desktopTitle(), QStringLiteral("Notes App"));
  EXPECT_EQ(settings->designView()->desktopTitle(), QStringLiteral("settings"));
  // After the metadata changes and a new project is set, the open main editor shows the new name
  // without being reopened, while the editor opened on the titled file keeps "Notes".
  ASSERT_TRUE(tarvex::test::writeFile(dir.filePath("VumoApp.toml"), QByteArray(kVumoApp).replace("Notes App", "Jotter")));
  ui.binding.SetProject(model::NewProject(platform::Address::fromPath(dir.path())));
  EXPECT_EQ(mainEditor->designView()->desktopTitle(), QStringLiteral("Jotter"));
  EXPECT_EQ(notes->designView()->desktopTitle(), QStringLiteral("Notes"));
  // An editor that is gone follows nothing.
  mainEditor.reset();
  ui.binding.SetProject(model::NewProject(platform::Address::fromPath(dir.path())));
}

TEST_F(GuiPalettesTest, TheDesktopWindowIsCentredOnceAndStaysWhereItIsDragged) {
  // The preference is set before opening so the editor starts in the Desktop frame.
  ui.preferences.setString(QLatin1String(kGuiModePreference), QStringLiteral("Desktop"));
  auto editor = open();
  editor->Content()->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(editor->Content()));
  canvas::DesignView *view = editor->designView();
  const QRectF first = view->frameRect();
  // Both centre coordinates must lie within one pixel of the view's centre.
  EXPECT_NEAR(first.center().x(), view->width() / 2.0, 1);
  EXPECT_NEAR(first.center().y(), view->height() / 2.0, 1);
  // Dragging by the title bar moves it; closing does nothing; resizing leaves it.
  const QPoint grab = (first.topLeft() + QPointF(first.width() / 2, 8)).toPoint();
  QTest::mousePress(view, Qt::LeftButton, {}, grab);
  // QTest::mouseMove carries no pressed buttons, so the move is built by hand with LeftButton
  // held.
  QMouseEvent move(QEvent::MouseMove, grab + QPoint(-60, 40), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(view, &move);
  QTest::mouseRelease(view, Qt::LeftButton, {}, grab + QPoint(-60, 40));
  // The frame moves by exactly the drag offset of (-60, 40).
  EXPECT_EQ(view->frameRect().topLeft(), first.topLeft() + QPointF(-60, 40));
  // Growing the window widens the view past 1000 pixels, yet the frame is not centred again.
  editor->Content()->resize(1100, 800);
  QCoreApplication::processEvents();
  EXPECT_GT(view->width(), 1000);
  EXPECT_EQ(view->frameRect().topLeft(), first.topLeft() + QPointF(-60, 40));
  EXPECT_EQ(editor->current(), nullptr);  // the drag selected nothing
}

// --- Window palette -----------------------------------------------------------

TEST_F(GuiPalettesTest, WindowPaletteEditsTheWindowAndTheSaveWritesIt) {
  auto editor = open();
  WindowPalette *w = editor->windowPalette();
  // The editor's Window palette is the widget under test; its entries and checks are read and
  // changed directly.
  ASSERT_TRUE(w);
  EXPECT_EQ(w->titleEntry()->text(), QStringLiteral("Notes"));
  // What an empty title gives in makeWindow: the file's stem.
  EXPECT_EQ(w->titleEntry()->placeholderText(), QStringLiteral("main"));
  // kNotesWindow's metadata sets neither fixed size nor full screen, so both start unchecked.
  EXPECT_FALSE(w->fixedSizeCheck()->isChecked());
  EXPECT_FALSE(w->fullScreenCheck()->isChecked());
  EXPECT_FALSE(editor->Edited().get());

  // Toggling the check writes straight into the window model and marks the document edited.
  w->fixedSizeCheck()->setChecked(true);
  EXPECT_TRUE(editor->window().FixedSize);
  EXPECT_TRUE(editor->Edited().get());
  // Save returns an error value that is false on success, so ASSERT_FALSE means the save worked.
  ASSERT_FALSE(editor->Save());
  // The generated code ends with makeWindow, sized from the metadata's 400 x 300 and with the
  // fixed-size line added.
  EXPECT_TRUE(file("main.gui.go").endsWith(
      "\nfunc (g *gui) makeWindow(a vumo.App) vumo.Window {\n\tw := a.NewWindow(\"Notes\")\n"
      "\tw.Resize(vumo.NewSize(400, 300))\n\tw.SetFixedSize(true)\n\tw.SetContent(g.makeUI())\n\treturn w\n}"))
      << file("main.gui.go").toStdString();
  // The definition stores the flag under the lower-case key "fixedsize".
  EXPECT_TRUE(file("main.gui.json").contains("\"fixedsize\": true"));

  // Typing a title renames the frame at once; an empty one leaves it empty and the save uses the base name.
  w->titleEntry()->setText(QStringLiteral("Diary"));
  EXPECT_EQ(editor->designView()->desktopTitle(), QStringLiteral("Diary"));
  EXPECT_EQ(editor->window().Title, QStringLiteral("Diary"));
  EXPECT_TRUE(editor->Edited().get());
  // Clearing the title empties the frame's title at once, while the later save falls back to the
  // stem "main".
  w->titleEntry()->clear();
  EXPECT_EQ(editor->designView()->desktopTitle(), QString());
  w->fixedSizeCheck()->setChecked(false);
  w->fullScreenCheck()->setChecked(true);
  ASSERT_FALSE(editor->Save());
  const QByteArray code = file("main.gui.go");
  EXPECT_TRUE(code.contains("\tw := a.NewWindow(\"main\")\n")) << code.toStdString();
  EXPECT_TRUE(code.contains("\tw.SetFullScreen(true)\n"));
  // An unchecked fixed size emits no SetFixedSize line at all, not a false one.
  EXPECT_FALSE(code.contains("SetFixedSize"));
  // An empty title is dropped from the saved metadata.
  EXPECT_FALSE(file("main.gui.json").contains("\"title\":"));
}

// --- Theme palette ------------------------------------------------------------

TEST_F(GuiPalettesTest, ThemePaletteHasItsThirtyOneRowsInOrder) {
  auto editor = open();
  ThemePalette *t = editor->themePalette();
  ASSERT_TRUE(t);
  const auto &rows = t->rows();
  // 31 rows are 7 headings and 24 labels; every row is one or the other, told apart by an empty
  // heading.
  ASSERT_EQ(rows.size(), 31u);
  QStringList headings, labels;
  for (const auto &r : rows) (r.heading.isEmpty() ? labels : headings) << (r.heading.isEmpty() ? r.label : r.heading);
  EXPECT_EQ(headings, (QStringList{"## Brand", "## Button", "## Widgets", "## State", "## Font", "**Body**", "## Other"}));
  EXPECT_EQ(labels, (QStringList{"Foreground", "Background", "Highlight", "Background", "Pressed", "Disabled",
                                 "Hyperlink", "Header Bg", "Input Bg", "Input Border", "PlaceHolder", "ScrollBar",
                                 "Separator", "Hover", "Focus", "Selection", "Disabled", "Size", "Shadow",
                                 "Menu Bg", "Overlay Bg", "Error", "Success", "Warning"}));
  // 23 colour rows are the 24 labels minus "Size". Colour rows follow the label order up to
  // "Size", so row 2 is "Highlight" ("primary"), row 5 the Button "Disabled" ("disabledButton")
  // and row 16 the State "Disabled" ("disabled"); the set proves the two "Disabled" rows have
  // distinct names.
  ASSERT_EQ(t->colorRows().size(), 23u);
  std::set<std::string> names;
  for (colorButton *row : t->colorRows()) names.insert(row->name());
  EXPECT_EQ(names.size(), 23u);
  EXPECT_EQ(t->colorRows()[5]->name(), "disabledButton");
  EXPECT_EQ(t->colorRows()[16]->name(), "disabled");
  EXPECT_EQ(t->colorRows()[2]->name(), "primary");
  // Building the palette stores nothing.
  EXPECT_TRUE(editor->theme().dark().empty());
  EXPECT_TRUE(editor->theme().light().empty());
  EXPECT_TRUE(editor->theme().sizes().empty());
  EXPECT_FALSE(editor->Edited().get());
}

TEST_F(GuiPalettesTest, VariantSwitchShowsTheOtherVariantWithoutMarkingEdited) {
  // The theme file, written before open, overrides "primary" differently in each variant.
  ASSERT_TRUE(tarvex::test::writeFile(dir.filePath("app.theme.json"),
                                      "{\"Colors-light\":{\"primary\":\"#ff0000\"},\"Colors-dark\":{\"primary\":\"#00ff00\"}}"));
  auto editor = open();
  ThemePalette *t = editor->themePalette();
  colorButton *primary = t->colorRows()[2];
  // Clicking Dark checks it, unchecks Light and refills the entries from the dark overrides.
  t->darkButton()->click();
  EXPECT_EQ(editor->theme().variant(), Variant::Dark);
  EXPECT_TRUE(t->darkButton()->isChecked());
  EXPECT_FALSE(t->lightButton()->isChecked());
  EXPECT_EQ(primary->entry()->text(), QStringLiteral("#00ff00"));
  t->lightButton()->click();
  EXPECT_EQ(editor->theme().variant(), Variant::Light);
  EXPECT_EQ(primary->entry()->text(), QStringLiteral("#ff0000"));
  // Without an override a row shows the base theme's colour of the variant.
  const vumo::Nrgba base = vumo::theme::baseTheme().color("foreground", Variant::Light);
  EXPECT_EQ(t->colorRows()[0]->entry()->text().toStdString(), vumo::hexForColor(base));
  EXPECT_EQ(t->colorRows()[0]->colorSwatch()->color(), base);
  EXPECT_FALSE(editor->Edited().get());
  // Only the one light override read from the file is held; switching variants added none.
  EXPECT_EQ(editor->theme().light().size(), 1u);  // nothing stored
}

TEST_F(GuiPalettesTest, TypingAColourStoresEveryTextForTheVariantShown) {
  auto editor = open();
  // Dark is chosen first, so typed colours must land in the dark map only.
  editor->themePalette()->chooseVariant(Variant::Dark);
  colorButton *primary = editor->themePalette()->colorRows()[2];
  primary->entry()->clear();
  // keyClicks types one character at a time and each change is stored, so the stored value is that
  // of the final text.
  QTest::keyClicks(primary->entry(), QStringLiteral("#abc"));
  EXPECT_EQ(editor->theme().dark().at("primary"), "#000abc");  // the entry form of #abc
  EXPECT_TRUE(editor->Edited().get());
  EXPECT_EQ(primary->colorSwatch()->color(), (vumo::Nrgba{0, 0x0a, 0xbc, 255}));
  // Clearing the entry stores an all-zero colour rather than removing the override; the light map
  // stays empty.
  primary->entry()->clear();
  EXPECT_EQ(editor->theme().dark().at("primary"), "#00000000");
  EXPECT_TRUE(editor->theme().light().empty());
  ASSERT_FALSE(editor->Save());
  // The saved theme holds just the one dark key, followed by a newline.
  EXPECT_EQ(file("app.theme.json"), "{\"Colors-dark\":{\"primary\":\"#00000000\"}}\n");
}

TEST_F(GuiPalettesTest, PickingAColourStoresItForTheCurrentVariantOnly) {
  auto editor = open();
  editor->themePalette()->chooseVariant(Variant::Light);
  colorButton *primary = editor->themePalette()->colorRows()[2];
  // Each queued answer serves one colour dialog; std::nullopt acts as a dismissed dialog.
  ui.dialogs.colorAnswers = {std::nullopt};
  // The swatch is first tapped directly with the fake dialogs and window, then a second time
  // through a real mouse click.
  primary->colorSwatch()->tapped(ui.Dialogs(), ui.Window());
  ASSERT_EQ(ui.dialogs.count(FakeDialogs::Kind::PickColor), 1);
  // The dialog's title names the row, here "primary".
  EXPECT_EQ(ui.dialogs.calls.last().title, QStringLiteral("Choose primary Color"));
  EXPECT_TRUE(ui.dialogs.calls.last().message.isEmpty());
  EXPECT_FALSE(editor->Edited().get());  // dismissed: nothing changes
  EXPECT_TRUE(editor->theme().light().empty());

  // The picked colour carries alpha 0x99, which ends up as the last two hex digits of the stored
  // text.
  ui.dialogs.colorAnswers = {QColor(0xe6, 0xb0, 0xaa, 0x99)};
  QTest::mouseClick(primary->colorSwatch(), Qt::LeftButton);
  EXPECT_EQ(editor->theme().light().at("primary"), "#e6b0aa99");
  EXPECT_TRUE(editor->theme().dark().empty());
  EXPECT_EQ(primary->entry()->text(), QStringLiteral("#e6b0aa99"));
  EXPECT_EQ(primary->colorSwatch()->color(), (vumo::Nrgba{0xe6, 0xb0, 0xaa, 0x99}));
  EXPECT_TRUE(editor->Edited().get());
}

TEST_F(GuiPalettesTest, SizeRowStoresUnscaledSizesAndLeavesTheEntryAloneWhileTyping) {
  auto editor = open();  // phone: multiplier 0.6
  sizeSlider *size = editor->themePalette()->sizeRow();
  // The text size starts at 14 with a slider range of 5 to 45.
  EXPECT_EQ(size->slider()->value(), 14);
  EXPECT_EQ(size->entry()->text(), QStringLiteral("14"));
  EXPECT_EQ(size->slider()->minimum(), 5);
  EXPECT_EQ(size->slider()->maximum(), 45);

  size->slider()->setValue(15);
  // The stored size is unscaled, 15, while the theme reports it scaled by the phone multiplier: 15
  // x 0.6 = 9.
  EXPECT_EQ(editor->theme().sizes().at("text"), 15.0f);
  EXPECT_FLOAT_EQ(editor->theme().size("text"), 9.0f);
  EXPECT_EQ(size->entry()->text(), QStringLiteral("15"));
  EXPECT_TRUE(editor->Edited().get());

  // Typing 30 goes through 3 (clamped to 5) without the entry turning into 5.
  size->entry()->setFocus();
  size->entry()->selectAll();
  // "3" is below the minimum, so 5 is stored, yet the entry keeps showing "3" so typing can go on.
  QTest::keyClicks(size->entry(), QStringLiteral("3"));
  EXPECT_EQ(size->entry()->text(), QStringLiteral("3"));
  EXPECT_EQ(editor->theme().sizes().at("text"), 5.0f);
  QTest::keyClicks(size->entry(), QStringLiteral("0"));
  EXPECT_EQ(size->entry()->text(), QStringLiteral("30"));
  EXPECT_EQ(editor->theme().sizes().at("text"), 30.0f);
  // 300 is above the maximum, so 45 is stored while the entry still reads "300" until Return.
  QTest::keyClicks(size->entry(), QStringLiteral("0"));  // 300
  EXPECT_EQ(editor->theme().sizes().at("text"), 45.0f);
  EXPECT_EQ(size->entry()->text(), QStringLiteral("300"));
  QTest::keyClick(size->entry(), Qt::Key_Return);  // editing ends: the clamped value shows
  EXPECT_EQ(size->entry()->text(), QStringLiteral("45"));

  size->entry()->selectAll();
  // Non-numeric text changes neither the stored size nor the slider.
  QTest::keyClicks(size->entry(), QStringLiteral("abc"));
  EXPECT_EQ(editor->theme().sizes().at("text"), 45.0f);
  EXPECT_EQ(size->slider()->value(), 45);
}

// The row shows the stored size in every frame, though the theme holds it
// scaled by the frame's multiplier.
TEST_F(GuiPalettesTest, SizeRowShowsTheStoredSizeInEveryFrame) {
  // Every mode is tried with the bounds 5 and 45 and values between; in Smartphone, for instance,
  // a stored 7 is 4.2 in the scaled theme, yet the row must show 7.
  for (const char *mode : {"Smartphone", "Tablet", "Desktop"}) {
    // The preference is set before each open, since the frame and its multiplier are chosen then.
    ui.preferences.setString(QLatin1String(kGuiModePreference), QString::fromLatin1(mode));
    for (const int stored : {5, 7, 14, 15, 29, 30, 45}) {
      SCOPED_TRACE(std::string(mode) + " " + std::to_string(stored));
      ASSERT_TRUE(tarvex::test::writeFile(dir.filePath("app.theme.json"),
                                          QByteArray("{\"Sizes\":{\"text\":") + QByteArray::number(stored) + "}}"));
      auto editor = open();
      ASSERT_TRUE(editor);
      EXPECT_EQ(editor->themePalette()->sizeRow()->slider()->value(), stored);
      EXPECT_EQ(editor->themePalette()->sizeRow()->entry()->text(), QString::number(stored));
    }
  }
}

// --- button actions -----------------------------------------------------------

TEST_F(GuiPalettesTest, ACreatedActionReachesMainGoTheDefinitionAndCompilingCode) {
  // The new project's window: a label and a button "A button".
  ASSERT_TRUE(tarvex::test::writeFile(
      dir.filePath("main.gui.json"),
      tarvex::test::readFile(QDir(tarvex::test::dataDir()).filePath(QStringLiteral("gui/default_project.gui.json")))));
  auto editor = open();
  const ObjectPtr button = rootOf(*editor).objects.at(1);
  ASSERT_EQ(button->kind(), vumo::Kind::Button);

  editor->SelectWidget(button);
  auto *list = actionList(*editor);
  ASSERT_TRUE(list);
  QStringList options;
  for (int i = 0; i < list->count(); ++i) options << list->itemText(i);
  // Between the fixed first and last entries come the *gui methods of main.go in file order.
  EXPECT_EQ(options, (QStringList{"(No action)", "save", "quit", "(Create action)"}));
  EXPECT_EQ(list->currentText(), QStringLiteral("(No action)"));
  const int create = list->findText(QStringLiteral("(Create action)"));
  // setCurrentIndex does not emit activated, which QComboBox sends only for user choices, so the
  // signal is emitted by hand.
  list->setCurrentIndex(create);
  emit list->activated(create);
  ASSERT_EQ(ui.dialogs.count(FakeDialogs::Kind::Form), 1);
  // Answering the form with "buttonTap" appends an empty method to main.go and sets the button's
  // OnTapped to "g.buttonTap".
  ui.dialogs.calls.last().formAnswered(true, {QStringLiteral("buttonTap")});
  EXPECT_EQ(file("main.go"), QByteArray(kMainGo) + "\nfunc (g *gui) buttonTap() {\n}\n");
  EXPECT_EQ(vumo::property(*editor->Metadata().find(*button), "OnTapped"), "g.buttonTap");
  EXPECT_TRUE(editor->Edited().get());  // the tab shows " *" until the save below

  ASSERT_FALSE(editor->Save());
  const QJsonObject saved = QJsonDocument::fromJson(file("main.gui.json")).object();
  // The saved button carries its action under an "Actions" object.
  const QJsonArray objects = saved["Screens"][0]["Object"]["Objects"].toArray();
  EXPECT_EQ(objects[1]["Actions"].toObject(), (QJsonObject{{"OnTapped", "g.buttonTap"}}))
      << file("main.gui.json").toStdString();
  const QByteArray code = file("main.gui.go");
  EXPECT_TRUE(code.contains("widget.NewButton(\"A button\", g.buttonTap)")) << code.toStdString();
  guibuilder::test::GoBuildCheck check;
  // The method body lives in main.go, not in the generated file, so actionStub supplies one for
  // the build check.
  check.add("main.gui.go", (code + actionStub(QStringLiteral("gui"), QStringLiteral("buttonTap")).toUtf8()).toStdString(),
            "newGUI");
  const guibuilder::test::GoBuildResult r = check.run();
  EXPECT_TRUE(r.ok) << r.step << ":\n" << r.output;

  // Choosing an action marks the editor edited, like any property; the next
  // save writes it.
  EXPECT_FALSE(editor->Edited().get());
  // Selecting again builds a new form; actionList flushes the old one so the new list is found,
  // already showing the saved action.
  editor->SelectWidget(button);
  list = actionList(*editor);
  ASSERT_TRUE(list);
  EXPECT_EQ(list->currentText(), QStringLiteral("buttonTap"));
  const int quit = list->findText(QStringLiteral("quit"));
  list->setCurrentIndex(quit);
  emit list->activated(quit);
  // Choosing an existing method marks the document edited, just as creating one did.
  EXPECT_TRUE(editor->Edited().get());
  ASSERT_FALSE(editor->Save());
  EXPECT_TRUE(file("main.gui.go").contains("g.quit)"));
}

TEST_F(GuiPalettesTest, AMethodOfAnotherWindowIsListedOnlyInThatWindowsEditor) {
  // main.go gains a method on *settingsGui, the struct name that settings.gui.json maps to; the
  // settings file reuses the Notes window.
  ASSERT_TRUE(tarvex::test::writeFile(dir.filePath("main.go"),
                                      QByteArray(kMainGo) + "func (g *settingsGui) apply() {\n}\n"));
  ASSERT_TRUE(tarvex::test::writeFile(dir.filePath("settings.gui.json"), test::kNotesWindow));
  for (const char *name : {"main.gui.json", "settings.gui.json"}) {
    auto editor = open(QString::fromLatin1(name));
    editor->SelectWidget(rootOf(*editor).objects.at(1));
    auto *list = actionList(*editor);
    ASSERT_TRUE(list);
    // "apply" must appear only in the settings editor's list.
    EXPECT_EQ(list->findText(QStringLiteral("apply")) >= 0, name == std::string("settings.gui.json")) << name;
  }
}

}  // namespace
}  // namespace tarvex::editors
