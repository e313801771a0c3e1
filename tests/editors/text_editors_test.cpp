/*
 * Integration tests that open real files through editors::ForURI with a FakeUI and check the text
 * widget, a codeEntry, that each editor shows. Loading a file doesn't count as an edit, typing
 * does, and a save writes the file and clears the Edited flag. Go files are monospace and
 * highlighted, while markdown gets a live preview beside the text. Control+S saves, and save
 * failures reach the UI's error dialog. Images are shown but never saved, and directories, FIFOs,
 * links out of the project and non-UTF-8 files are each refused or opened read-only.
 */
#include <QApplication>
#include <QDir>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextLayout>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "editors/code_entry.h"
#include "editors/registry.h"
#include "fake_ui.h"
#include "test_support.h"

using namespace tarvex;

namespace {

// The entry may be the content widget itself or sit inside it, as in the markdown splitter, so the
// cast is tried before searching the children.
editors::codeEntry *entryOf(editors::Editor &e) {
  if (auto *entry = qobject_cast<editors::codeEntry *>(e.Content())) return entry;
  return e.Content()->findChild<editors::codeEntry *>();
}

// A real key press is preceded by a ShortcutOverride event; sending both reaches the shortcut
// whichever of the two events it listens for.
void pressSave(QWidget *target) {
  QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_S, Qt::ControlModifier, "s");
  QApplication::sendEvent(target, &override);
  QKeyEvent press(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier, "s");
  QApplication::sendEvent(target, &press);
}

class TextEditorsTest : public testing::Test {
 protected:
  QTemporaryDir tmp;
  test::FakeUI ui;
  platform::Address file(const QString &name, const QByteArray &data) {
    test::writeFile(tmp.filePath(name), data);
    return platform::Address::fromPath(tmp.filePath(name));
  }
  // On failure this records a non-fatal expectation carrying the error text and returns null, so
  // callers must ASSERT on the pointer.
  editors::EditorPtr open(const platform::Address &u) {
    auto made = editors::ForURI(u, ui);
    EXPECT_TRUE(made.ok()) << made.error().message().toStdString();
    return made.ok() ? made.value() : nullptr;
  }
};

TEST_F(TextEditorsTest, LoadingIsNoEditTheFirstKeystrokeIsAndSaveWritesTheFile) {
  const platform::Address u = file("notes.txt", "first line\n");
  editors::EditorPtr editor = open(u);
  ASSERT_TRUE(editor);
  editors::codeEntry *entry = entryOf(*editor);
  ASSERT_TRUE(entry);
  // Events are processed before checking, so work queued while opening has run.
  QCoreApplication::processEvents();
  EXPECT_EQ(entry->toPlainText(), "first line\n");
  EXPECT_FALSE(editor->Edited().get());
  // A plain text editor offers no palettes.
  EXPECT_TRUE(editor->Palettes().isEmpty());

  entry->moveCursor(QTextCursor::End);
  // Text inserted by code counts as an edit, just as typing does.
  entry->insertPlainText("second line\n");
  EXPECT_TRUE(editor->Edited().get());
  ASSERT_FALSE(editor->Save().failed());
  EXPECT_FALSE(editor->Edited().get());
  EXPECT_EQ(test::readFile(tmp.filePath("notes.txt")), "first line\nsecond line\n");
}

TEST_F(TextEditorsTest, GoFilesAreMonospaceAndColouredGoModIsPlain) {
  editors::EditorPtr go = open(file("main.go", "package main\n\nfunc main() {}\n"));
  editors::EditorPtr mod = open(file("go.mod", "module demo\n"));
  ASSERT_TRUE(go && mod);
  QCoreApplication::processEvents();  // the highlighter runs once the event loop turns
  auto monospace = [](const QFont &f) {
    const QFontMetricsF m(f);
    // A font is taken as monospace when 'i' and 'W' advance by the same width.
    return m.horizontalAdvance('i') == m.horizontalAdvance('W');
  };
  EXPECT_TRUE(monospace(entryOf(*go)->font()));
  EXPECT_FALSE(monospace(entryOf(*mod)->font()));

  const QTextBlock first = entryOf(*go)->document()->firstBlock();
  ASSERT_TRUE(first.layout());
  // Formats on the first block show the highlighter has coloured "package".
  EXPECT_FALSE(first.layout()->formats().isEmpty()) << "\"package\" is not coloured";
  // go.mod opens as plain text and gets no formats.
  EXPECT_TRUE(entryOf(*mod)->document()->firstBlock().layout()->formats().isEmpty());
  // Colouring is not an edit.
  EXPECT_FALSE(go->Edited().get());
}

