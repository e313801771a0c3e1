/*
 * Tests the studio's start-up. It runs the built binary as a child process to check its
 * command-line handling, then opens a folder given on the command line. It also covers the
 * developer-mode menu item and its saved preference, the two ways into the "App Creation" wizard,
 * and the application icon. Most tests use StudioFixture, which builds a main window with the
 * studio widget before each test. A TarvexShell must have setupMenu called on that window before
 * its menus can be inspected.
 */
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/shell.h"
#include "app/startup.h"
#include "fake_dialogs.h"
#include "platform/preferences.h"
#include "studio_fixture.h"
#include "telemetry/telemetry.h"
#include "test_support.h"

using namespace tarvex;
using test::offTelemetry;
using test::StudioFixture;

namespace {

// The path is rebuilt from TARVEX_BINARY_DIR on each call, so an unset variable gives just
// "/bin/tarvex".
QString tarvexBinary() { return qEnvironmentVariable("TARVEX_BINARY_DIR") + "/bin/tarvex"; }

// exitCode stays -1 unless the process exited normally, so a timeout or a crash can never pass for
// exit code 0.
struct BinaryRun {
  int exitCode = -1;
  QByteArray out, err;
};

// Waits at most 30 s. If waitForFinished fails (timeout or failure to start), the error text goes
// into err, and the process is killed and reaped so no child outlives the call. out then stays
// empty.
BinaryRun runBinary(const QStringList &args) {
  QProcess p;
  p.start(tarvexBinary(), args);
  BinaryRun r;
  if (!p.waitForFinished(30000)) {
    r.err = p.errorString().toUtf8();
    p.kill();
    p.waitForFinished();
    return r;
  }
  // Qt's exitCode means something only after a normal exit; a crash is mapped to -1 instead.
  r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.out = p.readAllStandardOutput();
  r.err = p.readAllStandardError();
  return r;
}

}  // namespace

// "-h" and "-help" must both exit 0 and print exactly the usage line on stdout. An unknown option
// exits 2, prints nothing on stdout, and names both the option and the usage on stderr.
TEST(TarvexBinary, HelpPrintsUsageAndUnknownOptionsExitTwo) {
  const BinaryRun help = runBinary({"-h"});
  // The binary's path and stderr are added to the failure message, so a wrong TARVEX_BINARY_DIR is
  // easy to see.
  EXPECT_EQ(help.exitCode, 0) << tarvexBinary().toStdString() << ": " << help.err.toStdString();
  EXPECT_EQ(help.out, "Usage: tarvex [project directory]\n");
  const BinaryRun longHelp = runBinary({"-help"});
  EXPECT_EQ(longHelp.exitCode, 0);
  EXPECT_EQ(longHelp.out, help.out);

  const BinaryRun bad = runBinary({"-x", "/tmp"});
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_TRUE(bad.out.isEmpty());
  EXPECT_TRUE(bad.err.contains("-x"));
  EXPECT_TRUE(bad.err.contains("Usage: tarvex [project directory]"));
}

// A path that doesn't exist and a path that is a plain file are both refused. In each case a line
// starting "Unable to open project: " is printed, no project is set and the title stays "Tarvex".
TEST_F(StudioFixture, CommandLineFolderThatCannotBeListedPrintsAndStaysHome) {
  QString printed;
  QTextStream out(&printed);
  const QString missing = tmp.filePath("no-such-folder");
  EXPECT_FALSE(app::openCommandLineProject(app::parseCommandLine({missing}), *gui, out));
  EXPECT_TRUE(printed.startsWith("Unable to open project: ")) << printed.toStdString();
  EXPECT_TRUE(printed.contains(missing));
  EXPECT_EQ(gui->Project(), nullptr);
  EXPECT_EQ(window->windowTitle(), "Tarvex");

  printed.clear();
  ASSERT_TRUE(test::writeFile(tmp.filePath("a-file"), "x"));
  EXPECT_FALSE(app::openCommandLineProject(app::parseCommandLine({tmp.filePath("a-file")}), *gui, out));
  EXPECT_TRUE(printed.startsWith("Unable to open project: "));

  // With no folder argument there is nothing to open, so the call returns false as well.
  EXPECT_FALSE(app::openCommandLineProject(app::parseCommandLine({}), *gui, out));
}

