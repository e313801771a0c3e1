/*
 * Tests the studio home page inside a test::StudioWindow. Each test gets a fresh window with its
 * own preferences file in the window's temp dir. Recent projects are recorded into that file
 * before build() creates the GUI, so the home page reads them at start; refresh reads the list
 * again. showAt shows the window at a given size. The cases cover the recent grid and its icons,
 * help links opened in the fake browser, the big buttons, the slide of the home overlay when a
 * project opens and when Home is pressed, and the inset margins.
 */
#include <QListWidget>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QTextBrowser>
#include <QtTest>

#include "studio/home.h"
#include "studio/recent.h"
#include "studio/studio_theme.h"
#include "studio/web_links.h"
#include "studio/workspace_layout.h"
#include "studio_window.h"

using namespace tarvex;

class HomeTest : public QObject {
  Q_OBJECT

  std::unique_ptr<test::StudioWindow> w;

  const studio::HomePage &home() { return w->g().homePage(); }
  // The grid's cell texts in display order.
  QStringList cells() {
    QStringList names;
    for (int i = 0; i < home().grid->count(); ++i) names << home().grid->item(i)->text();
    return names;
  }
  // Adds a minimal project, with only its folder and name, to the recent list in the test's
  // preferences.
  void record(const platform::Address &folder, const QString &name) {
    model::Project p;
    p.Dir = folder;
    p.Meta.Details.Name = name;
    studio::AddRecent(p, *w->prefs);
  }

 private slots:
  void init() {
    w = std::make_unique<test::StudioWindow>();
    // Replaced before any build, so the recent list starts out empty.
    w->prefs = std::make_unique<platform::Preferences>(w->tmp.filePath("prefs.ini"));
  }
  void cleanup() { w.reset(); }

  void emptyStoreHidesTheRecentSection() {
    w->build();
    QVERIFY(w->showAt(1024, 768));
    QVERIFY(home().recent->isHidden());
    QCOMPARE(home().grid->count(), 0);
  }

  void helpLinksOpenInTheBrowserAndFailuresAreShown() {
    w->build();
    QVERIFY(w->showAt(1024, 768));
    auto *help = w->window->findChild<QTextBrowser *>("homeHelp");
    QVERIFY(help);
    const QUrl page(studio::websitePage("/help/newproject"));
    emit help->anchorClicked(page);
    QCOMPARE(w->browser.opened, QList<QUrl>{page});
    QCOMPARE(w->dialogs.count(test::FakeDialogs::Kind::Error), 0);

    // With a browser failure set, the next link gives one Error dialog whose title names the page.
    w->browser.failure = platform::Error("no web browser was found, or it failed to start");
    emit help->anchorClicked(page);
    QCOMPARE(w->dialogs.count(test::FakeDialogs::Kind::Error), 1);
    QVERIFY2(w->dialogs.calls.last().title.startsWith("Could not open " + page.toString() + " in the web browser"),
             qPrintable(w->dialogs.calls.last().title));
  }

  void recentProjectsWithIconsAndNames() {
    record(w->project("one", "One", true), "One");
    record(w->project("two", "Two"), "Two");
    // Recorded in the order one, two, three; the grid shows the newest first.
    record(w->project("three", "Three", true), "Three");
    w->build();
    QVERIFY(w->showAt(1024, 768));
    QVERIFY(!home().recent->isHidden());
    QCOMPARE(cells(), QStringList({"Three", "Two", "One"}));
    // A project with an icon shows it; one without shows the default app icon.
    const auto image = [&](int row) { return home().grid->item(row)->icon().pixmap(QSize(126, 84)).toImage(); };
    QCOMPARE(image(0).pixelColor(63, 42), QColor(Qt::red));
    const QImage fallback = studio::renderContained(studio::kDefaultAppIcon, QSize(126, 84)).toImage();
    QVERIFY(!fallback.isNull());
    QVERIFY(fallback.pixelColor(63, 42).alpha() > 0);
    // A project without an icon shows the default app icon rendered at the same size, compared in
    // the same pixel format.
    QCOMPARE(image(1).convertToFormat(QImage::Format_ARGB32), fallback.convertToFormat(QImage::Format_ARGB32));
  }

