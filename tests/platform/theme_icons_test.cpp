/*
 * Checks that svgThemeIcon draws an SVG filled with currentColor in the palette colour of each
 * icon mode and state, and draws anew after the palette changes. centreOf renders a 16 by 16
 * pixmap and reads its middle pixel, which the full-size rectangle covers.
 */
#include <QApplication>
#include <QImage>
#include <QPalette>
#include <gtest/gtest.h>

#include "platform/theme_icons.h"

using namespace tarvex::platform;

namespace {

QColor centreOf(const QIcon &icon, QIcon::Mode mode, QIcon::State state = QIcon::Off) {
  const QImage image = icon.pixmap(QSize(16, 16), mode, state).toImage();
  return image.pixelColor(8, 8);
}

TEST(SvgThemeIcon, DrawsInTheInkOfEachModeAndFollowsPaletteChanges) {
  const QPalette saved = QApplication::palette();
  const QIcon icon = svgThemeIcon(R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16">)"
                                  R"(<rect width="16" height="16" fill="currentColor"/></svg>)");
  ASSERT_FALSE(icon.isNull());

  QPalette palette = saved;
  // Normal draws in Active WindowText, Disabled in Disabled WindowText and the On state in Active
  // HighlightedText.
  palette.setColor(QPalette::Active, QPalette::WindowText, QColor(200, 0, 0));
  palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0, 200, 0));
  palette.setColor(QPalette::Active, QPalette::HighlightedText, QColor(0, 0, 200));
  QApplication::setPalette(palette);
  // Each twice: the second drawing of an ink reuses its parsed picture.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(centreOf(icon, QIcon::Normal), QColor(200, 0, 0));
    EXPECT_EQ(centreOf(icon, QIcon::Disabled), QColor(0, 200, 0));
    EXPECT_EQ(centreOf(icon, QIcon::Normal, QIcon::On), QColor(0, 0, 200));
  }

  palette.setColor(QPalette::Active, QPalette::WindowText, QColor(10, 20, 30, 128));
  QApplication::setPalette(palette);
  const QColor translucent = centreOf(icon, QIcon::Normal);
  // The ink's alpha carries into the drawing; a tolerance of 2 allows for rounding of translucent
  // pixels.
  EXPECT_NEAR(translucent.alpha(), 128, 2);
  EXPECT_NEAR(translucent.red(), 10, 2);
  EXPECT_NEAR(translucent.blue(), 30, 2);

  QApplication::setPalette(saved);
  // Text that doesn't parse as SVG gives a null icon.
  EXPECT_TRUE(svgThemeIcon("not a picture").isNull());
}

}  // namespace
