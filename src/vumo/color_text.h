#pragma once

// Text forms of a colour shared by the theme file and the colour controls.
// Components are straight (not multiplied by alpha).

#include <string>
#include <string_view>

#include "vumo/values.h"

namespace tarvex::vumo {

// "#" and two lower-case hexadecimal digits for red, green and blue, then for
// alpha only when it is not 255.
std::string hexForColor(Nrgba c);

// Reads what a user typed: "#" and a hexadecimal number (a sign is allowed,
// what follows the digits is ignored). Texts of 8 bytes or more hold alpha in
// the lowest byte, then blue, green and red; shorter ones hold blue, green and
// red from the lowest byte, opaque. A text that does not scan gives
// transparent black.
Nrgba colorForHex(std::string_view text);

}  // namespace tarvex::vumo