  // Without recent projects the help takes the whole body (no empty half
  // above it); with them, the grid scrolls by itself, with one scroll bar.
  void theBodyLeavesNoGapAndOneScrollBar() {
    w->build();
    QVERIFY(w->showAt(1024, 768));
    auto *help = w->window->findChild<QTextBrowser *>("homeHelp");
    QVERIFY(help);
    QWidget *body = home().recent->parentWidget();
    QVERIFY(home().recent->isHidden());
    // Without recent projects, the help fills more than three quarters of the body.
    QVERIFY2(help->height() > body->height() * 3 / 4, qPrintable(QString("%1 of %2").arg(help->height()).arg(body->height())));

    // Twelve recent projects in a 600×450 window are enough to make the grid scroll.
    for (int i = 0; i < 12; ++i) record(w->project(QString("p%1").arg(i), QString("P%1").arg(i)), QString("P%1").arg(i));
    home().refresh();
    QVERIFY(w->showAt(600, 450));
    QVERIFY(!home().recent->isHidden());
    int bars = 0;
    for (QScrollBar *bar : home().recent->findChildren<QScrollBar *>())
      if (bar->isVisible()) ++bars;
    QCOMPARE(bars, 1);
    QVERIFY(home().grid->verticalScrollBar()->isVisible());

    // Emptied again (the list is read anew), the section goes.
    w->prefs->setInt("recent.count", 0);
    home().refresh();
    QCoreApplication::processEvents();
    QVERIFY(home().recent->isHidden());
  }

  void bigButtonsWithTheShellsActions() {
    int templates = 0;
    // The callback runs on the GUI during build; the home actions come after Open Project and
    // Create Project, and the last field true leaves a button disabled.
    w->build([&](studio::TarvexGUI &gui) {
      gui.SetHomeActions({studio::GuiAction{"Template", {}, [&] { ++templates; }, false},
                          studio::GuiAction{"AI Assistant", {}, [] {}, true}});
    });
    QVERIFY(w->showAt(1024, 768));
    QStringList labels;
    for (const auto &b : home().buttons) labels << b->label->text();
    QCOMPARE(labels, QStringList({"Open Project", "Create Project", "Template", "AI Assistant"}));
    QVERIFY(home().buttons[0]->button->isEnabled());
    home().buttons[2]->button->click();
    QCOMPARE(templates, 1);
    QVERIFY(!home().buttons[3]->button->isEnabled());
    // "Create Project" follows File › Create Project..., which waits for the wizard.
    QCOMPARE(home().buttons[1]->button->isEnabled(), w->g().menuActions().create->isEnabled());
    w->g().menuActions().create->setEnabled(true);
    QVERIFY(home().buttons[1]->button->isEnabled());

    const platform::Address chosen = w->project("chosen", "Chosen");
    // Queued answer for the fake open-folder dialog, so Open Project opens this project.
    w->dialogs.folderAnswers << chosen;
    home().buttons[0]->button->click();
    QCOMPARE(w->dialogs.count(test::FakeDialogs::Kind::OpenFolder), 1);
    QCOMPARE(w->window->windowTitle(), QString("Tarvex: Chosen"));
  }

