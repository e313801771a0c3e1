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

}  // namespace tarvex::canvas
