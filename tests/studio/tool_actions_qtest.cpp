/*
 * Exercises the Create Project wizard, the Run and Install developer actions, and the workspace's
 * App palette and tool panel. Before build, init points runner at a FakeProcessRunner, so the tool
 * commands the actions start are recorded instead of run. It also resets the dialog recorder and
 * the preferences for each slot and shows the window. cleanup destroys the window and then waits
 * until the task runner has nothing running, so work started in one slot cannot spill into the
 * next.
 */
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QSplitter>
#include <QTemporaryDir>
#include <QtTest>

#include "fake_process_runner.h"
#include "platform/preferences.h"
#include "platform/task_runner.h"
#include "studio/app_palette.h"
#include "studio/tool_actions.h"
#include "studio/wizard.h"
#include "studio_window.h"
#include "test_support.h"

using namespace tarvex;

// The workspace's menu items for creating a project and for the developer tools.
class ToolActionsTest : public QObject, private test::StudioWindow {
  Q_OBJECT

 private:
  // runner holds this member's address, so init reassigns it in place instead of replacing it.
  test::FakeProcessRunner processes;

 private slots:
  void init() {
    dialogs = test::FakeDialogs();
    processes = test::FakeProcessRunner();
    prefs = std::make_unique<platform::Preferences>(tmp.filePath("prefs.ini"));
    runner = &processes;
    build();
    window->show();
  }
  void cleanup() {
    window.reset();  // cancels Run and Install
    // Polls for up to ten seconds while events are processed, giving the cancelled tasks time to
    // finish.
    QTRY_VERIFY_WITH_TIMEOUT(platform::taskRunner().running().isEmpty(), 10000);
  }

  void createProjectMakesAndOpensABlankProject() {
    studio::Gui &g = gui->gui();
    QVERIFY(g.menuActions().create->isEnabled());
    g.menuActions().create->trigger();
    auto *wizard = window->findChild<studio::Wizard *>();
    QVERIFY(wizard);
    QCOMPARE(wizard->dialog()->windowTitle(), QString("Create Project"));
    QCOMPARE(wizard->dialog()->size(), QSize(360, 200));
    // With two pages on the wizard's stack, top() is the details form filled in below.
    QCOMPARE(wizard->depth(), 2);  // the placeholder and "Project Details"

    QWidget *page = wizard->top();
    // The parentDirectory button asks for a folder and gets the temporary directory as its answer.
    dialogs.folderAnswers = {platform::Address::fromPath(tmp.path())};
    page->findChild<QPushButton *>("parentDirectory")->click();
    page->findChild<QLineEdit *>("name")->setText("My App");
    // The wizard deletes itself once it is hidden, and a QPointer turns null when that happens
    // where a raw pointer would dangle.
    QPointer<studio::Wizard> guard(wizard);
    page->findChild<QPushButton *>("submit")->click();

    QVERIFY(gui->Project());
    // The new project folder is the chosen parent joined with the typed name; cleanPath makes the
    // two paths comparable.
    QCOMPARE(gui->Project()->Dir.path(), QDir::cleanPath(tmp.filePath("My App")));
    QCOMPARE(gui->Project()->Meta.Details.Name, QString("My App"));
    QCOMPARE(window->windowTitle(), QString("Tarvex: My App"));
    QVERIFY(QFile::exists(tmp.filePath("My App/main.gui.json")));
    QTRY_VERIFY(!guard);  // the wizard goes once hidden
  }

  void runAndInstallFromTheMenu() {
    studio::Gui &g = gui->gui();
    QDir().mkpath(tmp.filePath("proj"));
    test::writeFile(tmp.filePath("proj/VumoApp.toml"), "[Details]\n  Name = \"P\"\n");
    gui->OpenProject(platform::Address::fromPath(tmp.filePath("proj")));

    // The spy is attached before the trigger so that an early finished signal is not missed.
    QSignalSpy finished(studio::devActions(g), &studio::DevActions::finished);
    g.menuActions().run->trigger();
    QVERIFY(finished.wait(10000));
    QVERIFY(processes.requests.size() >= 2);
    // The first command is "mod tidy", run in the project folder; at least one more command
    // follows it.
    QCOMPARE(processes.requests.first().arguments, QStringList({"mod", "tidy"}));
    QCOMPARE(processes.requests.first().workingFolder.path(), QDir::cleanPath(tmp.filePath("proj")));

    // No icon and no ID: Install stops at the check.
    processes.requests.clear();
    g.menuActions().install->trigger();
    // The check reports through a dialog titled "Deploy metadata" and starts no process.
    QCOMPARE(dialogs.calls.last().title, QString("Deploy metadata"));
    QVERIFY(processes.requests.isEmpty());

    QVERIFY(g.menuActions().terminal->isEnabled());
    QVERIFY(studio::devTools(g));
  }

  void theWorkspaceHoldsTheAppPaletteAndTheToolPanel() {
    studio::Gui &g = gui->gui();
    QVERIFY(g.editorArea().palette());
    QCOMPARE(g.editorArea().palette()->tabText(0), QString("App"));
    auto *app = g.editorArea().palette()->widget(0)->findChild<studio::AppPalette *>();
    QVERIFY(app);
    auto *split = window->findChild<QSplitter *>("devToolsSplit");
    QVERIFY(split);
    QCOMPARE(split->count(), 2);
    QCOMPARE(split->widget(0), static_cast<QWidget *>(g.frame().body.data()));
    studio::DevTools *tools = studio::devTools(g);
    // The tool area is hidden until ShowDevTool puts a tool in it, and the close button hides it
    // again.
    QVERIFY(tools->toolArea()->isHidden());
    QPointer<QWidget> tool = new QWidget;
    tools->ShowDevTool("Tool", tool);
    QVERIFY(!tools->toolArea()->isHidden());
    tools->closeButton()->click();
    QVERIFY(tools->toolArea()->isHidden());

    // The palette edits the open project; the window title follows.
    QDir().mkpath(tmp.filePath("named"));
    test::writeFile(tmp.filePath("named/VumoApp.toml"), "[Details]\n  Name = \"Old\"\n");
    gui->OpenProject(platform::Address::fromPath(tmp.filePath("named")));
    QCOMPARE(app->nameEntry()->text(), QString("Old"));
    // Typing alone renames the project and retitles the window, with no save.
    app->nameEntry()->setText("Renamed");
    QCOMPARE(window->windowTitle(), QString("Tarvex: Renamed"));
    QCOMPARE(gui->Project()->Meta.Details.Name, QString("Renamed"));
  }
};

QTEST_MAIN(ToolActionsTest)
#include "tool_actions_qtest.moc"
