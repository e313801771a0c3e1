#pragma once

// The preview pictures of the template page, drawn by the design canvas: a
// template's picture is its own main.gui.json as the generated app shows it;
// a theme's picture is one sample design in that theme, the light variant on
// the left half and the dark one on the right. Each is drawn once, on first
// use, and kept.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace tarvex::app {

// The picture named "template-" or "theme-", the name and ".png"; a null
// image for any other name. UI thread only.
QImage previewPicture(const QString &resourceName);

// The proportions of a list cell's picture area.
inline constexpr QSize kCellAspect(3, 2);

// Draws the first screen of a definition file in the theme (a theme file's
// text, empty for the default theme) and variant, at the window's designed
// size grown to the design's natural size, with the pixel ratio given.
// `cropToCell` keeps only the top of a window taller than its content needs,
// down to the cell's proportions. A file that can't be read gives a null image.
QImage renderDefinition(const QByteArray &definition, const QByteArray &themeText, bool dark, bool cropToCell,
                        qreal pixelRatio = 2);

}  // namespace tarvex::app
