/*
 * Pins fixed studio rules: the compact-width threshold and minimum workspace size, the home page
 * inset, which bundled font file each text style loads, theme sizes and the disabled colour, and
 * logo and icon choice by palette. It also checks that lazily drawn themed and standard icons
 * answer exactly as eagerly drawn ones do. Web links take environment overrides, and menu actions
 * report failures through fake browser and dialog objects. The web link test sets and clears its
 * own environment variables, so the other tests see the build values.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>

#include "fake_browser.h"
#include "fake_dialogs.h"
#include "studio/about.h"
#include "studio/main_menu.h"
#include "studio/studio_theme.h"
#include "studio/web_links.h"
#include "studio/workspace_layout.h"

using namespace tarvex;
using namespace tarvex::studio;

TEST(WorkspaceRules, CompactBelow720WideWhateverTheHeight) {
  struct Case {
    int width;
    bool compact;
  } cases[] = {{0, true}, {540, true}, {719, true}, {720, false}, {721, false}, {1024, false}};
  // Only the width decides: 719 is compact and 720 is not; the height never enters the rule.
  for (const Case &c : cases) EXPECT_EQ(isCompactWidth(c.width), c.compact) << c.width;
  EXPECT_EQ(workspaceMinSize(40), QSize(540, 140));
}

TEST(WorkspaceRules, HomeInsetBySize) {
  struct Case {
    QSize size;
    int inset;
  } cases[] = {{{720, 620}, 100}, {{1024, 768}, 100}, {{719, 900}, 20}, {{1000, 619}, 20}, {{600, 400}, 20}};
  // The inset is 100 only when the width is at least 720 and the height at least 620; 719x900 and
  // 1000x619 each miss one bound and get 20.
  for (const Case &c : cases) EXPECT_EQ(homeInset(c.size), c.inset) << c.size.width() << "x" << c.size.height();
}

TEST(StudioTheme, FontsByStyleWithMonospaceAndSymbolFromTheBase) {
  struct Case {
    TextStyle style;
    QString file;
  } cases[] = {
      {{}, ":/studio/fonts/Poppins-Regular.ttf"},
      {{true, false}, ":/studio/fonts/Poppins-Bold.ttf"},
      {{false, true}, ":/studio/fonts/Poppins-Italic.ttf"},
      {{true, true}, ":/studio/fonts/Poppins-BoldItalic.ttf"},
      {{false, false, true}, ""},
      {{true, true, true}, ""},
      {{false, false, false, true}, ""},
  };
  for (const Case &c : cases) EXPECT_EQ(studio_theme::fontFile(c.style), c.file) << c.file.toStdString();
  // The four faces are built in and load as one family.
  EXPECT_EQ(studio_theme::loadFonts(), "Poppins");
}

TEST(StudioTheme, SizesAndDisabledColourOverrideOnlyTheirNames) {
  // Only the named keys are overridden; "padding" and "foreground" return empty optionals.
  EXPECT_EQ(studio_theme::size("text"), 11);
  EXPECT_EQ(studio_theme::size("iconInline"), 18);
  EXPECT_EQ(studio_theme::size("innerPadding"), 5);
  EXPECT_FALSE(studio_theme::size("padding").has_value());
  // The disabled colour keeps alpha 200 in both variants, with lighter grey on the dark variant.
  EXPECT_EQ(studio_theme::color("disabled", ThemeVariant::Dark), QColor(170, 170, 170, 200));
  EXPECT_EQ(studio_theme::color("disabled", ThemeVariant::Light), QColor(100, 100, 100, 200));
  EXPECT_FALSE(studio_theme::color("foreground", ThemeVariant::Light).has_value());
}

TEST(StudioTheme, LogoAndIconsByVariant) {
  // The light palette keeps its light window colour even with a dark text colour set, and
  // variantOf still reports Light.
  QPalette light(QColor("#eeeeee")), dark(QColor("#202020"));
  light.setColor(QPalette::WindowText, QColor("#123456"));
  EXPECT_EQ(studio_theme::variantOf(light), ThemeVariant::Light);
  EXPECT_EQ(studio_theme::variantOf(dark), ThemeVariant::Dark);
  // The logos cross over: the light variant uses the dark logo and the dark variant the light one;
  // both must render into a 72x30 box.
  EXPECT_EQ(logoResource(ThemeVariant::Light), ":/studio/logo-dark.svg");
  EXPECT_EQ(logoResource(ThemeVariant::Dark), ":/studio/logo-light.svg");
  for (const QString &resource : {logoResource(ThemeVariant::Light), logoResource(ThemeVariant::Dark)})
    EXPECT_FALSE(renderContained(resource, QSize(72, 30)).isNull()) << resource.toStdString();

  // An icon is drawn in the text colour, and greyed when disabled.
  const QIcon home = themedIcon("home", light);
  const QImage normal = home.pixmap(QSize(24, 24), QIcon::Normal).toImage();
  const QImage greyed = home.pixmap(QSize(24, 24), QIcon::Disabled).toImage();
  // (12, 9) lies inside the roof of the house.
  const QColor centre = normal.pixelColor(12, 9), centreGreyed = greyed.pixelColor(12, 9);
  EXPECT_EQ(centre.alpha(), 255);
  EXPECT_EQ(centre.rgb(), light.color(QPalette::WindowText).rgb());
  EXPECT_EQ(normal.pixelColor(12, 16).alpha(), 0);  // the door is open
  EXPECT_EQ(centreGreyed.rgb(), QColor(100, 100, 100).rgb());
  // The greyed pixel matches the light variant's disabled grey, and its alpha may differ from 200
  // by rounding, hence the tolerance of 2.
  EXPECT_NEAR(centreGreyed.alpha(), 200, 2);
  // An unknown icon name yields an empty icon rather than a fallback picture.
  EXPECT_TRUE(themedIcon("no-such-icon", light).pixmap(24, 24).isNull());
}

// A themed icon draws its pictures when a size first needs them; whatever
// is asked of it, in whatever order, it answers as the whole set drawn up
// front does.
TEST(StudioTheme, IconAnswersAsItsWholeSetDrawnUpFront) {
  QPalette palette(QColor("#eeeeee"));
  palette.setColor(QPalette::WindowText, QColor("#123456"));
  const QString resource = ":/studio/icons/home.svg";
  QIcon whole;
  // Reference icon drawn up front: for each of eight square sides it adds a Normal pixmap in the
  // text colour and a Disabled one in the disabled colour, at scale 1.
  for (const int side : {16, 18, 24, 32, 48, 72, 96, 144}) {
    whole.addPixmap(renderContained(resource, QSize(side, side), 1.0, palette.color(QPalette::WindowText)),
                    QIcon::Normal);
    whole.addPixmap(renderContained(resource, QSize(side, side), 1.0,
                                    *studio_theme::color("disabled", studio_theme::variantOf(palette))),
                    QIcon::Disabled);
  }
  // The sizes fall between, below and above the drawn sides, and some are not square, so size
  // choice and scaling are compared too.
  const QSize sizes[] = {{144, 144}, {24, 24}, {8, 8}, {17, 17}, {20, 20}, {30, 20}, {18, 40},
                         {72, 72}, {100, 100}, {300, 300}, {16, 16}, {60, 60}};
  const QIcon::Mode modes[] = {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected};
  const QIcon::State states[] = {QIcon::Off, QIcon::On};
  // kept is asked every combination in loop order, so pictures drawn for earlier requests must not
  // change later answers; fresh is rebuilt per combination to check a first request.
  const QIcon kept = themedIcon("home", palette);  // asked everything, in this order
  for (const QSize &size : sizes)
    for (const QIcon::Mode mode : modes)
      for (const QIcon::State state : states) {
        const auto where = [&] {
          return QString("%1x%2 mode %3 state %4").arg(size.width()).arg(size.height()).arg(mode).arg(state).toStdString();
        };
        const QIcon fresh = themedIcon("home", palette);  // asked this alone
        for (const QIcon &icon : {kept, fresh}) {
          EXPECT_EQ(icon.actualSize(size, mode, state), whole.actualSize(size, mode, state)) << where();
          EXPECT_EQ(icon.pixmap(size, mode, state).toImage(), whole.pixmap(size, mode, state).toImage()) << where();
          // Both icons paint centred into equal transparent images, which must match pixel for
          // pixel.
          QImage painted(size, QImage::Format_ARGB32_Premultiplied), wanted = painted;
          painted.fill(Qt::transparent);
          wanted.fill(Qt::transparent);
          {
            QPainter p(&painted);
            icon.paint(&p, painted.rect(), Qt::AlignCenter, mode, state);
          }
          {
            QPainter p(&wanted);
            whole.paint(&p, wanted.rect(), Qt::AlignCenter, mode, state);
          }
          EXPECT_EQ(painted, wanted) << where();
        }
        // kept must report the same sizes as the whole set however many it has drawn so far.
        EXPECT_EQ(kept.availableSizes(mode, state), whole.availableSizes(mode, state)) << where();
      }
}

// The standard icons the theme looks up only when first drawn answer as the
// platform style's own.
TEST(StudioTheme, DeferredStandardIconsAnswerAsThePlatformStyles) {
  // install puts a QProxyStyle on the application; each of these standard icons must match the
  // base style's icon in null state, sizes and pixels, including the non-square 40x30.
  studio_theme::install(*qApp);
  auto *proxy = qobject_cast<QProxyStyle *>(qApp->style());
  ASSERT_NE(proxy, nullptr);
  for (const QStyle::StandardPixmap which : {QStyle::SP_ToolBarHorizontalExtensionButton,
                                             QStyle::SP_ToolBarVerticalExtensionButton, QStyle::SP_TrashIcon,
                                             QStyle::SP_DialogCancelButton}) {
    const QIcon icon = proxy->standardIcon(which), own = proxy->baseStyle()->standardIcon(which);
    EXPECT_FALSE(icon.isNull()) << which;
    EXPECT_EQ(icon.isNull(), own.isNull()) << which;
    for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Selected}) {
      EXPECT_EQ(icon.availableSizes(mode), own.availableSizes(mode)) << which;
      for (const QSize size : {QSize(16, 16), QSize(24, 24), QSize(40, 30)}) {
        EXPECT_EQ(icon.actualSize(size, mode), own.actualSize(size, mode)) << which;
        EXPECT_EQ(icon.pixmap(size, mode).toImage(), own.pixmap(size, mode).toImage()) << which;
      }
    }
  }
}

TEST(WebLinks, EnvironmentOverridesTheBuildValues) {
  // With the override unset, webLinks returns the build values, and the About invite must differ
  // from the general chat invite.
  qunsetenv("TARVEX_WEBSITE");
  const WebLinks built = webLinks();
  EXPECT_FALSE(built.website.isEmpty());
  EXPECT_NE(built.chatInvite, built.chatInviteAbout);
  qputenv("TARVEX_WEBSITE", "https://example.test/site/");
  qputenv("TARVEX_TOOLKIT_WEBSITE", "https://toolkit.test");
  // websitePage joins base and path with one slash whether or not the path starts with one.
  EXPECT_EQ(websitePage("/help/newproject"), "https://example.test/site/help/newproject");
  EXPECT_EQ(websitePage("community/"), "https://example.test/site/community/");
  // Three links in fixed order; the Website and Vumo entries follow the environment, while Support
  // keeps the built About invite.
  const QList<AboutLink> links = aboutLinks();
  ASSERT_EQ(links.size(), 3);
  EXPECT_EQ(links[0].label, "Website");
  EXPECT_EQ(links[0].address, "https://example.test/site/");
  EXPECT_EQ(links[1].label, "Support");
  EXPECT_EQ(links[1].address, built.chatInviteAbout);
  EXPECT_EQ(links[2].label, "Vumo");
  EXPECT_EQ(links[2].address, "https://toolkit.test");
  qunsetenv("TARVEX_WEBSITE");
  qunsetenv("TARVEX_TOOLKIT_WEBSITE");
}

TEST(WebLinks, MenuURLActionOpensThroughTheBrowserAndReportsFailures) {
  test::FakeBrowser browser;
  test::FakeDialogs dialogs;
  // menuURLAction returns a callable, so nothing opens until it is invoked by the trailing call.
  menuURLAction(&browser, &dialogs, nullptr, "https://example.test/help/gui/container")();
  ASSERT_EQ(browser.opened.size(), 1);
  EXPECT_EQ(browser.opened[0], QUrl("https://example.test/help/gui/container"));
  EXPECT_TRUE(dialogs.calls.isEmpty());

  // Not an address: nothing opens, and the user is told which address failed.
  menuURLAction(&browser, &dialogs, nullptr, "http://exa mple.test/%zz")();
  // The invalid address never reaches the browser; the one error's title names the address and the
  // reason.
  EXPECT_EQ(browser.opened.size(), 1);
  ASSERT_EQ(dialogs.count(test::FakeDialogs::Kind::Error), 1);
  EXPECT_EQ(dialogs.calls[0].title,
            "Could not open http://exa mple.test/%zz in the web browser: not a valid address");

  // The browser fails.
  browser.failure = platform::Error("no web browser was found, or it failed to start");
  // A browser failure is reported with its own message appended to the same title.
  menuURLAction(&browser, &dialogs, nullptr, "https://example.test/help/newproject")();
  ASSERT_EQ(dialogs.count(test::FakeDialogs::Kind::Error), 2);
  EXPECT_EQ(dialogs.calls[1].title, "Could not open https://example.test/help/newproject in the web browser: no web "
                                    "browser was found, or it failed to start");

  // With no browser the action does nothing, not even showing a dialog.
  menuURLAction(nullptr, &dialogs, nullptr, "https://example.test/")();  // no browser: nothing happens
  EXPECT_EQ(dialogs.calls.size(), 2);
}
