/*
 * Drives the studio's main menu bar through a test::StudioWindow that is built anew before each
 * slot by init() and destroyed after it by cleanup(), so every test starts from a fresh window.
 * The helpers reach the top-level menus by their position in the bar. They flatten a menu into its
 * action texts, writing "-" for each separator so the expected lists show where separators sit.
 * What the items do is observed through w->browser and w->dialogs, whose recorded openings and
 * calls the tests compare with expected values.
 */
#include <QLabel>
#include <QMenuBar>
#include <QtTest>

#include "studio/about.h"
#include "studio/recent.h"
#include "studio/web_links.h"
#include "studio_window.h"

using namespace tarvex;

class MainMenuTest : public QObject {
  Q_OBJECT

  std::unique_ptr<test::StudioWindow> w;

  // The index follows the order of the top-level menus in the bar and is not range-checked here,
  // so it must be below the bar's action count.
  QMenu *menu(int index) { return w->window->menuBar()->actions()[index]->menu(); }
  static QStringList items(QMenu *m) {
    QStringList out;
    // A separator contributes "-", and any other action contributes its text as shown, including a
    // trailing "...".
    for (QAction *a : m->actions()) out << (a->isSeparator() ? "-" : a->text());
    return out;
  }
  // The recent projects submenu is taken from the window's menu actions rather than by position,
  // so a change in menu order does not move it.
  QMenu *recents() { return w->g().menuActions().recents->menu(); }
  // Opens the submenu the way a user does, so it reads the list then.
  QStringList recentItems() {
    // aboutToShow is emitted directly without showing the menu, so whatever is connected to it
    // fills the submenu before its items are read.
    emit recents()->aboutToShow();
    return items(recents());
  }

 private slots:
  void init() {
    w = std::make_unique<test::StudioWindow>();
    w->build();
  }
  void cleanup() { w.reset(); }

  // Checks the texts and separators of the three top-level menus in bar order, then the shortcuts
  // of the actions reachable through menuActions().
  void menusItemsAndShortcuts() {
    QCOMPARE(items(menu(0)), QStringList({"Open Project", "Recent Projects", "Create Project...", "-", "Save", "-",
                                          "About"}));
    QCOMPARE(items(menu(1)), QStringList({"Run", "Install", "-", "Show Terminal..."}));
    QCOMPARE(items(menu(2)), QStringList({"Creating a project", "Arranging widgets", "Connecting with code", "-",
                                          "Support on Slack"}));
    // Ctrl is the primary modifier: Command on macOS.
    QCOMPARE(w->g().menuActions().save->shortcut(), QKeySequence(int(Qt::ControlModifier) | int(Qt::Key_S)));
    QCOMPARE(w->g().menuActions().run->shortcut(), QKeySequence(int(Qt::ControlModifier) | int(Qt::Key_R)));
    QCOMPARE(w->g().menuActions().install->shortcut(), QKeySequence(int(Qt::ControlModifier) | int(Qt::Key_I)));
    QCOMPARE(w->g().menuActions().terminal->shortcut(), QKeySequence(int(Qt::ControlModifier) | int(Qt::Key_T)));
    QCOMPARE(w->g().menuActions().about->menuRole(), QAction::NoRole);  // stays in File on macOS
  }

  void helpItemsOpenTheirAddresses() {
    const QList<QAction *> help = menu(2)->actions();
    // Indices 0, 1, 2 and 4 skip the separator at 3, so each non-separator Help item is triggered
    // once, in menu order, which is the order of the expected list.
    for (int i : {0, 1, 2, 4}) help[i]->trigger();
    QCOMPARE(w->browser.opened, (QList<QUrl>{QUrl(studio::websitePage("/help/newproject")),
                                             QUrl(studio::websitePage("/help/gui/container")),
                                             QUrl(studio::websitePage("/help/code/connecting")),
                                             QUrl(studio::webLinks().chatInvite)}));
    // Confirms that websitePage appends the path it is given to the address it builds.
    QVERIFY(w->browser.opened[0].toString().endsWith("/help/newproject"));
    // Successful openings raise no error dialog.
    QCOMPARE(w->dialogs.count(test::FakeDialogs::Kind::Error), 0);

    // An address the browser can't open is reported with the address.
    w->browser.failure = platform::Error("no web browser was found, or it failed to start");
    // Only item 1 is triggered after the failure is set, so the single error dialog must belong to
    // that item's address.
    help[1]->trigger();
    QCOMPARE(w->dialogs.count(test::FakeDialogs::Kind::Error), 1);
    // The title is built as "Could not open " + the address + " in the web browser: " + the
    // browser's error text.
    QCOMPARE(w->dialogs.calls.last().title, "Could not open " + studio::websitePage("/help/gui/container") +
                                                " in the web browser: no web browser was found, or it failed to start");
  }