  void disabledBigButtonShowsTheGreyedIcon() {
    QPixmap red(32, 32);
    red.fill(Qt::red);
    // Created disabled, the button shows a greyed image; setDisabledLook(false) brings back the
    // original pixmap.
    studio::BigButton *b = studio::newBigButton("AI Assistant", QIcon(red), [] {}, true);
    const QImage shown = b->image->pixmap(Qt::ReturnByValue).toImage();
    QVERIFY(!shown.isNull());
    const QColor c = shown.pixelColor(shown.width() / 2, shown.height() / 2);
    QVERIFY2(c.red() != 255 || c.green() != 0, qPrintable(c.name()));  // not the normal red
    b->setDisabledLook(false);
    QCOMPARE(b->image->pixmap(Qt::ReturnByValue).toImage().pixelColor(16, 16), QColor(Qt::red));
    // The button has no parent, so it is deleted by hand.
    delete b;
  }

  void builtInIconsFollowTheThemeVariant() {
    w->build();
    studio::BigButton *open = home().buttons[0];
    // The Open button's built-in icon is drawn in the palette's text colour, so after a dark
    // palette the sampled ink matches #e0e0e0.
    const auto ink = [&] { return open->image->pixmap(Qt::ReturnByValue).toImage().pixelColor(36, 22); };
    QPalette dark = open->palette();
    dark.setColor(QPalette::Window, QColor("#202020"));
    dark.setColor(QPalette::WindowText, QColor("#e0e0e0"));
    open->setPalette(dark);
    QCOMPARE(ink().rgb(), QColor("#e0e0e0").rgb());
  }

  // Cells are newest first, Gone at 0 and A at 1; Gone's folder is removed after it was recorded.
  void tappingACellOpensOrSaysMissingAndUnselects() {
    const platform::Address a = w->project("a", "A");
    const platform::Address gone = w->project("gone", "Gone");
    record(a, "A");
    record(gone, "Gone");
    w->build();
    QVERIFY(w->showAt(1024, 768));
    QCOMPARE(cells(), QStringList({"Gone", "A"}));
    QVERIFY(QDir(gone.path()).removeRecursively());

    home().grid->tap(1);
    QCOMPARE(w->window->windowTitle(), QString("Tarvex: A"));
    QVERIFY(home().grid->selectedItems().isEmpty());
    // The title is reset so that the second tap shows the project opens again.
    w->window->setWindowTitle("Tarvex");
    home().grid->tap(1);  // the same cell again opens again
    QCOMPARE(w->window->windowTitle(), QString("Tarvex: A"));

    home().grid->tap(0);
    QCOMPARE(w->dialogs.count(test::FakeDialogs::Kind::Information), 1);
    QCOMPARE(w->dialogs.calls.last().title, QString("Project missing"));
    QCOMPARE(w->dialogs.calls.last().message, QString("The requeted project could not be found"));
  }

  void openingSlidesTheHomePageAwayAndTheHomeButtonBringsItBack() {
    w->build();
    QVERIFY(w->showAt(1024, 768));
    studio::HomeOverlay *overlay = w->g().homeOverlay();
    QWidget *page = overlay->overlay;
    QVERIFY(!overlay->hidden());
    QCOMPARE(page->pos(), QPoint(0, 0));
    QVERIFY(home().recent->isHidden());

    w->gui->OpenProject(w->project("p", "P"));
    QVERIFY(overlay->hidden());
    // Layout passes while it slides (a new banner title, a resize) don't cut the
    // slide short, and it still ends out of sight.
    w->window->resize(1000, 760);
    QCoreApplication::processEvents();
    // While sliding, the page owns a QPropertyAnimation child.
    QVERIFY(page->findChild<QPropertyAnimation *>() != nullptr);
    // Slid fully out of sight means moved left by its own width.
    QTRY_COMPARE(page->pos(), QPoint(-page->width(), 0));
    QCOMPARE(page->width(), w->window->centralWidget()->width());
    // Resizing keeps it out of sight.
    w->window->resize(900, 700);
    QCoreApplication::processEvents();
    QTRY_COMPARE(page->pos(), QPoint(-page->width(), 0));

    // Back with a freshly read list: the opened project is now recent.
    w->g().frame().banner->home->click();
    QVERIFY(!overlay->hidden());
    QTRY_COMPARE(page->pos(), QPoint(0, 0));
    QVERIFY(!home().recent->isHidden());
    QCOMPARE(cells(), QStringList({"P"}));

    // A second open hides it again; showing it while shown does nothing.
    overlay->showHome();
    QCOMPARE(page->pos(), QPoint(0, 0));
  }

