#pragma once

// Pieces of generated Go code that catalogue entries share with the code
// generator: registering named objects, escaping texts for double-quoted
// literals, and the reflection printout for objects without a template.

#include <string>
#include <string_view>

#include "guibuilder/go_defs.h"
#include "vumo/metadata.h"
#include "vumo/object.h"
#include "vumo/values.h"

namespace tarvex::guibuilder {

// When the object's "name" property is not empty, stores the expression in
// defs under that name and gives "g." and the name; otherwise the expression.
std::string widgetRef(const vumo::ObjectMetadata &meta, GoDefs &defs, const vumo::Object &obj,
                      std::string expression);

// The text as it stands between the double quotes of a Go literal: a quote
// or backslash gets a backslash, a line break becomes \n, other control
// characters, invalid UTF-8 bytes and the byte order mark are escaped as Go
// escapes them; all other text is kept as typed.
std::string escapeLabel(std::string_view text);

// A Go literal of the object by its public fields in declaration order:
// "&canvas.Rectangle{FillColor:color.Gray16{Y:0x0}, ...}". Fields promoted
// from the embedded base object ("Hidden") are left out.
std::string fallbackPrint(const vumo::Object &obj);

// Go literals of value types the templates and the printout use.
std::string goColorLiteral(const vumo::Color &c);           // nil, color.NRGBA{...} or color.Gray16{...}
std::string goTextStyleLiteral(const vumo::TextStyle &s);   // vumo.TextStyle{Bold:false, ...}
std::string goUrlPointerLiteral(const vumo::Url *u);        // &url.URL{...} or (*url.URL)(nil)
std::string goIconExpression(const vumo::IconResource &r);  // theme.HelpIcon()

}  // namespace tarvex::guibuilder
