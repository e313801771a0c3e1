/*
 * Checks the preview in layers. First, loading a project's theme, screen definition and icon into
 * PreviewContent, with its problems in order. Then tap and key handling on the design's widgets,
 * and the PreviewDevice widget that frames the screen. Last, the shell's PreviewOverlay on a main
 * window. Folder tests write files into a temporary directory and load them; InputScreen lays out
 * four input widgets once so tap points come from the laid-out scene. The shell tests build on
 * ShellFixture and check log lines, focus and the requests reported to the fixture's server. In
 * every case shown, a loaded theme scales sizes by 0.8 and answers dark colours for both variants.
 */
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "app/preview/preview_content.h"
#include "app/preview/preview_input.h"
#include "app/preview/preview_overlay.h"
#include "app/shell.h"
#include "event_wait.h"
#include "model/project.h"
#include "platform/error_log.h"
#include "shell_fixture.h"

using namespace tarvex;
using namespace tarvex::app::preview;
using vumo::theme::Variant;

namespace {

// One screen named main: a vertical container holding one label, which the tests look for to see a
// definition shown.
const char *kMinimalWindow = R"({"Screens": [{"Object": {"Type": "*vumo.Container", "Layout": "VBox", "Objects": [
  {"Type": "*widget.Label", "Struct": {"Text": "Hello preview"}}]}, "Name": "main"}]})";

void writeFile(const QString &path, const QByteArray &data) {
  QFile f(path);
  // An ASSERT in a void helper returns only from the helper; the test goes on and later checks
  // fail against the missing file.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
  f.write(data);
}

std::string labelText(const vumo::ObjectPtr &o) {
  const auto *l = vumo::objectCast<vumo::Label>(o.get());
  // A placeholder string instead of null, so a comparison against a non-label fails with readable
  // text rather than crashing.
  return l ? l->text : std::string("<not a label>");
}

vumo::Nrgba baseDark(std::string_view name) { return vumo::theme::baseTheme().color(name, Variant::Dark); }

TEST(PreviewTheme, ScaledThemeAnswersDarkColoursAndScaledSizesForEveryVariant) {
  // The aliasing constructor with an empty owner gives a shared_ptr to the static base theme that
  // never deletes it.
  const auto theme = scaleTheme(std::shared_ptr<const vumo::theme::Theme>(std::shared_ptr<const vumo::theme::Theme>{},
                                                                           &vumo::theme::baseTheme()),
                                0.8f);
  // Guards the loop below: if the light and dark backgrounds were equal, the loop could not show
  // that light is answered with dark.
  ASSERT_NE(vumo::theme::baseTheme().color("background", Variant::Light), baseDark("background"));
  for (const Variant v : {Variant::Light, Variant::Dark}) {
    EXPECT_EQ(theme->color("background", v), baseDark("background"));
    EXPECT_EQ(theme->color("foreground", v), baseDark("foreground"));
  }
  EXPECT_FLOAT_EQ(theme->size("text"), vumo::theme::baseTheme().size("text") * 0.8f);
  EXPECT_FLOAT_EQ(theme->size("padding"), vumo::theme::baseTheme().size("padding") * 0.8f);
}

class PreviewFolder : public testing::Test {
 protected:
  // QTemporaryDir deletes the folder when the fixture ends, so no test sees another's files.
  platform::Address dir() const { return platform::Address::fromPath(tmp.path()); }
  QString path(const QString &name) const { return tmp.filePath(name); }
  QTemporaryDir tmp;
};

