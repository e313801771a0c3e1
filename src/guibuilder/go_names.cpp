/*
 * Checks and builds Go identifiers by decoding the text as UTF-8 runes and classifying each rune
 * as a letter or a digit. fieldNameProblem and actionMethodName apply one naming rule.
 * goIdentifierFor is the repair path that the struct and constructor names go through.
 */
#include "guibuilder/go_names.h"

#include <QChar>
#include <array>

#include "gocompat/utf8.h"

namespace tarvex::guibuilder {

namespace {

bool isLetter(char32_t r) {
  // '_' counts as a letter so that it may start an identifier.
  if (r < 0x80) return (r >= 'a' && r <= 'z') || (r >= 'A' && r <= 'Z') || r == '_';
  return QChar::isLetter(static_cast<uint>(r));
}

bool isDigit(char32_t r) {
  if (r < 0x80) return r >= '0' && r <= '9';
  return QChar::isDigit(static_cast<uint>(r));
}

}  // namespace

bool isGoIdentifier(std::string_view name) {
  if (name.empty()) return false;
  for (std::size_t pos = 0; pos < name.size();) {
    const gocompat::DecodedRune d = gocompat::decodeRune(name, pos);
    // A size of 0 or 1 marks an undecodable byte; a real U+FFFD is 3 bytes long and is judged as a
    // character.
    if (d.rune == gocompat::kRuneError && d.size <= 1) return false;
    // Digits are accepted only after the first rune.
    if (!isLetter(d.rune) && (pos == 0 || !isDigit(d.rune))) return false;
    pos += d.size;
  }
  return true;
}

bool isGoKeyword(std::string_view name) {
  static constexpr std::array<std::string_view, 25> kKeywords{
      "break",    "case",   "chan",   "const", "continue", "default", "defer",       "else",  "fallthrough",
      "for",      "func",   "go",     "goto",  "if",       "import",  "interface",   "map",   "package",
      "range",    "return", "select", "struct", "switch",  "type",    "var"};
  for (std::string_view k : kKeywords) {
    if (k == name) return true;
  }
  return false;
}

std::string fieldNameProblem(std::string_view name) {
  if (!isGoIdentifier(name)) return "not a Go identifier";
  if (isGoKeyword(name)) return "a Go keyword";
  if (name == "_") return "the blank identifier";
  if (name == "makeUI" || name == "makeWindow") return "the name of a method of the struct";
  return {};
}

std::string goIdentifierFor(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 1);
  for (std::size_t pos = 0; pos < text.size();) {
    const gocompat::DecodedRune d = gocompat::decodeRune(text, pos);
    const bool invalid = d.rune == gocompat::kRuneError && d.size <= 1;
    if (!invalid && (isLetter(d.rune) || isDigit(d.rune))) {
      // "9lives" becomes "_9lives".
      if (out.empty() && isDigit(d.rune)) out += '_';
      // The original bytes are copied, so valid multi-byte letters keep their encoding.
      out.append(text.substr(pos, d.size));
    } else {
      out += '_';
    }
    pos += d.size;
  }
  if (out.empty()) out.push_back('_');
  // "type" becomes "type_"; a name with "_" appended can't be a keyword.
  if (isGoKeyword(out)) out += '_';
  return out;
}

std::string guiStructName(std::string_view name) {
  if (name == "main") return "gui";
  return goIdentifierFor(std::string(name) + "Gui");
}

std::string guiConstructorName(std::string_view name) {
  if (name == "main" || name.empty()) return "newGUI";
  std::string infix;
  const gocompat::DecodedRune first = gocompat::decodeRune(name);
  if (first.rune < 0x80) {
    // An ASCII first letter is upper-cased by arithmetic: "settings" gives "newSettingsGUI".
    infix += static_cast<char>(first.rune >= 'a' && first.rune <= 'z' ? first.rune - 'a' + 'A' : first.rune);
  } else if (first.rune == gocompat::kRuneError && first.size <= 1) {
    // An undecodable first byte is copied as it is; goIdentifierFor then turns it into "_".
    infix += name.front();
  } else {
    gocompat::appendRune(infix, static_cast<char32_t>(QChar::toUpper(static_cast<uint>(first.rune))));
  }
  infix += name.substr(first.size);
  return goIdentifierFor("new" + infix + "GUI");
}

std::string actionMethodName(std::string_view action) {
  // "g." alone is rejected, as is any action without that prefix; "g.save" gives "save".
  if (action.size() <= 2 || action.substr(0, 2) != "g.") return {};
  const std::string_view name = action.substr(2);
  if (!fieldNameProblem(name).empty()) return {};
  return std::string(name);
}

}  // namespace tarvex::guibuilder
