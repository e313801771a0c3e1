/*
 * Turns value types into Go source text for generated code: colours, text styles, URLs, icon
 * accessor calls, and texts escaped for double-quoted literals. escapeLabel walks the input one
 * UTF-8 rune at a time with gocompat::decodeRune and either copies the rune's bytes or writes a Go
 * escape for it.
 */
#include "guibuilder/gocode_support.h"

#include "gocompat/go_syntax.h"
#include "gocompat/utf8.h"
#include "gocompat/url.h"
#include "guibuilder/icon_registry.h"

namespace tarvex::guibuilder {

std::string goColorLiteral(const vumo::Color &c) {
  // The None form gives "nil", so an unset colour prints as a nil value rather than a zero colour.
  switch (c.form()) {
    case vumo::Color::Form::None: return "nil";
    case vumo::Color::Form::Gray16: return "color.Gray16{Y:" + gocompat::goSyntaxUint(c.gray()) + "}";
    case vumo::Color::Form::Nrgba: {
      const vumo::Nrgba n = c.components();
      return gocompat::GoStructLiteral("color.NRGBA")
          .field("R", gocompat::goSyntaxUint(n.r))
          .field("G", gocompat::goSyntaxUint(n.g))
          .field("B", gocompat::goSyntaxUint(n.b))
          .field("A", gocompat::goSyntaxUint(n.a))
          .str();
    }
  }
  // Reached only when the form holds a value outside the listed cases; it also gives "nil".
  return "nil";
}

std::string goTextStyleLiteral(const vumo::TextStyle &s) {
  return gocompat::GoStructLiteral("vumo.TextStyle")
      .field("Bold", gocompat::goSyntaxBool(s.bold))
      .field("Italic", gocompat::goSyntaxBool(s.italic))
      .field("Monospace", gocompat::goSyntaxBool(s.monospace))
      .field("Symbol", gocompat::goSyntaxBool(s.symbol))
      .field("TabWidth", gocompat::goSyntaxInt(s.tabWidth))
      .field("Underline", gocompat::goSyntaxBool(s.underline))
      .str();
}

std::string goUrlPointerLiteral(const vumo::Url *u) {
  return gocompat::urlGoSyntax(u);
}

// IconName falls back to "BrokenImageIcon", so the expression always names a registry accessor; a
// resource named "contentAdd" gives "theme.ContentAddIcon()".
std::string goIconExpression(const vumo::IconResource &r) { return "theme." + IconName(r) + "()"; }

std::string escapeLabel(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  // The output is at least as long as the input, because every rune is either copied or replaced
  // by a longer escape.
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const gocompat::DecodedRune r = gocompat::decodeRune(text, pos);
    const auto byte = static_cast<unsigned char>(text[pos]);
    // The decoder reports an invalid byte as kRuneError with size 1; a real U+FFFD takes three
    // bytes and is copied as typed. A lone byte 0xff becomes "\xff".
    if (r.rune == gocompat::kRuneError && r.size == 1) {  // invalid UTF-8: the byte itself
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xf];
      pos += 1;
      continue;
    }
    switch (r.rune) {
      case U'"': out += "\\\""; break;
      case U'\\': out += "\\\\"; break;
      case U'\n': out += "\\n"; break;
      case U'\a': out += "\\a"; break;
      case U'\b': out += "\\b"; break;
      case U'\f': out += "\\f"; break;
      case U'\r': out += "\\r"; break;
      case U'\t': out += "\\t"; break;
      case U'\v': out += "\\v"; break;
      default:
        // Other C0 controls and DEL get two hex digits; rune 0x1b gives "\x1b".
        if (r.rune < 0x20 || r.rune == 0x7f) {
          out += "\\x";
          out += kHex[r.rune >> 4];
          out += kHex[r.rune & 0xf];
        } else if ((r.rune >= 0x80 && r.rune <= 0x9f) || r.rune == 0xfeff) {
          // C1 controls, and the byte order mark, which the compiler refuses
          // inside a file.
          out += "\\u";
          for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(r.rune >> shift) & 0xf];
        } else {
          // Copies the rune's original bytes instead of encoding them again.
          out.append(text.substr(pos, r.size));
        }
    }
    pos += r.size;
  }
  return out;
}

std::string quotedLabel(std::string_view text) { return "\"" + escapeLabel(text) + "\""; }

}  // namespace tarvex::guibuilder
