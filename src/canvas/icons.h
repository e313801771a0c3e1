#pragma once

// Theme icons on the canvas: the stock icons' pictures from the icon font,
// known by the theme icon name that an icon resource reports.

#include <QColor>
#include <QPainter>
#include <QRectF>
#include <string_view>

namespace tarvex::canvas {

// Draws the stock icon whose theme name is `themeName` ("contentAdd") filling
// `rect` in `color`; an unknown name, or a machine without the icon font,
// gets the placeholder (paintIconPlaceholder).
void paintThemeIcon(QPainter &p, const QRectF &rect, std::string_view themeName, const QColor &color);

// The icon drawing used when no icon painter is given: a rounded square
// outline with a dot, the same for every name, so icons keep their place and
// size.
void paintIconPlaceholder(QPainter &p, const QRectF &rect, std::string_view name, const QColor &color);

}  // namespace tarvex::canvas
