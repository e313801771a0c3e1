/*
 * Tests the GUI save path: the Go text makeWindowText builds, the mapping from a definition file
 * to its struct name and code file, and saves through the editor, which write the definition, the
 * generated Go code and the app theme. The failure tests pin down an order: the definition is
 * written even when the code file fails, the theme is written only after both succeed, and a
 * definition failure is the error reported over a code failure. A formatter failure is reported
 * while every file is still written. Resaving unchanged files must keep their bytes, and the
 * generated code must build.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "../guibuilder/go_build_check.h"
#include "../support/test_support.h"
#include "editors/gui_editor.h"
#include "editors/gui_save.h"
#include "gui_fixture.h"
#include "guibuilder/catalogue.h"
#include "guibuilder/go_format.h"

namespace tarvex::editors {
namespace {

TEST(MakeWindow, Lines) {
  // The arguments are struct name, title, width, height, fixed size and full screen; with a zero
  // height, as in the second case, no Resize line is written.
  EXPECT_EQ(makeWindowText("gui", "Notes", 640, 480, true, false),
            "\nfunc (g *gui) makeWindow(a vumo.App) vumo.Window {\n"
            "\tw := a.NewWindow(\"Notes\")\n"
            "\tw.Resize(vumo.NewSize(640, 480))\n"
            "\tw.SetFixedSize(true)\n"
            "\tw.SetContent(g.makeUI())\n"
            "\treturn w\n}");
  EXPECT_EQ(makeWindowText("settingsGui", "main", 640.6f, 0, false, true),
            "\nfunc (g *settingsGui) makeWindow(a vumo.App) vumo.Window {\n"
            "\tw := a.NewWindow(\"main\")\n"
            "\tw.SetFullScreen(true)\n"
            "\tw.SetContent(g.makeUI())\n"
            "\treturn w\n}");
  // A width with a fraction is cut; quotes and backslashes in the title stay Go.
  const std::string odd = makeWindowText("gui", "say \"hi\" \\ now", 640.6f, 480.9f, false, false);
  // The title is escaped as a Go string literal.
  EXPECT_NE(odd.find("a.NewWindow(\"say \\\"hi\\\" \\\\ now\")"), std::string::npos) << odd;
  EXPECT_NE(odd.find("vumo.NewSize(640, 480)"), std::string::npos) << odd;
}

TEST(GuiSave, Names) {
  // "main" maps to gui and any other stem to stem plus "Gui"; a name with the ending twice still
  // maps to gui.
  EXPECT_EQ(guiStructNameFor(QStringLiteral("main.gui.json")), QStringLiteral("gui"));
  EXPECT_EQ(guiStructNameFor(QStringLiteral("settings.gui.json")), QStringLiteral("settingsGui"));
  EXPECT_EQ(guiStructNameFor(QStringLiteral("main.gui.json.gui.json")), QStringLiteral("gui"));
  // The code view opens the file that the save writes, also for a name that
  // holds the ending twice.
  const struct {
    const char *definition;
    const char *code;  // nullptr: an error
  } cases[] = {
      {"/p/settings.gui.json", "/p/settings.gui.go"},
      {"/p/main.gui.json.gui.json", "/p/main.gui.go.gui.go"},
      {"/p/x.gui.json.bak", "/p/x.gui.go.bak"},
      {"/p/plain.json", nullptr},
  };
  for (const auto &c : cases) {
    auto code = getCodeURI(platform::Address::fromPath(QString::fromUtf8(c.definition)));
    if (!c.code) {
      ASSERT_FALSE(code.ok()) << c.definition;
      EXPECT_EQ(code.error().message(), QStringLiteral("Failed to find extension: .gui.json"));
      continue;
    }
    ASSERT_TRUE(code.ok()) << c.definition;
    EXPECT_EQ(code.value().path(), QString::fromUtf8(c.code)) << c.definition;
  }
}

// Unlike GuiPalettesTest, each test writes its own files, so a directory may hold only a
// definition and no main.go or metadata.
class GuiSaveFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    guibuilder::InitOnce();
    ASSERT_TRUE(dir.isValid());
  }
  QString path(const QString &name) const { return dir.filePath(name); }
  platform::Address address(const QString &name) const { return platform::Address::fromPath(path(name)); }
  std::shared_ptr<GuiEditor> open(const QString &name) {
    auto made = makeGuiEditor(address(name), ui);
    EXPECT_TRUE(made.ok()) << made.error().message().toStdString();
    return made.ok() ? made.value() : nullptr;
  }

  // A change that leaves the design as it was, so a save has something to do.
  static void touch(GuiEditor &editor) {
    ASSERT_FALSE(editor.document().setWindowSetting(WindowSetting::FixedSize, editor.window().FixedSize));
    ASSERT_TRUE(editor.Edited().get());
  }

  QTemporaryDir dir;
  test::FakeUI ui;
};

TEST_F(GuiSaveFiles, WritesCodeDefinitionAndThemeAndClearsEdited) {
  ASSERT_TRUE(tarvex::test::writeFile(path("main.gui.json"), test::kNotesWindow));
  auto editor = open("main.gui.json");
  ASSERT_TRUE(editor);
  touch(*editor);
  ASSERT_FALSE(editor->Save());
  EXPECT_FALSE(editor->Edited().get());

  const QByteArray code = tarvex::test::readFile(path("main.gui.go"));
  // Either a generated header or the package line is accepted at the start of the code.
  EXPECT_TRUE(code.startsWith("// auto-generated") || code.contains("package main")) << code.toStdString();
  EXPECT_TRUE(code.endsWith("\nfunc (g *gui) makeWindow(a vumo.App) vumo.Window {\n\tw := a.NewWindow(\"Notes\")\n"
                            "\tw.Resize(vumo.NewSize(400, 300))\n\tw.SetContent(g.makeUI())\n\treturn w\n}"))
      << code.toStdString();
  // The label named "title" becomes a typed field of the gui struct.
  EXPECT_TRUE(code.contains("title *widget.Label")) << code.toStdString();

  const QByteArray definition = tarvex::test::readFile(path("main.gui.json"));
  EXPECT_TRUE(definition.contains("\"width\": 400")) << definition.toStdString();
  EXPECT_TRUE(definition.contains("\"title\": \"Notes\""));
  EXPECT_TRUE(QFile::exists(path("app.theme.json")));

  // Opening the saved file and saving it again writes the same bytes.
  const QByteArray theme = tarvex::test::readFile(path("app.theme.json"));
  auto again = open("main.gui.json");
  ASSERT_TRUE(again);
  ASSERT_FALSE(again->Save());
  EXPECT_EQ(tarvex::test::readFile(path("main.gui.json")), definition);
  EXPECT_EQ(tarvex::test::readFile(path("main.gui.go")), code);
  EXPECT_EQ(tarvex::test::readFile(path("app.theme.json")), theme);
}

TEST_F(GuiSaveFiles, InsertedObjectsAndNewIdsReachBothFiles) {
  ASSERT_TRUE(tarvex::test::writeFile(path("settings.gui.json"), test::kNotesWindow));
  auto editor = open("settings.gui.json");
  ASSERT_TRUE(editor);
  auto check = vumo::make<vumo::Check>();
  check->text = "Remember";
  // Index 2 puts the check between the button and the inner box, so the reopened root has four
  // children with the check still at 2.
  ASSERT_FALSE(editor->insertWidget(check, editor->RootObject(), 2));
  ASSERT_FALSE(editor->document().rename(check, QStringLiteral("remember")));
  ASSERT_FALSE(editor->Save());
  EXPECT_FALSE(editor->Edited().get());

  const QByteArray code = tarvex::test::readFile(path("settings.gui.go"));
  EXPECT_TRUE(code.contains("remember *widget.Check")) << code.toStdString();
  EXPECT_TRUE(code.contains("func (g *settingsGui) makeWindow(a vumo.App) vumo.Window {")) << code.toStdString();
  auto reopened = open("settings.gui.json");
  ASSERT_TRUE(reopened);
  auto *again = vumo::objectCast<vumo::Container>(reopened->RootObject().get());
  ASSERT_EQ(again->objects.size(), 4u);
  const auto *saved = vumo::objectCast<vumo::Check>(again->objects.at(2).get());
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->text, "Remember");
  EXPECT_EQ(vumo::property(*reopened->Metadata().find(*saved), "name"), "remember");
}

// Each golden file is opened and saved without edits; the definition must come back
// byte-identical.
TEST_F(GuiSaveFiles, UnchangedFilesKeepTheirBytes) {
  // Files as the studio writes them, later screens, every kind and every
  // layout (also unknown ones) included.
  for (const char *name : {"default_project", "odd_values", "two_screens", "all_kinds", "layouts"}) {
    const QByteArray fixture =
        tarvex::test::readFile(tarvex::test::dataDir() + "/gui/golden/" + QString::fromLatin1(name) + ".resave.json");
    ASSERT_FALSE(fixture.isEmpty()) << name;
    ASSERT_TRUE(tarvex::test::writeFile(path("main.gui.json"), fixture));
    auto editor = open("main.gui.json");
    ASSERT_TRUE(editor) << name;
    ASSERT_FALSE(editor->Save()) << name;
    EXPECT_EQ(tarvex::test::readFile(path("main.gui.json")), fixture) << name;
  }
}

TEST_F(GuiSaveFiles, CodeFailureStillWritesDefinitionButNotTheme) {
  ASSERT_TRUE(tarvex::test::writeFile(path("main.gui.json"), test::kNotesWindow));
  auto editor = open("main.gui.json");
  ASSERT_TRUE(editor);
  // A directory named like the code file makes writing it fail.
  ASSERT_TRUE(QDir(dir.path()).mkdir("main.gui.go"));  // the code file can't be written
  ASSERT_FALSE(editor->document().setWindowSetting(WindowSetting::Title, std::string("Changed")));
  const platform::Error err = editor->Save();
  ASSERT_TRUE(err);
  EXPECT_TRUE(err.message().contains("main.gui.go")) << err.message().toStdString();
  // The failed save leaves the document edited, though the definition already holds the new title
  // and no theme was written.
  EXPECT_TRUE(editor->Edited().get());
  EXPECT_TRUE(tarvex::test::readFile(path("main.gui.json")).contains("\"title\": \"Changed\""));
  EXPECT_FALSE(QFile::exists(path("app.theme.json")));
}

TEST_F(GuiSaveFiles, DefinitionFailureWinsOverCodeFailure) {
  ASSERT_TRUE(tarvex::test::writeFile(path("main.gui.json"), test::kNotesWindow));
  auto editor = open("main.gui.json");
  ASSERT_TRUE(editor);
  ASSERT_TRUE(QDir(dir.path()).mkdir("main.gui.go"));
  ASSERT_TRUE(QFile::remove(path("main.gui.json")));
  // With both files blocked, the error names the definition, not the code file.
  ASSERT_TRUE(QDir(dir.path()).mkdir("main.gui.json"));  // the definition can't be written either
  touch(*editor);
  const platform::Error err = editor->Save();
  ASSERT_TRUE(err);
  EXPECT_TRUE(err.message().contains("main.gui.json")) << err.message().toStdString();
  EXPECT_TRUE(editor->Edited().get());
  EXPECT_FALSE(QFile::exists(path("app.theme.json")));
}

TEST_F(GuiSaveFiles, ThemeFailureComesLast) {
  ASSERT_TRUE(tarvex::test::writeFile(path("main.gui.json"), test::kNotesWindow));
  auto editor = open("main.gui.json");
  ASSERT_TRUE(editor);
  ASSERT_TRUE(QDir(dir.path()).mkdir("app.theme.json"));
  touch(*editor);
  // Here Save must report an error, while main.gui.go was already written before the theme failed.
  ASSERT_TRUE(editor->Save());
  EXPECT_TRUE(editor->Edited().get());
  EXPECT_TRUE(QFile::exists(path("main.gui.go")));
}

// A formatter that always refuses.
class FailingFormatter : public guibuilder::GoFormatter {
 public:
  platform::Result<std::string> format(const std::string &) override {
    return platform::Error(QStringLiteral("gofmt: not found"));
  }
};

TEST_F(GuiSaveFiles, FormatterFailureWritesEveryFileAndIsReported) {
  ASSERT_TRUE(tarvex::test::writeFile(path("main.gui.json"), test::kNotesWindow));
  auto editor = open("main.gui.json");
  ASSERT_TRUE(editor);
  FailingFormatter formatter;
  // Calling saveGuiEditor directly with this formatter skips the editor's Save; the window comes
  // from the editor's document.
  GuiSaveTarget target{address("main.gui.json"), &editor->document().windowForSave(), nullptr, &formatter};
  const platform::Error err = saveGuiEditor(target);
  ASSERT_TRUE(err);
  EXPECT_TRUE(err.message().contains("gofmt: not found")) << err.message().toStdString();
  EXPECT_TRUE(tarvex::test::readFile(path("main.gui.go")).contains("makeWindow"));
  EXPECT_TRUE(tarvex::test::readFile(path("main.gui.json")).contains("\"title\": \"Notes\""));
}

// Both windows build together, their struct names gui and settingsGui kept apart, with fixed size
// and full screen on so those lines compile too.
TEST_F(GuiSaveFiles, GeneratedCodeCompilesAgainstTheStandInToolkit) {
  ASSERT_TRUE(tarvex::test::writeFile(path("main.gui.json"), test::kNotesWindow));
  ASSERT_TRUE(tarvex::test::writeFile(path("settings.gui.json"), test::kNotesWindow));
  guibuilder::test::GoBuildCheck check;
  for (const char *name : {"main", "settings"}) {
    auto editor = open(QString::fromLatin1(name) + ".gui.json");
    ASSERT_TRUE(editor);
    ASSERT_FALSE(editor->document().setWindowSetting(WindowSetting::FixedSize, true));
    ASSERT_FALSE(editor->document().setWindowSetting(WindowSetting::FullScreen, true));
    ASSERT_FALSE(editor->Save());
    const QByteArray code = tarvex::test::readFile(path(QString::fromLatin1(name) + ".gui.go"));
    check.add(std::string(name) + ".gui.go", code.toStdString(),
              name == std::string("main") ? "newGUI" : "newSettingsGUI");
  }
  const guibuilder::test::GoBuildResult r = check.run();
  EXPECT_TRUE(r.ok) << r.step << ":\n" << r.output;
}

}  // namespace
}  // namespace tarvex::editors
