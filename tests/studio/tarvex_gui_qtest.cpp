/*
 * Drives the studio's main window through Qt Test: the title follows the opened project, the menu
 * bar keeps its order, and tabs are saved or dropped as projects and paths change. Each slot gets
 * a fresh window, because init clears the recorded dialog calls, points the preferences at the
 * temporary folder and calls build, while cleanup resets the window. StubEditor counts its saves
 * and can be made to return an error, so a test can see exactly which tabs were saved. The dialogs
 * belong to the base fixture, which records questions and errors instead of showing them.
 */
#include <QMainWindow>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/error_log.h"
#include "platform/preferences.h"
#include "studio_window.h"
#include "test_support.h"

using namespace tarvex;

namespace {

// A text editor stand-in whose save can be made to fail.
class StubEditor : public editors::Editor {
 public:
  // If something else has already destroyed the widget, the QPointer has turned null, so this
  // delete does nothing.
  ~StubEditor() override { delete content; }
  QWidget *Content() override { return content; }
  platform::ObservableBool &Edited() override { return edited; }
  QList<editors::PaletteTab> Palettes() override { return {}; }
  // Every call is counted, failed or not, but only a successful save clears the edited flag; a
  // failing save leaves the tab marked edited. The default-constructed Error means success and
  // tests false.
  platform::Error Save() override {
    ++saves;
    if (failSave) return platform::Error("disk full");
    edited.set(false);
    return {};
  }
  QPointer<QWidget> content = new QWidget;
  platform::ObservableBool edited;
  bool failSave = false;
  int saves = 0;
};

}  // namespace

// Gets window, gui, dialogs, prefs, tmp and build from its private base; QTest runs init before
// and cleanup after each private slot.
class TarvexGUITest : public QObject, private test::StudioWindow {
  Q_OBJECT

 private:
  // A project folder with the given VumoApp.toml text (none when null).
  platform::Address makeProject(const QString &name, const QByteArray &toml) {
    // Each name is its own folder under the temporary directory, and mkpath also succeeds when the
    // folder already exists.
    const QString dir = tmp.filePath(name);
    QDir().mkpath(dir);
    // A null array writes no metadata file at all, which is how a project without metadata is
    // made; an empty but non-null array would still write an empty file.
    if (!toml.isNull()) test::writeFile(dir + "/VumoApp.toml", toml);
    return platform::Address::fromPath(dir);
  }

  // Puts an editor into the workspace as an open, selected tab.
  void addTab(const QString &key, std::shared_ptr<StubEditor> editor) {
    // A failing QVERIFY returns only from this helper, so the calling slot carries on.
    const auto address = platform::Address::parse(key);
    QVERIFY(address.ok());
    gui->gui().editorArea().showEditor(address.value(), editor);
  }

 private slots:
  void init() {
    // The recorder lives as long as this test object, so calls from an earlier slot are cleared
    // here.
    dialogs.calls.clear();
    prefs = std::make_unique<platform::Preferences>(tmp.filePath("prefs.ini"));
    build();
  }
  // Dropping the window here lets the next init build a new one.
  void cleanup() { window.reset(); }

  void titleFollowsTheOpenedProject() {
    QCOMPARE(window->windowTitle(), QString("Tarvex"));
    QVERIFY(gui->Project() == nullptr);
    gui->OpenProject(makeProject("demo", "[Details]\n  Name = \"Demo\"\n  Build = 1\n"));
    QCOMPARE(window->windowTitle(), QString("Tarvex: Demo"));
    QVERIFY(gui->Project() != nullptr);
    QCOMPARE(gui->Project()->Meta.Details.Name, QString("Demo"));

    // The metadata parses but has no Name, so nothing follows the colon in the title.
    gui->OpenProject(makeProject("unnamed", "[Details]\n  ID = \"a.b\"\n"));
    QCOMPARE(window->windowTitle(), QString("Tarvex: "));

    // The capture is set up before the open so that it collects the parse error. With no metadata
    // file the title falls back to the folder's name.
    platform::ErrorLogCapture log;
    gui->OpenProject(makeProject("folder-name", QByteArray()));
    QCOMPARE(window->windowTitle(), QString("Tarvex: folder-name"));
    QVERIFY(log.contains("Failed to parse app metadata"));
  }

  void workspaceIsBuiltWhenPlacedInTheWindow() {
    QVERIFY(gui->gui().editorArea().content() != nullptr);
    QVERIFY(gui->gui().dragOverlay() != nullptr);
    QWidget dragged;
    gui->gui().AddOverlay(&dragged);
    QCOMPARE(dragged.parentWidget(), gui->gui().dragOverlay());
    gui->gui().RemoveOverlay(&dragged);
    // dragged lives on the stack; if it kept the overlay as its parent, the overlay would delete
    // it a second time.
    QVERIFY(dragged.parentWidget() == nullptr);
    QVERIFY(gui->gui().Assistant() == nullptr);
  }

  void mainMenuHasFileDeveloperHelpInOrder() {
    const QList<QAction *> menus = window->menuBar()->actions();
    QCOMPARE(menus.size(), 3);
    QCOMPARE(menus[0]->text(), QString("File"));
    QCOMPARE(menus[1]->text(), QString("Developer"));
    QCOMPARE(menus[2]->text(), QString("Help"));
    QStringList file;
    // Separators are written as "-" so the whole menu can be compared as one list; index 4 is the
    // "Save" used further down.
    for (QAction *a : menus[0]->menu()->actions()) file << (a->isSeparator() ? "-" : a->text());
    QCOMPARE(file, QStringList({"Open Project", "Recent Projects", "Create Project...", "-", "Save", "-", "About"}));
  }

