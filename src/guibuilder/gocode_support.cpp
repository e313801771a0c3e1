#include "guibuilder/gocode_support.h"

#include <variant>

#include "gocompat/go_syntax.h"
#include "gocompat/quote.h"
#include "gocompat/utf8.h"
#include "gocompat/url.h"
#include "guibuilder/icon_registry.h"
#include "guibuilder/url_convert.h"
#include "vumo/fields.h"

namespace tarvex::guibuilder {

std::string widgetRef(const vumo::ObjectMetadata &meta, GoDefs &defs, const vumo::Object &obj,
                      std::string expression) {
  const vumo::ObjectProperties *props = meta.find(obj);
  const std::string name = props ? vumo::property(*props, "name") : std::string();
  if (name.empty()) return expression;
  defs.set(name, std::move(expression));
  return "g." + name;
}

std::string escapeLabel(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const gocompat::DecodedRune r = gocompat::decodeRune(text, pos);
    const auto byte = static_cast<unsigned char>(text[pos]);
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
          out.append(text.substr(pos, r.size));
        }
    }
    pos += r.size;
  }
  return out;
}

std::string goColorLiteral(const vumo::Color &c) {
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
  if (!u) return gocompat::urlGoSyntax(nullptr);
  const gocompat::Url g = toGoUrl(*u);
  return gocompat::urlGoSyntax(&g);
}

std::string goIconExpression(const vumo::IconResource &r) { return "theme." + IconName(r) + "()"; }

namespace {

struct ValuePrinter {
  std::string operator()(vumo::Null) const { return "nil"; }
  std::string operator()(bool v) const { return gocompat::goSyntaxBool(v); }
  std::string operator()(std::int64_t v) const { return gocompat::goSyntaxInt(v); }
  std::string operator()(double v) const {
    return type == vumo::FieldType::Float32 ? gocompat::goSyntaxFloat32(static_cast<float>(v))
                                            : gocompat::goSyntaxFloat64(v);
  }
  std::string operator()(const std::string &v) const { return gocompat::goSyntaxString(v); }
  std::string operator()(const vumo::StringList &v) const { return gocompat::goSyntaxStringSlice(v); }
  std::string operator()(const vumo::Color &v) const { return goColorLiteral(v); }
  std::string operator()(const vumo::Url &v) const { return goUrlPointerLiteral(&v); }
  std::string operator()(const vumo::TextStyle &v) const { return goTextStyleLiteral(v); }
  std::string operator()(const vumo::IconResource &v) const { return goIconExpression(v); }
  std::string operator()(const vumo::ObjectPtr &v) const { return v ? fallbackPrint(*v) : "nil"; }
  // Dates, rich text, grid rows and item lists belong to kinds with a template
  // of their own; their printout is left empty-valued.
  template <class T>
  std::string operator()(const T &) const {
    return "nil";
  }

  vumo::FieldType type;
};

}  // namespace

std::string fallbackPrint(const vumo::Object &obj) {
  std::string_view type = obj.typeString();
  if (!type.empty() && type.front() == '*') type.remove_prefix(1);
  gocompat::GoStructLiteral literal{std::string(type)};
  for (const vumo::FieldDescriptor &field : vumo::fieldsOf(obj.kind())) {
    if (field.promoted) continue;
    literal.field(std::string(field.name), std::visit(ValuePrinter{field.type}, field.read(obj)));
  }
  return literal.str(/*pointer=*/true);
}

}  // namespace tarvex::guibuilder
