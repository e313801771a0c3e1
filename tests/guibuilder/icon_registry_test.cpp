/*
 * Checks the stock icon registry. IconNames lists all 89 names in byte order, while kStockIcons
 * keeps its own order and gives each icon a theme name. IconName maps a resource name back to an
 * icon name, falling back to BrokenImageIcon for anything it does not recognise. iconPixmap draws
 * an icon's glyph in the given colour. The tests that read the built tables call InitOnce first.
 */
#include "guibuilder/icon_registry.h"

#include <gtest/gtest.h>

#include "guibuilder/catalogue.h"
#include "guibuilder/icon_pictures.h"

namespace tarvex::guibuilder {
namespace {

TEST(IconRegistry, NamesSortedByBytes) {
  InitOnce();
  const auto &names = IconNames();
  ASSERT_EQ(names.size(), 89u);
  EXPECT_EQ(Icons().size(), 89u);
  EXPECT_EQ(names[0], "AccountIcon");
  EXPECT_EQ(names[1], "BrokenImageIcon");
  EXPECT_EQ(names[2], "CancelIcon");
  EXPECT_EQ(names[87], "ZoomInIcon");
  EXPECT_EQ(names[88], "ZoomOutIcon");
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
}

TEST(IconRegistry, RegistryOrderAndThemeNames) {
  // kStockIcons is not sorted: it starts with CancelIcon and has BrokenImageIcon at index 26. The
  // theme names follow no single pattern, so each one is checked against the table.
  EXPECT_EQ(kStockIcons.front().name, "CancelIcon");
  EXPECT_EQ(kStockIcons[26].name, "BrokenImageIcon");
  EXPECT_EQ(kStockIcons.back().name, "GridIcon");
  struct Case {
    const char *name, *theme;
  } cases[] = {{"ContentAddIcon", "contentAdd"}, {"CheckButtonIcon", "unchecked"},
               {"CheckButtonCheckedIcon", "checked"}, {"BrokenImageIcon", "broken-image"},
               {"ZoomFitIcon", "viewZoomFit"}, {"NavigateNextIcon", "arrowForward"},
               {"MenuDropUpIcon", "arrowDropUp"}, {"RadioButtonFillIcon", "iconNameRadioButtonFill"},
               {"MoreVerticalIcon", "moreVertical"}, {"HomeIcon", "home"}};
  for (const Case &c : cases) {
    const StockIcon *icon = findStockIcon(c.name);
    ASSERT_NE(icon, nullptr) << c.name;
    EXPECT_EQ(icon->themeName, c.theme);
  }
}

TEST(IconRegistry, IconNameOfResources) {
  InitOnce();
  struct Case {
    std::string resource, expected;
  } cases[] = {
      {"home", "HomeIcon"},                // the registry's own resource
      {"12home", "HomeIcon"},              // leading digits are dropped
      {"0123contentAdd", "ContentAddIcon"},
      {"home12", "BrokenImageIcon"},       // only leading digits
      {"Icon.png", "BrokenImageIcon"},     // a picture of the project
      {"", "BrokenImageIcon"},
      {"2024", "BrokenImageIcon"},         // nothing left after the digits
      {"broken-image", "BrokenImageIcon"},
      {"HomeIcon", "BrokenImageIcon"},     // icon names are not resource names
  };
  // Leading digits of the resource name are stripped, and what remains must equal a registered
  // theme name exactly.
  for (const Case &c : cases) EXPECT_EQ(IconName(vumo::IconResource{c.resource}), c.expected) << c.resource;
  // Round trip: every registered name, turned into its resource and back, gives itself.
  for (const std::string &name : IconNames()) EXPECT_EQ(IconName(*iconResource(name)), name);
}

TEST(IconRegistry, ReverseTableCoversEveryIcon) {
  InitOnce();
  EXPECT_EQ(IconReverse().size(), 89u);
  EXPECT_FALSE(iconResource("NoSuchIcon"));
}

TEST(IconPictures, DrawnInTheGivenColour) {
  // Without the icon font no glyph can be drawn, so the test is skipped rather than failed.
  if (!iconFontAvailable()) GTEST_SKIP() << "icon font package not installed";
  const QPixmap home = iconPixmap("HomeIcon", QColor(255, 0, 0), 32);
  ASSERT_FALSE(home.isNull());
  const QImage image = home.toImage();
  int red = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      // Only nearly opaque pixels are checked, because anti-aliased edges blend the colour with
      // transparency.
      if (c.alpha() > 200) {
        EXPECT_EQ(c.red(), 255);
        EXPECT_EQ(c.green(), 0);
        ++red;
      }
    }
  }
  EXPECT_GT(red, 50);  // a glyph, not a blank square
  // An unknown icon name gives a null pixmap rather than a blank one.
  EXPECT_TRUE(iconPixmap("NoSuchIcon", Qt::black, 32).isNull());
  EXPECT_FALSE(iconFor("GridIcon", Qt::black).isNull());
}

}  // namespace
}  // namespace tarvex::guibuilder
