#pragma once

// Names that generated Go code may use: the struct fields of named objects,
// the window's struct and constructor, and button actions.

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

// A valid Go identifier that isn't a keyword, made from any text (bytes that
// aren't UTF-8 included): every character that can't stand in an identifier
// becomes "_", a leading digit gets "_" before it, an empty text gives "_"
// and a keyword gets "_" after it. An identifier that isn't a keyword comes
// back unchanged. The one rule by which file names become Go names.
std::string goIdentifierFor(std::string_view text);

// The struct of a window's code, from the base name of its file (the name
// without ".gui.json"): "gui" for "main", else goIdentifierFor(name + "Gui").
std::string guiStructName(std::string_view name);
// Its constructor: "newGUI" for "main" and the empty name, else
// goIdentifierFor("new" + the name with its first letter in upper case + "GUI").
std::string guiConstructorName(std::string_view name);

// The method name of a button action ("g." and the name), or empty when the
// action can't be written into generated code: the name must be a Go
// identifier, not a keyword, not "_", not makeUI or makeWindow. The code
// generator and the action list both go through this.
std::string actionMethodName(std::string_view action);

}  // namespace tarvex::guibuilder
