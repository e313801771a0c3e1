#pragma once

// Names that generated Go code may use for the struct fields of named
// objects.

#include <string>
#include <string_view>

namespace tarvex::guibuilder {

// A Go identifier: a letter or "_", then letters, decimal digits and "_"
// (letters and digits in Unicode's sense, as Go reads them).
bool isGoIdentifier(std::string_view name);

// One of Go's 25 keywords.
bool isGoKeyword(std::string_view name);

// Why a name can't be a field of the generated struct, or empty when it can:
// it must be a Go identifier, not a keyword, not the blank identifier, and
// not the name of one of the struct's methods (makeUI, makeWindow).
std::string fieldNameProblem(std::string_view name);

}  // namespace tarvex::guibuilder
