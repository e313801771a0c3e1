#pragma once

// Pictures of the stock icons, drawn from the Material Design icon font in a
// given colour (the theme's foreground colour where the icon is shown).

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <string_view>

namespace tarvex::guibuilder {

// Whether the icon font could be loaded.
bool iconFontAvailable();

// The icon's picture, size x size device-independent pixels; a null pixmap
// for an unknown icon name or without the font.
QPixmap iconPixmap(std::string_view iconName, const QColor &color, int size);

// The icon as a QIcon (cached per name and colour); empty when unavailable.
QIcon iconFor(std::string_view iconName, const QColor &color);

}  // namespace tarvex::guibuilder
