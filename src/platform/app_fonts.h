#pragma once

#include <QString>

namespace tarvex::platform {

// Registers a font compiled into the program (a resource path) with the
// application's font database, as QFontDatabase::addApplicationFont does,
// and returns its id (-1 when it isn't a font). The font is read from the
// resource's bytes in place: nothing is copied when it is registered, nor
// each time one of its faces is opened again.
int addResourceFont(const QString &resource);

}  // namespace tarvex::platform
