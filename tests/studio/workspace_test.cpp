/*
 * Exercises the studio main window's workspace with GoogleTest: the explorer's Windows and Other
 * Files sections, editor tabs and their palettes, per-project split offsets kept in preferences,
 * file add, rename and delete, and quitting with unsaved edits. Each test builds the window
 * through the inherited test::StudioWindow fixture, writes a project as real files under tmp,
 * opens it with gui->OpenProject and then drives tree selections, tab close signals and the
 * answers given to recorded fake dialog calls. Window files open only through the GUI editor
 * factory: useFakeWindowEditor installs one that makes FakeWindowEditor instances, and TearDown
 * resets the factory so no test inherits it.
 */
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMainWindow>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "editors/code_entry.h"
#include "editors/registry.h"
#include "editors/simple_editor.h"
#include "platform/preferences.h"
#include "studio/app_palette.h"
#include "studio/recent.h"
#include "studio_window.h"
#include "test_support.h"

using namespace tarvex;
using Kind = test::FakeDialogs::Kind;

namespace {

// A window editor stand-in: its save can fail, and it may offer palettes.
class FakeWindowEditor : public editors::simpleEditor {
 public:
  // Builds a simpleEditor over a fresh widget whose save callback routes to saveResult, offering
  // the given palette tabs.
  explicit FakeWindowEditor(QList<editors::PaletteTab> palettes)
      : simpleEditor(new QWidget, [this] { return saveResult(); }, std::move(palettes)) {}
  // Counts each save and returns a "disk full" error when failSave is set, otherwise a default
  // Error, which is the non-failing result.
  platform::Error saveResult() {
    ++saves;
    return failSave ? platform::Error("disk full") : platform::Error();
  }
  bool failSave = false;
  int saves = 0;
};

class WorkspaceTest : public testing::Test, protected test::StudioWindow {
 protected:
  // Weak references, so this list keeps no editor alive after its tab closes; a test locks one to
  // read its save count.
  QList<std::weak_ptr<FakeWindowEditor>> windowEditors;
  // When true, each fake editor offers Theme, Widgets and Window palettes, which join the App
  // palette.
  bool windowPalettes = false;

  void SetUp() override {
    build();
    window->resize(1000, 700);
  }
  // Clears the factory so a later test in the same process sees the build without a GUI editor.
  void TearDown() override { editors::SetGuiEditorFactory({}); }

  // Window files open in a FakeWindowEditor.
  void useFakeWindowEditor() {
    // The factory ignores the address and UI it is given and makes one FakeWindowEditor per window
    // opened.
    editors::SetGuiEditorFactory([this](const platform::Address &, editors::UI &) -> platform::Result<editors::EditorPtr> {
      QList<editors::PaletteTab> palettes;
      if (windowPalettes)
        for (const char *t : {"Theme", "Widgets", "Window"}) palettes.append({t, new QWidget});
      auto e = std::make_shared<FakeWindowEditor>(palettes);
      windowEditors.append(e);
      return editors::EditorPtr(e);
    });
  }

  // Helpers mapping a path relative to tmp to a file path, an Address, and the id string that keys
  // tree rows and open tabs.
  QString path(const QString &relative) { return tmp.filePath(relative); }
  platform::Address address(const QString &relative) { return platform::Address::fromPath(path(relative)); }
  QString id(const QString &relative) { return address(relative).toString(); }
  // ASSERT_TRUE inside a helper returns only from the helper, so the calling test continues after
  // a failed write.
  void touch(const QString &relative, const QByteArray &data = "x\n") { ASSERT_TRUE(test::writeFile(path(relative), data)); }

  // The standard project: a window, code, bookkeeping files and hidden folders.
  platform::Address standardProject(const QString &folder = "demo") {
    // Only Icon.png, go.mod and main.go of these show in Other Files; the window main.gui.json
    // lists under Windows, and the rest, including the hidden .git and vendor folders, stay out of
    // the tree. The details file names the project "Demo" with ID "demo.notes", the key its split
    // offsets are stored under.
    for (const char *f : {"main.gui.json", "main.gui.go", "go.mod", "go.sum", "app.theme.json", "app.theme.go",
                          "Icon.png", ".git/HEAD", "vendor/x.go"})
      touch(folder + "/" + f);
    touch(folder + "/main.go", "package main\n");
    touch(folder + "/VumoApp.toml", "[Details]\n  Name = \"Demo\"\n  ID = \"demo.notes\"\n");
    return address(folder);
  }