  void openProjectMenuOpensTheChosenFolder() {
    const platform::Address folder = makeProject("chosen", "[Details]\n  Name = \"Chosen\"\n");
    // Each folder question takes the next queued answer; std::nullopt stands for a cancelled
    // dialog.
    dialogs.folderAnswers << folder;
    window->menuBar()->actions()[0]->menu()->actions()[0]->trigger();
    QCOMPARE(dialogs.count(test::FakeDialogs::Kind::OpenFolder), 1);
    QCOMPARE(window->windowTitle(), QString("Tarvex: Chosen"));

    dialogs.folderAnswers << std::nullopt;  // cancelled: nothing changes
    window->menuBar()->actions()[0]->menu()->actions()[0]->trigger();
    QCOMPARE(window->windowTitle(), QString("Tarvex: Chosen"));
  }

  // SaveCurrentEditor does nothing without a tab and shows no dialog when a save fails, whereas
  // the menu's Save reports the failure in a dialog titled with the error's message.
  void saveCurrentEditorIsQuietMenuSaveShowsErrors() {
    gui->SaveCurrentEditor();  // no tab: nothing happens
    auto editor = std::make_shared<StubEditor>();
    editor->edited.set(true);
    editor->failSave = true;
    addTab("file:///p/main.go", editor);

    gui->SaveCurrentEditor();
    QCOMPARE(editor->saves, 1);
    QVERIFY(editor->edited.get());
    QCOMPARE(dialogs.calls.size(), 0);

    QAction *save = window->menuBar()->actions()[0]->menu()->actions()[4];
    QCOMPARE(save->text(), QString("Save"));
    save->trigger();
    QCOMPARE(editor->saves, 2);
    QCOMPARE(dialogs.count(test::FakeDialogs::Kind::Error), 1);
    QCOMPARE(dialogs.calls[0].title, QString("disk full"));

    editor->failSave = false;
    save->trigger();
    QVERIFY(!editor->edited.get());
  }

  void tabsUnderAFileOrFolderAreSavedAndDropped() {
    studio::EditorArea &area = gui->gui().editorArea();
    const QStringList keys = {"file:///p/dir/a.go", "file:///p/dir/sub/b.go", "file:///p/dirx/c.go", "file:///p/d.go"};
    QHash<QString, std::shared_ptr<StubEditor>> editors;
    for (const QString &key : keys) {
      editors.insert(key, std::make_shared<StubEditor>());
      addTab(key, editors[key]);
    }
    // Edited once all are open: leaving a tab saves it.
    for (const QString &key : keys) editors[key]->edited.set(true);

    const struct {
      const char *address;
      QStringList under;
    } cases[] = {
        {"file:///p/dir", {keys[0], keys[1]}},  // not "dirx", which only starts with the same letters
        {"file:///p/dir/a.go", {keys[0]}},
        {"file:///p/dirx", {keys[2]}},
        {"file:///p/none", {}},
    };
    // The order of tabsUnder is not checked, so the result is sorted; the expected lists are
    // already in key order.
    for (const auto &c : cases) {
      QStringList under = area.tabsUnder(platform::Address::parse(c.address).value());
      under.sort();
      QCOMPARE(under, c.under);
    }

    // No error is returned: a.go and sub/b.go are each saved once, c.go under dirx is left alone,
    // and d.go outside the folder stays edited.
    QVERIFY(!area.saveTabsUnder(platform::Address::parse("file:///p/dir").value()));
    QCOMPARE(editors[keys[0]]->saves, 1);
    QCOMPARE(editors[keys[1]]->saves, 1);
    QCOMPARE(editors[keys[2]]->saves, 0);
    QVERIFY(editors[keys[3]]->edited.get());

    // The failed save still counts, which leaves c.go at one save and still edited.
    editors[keys[2]]->failSave = true;
    const platform::Error failed = area.saveTabsUnder(platform::Address::parse("file:///p/dirx").value());
    QVERIFY(failed);
    QCOMPARE(failed.message(), QString("disk full"));
    QVERIFY(editors[keys[2]]->edited.get());

    // A dropped tab goes without saving, whatever it holds.
    area.forgetTab(keys[2]);
    // The count stays at the one failed save, and three of the four tabs remain.
    QCOMPARE(editors[keys[2]]->saves, 1);
    QVERIFY(!area.openTabs().contains(keys[2]));
    QVERIFY(area.OpenEditor(platform::Address::parse(keys[2]).value()) == nullptr);
    QCOMPARE(area.content()->count(), 3);
  }

  // Switching projects saves only the edited tab, once, and then closes every tab.
  void openingAnotherProjectSavesAndClosesEveryTab() {
    gui->OpenProject(makeProject("first", "[Details]\n  Name = \"First\"\n"));
    auto edited = std::make_shared<StubEditor>();
    edited->edited.set(true);
    auto clean = std::make_shared<StubEditor>();
    addTab("file:///first/a.go", edited);
    addTab("file:///first/b.go", clean);
    gui->OpenProject(makeProject("second", "[Details]\n  Name = \"Second\"\n"));
    QCOMPARE(edited->saves, 1);
    QCOMPARE(clean->saves, 0);
    QVERIFY(gui->gui().editorArea().openTabs().isEmpty());
    QCOMPARE(gui->gui().editorArea().content()->count(), 0);
  }
};

QTEST_MAIN(TarvexGUITest)
#include "tarvex_gui_qtest.moc"
