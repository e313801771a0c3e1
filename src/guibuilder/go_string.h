#pragma once

// Go expressions of objects for generated code: one object's expression by
// its catalogue entry, the child lists that containers embed ("\n\t\t" before
// each child, ", " between them), named objects as struct fields, and texts
// inside double-quoted literals.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "guibuilder/go_defs.h"
#include "guibuilder/gocode_support.h"
#include "platform/error.h"
#include "vumo/metadata.h"
#include "vumo/object.h"

namespace tarvex::guibuilder {

// The object's Go expression: its entry's Gostring, or fallbackPrint for
// entries without one; empty when no table holds the type.
std::string GoString(std::string_view clazz, const vumo::Object &obj, const vumo::ObjectMetadata &meta,
                     GoDefs &defs);

// The last step of every Gostring. When the object's "name" property is not
// empty and the name may be a struct field, stores the expression in defs
// under the name and gives "g." and the name; otherwise gives the expression.
// With field names set in defs (the code generator sets them) only those
// objects are stored; without, a name that is not a usable Go identifier or
// that another object took first is refused with a line in the error log.
std::string widgetRef(const vumo::ObjectMetadata &meta, GoDefs &defs, const vumo::Object &obj,
                      std::string expression);

// A button's tap handler: "g." and the method named by its "OnTapped"
// property when actionMethodName accepts it and no struct field has that
// name; otherwise "func() {}", and a line in the error log when the property
// held anything. No other action text reaches the code.
std::string tapHandler(const vumo::ObjectMetadata &meta, const GoDefs &defs, const vumo::Object &button);

// Appends a line break, two tabs and the child's expression. When no table
// holds the child's type nothing is appended and the error is
// "failed to find go string for type" followed by the type string.
platform::Error writeGoString(std::string &out, const vumo::ObjectMetadata &meta, GoDefs &defs,
                              const vumo::Object &child);

// As writeGoString; "nil" when there is no child, or when the child's
// expression can't be written (so the argument list stays valid Go).
void writeGoStringOrNil(std::string &out, const vumo::ObjectMetadata &meta, GoDefs &defs,
                        const vumo::ObjectPtr &child);

// Whether writeGoStringExcluding leaves out the child at that index.
using SkipChild = std::function<bool(std::size_t index, const vumo::ObjectPtr &child)>;

// Every child the test does not skip (the test may be empty) through
// writeGoString, each followed by ", " unless it is the last of the list. A
// child that can't be written is logged ("Error writing Go string") and left
// out; null children are left out.
void writeGoStringExcluding(std::string &out, const SkipChild &skip, const vumo::ObjectMetadata &meta,
                            GoDefs &defs, const std::vector<vumo::ObjectPtr> &children);

// A Go literal of the object by reflection over its public fields in
// declaration order (vumo/fields.h): "&canvas.Rectangle{FillColor:color.Gray16{Y:0x0}, ...}".
// Fields promoted from the toolkit's embedded base object ("Hidden") are left
// out; an empty colour is "nil".
std::string fallbackPrint(const vumo::Object &obj);

}  // namespace tarvex::guibuilder
