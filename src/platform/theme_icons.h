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

}  // namespace tarvex::platform
