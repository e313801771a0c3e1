#pragma once

// Go literals of value types that the catalogue's code templates and the
// code generator's reflection printout share. widgetRef and fallbackPrint are
// the code generator's (guibuilder/go_string.h).

#include <string>
#include <string_view>

#include "vumo/values.h"

namespace tarvex::guibuilder {

// Go literals of value types the templates and the printout use.
std::string goColorLiteral(const vumo::Color &c);           // nil, color.NRGBA{...} or color.Gray16{...}
std::string goTextStyleLiteral(const vumo::TextStyle &s);   // vumo.TextStyle{Bold:false, ...}
std::string goUrlPointerLiteral(const vumo::Url *u);        // &url.URL{...} or (*url.URL)(nil)
std::string goIconExpression(const vumo::IconResource &r);  // theme.HelpIcon()

// The text as it stands between the double quotes of a Go literal: a quote
// or backslash gets a backslash, a line break becomes \n, other control
// characters, invalid UTF-8 bytes and the byte order mark are escaped as Go
// escapes them; all other text is kept as typed.
std::string escapeLabel(std::string_view text);

// A text as a double-quoted Go literal, escaped with escapeLabel.
std::string quotedLabel(std::string_view text);

}  // namespace tarvex::guibuilder