TEST_F(PreviewFolder, ThemeFileCases) {
  struct Case {
    const char *name;
    // Each make callback builds the file for one case; a folder at the file's path makes reading
    // fail rather than parsing.
    std::function<void(const QString &file)> make;  // null: no theme file
    QString reason;                                  // empty: no problem
    bool fromFile;
  };
  const std::vector<Case> cases = {
      {"no theme file", nullptr, {}, false},
      {"not valid JSON", [](const QString &f) { writeFile(f, "{\"Colors-dark\": {"); }, "Theme parse error", false},
      {"a colour that is no text", [](const QString &f) { writeFile(f, R"({"Colors-dark": {"background": 5}})"); },
       "Theme parse error", false},
      {"a folder in its place", [](const QString &f) { ASSERT_TRUE(QDir().mkpath(f)); }, "Failed to read theme", false},
      {"a good file", [](const QString &f) { writeFile(f, R"({"Colors-dark": {"background": "#102030"}})"); }, {}, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // A separate folder per case, so a file or folder from one case cannot leak into the next.
    QTemporaryDir folder;
    const QString file = folder.filePath("app.theme.json");
    if (c.make) c.make(file);
    const PreviewTheme loaded = loadPreviewTheme(platform::Address::fromPath(folder.path()));
    // A theme is always returned, even with a problem, so the preview can still draw.
    ASSERT_TRUE(loaded.theme);
    EXPECT_FLOAT_EQ(loaded.theme->multiplier(), 0.8f);
    EXPECT_EQ(loaded.problem.has_value(), !c.reason.isEmpty());
    if (loaded.problem) {
      EXPECT_EQ(loaded.problem->reason, c.reason);
      EXPECT_TRUE(loaded.problem->error.failed());
    }
    // The theme wraps the base theme exactly when the file was not used, including every case that
    // reports a problem.
    EXPECT_EQ(&loaded.theme->wrapped() == &vumo::theme::baseTheme(), !c.fromFile);
    // Light is asked for on purpose: the answer must be the file's dark colour or the base dark
    // colour.
    const vumo::Nrgba background = loaded.theme->color("background", Variant::Light);
    if (c.fromFile)
      EXPECT_EQ(background, (vumo::Nrgba{0x10, 0x20, 0x30, 0xff}));
    else
      EXPECT_EQ(background, baseDark("background"));
  }
}

TEST_F(PreviewFolder, TheFilesLightColoursAreIgnoredAndItsSizesScaled) {
  writeFile(path("app.theme.json"),
            R"({"Colors-dark": {"primary": "#ff0000"}, "Colors-light": {"primary": "#00ff00", "foreground": "#0000ff"},)"
            R"( "Sizes": {"text": 20}})");
  const PreviewTheme loaded = loadPreviewTheme(dir());
  ASSERT_FALSE(loaded.problem);
  for (const Variant v : {Variant::Light, Variant::Dark}) {
    // The file's dark primary is used for both variants, and its light primary is ignored.
    EXPECT_EQ(loaded.theme->color("primary", v), (vumo::Nrgba{0xff, 0, 0, 0xff}));
    // Only a light colour set: the default dark one shows.
    EXPECT_EQ(loaded.theme->color("foreground", v), baseDark("foreground"));
  }
  // The file's text size of 20, scaled by 0.8, gives 16.
  EXPECT_FLOAT_EQ(loaded.theme->size("text"), 16.0f);
  // Padding is not in the file, so the base padding is scaled instead.
  EXPECT_FLOAT_EQ(loaded.theme->size("padding"), vumo::theme::baseTheme().size("padding") * 0.8f);
}

TEST_F(PreviewFolder, DefinitionCases) {
  struct Case {
    const char *name;
    // The good case's errorPart is null and is never read, because that branch continues before
    // the check.
    const char *definition;  // null: no file
    QString reason;          // empty: the screen shows
    const char *errorPart;   // in the label's text after "ERROR: "
  };
  const std::vector<Case> cases = {
      {"no main.gui.json", nullptr, "failed to read main.gui.json", "main.gui.json"},
      {"not JSON", "{\"Screens\": [", "failed to decode window", ""},
      {"no Screens", R"({"Metadata": {}})", "failed to decode window", ""},
      {"no screen", R"({"Screens": []})", "failed to decode window", "holds no screen"},
      {"a screen's object that isn't one", R"({"Screens": [{"Name": "main"}]})", "failed to decode window", ""},
      {"a screen whose object reads as none", R"({"Screens": [{"Object": {}, "Name": "main"}]})",
       "failed to decode window", "holds no screen"},
      {"a good definition", kMinimalWindow, {}, nullptr},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir folder;
    if (c.definition) writeFile(folder.filePath("main.gui.json"), c.definition);
    const PreviewScreen screen = loadPreviewScreen(platform::Address::fromPath(folder.path()));
    // The root is always set; on failure it is an error label so the frame still has something to
    // show.
    ASSERT_TRUE(screen.root);
    if (c.reason.isEmpty()) {
      EXPECT_FALSE(screen.problem);
      ASSERT_TRUE(screen.window);
      const auto *box = vumo::objectCast<vumo::Container>(screen.root.get());
      ASSERT_TRUE(box);
      ASSERT_EQ(box->objects.size(), 1u);
      EXPECT_EQ(labelText(box->objects[0]), "Hello preview");
      continue;
    }
    ASSERT_TRUE(screen.problem);
    EXPECT_EQ(screen.problem->reason, c.reason);
    const std::string text = labelText(screen.root);
    // The label shows "ERROR: " followed by the problem's error message.
    EXPECT_EQ(text, "ERROR: " + screen.problem->error.message().toStdString());
    EXPECT_NE(text.find(c.errorPart), std::string::npos) << text;
  }
}

TEST_F(PreviewFolder, ProblemsComeInTheOrderOfIconThemeAndScreen) {
  // The icon named in the metadata does not exist, the theme file is not JSON and main.gui.json is
  // absent, giving one problem from each source.
  writeFile(path("VumoApp.toml"), "[Details]\nIcon = \"missing.png\"\nName = \"Preview App\"\nID = \"com.example.p\"\n");
  writeFile(path("app.theme.json"), "not json");
  const model::ProjectPtr project = model::NewProject(dir());
  const PreviewContent content = loadPreview(*project);
  EXPECT_EQ(content.bar.title, "Preview App");
  EXPECT_FALSE(content.bar.icon);
  QStringList reasons;
  for (const PreviewProblem &p : content.problems) reasons << p.reason;
  // Problems come icon first, then theme, then screen, whatever order they are found in.
  EXPECT_EQ(reasons, (QStringList{"Failed to load icon for project", "Theme parse error", "failed to read main.gui.json"}));
}

TEST_F(PreviewFolder, AnIconThatLoadsIsShownWithoutAProblem) {
  // An 8 by 8 image saved as Icon.png, loaded without naming it in any metadata.
  QImage icon(8, 8, QImage::Format_ARGB32);
  icon.fill(Qt::red);
  ASSERT_TRUE(icon.save(path("Icon.png")));
  writeFile(path("main.gui.json"), kMinimalWindow);
  const PreviewContent content = loadPreview(*model::NewProject(dir()));
  ASSERT_TRUE(content.bar.icon);
  EXPECT_FALSE(content.bar.icon->image().isNull());
  EXPECT_TRUE(content.problems.empty());
}

// A screen of a check, a radio group and two entries, laid out at a size.
struct InputScreen {
  // Members initialise in declaration order before this body runs, so the widgets and theme exist
  // here; the style keeps a raw pointer to the theme this struct owns.
  InputScreen() {
    check->text = "Remember me";
    radio->options = std::vector<std::string>{"Small", "Large"};
    single->placeHolder = "Name";
    multi->multiLine = true;
    root = vumo::make<vumo::Container>();
    root->objects = {check, radio, single, multi};
    style.theme = theme.get();
    style.variant = Variant::Dark;
    // Laid out once at 300 by 400, so tap points from the scene match what tapPreview hit-tests.
    scene = canvas::SceneLayout::build(root, QSizeF(300, 400), style);
  }
  // Assumes o is in the scene: rectOf's result is dereferenced without a check.
  QPointF centre(const vumo::Object &o) const { return scene.rectOf(o)->center(); }
  std::shared_ptr<const ScaledTheme> theme = loadPreviewTheme({}).theme;
  std::shared_ptr<vumo::Check> check = vumo::make<vumo::Check>();
  std::shared_ptr<vumo::RadioGroup> radio = vumo::make<vumo::RadioGroup>();
  std::shared_ptr<vumo::Entry> single = vumo::make<vumo::Entry>();
  std::shared_ptr<vumo::Entry> multi = vumo::make<vumo::Entry>();
  std::shared_ptr<vumo::Container> root;
  canvas::Style style;
  canvas::SceneLayout scene;
};

TEST(PreviewInput, TapsToggleChecksChooseRadioOptionsAndFocusEntries) {
  InputScreen s;
  s.check->partial = true;
  // A partial check becomes checked and loses partial; tap.changed names the widget that changed,
  // and a check takes no focus.
  TapResult tap = tapPreview(s.root, s.scene, s.centre(*s.check));
  EXPECT_EQ(tap.changed, s.check.get());
  EXPECT_TRUE(s.check->checked);
  EXPECT_FALSE(s.check->partial);
  EXPECT_FALSE(tap.focus);
  tapPreview(s.root, s.scene, s.centre(*s.check));
  EXPECT_FALSE(s.check->checked);
  s.check->checked = true;
  s.check->partial = true;
  // Checked and partial together: the tap clears partial and keeps the check on.
  tapPreview(s.root, s.scene, s.centre(*s.check));
  EXPECT_TRUE(s.check->checked);
  EXPECT_FALSE(s.check->partial);

  const canvas::Node *radio = s.scene.find(*s.radio);
  ASSERT_TRUE(radio);
  // One part rectangle per option, in option order.
  ASSERT_EQ(radio->parts.size(), 2u);
  EXPECT_EQ(tapPreview(s.root, s.scene, radio->parts[1].center()).changed, s.radio.get());
  EXPECT_EQ(s.radio->selected, "Large");
  EXPECT_TRUE(tapPreview(s.root, s.scene, radio->parts[0].center()).changed);
  EXPECT_EQ(s.radio->selected, "Small");
  // The chosen option again: cleared, unless an option is required.
  EXPECT_TRUE(tapPreview(s.root, s.scene, radio->parts[0].center()).changed);
  EXPECT_EQ(s.radio->selected, "");
  s.radio->required = true;
  // After the clear, this first tap selects Small again; the second tap on it changes nothing
  // because an option is required.
  tapPreview(s.root, s.scene, radio->parts[0].center());
  EXPECT_FALSE(tapPreview(s.root, s.scene, radio->parts[0].center()).changed);
  EXPECT_EQ(s.radio->selected, "Small");

  tap = tapPreview(s.root, s.scene, s.centre(*s.single));
  EXPECT_FALSE(tap.changed);
  // Tapping an entry changes nothing but gives the entry to focus.
  EXPECT_EQ(tap.focus, s.single);
  // Beside the design: nothing.
  tap = tapPreview(s.root, s.scene, QPointF(-5, -5));
  EXPECT_FALSE(tap.changed);
  EXPECT_FALSE(tap.focus);
}

TEST(PreviewInput, TypingEditsTheEntryText) {
  vumo::Entry e;
  // Control characters 0x01 and 0x7f are dropped, and the call still reports a change because text
  // was added.
  EXPECT_TRUE(typeInto(e, EntryKey::Text, "h\x01i\x7f"));
  EXPECT_EQ(e.text, "hi");
  // A tab alone inserts nothing, so the call reports no change.
  EXPECT_FALSE(typeInto(e, EntryKey::Text, "\t"));
  EXPECT_TRUE(typeInto(e, EntryKey::Text, "\xc3\xa9\xe2\x82\xac"));  // é€
  // Backspace removes one whole UTF-8 character: the three bytes of the euro sign here, then the
  // two bytes of é below.
  EXPECT_TRUE(typeInto(e, EntryKey::Backspace));
  EXPECT_EQ(e.text, "hi\xc3\xa9");
  EXPECT_TRUE(typeInto(e, EntryKey::Backspace));
  EXPECT_EQ(e.text, "hi");
  // Return adds nothing to a single-line entry; with multiLine it adds a newline.
  EXPECT_FALSE(typeInto(e, EntryKey::Return));
  e.multiLine = true;
  EXPECT_TRUE(typeInto(e, EntryKey::Return));
  EXPECT_EQ(e.text, "hi\n");
  e.text.clear();
  // Backspace on empty text reports no change.
  EXPECT_FALSE(typeInto(e, EntryKey::Backspace));
}

void click(QWidget *w, QPointF at) {
  // Only a press is sent; the device acts on the press, so no release is needed.
  QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at.toPoint()), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(w, &press);
}

void type(QWidget *w, int key, const QString &text = {}) {
  QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &event);
}

TEST(PreviewDeviceWidget, TheFrameHoldsTheScreenAndAnswersTapsAndKeys) {
  InputScreen s;
  PreviewDevice device(PreviewScreen{nullptr, s.root, std::nullopt}, s.theme);
  // The size hint is at least 544 by 416, whatever size the widget is given.
  EXPECT_GE(device.sizeHint().width(), 544);
  EXPECT_GE(device.sizeHint().height(), 416);
  device.resize(800, 600);
  const QRectF frame = device.frameRect();
  // Given more room than it needs, the frame is centred in the widget.
  EXPECT_EQ(frame.center(), QRectF(device.rect()).center());
  const float pad = s.theme->size("padding");
  // The screen sits inside the frame, inset on each side by 16 plus the theme's padding.
  const QRectF expected = frame.adjusted(16 + pad, 16 + pad, -16 - pad, -16 - pad);
  EXPECT_NEAR(device.rootRect().left(), expected.left(), 1e-3);
  EXPECT_NEAR(device.rootRect().top(), expected.top(), 1e-3);
  EXPECT_NEAR(device.rootRect().right(), expected.right(), 1e-3);
  EXPECT_NEAR(device.rootRect().bottom(), expected.bottom(), 1e-3);

  // Scene rectangles are relative to the root, so the root's top-left is added to get widget
  // coordinates.
  const auto at = [&](const vumo::Object &o) { return device.scene().rectOf(o)->center() + device.rootRect().topLeft(); };
  click(&device, at(*s.check));
  EXPECT_TRUE(s.check->checked);
  click(&device, at(*s.single));
  EXPECT_EQ(device.focusedEntry(), s.single.get());
  type(&device, Qt::Key_A, "a");
  type(&device, Qt::Key_B, "b");
  type(&device, Qt::Key_Backspace);
  type(&device, Qt::Key_Return, "\r");
  // "ab", then Backspace, then Return ignored by a single-line entry, leaves "a".
  EXPECT_EQ(s.single->text, "a");
  type(&device, Qt::Key_Escape);
  // Escape drops the focus, so the following "c" reaches no entry.
  EXPECT_EQ(device.focusedEntry(), nullptr);
  type(&device, Qt::Key_C, "c");
  EXPECT_EQ(s.single->text, "a");
}

// The shell over the studio in a main window, and a project folder with its
// app metadata.
class ShellPreviewTest : public test::ShellFixture {
 protected:
  void SetUp() override {
    test::ShellFixture::SetUp();
    window->resize(1024, 768);
    ASSERT_TRUE(QDir().mkpath(projectPath()));
    // The metadata has a name and ID but no icon, which the overlay tests rely on.
    writeFile(projectPath() + "/VumoApp.toml", "[Details]\nName = \"Preview App\"\nID = \"com.example.p\"\n");
  }

  QString projectPath() const { return tmp.filePath("project"); }
  model::ProjectPtr project() const { return model::NewProject(platform::Address::fromPath(projectPath())); }
  // Direct children only, so each overlay laid on the window is counted once.
  QList<PreviewOverlay *> overlays() const { return window->findChildren<PreviewOverlay *>(QString(), Qt::FindDirectChildrenOnly); }
};

TEST_F(ShellPreviewTest, ShowPreviewSendsTheEventCoversTheWindowAndShowsTheScreen) {
  writeFile(projectPath() + "/main.gui.json", kMinimalWindow);
  platform::ErrorLogCapture log;
  // With a good definition nothing is logged, and the overlay covers the window's central widget,
  // not the whole window.
  PreviewOverlay *overlay = shell->showPreview(project(), window.get());
  ASSERT_TRUE(overlay);
  EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join('\n').toStdString();
  EXPECT_EQ(overlay->parentWidget(), window.get());
  EXPECT_EQ(overlay->geometry(), window->centralWidget()->geometry());
  EXPECT_EQ(overlay->title()->text(), "Preview App");
  // The metadata names no icon, so the icon label is hidden.
  EXPECT_TRUE(overlay->appIcon()->isHidden());
  const auto *box = vumo::objectCast<vumo::Container>(overlay->device()->root().get());
  ASSERT_TRUE(box);
  EXPECT_EQ(labelText(box->objects.at(0)), "Hello preview");
  // The device draws with the overlay's own theme object.
  EXPECT_EQ(overlay->device()->style().theme, &overlay->theme());
  ASSERT_TRUE(test::pumpUntil([&] { return !requestsTo("/api/v1/event").isEmpty(); }));
  // Opening the preview reports one event named preview through the fixture's server.
  EXPECT_EQ(requestsTo("/api/v1/event")[0].query, "name=preview&session=s");
}

TEST_F(ShellPreviewTest, FailuresAreReportedThroughLogErrorAndTheFrameShowsTheError) {
  writeFile(projectPath() + "/app.theme.json", "{");
  platform::ErrorLogCapture log;
  PreviewOverlay *overlay = shell->showPreview(project(), window.get());
  ASSERT_TRUE(overlay);
  // A bad theme and no main.gui.json give two log lines, theme first and then screen.
  ASSERT_EQ(log.lines().size(), 2) << log.lines().join('\n').toStdString();
  EXPECT_TRUE(log.lines()[0].startsWith("Theme parse error: "));
  EXPECT_TRUE(log.lines()[1].startsWith("failed to read main.gui.json: "));
  EXPECT_EQ(&overlay->theme().wrapped(), &vumo::theme::baseTheme());
  const QString reason = "failed to read main.gui.json: ";
  // The error label holds the screen problem's message, the log line less its reason prefix.
  EXPECT_EQ(labelText(overlay->device()->root()), "ERROR: " + log.lines()[1].mid(reason.size()).toStdString());
  ASSERT_TRUE(test::pumpUntil([&] { return requestsTo("/api/v1/error").size() == 2; }));
  QStringList details;
  for (const auto &r : requestsTo("/api/v1/error")) details << r.queryValue("detail");
  // Each log line is also sent as the detail of one error report; contains() leaves the order of
  // the reports free.
  EXPECT_TRUE(details.contains(log.lines()[0]));
  EXPECT_TRUE(details.contains(log.lines()[1]));
}

TEST_F(ShellPreviewTest, CloseRemovesExactlyItsOwnOverlay) {
  writeFile(projectPath() + "/main.gui.json", kMinimalWindow);
  QPointer<PreviewOverlay> first = shell->showPreview(project(), window.get());
  QPointer<PreviewOverlay> second = shell->showPreview(project(), window.get());
  ASSERT_TRUE(first && second);
  ASSERT_EQ(overlays().size(), 2);
  first->closeButton()->click();
  // Posted deferred deletes are run here, so the overlay closed by its button is gone before the
  // checks.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(first);
  ASSERT_TRUE(second);
  EXPECT_EQ(overlays(), QList<PreviewOverlay *>{second.data()});
  EXPECT_FALSE(second->isHidden());
  // Closing an overlay leaves the window's central widget in place.
  EXPECT_TRUE(window->centralWidget());
  second->closeButton()->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(overlays().isEmpty());
  EXPECT_TRUE(window->centralWidget());
}

TEST_F(ShellPreviewTest, ThePreviewButtonStandsBeforeDeployAndNeedsAProject) {
  QPushButton run("Run"), install("Install");
  // actions returns the given buttons with the shell's own buttons around them.
  const QList<QWidget *> shown = shell->actions({&run, &install});
  std::vector<std::unique_ptr<QWidget>> owners;
  QStringList texts;
  for (QWidget *w : shown) {
    texts << qobject_cast<QPushButton *>(w)->text();
    // The shell's new buttons have no parent here, so owners deletes them when the test ends; run
    // and install live on the stack.
    if (w != &run && w != &install) owners.emplace_back(w);
  }
  EXPECT_EQ(texts, (QStringList{"Feedback", "Run", "Install", "Preview", "Deploy"}));
  auto *preview = qobject_cast<QPushButton *>(shown[3]);
  EXPECT_FALSE(preview->icon().isNull());
  // No project open: nothing shows and nothing is sent.
  preview->click();
  EXPECT_TRUE(overlays().isEmpty());
  EXPECT_EQ(shell->showPreview(nullptr, window.get()), nullptr);
  // Waits for pending reports to be sent, so the empty check below is meaningful.
  t->waitForReports(20'000);
  EXPECT_TRUE(requestsTo("/api/v1/event").isEmpty());

  writeFile(projectPath() + "/main.gui.json", kMinimalWindow);
  gui->OpenProject(platform::Address::fromPath(projectPath()));
  preview->click();
  // Once a project is open the same button shows exactly one overlay.
  ASSERT_EQ(overlays().size(), 1);
  EXPECT_EQ(overlays()[0]->title()->text(), "Preview App");
}


// While the overlay is up it owns the keyboard. Space from the Preview
// button that opened it, and every Tab and typed key after, reach nothing of
// the studio behind it: one overlay, one "preview" event, VumoApp.toml and
// the window title as they were. Escape closes it and the focus goes back to
// the Preview button.
TEST_F(ShellPreviewTest, TheOverlayOwnsTheKeyboardAndEscapeClosesIt) {
  // The studio as start-up builds it, with the shell's banner buttons.
  shell.reset();
  // Rebuilds the studio with the shell supplying its banner buttons, as start-up does, so the
  // Preview button lives in the real window.
  build([this](studio::TarvexGUI &g) {
    shell = std::make_unique<app::TarvexShell>(&g, *t, *prefs);
    g.SetActions([this](const QList<QWidget *> &buttons) { return shell->actions(buttons); });
  });
  writeFile(projectPath() + "/main.gui.json", kMinimalWindow);
  // Kept so the test can later show that no key saved the project.
  const QByteArray toml = test::readFile(projectPath() + "/VumoApp.toml");
  gui->OpenProject(platform::Address::fromPath(projectPath()));
  ASSERT_TRUE(showAt(1024, 768));
  window->activateWindow();
  // The window must be active, because QApplication::focusWidget reports focus only for the active
  // window.
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  const QString title = window->windowTitle();
  QPushButton *previewButton = nullptr;
  for (QPushButton *b : window->findChildren<QPushButton *>())
    if (b->text() == "Preview") previewButton = b;
  ASSERT_TRUE(previewButton);
  previewButton->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), previewButton);

  // Keys as the window delivers them: to the widget with the focus.
  const auto press = [](Qt::Key key, const QString &text = {}, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // An ASSERT inside this void lambda returns only from the lambda when nothing has focus.
    QWidget *focus = QApplication::focusWidget();
    ASSERT_TRUE(focus);
    // Click sends both press and release to the focused widget, as real typing would.
    QTest::sendKeyEvent(QTest::Click, focus, key, text, modifiers);
  };
  // Space on the focused Preview button opens the overlay and moves focus into it.
  press(Qt::Key_Space, " ");
  ASSERT_EQ(overlays().size(), 1);
  PreviewOverlay *overlay = overlays()[0];
  const auto inOverlay = [&] {
    QWidget *f = QApplication::focusWidget();
    return f && (f == overlay || overlay->isAncestorOf(f));
  };
  EXPECT_TRUE(inOverlay());

  // Further Spaces go to the overlay, so no second overlay or event follows.
  press(Qt::Key_Space, " ");
  press(Qt::Key_Space, " ");
  // Forty rounds of Tab and typing; focus must never leave the overlay for the studio behind it.
  for (int i = 0; i < 40; ++i) {
    press(Qt::Key_Tab);
    EXPECT_TRUE(inOverlay()) << i;
    press(Qt::Key_X, "x");
    press(Qt::Key_Backspace);
    press(Qt::Key_Return, "\r");
  }
  press(Qt::Key_Backtab, {}, Qt::ShiftModifier);
  EXPECT_TRUE(inOverlay());
  press(Qt::Key_S, "s", Qt::ControlModifier);
  // Lets any queued effect of Ctrl+S run before the project file and title are compared.
  QCoreApplication::processEvents();
  EXPECT_EQ(overlays().size(), 1);
  EXPECT_EQ(test::readFile(projectPath() + "/VumoApp.toml"), toml);
  EXPECT_EQ(window->windowTitle(), title);

  QPointer<PreviewOverlay> shown(overlay);
  press(Qt::Key_Escape);
  // The overlay closed by Escape is deleted once deferred deletes run.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(shown);
  EXPECT_TRUE(overlays().isEmpty());
  // Closing hands focus back to the button that opened the overlay.
  EXPECT_EQ(QApplication::focusWidget(), previewButton);

  t->waitForReports(20'000);
  int previews = 0;
  // Counts only preview events: the three Spaces and all later keys produced a single one.
  for (const auto &r : requestsTo("/api/v1/event")) previews += r.query.startsWith("name=preview&");
  EXPECT_EQ(previews, 1);
}

}  // namespace