// Of two folders only the first is opened: the name "One" from its VumoApp.toml appears in the
// title, and nothing is printed.
TEST_F(StudioFixture, CommandLineOpensOnlyTheFirstFolder) {
  ASSERT_TRUE(test::writeFile(tmp.filePath("one/VumoApp.toml"), "[Details]\n  Name = \"One\"\n"));
  ASSERT_TRUE(QDir().mkpath(tmp.filePath("two")));
  QString printed;
  QTextStream out(&printed);
  EXPECT_TRUE(app::openCommandLineProject(app::parseCommandLine({tmp.filePath("one"), tmp.filePath("two")}), *gui, out));
  EXPECT_TRUE(printed.isEmpty());
  EXPECT_EQ(window->windowTitle(), "Tarvex: One");
}

// The last File item is the checkable "Developer mode". Each toggle adds or removes the
// "Developer" menu, enables or disables the Run and Install buttons handed to actions, and stores
// "settings.developer".
TEST_F(StudioFixture, DeveloperModeShowsTheDeveloperMenuAndIsRemembered) {
  app::TarvexShell shell(gui, *t, *prefs);
  shell.setupMenu(window.get());
  EXPECT_EQ(menuTitles(), QStringList({"File", "Help"}));
  EXPECT_EQ(fileItems(), QStringList({"Open Project", "Recent Projects", "Create Project...",
                                      "Create Project from Template...", "-", "Save", "-", "About", "-",
                                      "Developer mode"}));
  QAction *mode = window->menuBar()->actions()[0]->menu()->actions().last();
  EXPECT_TRUE(mode->isCheckable());
  EXPECT_FALSE(mode->isChecked());

  QPushButton run("Run"), install("Install");
  // actions returns five widgets: a new feedback button, the given run and install in that order,
  // then new Preview and Deploy buttons.
  const QList<QWidget *> shown = shell.actions({&run, &install});
  ASSERT_EQ(shown.size(), 5);
  EXPECT_EQ(shown.mid(1, 2), (QList<QWidget *>{&run, &install}));
  // The three new widgets get unique_ptr owners so they are deleted at the end; run and install
  // live on the stack.
  const std::unique_ptr<QWidget> feedback(shown[0]), preview(shown[3]), deploy(shown[4]);
  EXPECT_EQ(qobject_cast<QPushButton *>(preview.get())->text(), "Preview");
  EXPECT_EQ(qobject_cast<QPushButton *>(deploy.get())->text(), "Deploy");
  EXPECT_TRUE(preview->isEnabled());
  EXPECT_TRUE(deploy->isEnabled());
  EXPECT_TRUE(feedback->isEnabled());
  // Outside developer mode only the given Run and Install are disabled; the buttons actions
  // creates stay enabled.
  EXPECT_FALSE(run.isEnabled());
  EXPECT_FALSE(install.isEnabled());

  mode->trigger();
  EXPECT_TRUE(mode->isChecked());
  EXPECT_EQ(menuTitles(), QStringList({"File", "Help", "Developer"}));
  EXPECT_TRUE(run.isEnabled());
  EXPECT_TRUE(install.isEnabled());
  // The value is read back through a fresh Preferences on the same prefs.ini file.
  EXPECT_TRUE(platform::Preferences(tmp.filePath("prefs.ini")).boolValue("settings.developer"));

  // Turning the mode off removes the Developer menu and disables Run again, while Feedback stays
  // usable.
  mode->trigger();
  EXPECT_EQ(menuTitles(), QStringList({"File", "Help"}));
  EXPECT_FALSE(run.isEnabled());
  EXPECT_TRUE(feedback->isEnabled());
}

