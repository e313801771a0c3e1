/*
 * Tests for how the editor registry chooses an editor and an icon for a file, using real files in
 * a temporary folder. infoForURI matches the lower-cased file ending first and falls back to a
 * MIME type taken from the content. ForURI turns the match into an editor or into an error naming
 * the file. Window files also need a factory installed with SetGuiEditorFactory, which the fixture
 * clears after each test. The last test covers simpleEditor's Save and its shared Edited flag.
 */
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "editors/registry.h"
#include "editors/simple_editor.h"
#include "fake_ui.h"
#include "platform/theme_icons.h"
#include "test_support.h"

using namespace tarvex;
using editors::EditorKind;

namespace {

// QIcon has no equality, so icons are compared by rendering each one at 24x24.
QImage pixels(const QIcon &icon) { return icon.pixmap(24, 24).toImage(); }

class RegistryTest : public testing::Test {
 protected:
  QTemporaryDir tmp;
  // Writes data under name in the temporary folder and returns its address; the default content is
  // one line of text.
  platform::Address file(const QString &name, const QByteArray &data = "hello\n") {
    test::writeFile(tmp.filePath(name), data);
    return platform::Address::fromPath(tmp.filePath(name));
  }
  // Clearing the factory keeps one test's factory, which captures that test's locals, from
  // reaching later tests.
  void TearDown() override { editors::SetGuiEditorFactory({}); }
};

TEST_F(RegistryTest, PicksTheEditorByLowerCasedEndingThenMime) {
  struct Case {
    const char *name;
    QByteArray data;
    std::optional<EditorKind> kind;
  };
  // "README.MD" and "notes.TXT" show that endings are matched after lower-casing. go.mod is Text
  // rather than Go, x.gui.json opens as a window, LICENSE is found as text by its content, and
  // binary bytes with an unknown ending have no entry.
  const Case cases[] = {
      {"README.MD", "# Title\n", EditorKind::Markdown},
      {"notes.TXT", "a\n", EditorKind::Text},
      {"go.mod", "module x\n", EditorKind::Text},
      {"main.go", "package main\n", EditorKind::Go},
      {"x.gui.json", "{}\n", EditorKind::Gui},  // a window, although its content is text
      {"Icon.png", QByteArray("\x89PNG\r\n\x1a\n", 8), EditorKind::Image},
      {"LICENSE", "Plain words only.\n", EditorKind::Text},  // no ending: "text/plain" by content
      {"blob.bin", QByteArray("\x00\x01\x02\xff\xfe", 5), std::nullopt},
  };
  for (const Case &c : cases) {
    const editors::editorInfo *info = editors::infoForURI(file(c.name, c.data));
    // A missing entry must happen exactly when no kind is expected.
    ASSERT_EQ(info != nullptr, c.kind.has_value()) << c.name;
    if (info) {
      EXPECT_EQ(info->kind, *c.kind) << c.name;
    }
  }
}

TEST_F(RegistryTest, NoEntryIsAnErrorNamingFileAndMime) {
  test::FakeUI ui;
  const platform::Address u = file("blob.bin", QByteArray("\x00\x01\x02\xff\xfe", 5));
  auto made = editors::ForURI(u, ui);
  ASSERT_FALSE(made.ok());
  // The message names the file and the MIME type taken from its bytes.
  EXPECT_EQ(made.error().message(), "unable to find editor for file: blob.bin, mime: application/octet-stream");
}

TEST_F(RegistryTest, FileIconForFolderEntryAndUnknownFile) {
  ASSERT_FALSE(platform::themeIcon("folder").isNull()) << "the icon font is missing";
  // A folder named like an image still gets the folder icon.
  QDir(tmp.path()).mkdir("pics.png");
  const QImage folder = pixels(platform::themeIcon("folder"));
  EXPECT_EQ(pixels(editors::FileIcon(platform::Address::fromPath(tmp.filePath("pics.png")))), folder);
  EXPECT_EQ(pixels(editors::FileIcon(file("a.png", "x"))), pixels(platform::themeIcon("fileImage")));
  // Icons come from the name alone: a text file whose name says nothing has
  // the generic icon, one named as text the text icon.
  EXPECT_EQ(pixels(editors::FileIcon(file("LICENSE", "words\n"))), pixels(platform::themeIcon("file")));
  EXPECT_EQ(pixels(editors::FileIcon(file("notes.asc", "words\n"))), pixels(platform::themeIcon("fileText")));
  EXPECT_EQ(pixels(editors::FileIcon(file("main.go", "package main\n"))), pixels(platform::themeIcon("fileApplication")));
  EXPECT_EQ(pixels(editors::FileIcon(file("blob.bin", QByteArray("\x00\xff", 2)))), pixels(platform::themeIcon("file")));
  // If every icon rendered the same, the equalities above would pass for nothing; this check rules
  // that out.
  EXPECT_NE(pixels(platform::themeIcon("file")), folder);
}

TEST_F(RegistryTest, WindowFilesNeedTheGuiEditorFactory) {
  test::FakeUI ui;
  const platform::Address u = file("main.gui.json", "{}\n");
  auto missing = editors::ForURI(u, ui);
  ASSERT_FALSE(missing.ok());
  // With no factory installed, ForURI fails with a message naming the window file.
  EXPECT_EQ(missing.error().message(), "unable to open window main.gui.json: this build has no GUI editor");

  platform::Address asked;
  // The factory must receive the very address that ForURI was given.
  editors::SetGuiEditorFactory([&](const platform::Address &a, editors::UI &) -> platform::Result<editors::EditorPtr> {
    asked = a;
    return editors::EditorPtr(std::make_shared<editors::simpleEditor>(new QWidget));
  });
  auto made = editors::ForURI(u, ui);
  ASSERT_TRUE(made.ok());
  EXPECT_EQ(asked, u);
}

TEST(SimpleEditorTest, SaveKeepsTheFlagOnFailureAndClearsItOnSuccess) {
  platform::Error next;
  int runs = 0;
  editors::simpleEditor editor(new QWidget, [&] {
    ++runs;
    return next;
  });
  platform::ObservableBool &flag = editor.Edited();
  // Edited returns the same flag object on every call, so observers of it stay attached.
  EXPECT_EQ(&flag, &editor.Edited());
  EXPECT_FALSE(flag.get());
  flag.set(true);
  next = platform::Error("disk full");
  // A failing save returns its error and leaves the flag set, so the edits still show as unsaved.
  EXPECT_EQ(editor.Save().message(), "disk full");
  EXPECT_TRUE(flag.get());
  next = {};
  // A successful save clears the flag; each Save runs the save function once, two runs in all.
  EXPECT_FALSE(editor.Save().failed());
  EXPECT_FALSE(flag.get());
  EXPECT_EQ(runs, 2);

  // With no save function, Save reports success and leaves the flag as it was.
  editors::simpleEditor viewer(new QWidget);  // no save function
  viewer.Edited().set(true);
  EXPECT_FALSE(viewer.Save().failed());
  EXPECT_TRUE(viewer.Edited().get());
}

}  // namespace