  QStringList tabTitles() {
    QStringList out;
    // Tab text includes the " *" edited marker, so tests can check it directly.
    for (int i = 0; i < g().editorArea().content()->count(); ++i) out << g().editorArea().content()->tabText(i);
    return out;
  }
  QStringList rowTexts(studio::ExplorerTree *tree) {
    QStringList out;
    // Column 0 text of each row in RowIDs order.
    for (const QString &rowId : tree->RowIDs()) out << tree->row(rowId)->text(0);
    return out;
  }
  QStringList paletteTitles() {
    QStringList out;
    for (int i = 0; i < g().editorArea().palette()->count(); ++i) out << g().editorArea().palette()->tabText(i);
    return out;
  }
  // A tab page may be the code entry itself or contain one; a missing key gives a null page and so
  // a null result.
  editors::codeEntry *entryOfTab(const QString &key) {
    QWidget *page = g().editorArea().openTabs().value(key).tab;
    if (auto *e = qobject_cast<editors::codeEntry *>(page)) return e;
    return page ? page->findChild<editors::codeEntry *>() : nullptr;
  }
  editors::Editor *editorOf(const QString &key) { return g().editorArea().openTabs().value(key).editor.get(); }
  void type(const QString &key, const QString &text) {
    editors::codeEntry *entry = entryOfTab(key);
    ASSERT_TRUE(entry) << key.toStdString();
    // Typing at the end makes the expected file contents simply the old text followed by the typed
    // text.
    entry->moveCursor(QTextCursor::End);
    entry->insertPlainText(text);
  }
  void open(const QString &relative) {
    auto r = g().editorArea().openFile(address(relative), g().explorer().files());
    ASSERT_TRUE(r.ok()) << r.error().message().toStdString();
  }
};

// The defaults before any project: only the App palette, the welcome page at stack index 0,
// Windows closed and Other Files open, several sections open at once, and split offsets 0.27 and
// 0.79.
TEST_F(WorkspaceTest, BeforeAnyProject) {
  EXPECT_TRUE(g().explorer().fileTree().ChildIDs("").isEmpty());
  EXPECT_TRUE(g().explorer().screenTree().ChildIDs("").isEmpty());
  EXPECT_EQ(paletteTitles(), QStringList({"App"}));
  EXPECT_EQ(g().editorArea().content()->count(), 0);
  EXPECT_EQ(g().editorArea().editorStack()->currentIndex(), 0);  // the welcome text
  ASSERT_EQ(g().explorer().accordion()->count(), 2);
  EXPECT_EQ(g().explorer().accordion()->title(0), "Windows");
  EXPECT_EQ(g().explorer().accordion()->title(1), "Other Files");
  EXPECT_FALSE(g().explorer().accordion()->isOpen(0));
  EXPECT_TRUE(g().explorer().accordion()->isOpen(1));
  EXPECT_TRUE(g().explorer().accordion()->multiOpen());
  EXPECT_DOUBLE_EQ(g().frame().filesSplit->Offset(), 0.27);
  EXPECT_DOUBLE_EQ(g().frame().mainUI->Offset(), 0.79);
  EXPECT_FALSE(g().explorer().widgetMenuLayout()->isEnabled());

  int writes = 0;
  QObject::connect(prefs.get(), &platform::Preferences::changed, [&](const QString &) { ++writes; });
  // With no project there is no key to store offsets under, so no preference change is emitted.
  g().saveOffsets();  // File › Save with no project stores nothing
  EXPECT_EQ(writes, 0);
}

TEST_F(WorkspaceTest, OpeningAProjectFillsTheTreesAndOpensTheFirstWindow) {
  useFakeWindowEditor();
  // Opening sets the title from the project Name, opens Windows and closes Other Files, selects
  // the first window and opens it as the "main.gui" tab, and records one recent project.
  gui->OpenProject(standardProject());
  EXPECT_EQ(window->windowTitle(), "Tarvex: Demo");
  EXPECT_EQ(rowTexts(g().explorer().screens()), QStringList({"Main"}));
  EXPECT_EQ(rowTexts(g().explorer().files()), QStringList({"Icon.png", "go.mod", "main.go"}));
  EXPECT_TRUE(g().explorer().accordion()->isOpen(0));
  EXPECT_FALSE(g().explorer().accordion()->isOpen(1));
  EXPECT_EQ(g().explorer().screens()->SelectedID(), id("demo/main.gui.json"));
  EXPECT_EQ(tabTitles(), QStringList({"main.gui"}));
  EXPECT_EQ(g().editorArea().editorStack()->currentIndex(), 1);
  EXPECT_EQ(dialogs.calls.size(), 0);
  ASSERT_EQ(studio::ListRecents(*prefs).size(), 1);
  EXPECT_EQ(studio::ListRecents(*prefs)[0].Name, "Demo");
}

// A hostile project opens at once: its folder name isn't UTF-8, its icon is
// a FIFO, and a link leads to "/". The link is listed and not entered, and
// the note under the file tree says so.
TEST_F(WorkspaceTest, AHostileProjectOpensWithANote) {
  useFakeWindowEditor();
  // Appends a byte that is not valid UTF-8 to the folder name; encodeName and decodeName
  // round-trip it into a QString path that still refers to the folder.
  const QByteArray folder = QFile::encodeName(tmp.path()) + "/demo\xff";
  ASSERT_EQ(::mkdir(folder.constData(), 0700), 0);
  const QString dir = QFile::decodeName(folder);
  touch(dir.mid(tmp.path().size() + 1) + "/main.gui.json");
  touch(dir.mid(tmp.path().size() + 1) + "/VumoApp.toml", "[Details]\n  Name = \"Odd\"\n  Icon = \"pipe.png\"\n");
  // The icon named in the details file is a FIFO, not a regular file.
  ASSERT_EQ(::mkfifo(QFile::encodeName(dir + "/pipe.png").constData(), 0600), 0);
  ASSERT_TRUE(QFile::link("/", dir + "/root"));
  ASSERT_TRUE(g().explorer().fileNote());
  EXPECT_TRUE(g().explorer().fileNote()->isHidden());

  gui->OpenProject(platform::Address::fromPath(dir));
  EXPECT_EQ(window->windowTitle(), "Tarvex: Odd");
  EXPECT_EQ(rowTexts(g().explorer().screens()), QStringList({"Main"}));
  EXPECT_EQ(rowTexts(g().explorer().files()), QStringList({"pipe.png", "root"}));
  // The link to "/" gets a row but no children: the tree does not descend into it.
  EXPECT_TRUE(g().explorer().fileTree().ChildIDs(platform::Address::fromPath(dir + "/root").toString()).isEmpty());
  EXPECT_FALSE(g().explorer().fileNote()->isHidden());
  EXPECT_TRUE(g().explorer().fileNote()->text().contains("leading out of the project")) << g().explorer().fileNote()->text().toStdString();
  EXPECT_EQ(tabTitles(), QStringList({"main.gui"}));

  // A tidy project hides the note again.
  gui->OpenProject(standardProject());
  EXPECT_TRUE(g().explorer().fileNote()->isHidden());
}

// Without a GUI editor factory the window cannot open: one error dialog, no tab and no window
// selected.
TEST_F(WorkspaceTest, WithoutTheGuiEditorAWindowShowsAnErrorInsteadOfATab) {
  gui->OpenProject(standardProject());
  ASSERT_EQ(dialogs.count(Kind::Error), 1);
  EXPECT_EQ(dialogs.calls[0].title, "unable to open window main.gui.json: this build has no GUI editor");
  EXPECT_EQ(g().editorArea().content()->count(), 0);
  EXPECT_EQ(g().explorer().screens()->SelectedID(), "");
}

TEST_F(WorkspaceTest, AFolderWithoutWindowsKeepsTheExplorerAsItWas) {
  touch("plain/main.go", "package main\n");
  // A window in a subfolder lists at the top of Windows, while Other Files shows the ui folder but
  // not the .gui.json file.
  touch("plain/ui/settings.gui.json");  // a window in a subfolder lists at the top
  touch("other/notes.txt");
  useFakeWindowEditor();
  gui->OpenProject(address("plain"));
  EXPECT_EQ(rowTexts(g().explorer().screens()), QStringList({"Settings"}));
  EXPECT_EQ(rowTexts(g().explorer().files()), QStringList({"main.go", "ui"}));

  // A project without windows leaves the section states alone, so both sections stay open after
  // the next open.
  g().explorer().accordion()->Open(1);  // both open
  gui->OpenProject(address("other"));
  EXPECT_TRUE(g().explorer().screenTree().ChildIDs("").isEmpty());
  EXPECT_EQ(rowTexts(g().explorer().files()), QStringList({"notes.txt"}));
  EXPECT_EQ(g().editorArea().content()->count(), 0);
  EXPECT_TRUE(g().explorer().accordion()->isOpen(0));
  EXPECT_TRUE(g().explorer().accordion()->isOpen(1));
}

TEST_F(WorkspaceTest, SplitPositionsPerProject) {
  // Offsets are stored as gui.split.<ID>.left and .right, with the ID taken from the project's
  // details.
  prefs->setDouble("gui.split.demo.notes.left", 0.4);
  prefs->setDouble("gui.split.demo.notes.right", 0.6);
  useFakeWindowEditor();
  gui->OpenProject(standardProject());
  EXPECT_DOUBLE_EQ(g().frame().filesSplit->Offset(), 0.4);
  EXPECT_DOUBLE_EQ(g().frame().mainUI->Offset(), 0.6);

  // This project has a Name but no ID, so its keys use the Name; with nothing stored it falls back
  // to the 0.27 and 0.79 defaults.
  touch("named/VumoApp.toml", "[Details]\n  Name = \"Named\"\n");
  gui->OpenProject(address("named"));
  EXPECT_DOUBLE_EQ(g().frame().filesSplit->Offset(), 0.27);
  EXPECT_DOUBLE_EQ(g().frame().mainUI->Offset(), 0.79);
  g().frame().filesSplit->SetOffset(0.3);
  g().saveOffsets();
  EXPECT_DOUBLE_EQ(prefs->doubleValue("gui.split.Named.left"), 0.3);
  // saveOffsets writes both offsets, the unchanged right one included.
  EXPECT_DOUBLE_EQ(prefs->doubleValue("gui.split.Named.right"), 0.79);
}

TEST_F(WorkspaceTest, TabsTitlesAndTheEditedMarker) {
  touch("p/app/main.go", "package app\n");
  touch("p/lib/main.go", "package lib\n");
  touch("p/notes.txt", "notes\n");
  gui->OpenProject(address("p"));
  open("p/notes.txt");
  // Opening a file that already has a tab opens no second tab.
  open("p/notes.txt");  // once only
  EXPECT_EQ(tabTitles(), QStringList({"notes.txt"}));
  EXPECT_EQ(paletteTitles(), QStringList({"App"}));

  open("p/app/main.go");
  open("p/lib/main.go");
  // Two files both named main.go are titled with their folder to tell them apart, while the unique
  // notes.txt keeps its bare name.
  EXPECT_EQ(tabTitles(), QStringList({"notes.txt", "app/main.go", "lib/main.go"}));
  type(id("p/lib/main.go"), "// more\n");
  EXPECT_EQ(tabTitles()[2], "lib/main.go *");
  ASSERT_FALSE(editorOf(id("p/lib/main.go"))->Save().failed());
  EXPECT_EQ(tabTitles()[2], "lib/main.go");
  EXPECT_EQ(test::readFile(path("p/lib/main.go")), "package lib\n// more\n");
  // The saved file's row is the selected one in Other Files.
  EXPECT_EQ(g().explorer().files()->SelectedID(), id("p/lib/main.go"));
}

TEST_F(WorkspaceTest, LeavingAndClosingSaveEdits) {
  touch("p/a.txt", "a\n");
  touch("p/b.txt", "b\n");
  gui->OpenProject(address("p"));
  open("p/a.txt");
  type(id("p/a.txt"), "edited\n");
  // Switching to another tab saves the edited tab being left.
  open("p/b.txt");  // leaving a.txt saves it
  EXPECT_EQ(test::readFile(path("p/a.txt")), "a\nedited\n");
  EXPECT_EQ(tabTitles(), QStringList({"a.txt", "b.txt"}));

  type(id("p/b.txt"), "closing\n");
  // Closing a tab saves its edits, removes it from the open tabs and makes the remaining tab's
  // editor current.
  emit g().editorArea().content()->tabCloseRequested(1);
  EXPECT_EQ(test::readFile(path("p/b.txt")), "b\nclosing\n");
  EXPECT_EQ(tabTitles(), QStringList({"a.txt"}));
  EXPECT_FALSE(g().editorArea().openTabs().contains(id("p/b.txt")));
  EXPECT_EQ(g().editorArea().getCurrentEditor(), editorOf(id("p/a.txt")));
}

TEST_F(WorkspaceTest, ATabWhoseSaveFailsStaysOpenWithTheError) {
  touch("p/sub/a.txt", "a\n");
  gui->OpenProject(address("p"));
  open("p/sub/a.txt");
  type(id("p/sub/a.txt"), "precious\n");
  // Removing the folder makes the next save fail, so closing keeps the tab, its " *" marker and
  // its text, and shows an error naming the file.
  ASSERT_TRUE(QDir(path("p/sub")).removeRecursively());
  emit g().editorArea().content()->tabCloseRequested(0);
  EXPECT_EQ(tabTitles(), QStringList({"a.txt *"}));
  ASSERT_EQ(dialogs.count(Kind::Error), 1);
  EXPECT_TRUE(dialogs.calls.last().title.contains("a.txt"));
  EXPECT_TRUE(entryOfTab(id("p/sub/a.txt"))->toPlainText().contains("precious"));

  // The folder is back: closing saves and closes.
  QDir().mkpath(path("p/sub"));
  emit g().editorArea().content()->tabCloseRequested(0);
  EXPECT_EQ(g().editorArea().content()->count(), 0);
  EXPECT_EQ(test::readFile(path("p/sub/a.txt")), "a\nprecious\n");
}

// Closing the window quits the studio. With tabs marked " *" it asks once,
// listing them; Cancel keeps everything, Save All saves and closes unless a
// save fails (then it says why and stays), Discard closes without saving.
TEST_F(WorkspaceTest, QuittingWithEditedTabsAsksFirst) {
  touch("p/sub/a.txt", "a\n");
  touch("p/b.txt", "b\n");
  touch("p/c.txt", "c\n");
  gui->OpenProject(address("p"));
  open("p/sub/a.txt");
  open("p/b.txt");
  open("p/c.txt");
  type(id("p/sub/a.txt"), "precious\n");
  type(id("p/b.txt"), "more\n");
  ASSERT_TRUE(showAt(1000, 700));
  ASSERT_TRUE(dialogs.calls.isEmpty());

  // close() returns false while the question is pending; the question lists only edited tabs, one
  // per line in tab order, and Cancel is choice 2.
  EXPECT_FALSE(window->close());
  EXPECT_TRUE(window->isVisible());
  ASSERT_EQ(dialogs.count(Kind::Choice), 1);
  const test::FakeDialogs::Call question = dialogs.calls.last();
  EXPECT_EQ(question.choice.choices, QStringList({"Save All", "Discard", "Cancel"}));
  EXPECT_EQ(question.choice.cancelChoice, 2);
  EXPECT_TRUE(question.message.contains("a.txt\nb.txt\n")) << question.message.toStdString();
  EXPECT_FALSE(question.message.contains("c.txt"));
  // Asked once: another close while the question shows asks nothing more.
  EXPECT_FALSE(window->close());
  EXPECT_EQ(dialogs.count(Kind::Choice), 1);

  // choiceMade is the callback recorded with the fake call; calling it answers the question as the
  // user would.
  question.choiceMade(2);  // Cancel
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(tabTitles(), QStringList({"a.txt *", "b.txt *", "c.txt"}));
  EXPECT_EQ(test::readFile(path("p/b.txt")), "b\n");

  // Save All with a file that can't be written: the others are saved, the
  // failure is shown with the file's name, and the studio stays.
  ASSERT_TRUE(QDir(path("p/sub")).removeRecursively());
  EXPECT_FALSE(window->close());
  ASSERT_EQ(dialogs.count(Kind::Choice), 2);
  dialogs.calls.last().choiceMade(0);
  EXPECT_TRUE(window->isVisible());
  ASSERT_EQ(dialogs.count(Kind::Error), 1);
  EXPECT_TRUE(dialogs.calls.last().title.contains("Couldn't save a.txt")) << dialogs.calls.last().title.toStdString();
  EXPECT_EQ(test::readFile(path("p/b.txt")), "b\nmore\n");
  EXPECT_EQ(tabTitles(), QStringList({"a.txt *", "b.txt", "c.txt"}));

  // The folder is back: Save All saves and the window closes.
  QDir().mkpath(path("p/sub"));
  EXPECT_FALSE(window->close());
  ASSERT_EQ(dialogs.count(Kind::Choice), 3);
  // The third question lists only a.txt because b.txt was saved by the previous Save All.
  EXPECT_FALSE(dialogs.calls.last().message.contains("b.txt"));
  dialogs.calls.last().choiceMade(0);
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(test::readFile(path("p/sub/a.txt")), "a\nprecious\n");
}

TEST_F(WorkspaceTest, QuittingCanDiscardAndAsksNothingWithoutEdits) {
  touch("p/a.txt", "a\n");
  gui->OpenProject(address("p"));
  open("p/a.txt");
  ASSERT_TRUE(showAt(1000, 700));
  // With no edited tabs the window closes at once and no dialog is recorded.
  EXPECT_TRUE(window->close());  // nothing edited: no question
  EXPECT_TRUE(dialogs.calls.isEmpty());

  ASSERT_TRUE(showAt(1000, 700));
  type(id("p/a.txt"), "dropped\n");
  EXPECT_FALSE(window->close());
  ASSERT_EQ(dialogs.count(Kind::Choice), 1);
  // Discard, choice 1, closes without writing, so a.txt keeps its original contents.
  dialogs.calls.last().choiceMade(1);  // Discard
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(test::readFile(path("p/a.txt")), "a\n");
}

TEST_F(WorkspaceTest, WindowEditorsShowTheirPalettes) {
  windowPalettes = true;
  useFakeWindowEditor();
  touch("p/notes.txt");
  gui->OpenProject(standardProject("p"));
  EXPECT_EQ(paletteTitles(), QStringList({"App", "Theme", "Widgets", "Window"}));
  // The window editor's palettes follow App, and the first of them, at index 1, becomes current.
  EXPECT_EQ(g().editorArea().palette()->currentIndex(), 1);
  open("p/notes.txt");
  EXPECT_EQ(paletteTitles(), QStringList({"App"}));
  // Switching to a text tab drops the editor's palettes and clears the Windows selection;
  // switching back restores both and clears the Other Files selection.
  EXPECT_TRUE(g().explorer().screens()->SelectedID().isEmpty());
  g().editorArea().content()->setCurrentIndex(0);
  EXPECT_EQ(paletteTitles(), QStringList({"App", "Theme", "Widgets", "Window"}));
  EXPECT_EQ(g().explorer().screens()->SelectedID(), id("p/main.gui.json"));
  EXPECT_TRUE(g().explorer().files()->SelectedID().isEmpty());
}

TEST_F(WorkspaceTest, OpeningAnotherProjectSavesAndClosesTheTabsFirst) {
  useFakeWindowEditor();
  gui->OpenProject(standardProject("first"));
  touch("first/notes.txt", "n\n");
  open("first/main.go");
  open("first/notes.txt");
  type(id("first/main.go"), "// kept\n");
  ASSERT_EQ(g().editorArea().content()->count(), 3);
  // The first project's window editor, locked into a shared pointer so its save count stays
  // readable after its tab is closed.
  std::shared_ptr<FakeWindowEditor> firstWindow = windowEditors.value(0).lock();
  ASSERT_TRUE(firstWindow);

  gui->OpenProject(standardProject("second"));
  // Opening another project first writes the edited text tab, while the fake window editor, which
  // has no edits, is not saved; only the new project's window tab remains.
  EXPECT_EQ(test::readFile(path("first/main.go")), "package main\n// kept\n");
  EXPECT_EQ(firstWindow->saves, 0);
  EXPECT_EQ(tabTitles(), QStringList({"main.gui"}));
  EXPECT_EQ(g().editorArea().openTabs().keys(), QStringList({id("second/main.gui.json")}));
  EXPECT_EQ(rowTexts(g().explorer().screens()), QStringList({"Main"}));
  EXPECT_EQ(window->windowTitle(), "Tarvex: Demo");
}

TEST_F(WorkspaceTest, TappingFilesAndFolders) {
  touch("p/sub/x.txt");
  touch("p/blob.bin", QByteArray("\x00\x01\xff", 3));
  touch("p/a.txt");
  gui->OpenProject(address("p"));
  // Selecting a folder opens nothing and leaves no row selected.
  g().explorer().files()->Select(id("p/sub"));
  EXPECT_EQ(g().editorArea().content()->count(), 0);
  EXPECT_EQ(g().explorer().files()->SelectedID(), "");

  // A binary file has no editor: an error naming the file and its MIME type, and no row stays
  // selected.
  g().explorer().files()->Select(id("p/blob.bin"));
  ASSERT_EQ(dialogs.count(Kind::Error), 1);
  EXPECT_EQ(dialogs.calls[0].title, "unable to find editor for file: blob.bin, mime: application/octet-stream");
  EXPECT_EQ(g().explorer().files()->SelectedID(), "");

  g().explorer().files()->Select(id("p/a.txt"));
  EXPECT_EQ(tabTitles(), QStringList({"a.txt"}));
  EXPECT_EQ(g().explorer().files()->SelectedID(), id("p/a.txt"));
}

TEST_F(WorkspaceTest, AddFileCreatesExclusivelyAndOpensIt) {
  touch("p/existing.txt", "keep me\n");
  gui->OpenProject(address("p"));
  // Opens the Add form and answers it with the given name; each answer runs the add right away.
  auto add = [&](const QString &name) {
    g().explorer().showAddFile();
    ASSERT_EQ(dialogs.calls.last().kind, Kind::Form);
    EXPECT_EQ(dialogs.calls.last().title, "Add new file");
    EXPECT_EQ(dialogs.calls.last().form.confirmText, "Add");
    EXPECT_EQ(dialogs.calls.last().form.entries.value(0).label, "Name");
    dialogs.calls.last().formAnswered(true, {name});
  };
  add("notes.txt");
  EXPECT_TRUE(QFile::exists(path("p/notes.txt")));
  // The new file is created empty, gets a row and opens in a tab.
  EXPECT_EQ(QFileInfo(path("p/notes.txt")).size(), 0);
  EXPECT_EQ(rowTexts(g().explorer().files()), QStringList({"existing.txt", "notes.txt"}));
  EXPECT_EQ(tabTitles(), QStringList({"notes.txt"}));
  EXPECT_EQ(dialogs.count(Kind::Error), 0);

  // An existing name, a name with a separator, ".." and an empty name each end in an error dialog;
  // the existing file keeps its contents and no row is added.
  for (const char *bad : {"existing.txt", "a/b.txt", "..", ""}) {
    add(bad);
    EXPECT_EQ(dialogs.calls.last().kind, Kind::Error) << bad;
  }
  EXPECT_EQ(test::readFile(path("p/existing.txt")), "keep me\n");
  EXPECT_EQ(rowTexts(g().explorer().files()), QStringList({"existing.txt", "notes.txt"}));

  g().explorer().showAddFile();
  // A cancelled form creates nothing.
  dialogs.calls.last().formAnswered(false, {"cancelled.txt"});
  EXPECT_FALSE(QFile::exists(path("p/cancelled.txt")));
}

TEST_F(WorkspaceTest, RenameMovesTheFileAndItsTabFollows) {
  touch("p/sub/old.txt", "old\n");
  touch("p/sub/taken.txt", "taken\n");
  gui->OpenProject(address("p"));
  open("p/sub/old.txt");
  type(id("p/sub/old.txt"), "unsaved\n");

  auto rename = [&](const QString &from, const QString &to, bool confirm = true) {
    // The secondary tap sets the file the menu acts on; action 0 is Rename, and answering the form
    // clears that file again.
    emit g().explorer().files()->secondaryTapped(id(from), QPoint(10, 10));
    EXPECT_EQ(g().explorer().fileMenuCurrentURI(), address(from));
    g().explorer().fileMenu()->actions().value(0)->trigger();
    ASSERT_EQ(dialogs.calls.last().kind, Kind::Form);
    EXPECT_EQ(dialogs.calls.last().title, "Rename file: " + address(from).name());
    EXPECT_EQ(dialogs.calls.last().form.entries.value(0).label, "New file name");
    dialogs.calls.last().formAnswered(confirm, {to});
    EXPECT_TRUE(g().explorer().fileMenuCurrentURI().isEmpty());
  };

  // Renaming onto another file's name or onto the same name fails with an error, and a cancelled
  // form leaves both files untouched.
  rename("p/sub/old.txt", "taken.txt");
  EXPECT_EQ(dialogs.calls.last().kind, Kind::Error);
  rename("p/sub/old.txt", "old.txt");
  EXPECT_EQ(dialogs.calls.last().kind, Kind::Error);
  rename("p/sub/old.txt", "new.txt", false);
  EXPECT_TRUE(QFile::exists(path("p/sub/old.txt")));
  EXPECT_EQ(test::readFile(path("p/sub/taken.txt")), "taken\n");
  const int errors = dialogs.count(Kind::Error);

  // The rename writes the tab's unsaved edits into the moved file, re-parents its row and rekeys
  // and retitles the tab.
  rename("p/sub/old.txt", "new.txt");
  EXPECT_EQ(dialogs.count(Kind::Error), errors);
  EXPECT_FALSE(QFile::exists(path("p/sub/old.txt")));
  EXPECT_EQ(test::readFile(path("p/sub/new.txt")), "old\nunsaved\n");
  EXPECT_EQ(g().explorer().fileTree().ParentID(id("p/sub/new.txt")), id("p/sub"));
  EXPECT_FALSE(g().explorer().fileTree().Contains(id("p/sub/old.txt")));
  EXPECT_EQ(g().editorArea().openTabs().keys(), QStringList({id("p/sub/new.txt")}));
  EXPECT_EQ(tabTitles(), QStringList({"new.txt"}));

  // Leaving the tab later writes the new file, never the old one.
  type(id("p/sub/new.txt"), "later\n");
  open("p/sub/taken.txt");
  EXPECT_FALSE(QFile::exists(path("p/sub/old.txt")));
  EXPECT_EQ(test::readFile(path("p/sub/new.txt")), "old\nunsaved\nlater\n");
}

TEST_F(WorkspaceTest, RenamingAFolderMovesItsRowsAndWindows) {
  touch("p/ui/view.go");
  touch("p/ui/settings.gui.json");
  gui->OpenProject(address("p"));
  ASSERT_EQ(g().explorer().screenTree().ChildIDs(""), QStringList({id("p/ui/settings.gui.json")}));
  // A folder rename moves both its Other Files rows and its window rows under the new folder's
  // ids.
  emit g().explorer().files()->secondaryTapped(id("p/ui"), QPoint());
  g().explorer().showRenameFile();
  dialogs.calls.last().formAnswered(true, {"screens"});
  EXPECT_EQ(g().explorer().fileTree().ChildIDs(id("p/screens")), QStringList({id("p/screens/view.go")}));
  EXPECT_EQ(g().explorer().screenTree().ChildIDs(""), QStringList({id("p/screens/settings.gui.json")}));
}

TEST_F(WorkspaceTest, DeleteAsksFirstAndClosesTheTabWithoutWritingBack) {
  touch("p/gone.txt", "bye\n");
  touch("p/stay.txt");
  gui->OpenProject(address("p"));
  open("p/gone.txt");
  type(id("p/gone.txt"), "edits\n");

  emit g().explorer().files()->secondaryTapped(id("p/gone.txt"), QPoint());
  // Action 1 is Delete, which asks for confirmation first; declining keeps the file and clears the
  // menu's file.
  g().explorer().fileMenu()->actions().value(1)->trigger();
  ASSERT_EQ(dialogs.calls.last().kind, Kind::Confirm);
  EXPECT_EQ(dialogs.calls.last().title, "Delete file: gone.txt");
  EXPECT_EQ(dialogs.calls.last().message, "Confirm to delete file");
  dialogs.calls.last().confirmed(false);
  EXPECT_TRUE(QFile::exists(path("p/gone.txt")));
  EXPECT_TRUE(g().explorer().fileMenuCurrentURI().isEmpty());

  emit g().explorer().files()->secondaryTapped(id("p/gone.txt"), QPoint());
  g().explorer().showDeleteFile();
  // Confirming deletes the file, removes its row and closes its tab without writing the edits
  // back, and no error appears.
  dialogs.calls.last().confirmed(true);
  EXPECT_FALSE(QFile::exists(path("p/gone.txt")));
  EXPECT_EQ(rowTexts(g().explorer().files()), QStringList({"stay.txt"}));
  EXPECT_EQ(g().editorArea().content()->count(), 0);
  EXPECT_EQ(dialogs.count(Kind::Error), 0);
}

}  // namespace

