/*
 * Tests the studio window's banner through a test StudioWindow. build can install a SetActions
 * hook before the window is shown, and showAt resizes the window and lets the layout run. The
 * tests cover the hook being called once, the title and icons following the opened project, the
 * logo keeping clear of other widgets, the switch to a compact layout below 720 pixels wide, the
 * drawer popups, the tools menu and icons that follow the theme.
 */
#include <QApplication>
#include <QMenu>
#include <QStyle>
#include <QPushButton>
#include <QStackedWidget>
#include <QtTest>

#include "platform/error_log.h"
#include "studio/banner.h"
#include "studio/workspace_layout.h"
#include "studio_window.h"

using namespace tarvex;

class BannerTest : public QObject {
  Q_OBJECT

  std::unique_ptr<test::StudioWindow> w;
  // Each list of the banner's own buttons passed to the hook, kept to count the calls.
  QList<QList<QWidget *>> hookCalls;

  studio::Banner &banner() { return *w->g().frame().banner; }
  // Only the actions that are buttons give a text; a QPointer whose widget is gone casts to null
  // and is skipped.
  QStringList shownTexts() {
    QStringList texts;
    for (const QPointer<QWidget> &a : banner().actions)
      if (auto *b = qobject_cast<QAbstractButton *>(a.data())) texts << b->text();
    return texts;
  }

 private slots:
  void init() {
    hookCalls.clear();
    w = std::make_unique<test::StudioWindow>();
  }
  void cleanup() { w.reset(); }

  // The hook gets the studio's own Run and Install buttons and may put its own around them;
  // whatever it returns is shown in that order.
  void hookIsCalledOnceWithRunAndInstall() {
    auto *feedback = new QPushButton("Feedback");
    w->build([&](studio::TarvexGUI &gui) {
      gui.SetActions([&, feedback](const QList<QWidget *> &own) {
        hookCalls << own;
        QList<QWidget *> out{feedback};
        out << own;
        for (QWidget *b : own) b->setEnabled(false);  // the shell may disable them
        return out;
      });
    });
    w->window->show();
    QCOMPARE(hookCalls.size(), 1);
    QCOMPARE(hookCalls[0].size(), 2);
    QCOMPARE(qobject_cast<QPushButton *>(hookCalls[0][0])->text(), QString("Run"));
    QCOMPARE(qobject_cast<QPushButton *>(hookCalls[0][1])->text(), QString("Install"));
    QCOMPARE(shownTexts(), QStringList({"Feedback", "Run", "Install"}));
    // A state the hook sets on the studio buttons is kept.
    QVERIFY(!hookCalls[0][0]->isEnabled());
    QVERIFY(w->showAt(1024, 768));
    QVERIFY(feedback->isVisible());
    // Later layout passes don't call it again.
    QVERIFY(w->showAt(600, 500));
    QVERIFY(w->showAt(1024, 768));
    // Three layouts of different widths still leave one hook call.
    QCOMPARE(hookCalls.size(), 1);
  }

  void withoutHookTheStudioButtonsAreShown() {
    w->build();
    QCOMPARE(shownTexts(), QStringList({"Run", "Install"}));
    for (const QPointer<QWidget> &b : banner().actions) QVERIFY(b->isEnabled());
  }

  void titleAndIconFollowTheProject() {
    // Without a project the title is the default and both icon labels are hidden.
    w->build();
    QCOMPARE(banner().title->text(), QString("App Creator"));
    QVERIFY(banner().appIcon1->isHidden());
    QVERIFY(banner().appIcon2->isHidden());

    w->gui->OpenProject(w->project("iconic", "Iconic", true));
    QCOMPARE(banner().title->text(), QString("Iconic"));
    QVERIFY(!banner().appIcon1->isHidden());
    QVERIFY(!banner().appIcon2->isHidden());
    QVERIFY(!banner().appIcon1->pixmap(Qt::ReturnByValue).isNull());

    w->gui->OpenProject(w->project("plain", ""));
    // Opening the second project clears the title instead of going back to "App Creator", and
    // hides the icon.
    QCOMPARE(banner().title->text(), QString());
    QVERIFY(banner().appIcon1->isHidden());

    // An icon named in the metadata that can't be read is logged; the title still changes.
    test::writeFile(w->tmp.filePath("broken/VumoApp.toml"), "[Details]\n  Name = \"Broken\"\n  Icon = \"missing.png\"\n");
    platform::ErrorLogCapture log;
    w->gui->OpenProject(platform::Address::fromPath(w->tmp.filePath("broken")));
    QCOMPARE(banner().title->text(), QString("Broken"));
    QVERIFY(banner().appIcon1->isHidden());
    QVERIFY2(log.contains("Failed to load icon for project"), qPrintable(log.lines().join("\n")));
  }

