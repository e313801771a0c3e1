#pragma once

// The three text forms of a colour: the written form ("#rrggbb", or
// "#rrggbbaa" when not opaque), the stored form that theme tables hold and
// the entry form that a user types into a colour row. Components are
// straight (not multiplied by alpha).

#include <string>
#include <string_view>

#include "vumo/color_text.h"
#include "vumo/values.h"

namespace tarvex::model {

using vumo::hexForColor;
using vumo::colorForHex;

struct ColorText {
  vumo::Nrgba color;  // transparent black on error
  std::string error;  // empty on success
  bool ok() const { return error.empty(); }
};

// Reads a stored colour text. A text of 7 or 9 bytes starts with a marker
// that is skipped whatever it is; any other text must start with "#". The
// rest is read as hexadecimal byte pairs: red, green, blue, and alpha when
// the text has 8 bytes or more (else opaque). A text without enough bytes
// reads as transparent with an error, never past its end.
ColorText colorOfHex(std::string_view text);

}  // namespace tarvex::model