TEST_F(TextEditorsTest, MarkdownPreviewFollowsEveryKeystroke) {
  editors::EditorPtr md = open(file("README.md", "# Start\n"));
  ASSERT_TRUE(md);
  // Markdown content is a splitter with two panes: the editor and a browser named
  // "markdownPreview".
  auto *split = qobject_cast<QSplitter *>(md->Content());
  ASSERT_TRUE(split);
  ASSERT_EQ(split->count(), 2);
  auto *preview = md->Content()->findChild<QTextBrowser *>("markdownPreview");
  ASSERT_TRUE(preview);
  // The preview shows rendered markdown, so "# Start" reads as "Start".
  EXPECT_EQ(preview->toPlainText(), "Start");
  EXPECT_FALSE(md->Edited().get());

  editors::codeEntry *entry = entryOf(*md);
  entry->selectAll();
  entry->insertPlainText("# Changed\n\nSome *text*\n");
  EXPECT_TRUE(md->Edited().get());
  // The preview is already updated when the insert returns, with no event processing in between.
  EXPECT_TRUE(preview->toPlainText().startsWith("Changed"));
  EXPECT_TRUE(preview->toPlainText().contains("Some text"));
}

TEST_F(TextEditorsTest, PrimaryModifierSSavesAndShowsAFailure) {
  const QString folder = tmp.filePath("sub");
  QDir().mkpath(folder);
  // The file lives in a subfolder so that removing the folder later makes the save fail.
  test::writeFile(folder + "/main.go", "package main\n");
  editors::EditorPtr editor = open(platform::Address::fromPath(folder + "/main.go"));
  ASSERT_TRUE(editor);
  editors::codeEntry *entry = entryOf(*editor);
  // The cursor starts at the beginning, so the note lands before "package main".
  entry->insertPlainText("// note\n");
  ASSERT_TRUE(editor->Edited().get());

  pressSave(entry);
  EXPECT_FALSE(editor->Edited().get());
  EXPECT_EQ(test::readFile(folder + "/main.go"), "// note\npackage main\n");
  // Control+S must be taken as a shortcut, not typed as the letter "s".
  EXPECT_EQ(entry->toPlainText(), "// note\npackage main\n") << "the key was typed into the text";

  // The folder is gone: the save fails, the error dialog says why, the edits stay marked.
  entry->insertPlainText("x");
  ASSERT_TRUE(QDir(folder).removeRecursively());
  pressSave(entry);
  EXPECT_TRUE(editor->Edited().get());
  ASSERT_EQ(ui.dialogs.count(test::FakeDialogs::Kind::Error), 1);
  // FakeUI records the dialog; its title names the folder that could not be written.
  EXPECT_TRUE(ui.dialogs.calls[0].title.contains(folder));
}

TEST_F(TextEditorsTest, ImagesShowAndNeverSave) {
  // An 8x4 image has a 2:1 aspect ratio.
  QImage image(8, 4, QImage::Format_ARGB32);
  image.fill(Qt::red);
  ASSERT_TRUE(image.save(tmp.filePath("Icon.png")));
  editors::EditorPtr viewer = open(platform::Address::fromPath(tmp.filePath("Icon.png")));
  ASSERT_TRUE(viewer);
  ASSERT_TRUE(viewer->Content());
  viewer->Content()->resize(80, 80);
  const QImage shot = viewer->Content()->grab().toImage();
  // Fitted into 80x80 at 2:1 the image becomes 80x40, centred, so rows 20 to 59 are red: row 40
  // falls inside and row 5 above.
  EXPECT_EQ(shot.pixelColor(40, 40), QColor(Qt::red));  // scaled to fit, centred
  EXPECT_NE(shot.pixelColor(40, 5), QColor(Qt::red));   // aspect ratio kept: bands above and below
  // An image viewer has nothing to save: Save succeeds and Edited stays false.
  EXPECT_FALSE(viewer->Save().failed());
  EXPECT_FALSE(viewer->Edited().get());
}

TEST_F(TextEditorsTest, UnreadableFilesGiveTheStorageError) {
  QDir(tmp.path()).mkdir("folder.txt");
  auto made = editors::ForURI(platform::Address::fromPath(tmp.filePath("folder.txt")), ui);
  ASSERT_FALSE(made.ok());
  // A directory fails with the storage error's "is a directory" text, and a missing file fails
  // too.
  EXPECT_TRUE(made.error().message().contains("is a directory"));
  auto missing = editors::ForURI(platform::Address::fromPath(tmp.filePath("gone.md")), ui);
  ASSERT_FALSE(missing.ok());
}