// Uses StudioWindow directly rather than the fixture, because the preference must be set before
// build().
TEST(DeveloperModeAtStart, RestoredFromThePreference) {
  test::StudioWindow studio;
  studio.prefs = std::make_unique<platform::Preferences>(studio.tmp.filePath("prefs.ini"));
  studio.prefs->setBool("settings.developer", true);
  // build() must come after prefs is replaced and set; otherwise the window would use other
  // preferences.
  studio.build();
  const auto t = offTelemetry();
  app::TarvexShell shell(studio.gui, *t, *studio.prefs);
  shell.setupMenu(studio.window.get());
  QStringList titles;
  for (QAction *a : studio.window->menuBar()->actions()) titles << a->text();
  EXPECT_EQ(titles, QStringList({"File", "Help", "Developer"}));
  EXPECT_TRUE(studio.window->menuBar()->actions()[0]->menu()->actions().last()->isChecked());
}

// File > "Create Project from Template..." opens the "App Creation" wizard on
// "Use Template".
TEST_F(StudioFixture, TemplateMenuItemOpensTheWizard) {
  app::TarvexShell shell(gui, *t, *prefs);
  shell.setupMenu(window.get());
  QAction *fromTemplate = nullptr;
  for (QAction *a : window->menuBar()->actions()[0]->menu()->actions())
    if (a->text() == "Create Project from Template...") fromTemplate = a;
  ASSERT_TRUE(fromTemplate);
  EXPECT_TRUE(fromTemplate->isEnabled());
  fromTemplate->trigger();
  QDialog *shown = nullptr;
  // The wizard is found among the window's child dialogs by being visible and by its title.
  for (QDialog *d : window->findChildren<QDialog *>())
    if (d->isVisible() && d->windowTitle() == "App Creation") shown = d;
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->size(), QSize(520, 460));
  QStringList titles;
  for (QLabel *l : shown->findChildren<QLabel *>("pageTitle")) titles << l->text();
  // Exactly one "pageTitle" label is expected, and it is the template page's.
  EXPECT_EQ(titles, QStringList({"Use Template"}));
  // Rejecting closes the wizard so it doesn't stay open after the test.
  shown->reject();
}

// The home page's "AI Assistant" opens the wizard on "Describe your app
// idea", and is disabled without the assistant.
TEST_F(StudioFixture, AIAssistantActionOpensTheDescribePage) {
  // The second home action is disabled when homeActions gets false. With true it is "AI
  // Assistant", enabled, and calling its Action opens the wizard.
  EXPECT_TRUE(app::homeActions(*gui, false).at(1).Disabled);
  const QList<studio::GuiAction> actions = app::homeActions(*gui, true);
  ASSERT_EQ(actions.size(), 2);
  EXPECT_EQ(actions.at(1).Text, "AI Assistant");
  EXPECT_FALSE(actions.at(1).Disabled);
  actions.at(1).Action();
  QDialog *shown = nullptr;
  for (QDialog *d : window->findChildren<QDialog *>())
    if (d->isVisible() && d->windowTitle() == "App Creation") shown = d;
  ASSERT_TRUE(shown);
  QStringList titles;
  for (QLabel *l : shown->findChildren<QLabel *>("pageTitle")) titles << l->text();
  EXPECT_EQ(titles, QStringList({"Describe your app idea"}));
  EXPECT_TRUE(shown->findChild<QPlainTextEdit *>("description"));
  shown->reject();
}

// The application and the main window carry the studio's own icon, the
// built-in Icon.png.
TEST(StudioIcon, IsTheApplicationsAndTheWindowsIcon) {
  // setStudioIcon is expected to set the application-wide icon as well as this window's icon. Both
  // are drawn at the built-in image's size and compared pixel by pixel.
  QMainWindow window;
  app::setStudioIcon(window);
  const QImage builtIn(":/app/Icon.png");
  ASSERT_FALSE(builtIn.isNull());
  for (const QIcon &icon : {QApplication::windowIcon(), window.windowIcon()}) {
    ASSERT_FALSE(icon.isNull());
    // A pixmap holds premultiplied pixels: compare in that form.
    EXPECT_EQ(icon.pixmap(builtIn.size()).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
              builtIn.convertToFormat(QImage::Format_ARGB32_Premultiplied));
  }
}
