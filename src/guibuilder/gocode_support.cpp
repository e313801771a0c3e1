#include "guibuilder/gocode_support.h"

#include "gocompat/go_syntax.h"
#include "gocompat/url.h"
#include "guibuilder/icon_registry.h"
#include "guibuilder/url_convert.h"

namespace tarvex::guibuilder {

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

std::string quotedLabel(std::string_view text) { return "\"" + escapeLabel(text) + "\""; }

}  // namespace tarvex::guibuilder
