#pragma once

#include <QIcon>
#include <QString>

namespace tarvex::platform {

// The toolkit's stock theme icons by name ("contentAdd", "delete", "folder",
// "fileText", ...). Each is drawn from the Material Icons font in the text
// colour of the application palette, greyed when disabled. An unknown name, or
// a machine without the font, gives a null icon.
QIcon themeIcon(const QString &name);

// Whether the name is one themeIcon() knows.
bool hasThemeIcon(const QString &name);

// An icon from an SVG picture whose shapes are filled with "currentColor",
// drawn like the theme icons: in the palette's text colour, greyed when
// disabled, and in the highlighted-text colour in its "on" state (a checked
// button). A picture that doesn't parse gives a null icon.
QIcon svgThemeIcon(const QByteArray &svg);

}  // namespace tarvex::platform