  // A project named at start-up opens before the window shows: the window's
  // first picture is the workspace, with no slide to wait for.
  void openingBeforeTheWindowShowsLeavesTheHomePageOutOfSightAtOnce() {
    w->build();
    studio::HomeOverlay *overlay = w->g().homeOverlay();
    QWidget *page = overlay->overlay;
    w->gui->OpenProject(w->project("p", "P"));
    QVERIFY(overlay->hidden());
    // Opened before the window shows, the page is placed out of sight with no animation.
    QVERIFY(page->findChild<QPropertyAnimation *>() == nullptr);
    QVERIFY(w->showAt(1024, 768));
    QCOMPARE(page->pos(), QPoint(-page->width(), 0));
    QCOMPARE(page->width(), w->window->centralWidget()->width());

    // Once shown, the home button and the next open slide as before.
    w->g().frame().banner->home->click();
    QVERIFY(page->findChild<QPropertyAnimation *>() != nullptr);
    QTRY_COMPARE(page->pos(), QPoint(0, 0));
    w->gui->OpenProject(w->project("q", "Q"));
    QVERIFY(page->findChild<QPropertyAnimation *>() != nullptr);
    QTRY_COMPARE(page->pos(), QPoint(-page->width(), 0));
  }

  // Layout passes while the page is hidden (a resize, a new banner title)
  // keep it out of sight: it is never placed in view on the way, which
  // would repaint the whole window on every pass.
  void layoutPassesNeverBringAHiddenHomePageIntoView() {
    w->build();
    QVERIFY(w->showAt(1024, 768));
    QWidget *page = w->g().homeOverlay()->overlay;
    w->gui->OpenProject(w->project("p", "P"));
    QTRY_COMPARE(page->pos(), QPoint(-page->width(), 0));
    QTRY_VERIFY(page->findChild<QPropertyAnimation *>() == nullptr);

    // Records every position the page is moved to; returning false lets the events through.
    struct Positions : QObject {
      QList<QPoint> seen;
      bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Move) seen << static_cast<QWidget *>(watched)->pos();
        return false;
      }
    } positions;
    page->installEventFilter(&positions);
    for (const QSize size : {QSize(900, 700), QSize(1100, 760)}) {
      w->window->resize(size);
      QCoreApplication::processEvents();
      QCOMPARE(page->pos(), QPoint(-page->width(), 0));
    }
    // invalidate and activate force a layout pass on the overlay while the page is hidden.
    w->g().homeOverlay()->invalidate();
    w->g().homeOverlay()->activate();
    QCoreApplication::processEvents();
    QVERIFY(!positions.seen.isEmpty());
    // Every recorded move is left of zero, so the page never came into view.
    for (const QPoint &p : positions.seen) QVERIFY2(p.x() < 0, qPrintable(QString("placed at %1").arg(p.x())));
  }

  void homePageInsetFollowsTheWindowSize() {
    w->build();
    QVERIFY(w->showAt(1024, 768));
    QWidget *inset = home().page->findChild<QWidget *>("homeInset");
    QVERIFY(inset);
    QWidget *content = inset->layout()->itemAt(0)->widget();
    // The inset is 100 pixels on each side at 1024 wide and 20 pixels at 700 wide.
    QCOMPARE(content->geometry(), inset->rect().adjusted(100, 100, -100, -100));
    QVERIFY(w->showAt(700, 768));
    QCOMPARE(content->geometry(), inset->rect().adjusted(20, 20, -20, -20));
  }
};

QTEST_MAIN(HomeTest)
#include "home_qtest.moc"
