#pragma once

#include <QString>

namespace tarvex::platform {

// A text as a URL query component: letters, digits and "-_.~" stay, a blank
// becomes "+", every other byte of the UTF-8 text "%XX" in upper case.
QString queryEscape(const QString &text);

}  // namespace tarvex::platform