  // The logo is centred over the bar where both sides leave room, moves
  // into the room between them where they don't, and is never drawn over a
  // button or the title.
  void theLogoStaysClearOfTheSides() {
    // Three extra buttons with icons crowd the bar so the logo has little room at smaller widths.
    w->build([](studio::TarvexGUI &gui) {
      gui.SetActions([](const QList<QWidget *> &own) {
        QList<QWidget *> out;
        const QIcon icon = QApplication::style()->standardIcon(QStyle::SP_DialogHelpButton);
        out << new QPushButton(icon, "Feedback") << own << new QPushButton(icon, "Preview")
            << new QPushButton(icon, "Deploy");
        return out;
      });
    });
    w->gui->OpenProject(w->project("conv", "Currency Converter", true));
    const auto onBanner = [&](QWidget *widget) {
      return QRect(widget->mapTo(&banner(), QPoint()), widget->size());
    };
    // The widths go down past the 720 limit into the compact layout; at a size where the logo is
    // hidden there is nothing to check.
    for (const QSize size : {QSize(1024, 768), QSize(800, 600), QSize(760, 600), QSize(600, 500)}) {
      QVERIFY(w->showAt(size.width(), size.height()));
      QCoreApplication::processEvents();
      const QString at = QString("%1x%2").arg(size.width()).arg(size.height());
      QWidget *logo = banner().logo;
      QVERIFY(logo);
      if (logo->isHidden()) continue;
      const QRect drawn = onBanner(logo);
      QList<QWidget *> sides{banner().title, banner().home, banner().appIcon1};
      for (const QPointer<QWidget> &a : banner().actions) sides << a.data();
      sides << banner().mobileFiles << banner().mobileToolsButton << banner().mobilePalettes;
      // Every side widget that is visible, including the action buttons, is checked against the
      // logo's rectangle, and the failure message names the size and the widget.
      for (QWidget *side : sides)
        if (side && side->isVisible())
          QVERIFY2(!drawn.intersects(onBanner(side)), qPrintable(at + " " + side->objectName() + " " +
                                                                   (qobject_cast<QAbstractButton *>(side)
                                                                        ? qobject_cast<QAbstractButton *>(side)->text()
                                                                        : QString())));
      // The logo is never squeezed below its minimum width, nor drawn outside the banner.
      QVERIFY2(drawn.width() >= logo->minimumSizeHint().width(), qPrintable(at));
      QVERIFY2(banner().rect().contains(drawn), qPrintable(at));
    }
    // Wide, it is centred over the whole bar at its full size.
    QVERIFY(w->showAt(1280, 768));
    QCoreApplication::processEvents();
    QVERIFY(banner().logo->isVisible());
    // At 1280 wide the logo's centre is the banner's centre.
    QCOMPARE(onBanner(banner().logo).center().x(), banner().rect().center().x());
    QCOMPARE(banner().logo->width(), banner().logo->sizeHint().width());
  }

  void compactBelow720AndBack() {
    w->build();
    const studio::WorkspaceFrame &f = w->g().frame();
    QWidget *explorer = w->g().explorer().accordion(), *palette = w->g().editorArea().palette();
    QWidget *editor = w->g().editorArea().editorStack();

    // At full width the root holds the main UI, and the body holds the editor.
    QVERIFY(w->showAt(1024, 768));
    QCOMPARE(f.root->held(), f.mainUI.data());
    QCOMPARE(f.body->held(), editor);
    QCOMPARE(banner().mLeft->currentIndex(), 0);
    QCOMPARE(banner().mRight->currentIndex(), 0);
    QCOMPARE(explorer->parentWidget(), f.leftFullHolder.data());

    // One pixel below 720 the root holds the editor directly, the main UI is hidden, the explorer
    // and palette move into the mobile holders, and both banner stacks switch to page 1.
    QVERIFY(w->showAt(719, 900));
    QCOMPARE(f.root->held(), editor);
    QVERIFY(f.body->held() == nullptr);
    QVERIFY(f.mainUI->isHidden());
    QCOMPARE(banner().mLeft->currentIndex(), 1);
    QCOMPARE(banner().mRight->currentIndex(), 1);
    QCOMPARE(explorer->parentWidget(), f.leftMobileHolder.data());
    QCOMPARE(palette->parentWidget(), f.rightMobileHolder.data());
    // The explorer is moved out, not copied, so the full holder is left empty.
    QCOMPARE(f.leftFullHolder->layout()->count(), 0);
    // The workspace and banner take the whole 719-pixel width.
    QCOMPARE(f.workspace->geometry().width(), 719);
    QCOMPARE(f.banner->width(), 719);

    QVERIFY(w->showAt(700, 600));  // the same arrangement again changes nothing
    QCOMPARE(f.leftMobileHolder->layout()->count(), 1);
    QCOMPARE(f.root->held(), editor);

    QVERIFY(w->showAt(720, 300));  // the height plays no part
    QCOMPARE(f.root->held(), f.mainUI.data());
    QCOMPARE(f.body->held(), editor);
    QVERIFY(!f.mainUI->isHidden());
    QCOMPARE(explorer->parentWidget(), f.leftFullHolder.data());
    QCOMPARE(palette->parentWidget(), f.rightFullHolder.data());
    QCOMPARE(f.leftMobileHolder->layout()->count(), 0);
    QCOMPARE(banner().mLeft->currentIndex(), 0);

    // The workspace never asks for less than 540 wide and the banner + 100 high.
    QCOMPARE(f.workspace->minimumSizeHint(), QSize(540, f.banner->minimumSizeHint().height() + 100));
  }