  void recentProjectsSubmenuListsAndOpens() {
    // A fresh window lists no recent projects, so the submenu starts empty.
    QCOMPARE(recentItems(), QStringList());
    model::Project a;
    a.Dir = w->project("a", "A");
    a.Meta.Details.Name = "A";
    // AddRecent writes straight to the window's preferences without opening anything, and the
    // submenu only shows it because recentItems() re-reads the list on aboutToShow.
    studio::AddRecent(a, *w->prefs);
    QCOMPARE(recentItems(), QStringList({"A"}));
    // Triggering the entry opens that project, which shows as the window title "Tarvex: " followed
    // by the app name.
    recents()->actions()[0]->trigger();
    QCOMPARE(w->window->windowTitle(), QString("Tarvex: A"));
  }

  void submenuIsCurrentWhenItOpens() {
    // Opening B records it after the listeners ran; the submenu still shows it first.
    w->gui->OpenProject(w->project("a", "A"));
    w->gui->OpenProject(w->project("b", "B"));
    // The project opened last comes first.
    QCOMPARE(recentItems(), QStringList({"B", "A"}));
  }

  void renamedAppReachesTheRecentList() {
    const platform::Address folder = w->project("a", "A");
    w->gui->OpenProject(folder);
    // The App palette saves a new name and sets a new project.
    auto renamed = std::make_shared<model::Project>(*w->gui->Project());
    renamed->Meta.Details.Name = "Renamed";
    // The copy keeps the open project's folder, so only the name changes, and both the submenu and
    // the stored entry follow it without the project being reopened.
    w->g().Project().SetProject(renamed);
    QCOMPARE(recentItems(), QStringList({"Renamed"}));
    // recent.0.name is the stored name of the first entry in the list.
    QCOMPARE(w->prefs->stringValue("recent.0.name"), QString("Renamed"));
  }

  void aboutShowsTheStudiosWindow() {
    // These values feed the About texts checked below: the name "Tarvex" gives both the title
    // "About Tarvex" and the aboutName label, and version 0.1.10 with build 19 gives "Version
    // 0.1.10 (19)".
    QCoreApplication::setApplicationName("Tarvex");
    QCoreApplication::setApplicationVersion("0.1.10");
    qApp->setProperty("tarvex.build", 19);
    w->g().menuActions().about->trigger();
    QCOMPARE(w->dialogs.count(test::FakeDialogs::Kind::Custom), 1);
    QCOMPARE(w->dialogs.calls[0].title, QString("About Tarvex"));

    // The content is built again on its own so its labels and buttons can be found by object name,
    // and the unique_ptr owns it for the rest of the test.
    std::unique_ptr<QWidget> content(studio::makeAboutContent(&w->browser, &w->dialogs, w->window.get()));
    QCOMPARE(content->findChild<QLabel *>("aboutName")->text(), QString("Tarvex"));
    QCOMPARE(content->findChild<QLabel *>("aboutVersion")->text(), QString("Version 0.1.10 (19)"));
    QCOMPARE(content->findChild<QLabel *>("aboutDescription")->text(),
             QString("A low-code app builder using the Vumo toolkit"));
    QStringList labels;
    // All link buttons share the object name aboutLink, and the order of the result is the one
    // checked below: index 0 is Website and index 1 is Support.
    const QList<QPushButton *> links = content->findChildren<QPushButton *>("aboutLink");
    for (QPushButton *b : links) labels << b->text();
    QCOMPARE(labels, QStringList({"Website", "Support", "Vumo"}));
    links[1]->click();
    // The About window's Support link opens chatInviteAbout, not the Help menu's chatInvite.
    QCOMPARE(w->browser.opened, QList<QUrl>{QUrl(studio::webLinks().chatInviteAbout)});
    QCOMPARE(w->dialogs.count(test::FakeDialogs::Kind::Error), 0);

    // A link the browser can't open is reported with its address.
    w->browser.failure = platform::Error("no web browser was found, or it failed to start");
    links[0]->click();
    QCOMPARE(w->dialogs.count(test::FakeDialogs::Kind::Error), 1);
    // If the check fails, QVERIFY2 prints the actual title.
    QVERIFY2(w->dialogs.calls.last().title.contains(studio::webLinks().website), qPrintable(w->dialogs.calls.last().title));
  }
};

// QTEST_MAIN creates the application and runs each private slot in turn, with init() before it and
// cleanup() after it.
QTEST_MAIN(MainMenuTest)
#include "main_menu_qtest.moc"