// The App palette's icon shows in "Other Files" when it is written and goes
// when it is deleted.
TEST_F(WorkspaceTest, TheAppIconFollowsInOtherFiles) {
  useFakeWindowEditor();
  touch("plain/main.go", "package main\n");
  touch("plain/VumoApp.toml", "[Details]\n  Name = \"Plain\"\n  ID = \"demo.plain\"\n");
  gui->OpenProject(address("plain"));
  EXPECT_EQ(rowTexts(g().explorer().files()), QStringList({"main.go"}));
  // The App palette is found among the main window's children; its buttons change and delete the
  // project icon.
  auto *form = window->findChild<studio::AppPalette *>();
  ASSERT_TRUE(form);

  QImage picture(8, 8, QImage::Format_ARGB32);
  picture.fill(Qt::red);
  ASSERT_TRUE(picture.save(path("chosen.png")));
  // The chosen image is written into the project as Icon.png, which then gets a row in Other
  // Files.
  dialogs.fileAnswers = {address("chosen.png")};
  form->changeIconButton()->click();
  ASSERT_TRUE(QFile::exists(path("plain/Icon.png")));
  EXPECT_EQ(rowTexts(g().explorer().files()), QStringList({"Icon.png", "main.go"}));
  // Written again: still one row.
  dialogs.fileAnswers = {address("chosen.png")};
  form->changeIconButton()->click();
  EXPECT_EQ(rowTexts(g().explorer().files()), QStringList({"Icon.png", "main.go"}));

  // Deleting the icon removes both the file and its row.
  form->deleteIconButton()->click();
  EXPECT_FALSE(QFile::exists(path("plain/Icon.png")));
  EXPECT_EQ(rowTexts(g().explorer().files()), QStringList({"main.go"}));
}