  // A drawer opens as a popup holding the explorer's holder, inset by the home button's height
  // plus 5 from the banner.
  void drawersOpenBelowTheBanner() {
    w->build();
    QLabel *explorer = new QLabel("explorer");
    w->g().frame().leftFullHolder->layout()->addWidget(explorer);
    QVERIFY(w->showAt(600, 700));
    banner().mobileFiles->click();
    QWidget *popup = banner().leftPopup;
    QVERIFY(popup && popup->isVisible());
    QVERIFY(explorer->isVisible());
    const int off = banner().home->height() + 5;
    QWidget *canvas = w->window->centralWidget();
    // The popup fills the canvas less that inset on both axes.
    QCOMPARE(popup->size(), QSize(canvas->width() - off, canvas->height() - off));
    // Just below the banner: the left one at the left edge, the right one `off` further right.
    const QPoint leftAt = popup->pos();
    // Two pixels of slack are allowed when comparing with screen positions.
    QVERIFY(qAbs(leftAt.y() - canvas->mapToGlobal(QPoint(0, off)).y()) <= 2);
    QVERIFY(qAbs(leftAt.x() - canvas->mapToGlobal(QPoint(0, 0)).x()) <= 2);
    popup->hide();
    banner().mobilePalettes->click();
    // The right drawer sits the same inset further right than the left one.
    QCOMPARE(banner().rightPopup->pos(), leftAt + QPoint(off, 0));
  }

  // In the compact tools menu a disabled button still becomes an enabled item, and triggering it
  // clicks the button.
  void toolsMenuRunsEvenDisabledButtons() {
    int runs = 0;
    w->build([&](studio::TarvexGUI &gui) {
      gui.SetActions([&](const QList<QWidget *> &own) {
        auto *extra = new QPushButton("Preview");
        extra->setEnabled(false);
        QObject::connect(extra, &QPushButton::clicked, [&] { ++runs; });
        QList<QWidget *> out = own;
        out << extra;
        return out;
      });
    });
    QVERIFY(w->showAt(600, 700));
    QList<QWidget *> actions;
    for (const QPointer<QWidget> &a : banner().actions) actions << a;
    QMenu *menu = studio::showMobileToolsMenu(actions, banner().mobileToolsButton);
    QVERIFY(menu);
    QStringList items;
    for (QAction *a : menu->actions()) items << a->text();
    // Items keep the order and texts of the action buttons.
    QCOMPARE(items, QStringList({"Run", "Install", "Preview"}));
    QVERIFY(menu->actions()[2]->isEnabled());
    menu->actions()[2]->trigger();
    QCOMPARE(runs, 1);
    // The menu closes once an item has run.
    QVERIFY(!menu->isVisible());

    QLabel notAButton;
    platform::ErrorLogCapture log;
    // A widget that is not a button makes the menu fail as a whole, and the failure is logged.
    QVERIFY(studio::showMobileToolsMenu({actions[0], &notAButton}, banner().mobileToolsButton) == nullptr);
    QVERIFY(log.contains("Could not show unknown action in mobile menu"));
  }

  void iconsFollowTheThemeVariant() {
    w->build();
    QToolButton *home = banner().home;
    // Pixel (12, 9) of the 24-pixel home icon lies on its glyph, which is drawn in the palette's
    // WindowText colour.
    const auto ink = [&] { return home->icon().pixmap(QSize(24, 24)).toImage().pixelColor(12, 9); };
    QPalette light = home->palette();
    light.setColor(QPalette::WindowText, QColor("#102030"));
    home->setPalette(light);
    QCOMPARE(ink().rgb(), QColor("#102030").rgb());
    QPalette dark = light;
    dark.setColor(QPalette::Window, QColor("#202020"));
    dark.setColor(QPalette::WindowText, QColor("#e0e0e0"));
    home->setPalette(dark);
    // After the palette changes, the icon is drawn again in the new text colour.
    QCOMPARE(ink().rgb(), QColor("#e0e0e0").rgb());
  }

  void logoFollowsTheThemeVariant() {
    studio::BannerLogo logo;
    QPalette light(QColor("#eeeeee")), dark(QColor("#202020"));
    logo.setPalette(light);
    // A light window gets the dark logo and a dark window the light one.
    QCOMPARE(logo.resource(), QString(":/studio/logo-dark.svg"));
    logo.setPalette(dark);
    QCOMPARE(logo.resource(), QString(":/studio/logo-light.svg"));
    QCOMPARE(logo.minimumSizeHint(), QSize(72, 30));
  }
};

// QTEST_MAIN supplies the application and main; the moc include is needed because the Q_OBJECT
// class lives in this .cpp.
QTEST_MAIN(BannerTest)
#include "banner_qtest.moc"