TEST_F(TextEditorsTest, SavesStayInsideTheProjectFolder) {
  // A file that is a link out of the project is not written through.
  QTemporaryDir outside;
  test::writeFile(outside.filePath("target.txt"), "outside\n");
  const QString project = tmp.filePath("proj");
  QDir().mkpath(project);
  ASSERT_TRUE(QFile::link(outside.filePath("target.txt"), project + "/link.txt"));
  auto p = std::make_shared<model::Project>();
  p->Dir = platform::Address::fromPath(project);
  ui.binding.SetProject(p);
  editors::EditorPtr editor = open(platform::Address::fromPath(project + "/link.txt"));
  ASSERT_TRUE(editor);
  entryOf(*editor)->insertPlainText("changed ");
  EXPECT_TRUE(editor->Save().failed());
  EXPECT_EQ(test::readFile(outside.filePath("target.txt")), "outside\n");
}

// A file that isn't UTF-8 (a Latin-1 "é" is the byte E9) opens read-only
// with a note, takes no typing, and a save leaves its bytes as they were.
TEST_F(TextEditorsTest, FilesThatAreNotUtf8OpenReadOnlyAndAreNeverRewritten) {
  // The single byte E9 is not valid UTF-8. The same bytes are tried under Go, text and markdown
  // names.
  const QByteArray latin1 = "package main\n\n// caf\xe9\n";
  for (const char *name : {"main.go", "notes.txt", "README.md"}) {
    const platform::Address u = file(name, latin1);
    editors::EditorPtr editor = open(u);
    ASSERT_TRUE(editor) << name;
    editors::codeEntry *entry = entryOf(*editor);
    ASSERT_TRUE(entry) << name;
    EXPECT_TRUE(entry->isReadOnly()) << name;
    auto *note = editor->Content()->findChild<QLabel *>(QStringLiteral("readOnlyNote"));
    ASSERT_TRUE(note) << name;
    EXPECT_TRUE(note->text().contains("isn't valid UTF-8")) << name;
    // Typing into the read-only entry is not an edit; Save then reports success, and neither it
    // nor Control+S rewrites the file.
    QTest::keyClicks(entry, "typed");
    EXPECT_FALSE(editor->Edited().get()) << name;
    EXPECT_FALSE(editor->Save().failed()) << name;
    pressSave(entry);
    EXPECT_EQ(test::readFile(tmp.filePath(name)), latin1) << name;
  }
  // Valid UTF-8, a replacement character included, stays editable.
  editors::EditorPtr valid = open(file("ok.go", "// \xef\xbf\xbd caf\xc3\xa9\n"));
  ASSERT_TRUE(valid);
  EXPECT_FALSE(entryOf(*valid)->isReadOnly());
  EXPECT_FALSE(valid->Content()->findChild<QLabel *>(QStringLiteral("readOnlyNote")));
}

// Project files that are FIFOs or sockets are refused at once, never waited on.
TEST_F(TextEditorsTest, AFifoIsRefusedWithoutBlocking) {
  // Opening a FIFO for reading blocks until a writer appears, so the test would hang if the editor
  // opened these files.
  ASSERT_EQ(::mkfifo(QFile::encodeName(tmp.filePath("main.go")).constData(), 0600), 0);
  ASSERT_EQ(::mkfifo(QFile::encodeName(tmp.filePath("notes")).constData(), 0600), 0);
  auto go = editors::ForURI(platform::Address::fromPath(tmp.filePath("main.go")), ui);
  ASSERT_FALSE(go.ok());
  // The Go file is refused as not a regular file, while the file with no ending fails with the
  // MIME type found for it, "inode/fifo".
  EXPECT_TRUE(go.error().message().contains("not a regular file")) << go.error().message().toStdString();
  auto plain = editors::ForURI(platform::Address::fromPath(tmp.filePath("notes")), ui);
  ASSERT_FALSE(plain.ok());
  EXPECT_TRUE(plain.error().message().contains("inode/fifo")) << plain.error().message().toStdString();
  // FileIcon still gives an icon for a FIFO.
  EXPECT_FALSE(editors::FileIcon(platform::Address::fromPath(tmp.filePath("main.go"))).isNull());
}

}  // namespace
