#pragma once

#include <QColor>
#include <QIcon>
#include <QPalette>
#include <QPixmap>
#include <QString>
#include <optional>

class QAbstractButton;
class QApplication;

namespace tarvex::studio {

enum class ThemeVariant { Light, Dark };

// What a text asks of the theme's fonts.
struct TextStyle {
  bool bold = false;
  bool italic = false;
  bool monospace = false;
  bool symbol = false;
};

// The studio's own theme over the platform's: the Poppins fonts for every
// style but monospace and symbol, three sizes and the disabled colour. Every
// other question goes to the base theme.
namespace studio_theme {

inline constexpr int kTextSize = 11;          // "text"
inline constexpr int kIconInlineSize = 18;    // "iconInline"
inline constexpr int kInnerPadding = 5;       // "innerPadding"

// The built-in font file for a style (a resource path), or empty when the
// base theme's font serves (monospace, symbol).
QString fontFile(const TextStyle &style);
// The studio's value of a named size, or none when the base theme's serves.
std::optional<int> size(const QString &name);
// The studio's value of a named colour, or none when the base theme's serves.
std::optional<QColor> color(const QString &name, ThemeVariant variant);

// The variant a palette shows: dark when its window colour is dark.
ThemeVariant variantOf(const QPalette &palette);

// Registers the four Poppins faces from the resources (once) and returns the
// family name ("" when they could not be loaded).
QString loadFonts();

// Installs the theme on the application: the Poppins family at the studio's
// text size, the icon size and padding, and the disabled colour for the
// variant in force, re-applied whenever the palette changes.
void install(QApplication &app);

}  // namespace studio_theme

// A built-in icon ("home", "media-play", "drawer-left", ...) drawn in the
// palette's text colour, with its greyed form in the disabled colour.
QIcon themedIcon(const QString &name, const QPalette &palette);
// Gives the button the built-in icon and redraws it whenever the button's
// palette changes (a switch between the light and the dark variant).
void setThemedIcon(QAbstractButton *button, const QString &name);
// The built-in logo for a variant: "logo-dark.svg" on light, "logo-light.svg" on dark.
QString logoResource(ThemeVariant variant);
// The built-in picture of an app without an icon of its own.
inline const QString kDefaultAppIcon = QStringLiteral(":/studio/app-icon.svg");
// Renders a built-in picture (an SVG resource path) to fit `size`, keeping its
// aspect ratio, centred ("contain").
QPixmap renderContained(const QString &resource, const QSize &size, qreal devicePixelRatio = 1.0,
                        const QColor &ink = {});

}  // namespace tarvex::studio
