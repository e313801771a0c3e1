/*
 * Turns a design tree into Go source text. exportGoText first gathers the packages every object
 * needs and the struct field lines of the named objects. exportCode then walks the tree again with
 * a non-logging FieldCollector to give GoDefs the same field names, builds the root expression,
 * and writes the struct, the constructor and makeUI. Imports are kept only for packages the body
 * writes as qualifiers, and an optional formatter may rewrite the text. ExportGo writes the result
 * to a device.
 */
#include "guibuilder/go_export.h"

#include <QChar>
#include <algorithm>
#include <unordered_set>

#include "gocompat/quote.h"
#include "gocompat/utf8.h"
#include "guibuilder/catalogue.h"
#include "guibuilder/go_names.h"
#include "guibuilder/go_string.h"
#include "guibuilder/layouts.h"
#include "platform/error_log.h"

namespace tarvex::guibuilder {

namespace {

constexpr std::string_view kContainerType = "*vumo.Container";

// Empty when the object has no properties or no "name" property.
std::string nameOf(const vumo::Object &obj, const vumo::ObjectMetadata &meta) {
  const vumo::ObjectProperties *props = meta.find(obj);
  return props ? vumo::property(*props, "name") : std::string();
}

// Keeps the order of first appearance and skips any package already listed.
void appendMissing(std::vector<std::string> &list, const std::vector<std::string> &more) {
  for (const std::string &p : more) {
    if (std::find(list.begin(), list.end(), p) == list.end()) list.push_back(p);
  }
}

// One struct field: the object, its name and its type string.
struct Field {
  vumo::ObjectId id;
  std::string name;
  std::string_view type;
};

class FieldCollector {
 public:
  FieldCollector(const vumo::ObjectMetadata &meta, bool log) : meta_(meta), log_(log) {}

  // A container is considered before its children, while any other widget is considered after its
  // children. The first object in this order keeps a duplicated name.
  void visit(const vumo::Object &obj) {
    const std::string name = nameOf(obj, meta_);
    if (obj.kind() == vumo::Kind::Container) {
      if (!name.empty()) consider(obj, name, kContainerType);
      for (const vumo::ObjectPtr &child : static_cast<const vumo::Container &>(obj).objects) {
        if (child) visit(*child);
      }
      return;
    }
    const WidgetInfo *info = Lookup(obj.typeString());
    if (info && info->Children) {
      for (const vumo::ObjectPtr &child : info->Children(obj)) {
        if (child) visit(*child);
      }
    }
    // Besides containers, only widget kinds become fields; other objects are walked but never
    // listed.
    if (vumo::isWidget(obj.kind()) && !name.empty()) consider(obj, name, obj.typeString());
  }

  std::vector<Field> fields;

 private:
  void consider(const vumo::Object &obj, const std::string &name, std::string_view type) {
    // An empty problem means the name is acceptable. A second object with the same name fails here
    // with "taken by another object" and is left out.
    std::string problem = fieldNameProblem(name);
    if (problem.empty() && !taken_.insert(name).second) problem = "taken by another object";
    if (!problem.empty()) {
      // Only the collector in varsRequired logs. The one in exportCode repeats the same checks
      // silently.
      if (log_) {
        const std::string text = gocompat::quote(name) + " is " + problem;
        platform::logError(QStringLiteral("Object name left out of the generated code"),
                           platform::Error(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))));
      }
      return;
    }
    fields.push_back(Field{obj.id(), name, type});
  }

  const vumo::ObjectMetadata &meta_;
  bool log_;
  std::unordered_set<std::string> taken_;
};

// These three are imported by their plain path; every other package gets the toolkit module
// prefix.
bool isStandardPackage(std::string_view p) { return p == "fmt" || p == "net/url" || p == "image/color"; }

// Bytes of 0x80 and above count as identifier characters, so a UTF-8 letter does not split an
// identifier.
bool isIdentChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         static_cast<unsigned char>(c) >= 0x80;
}

// Whether Go code refers to the package name as a qualifier ("color." not
// preceded by another name or a dot), outside literals and comments.
bool usesQualifier(std::string_view code, std::string_view pkg) {
  // Skips string and rune literals, including their escapes, raw strings, and both kinds of
  // comment. For pkg "color", the code "x := color.NRGBA{}" gives true, "a.color.B" gives false
  // because "color" follows a dot, and "\"color.\"" gives false because it is inside a literal.
  std::size_t i = 0;
  while (i < code.size()) {
    const char c = code[i];
    if (c == '"' || c == '\'') {
      for (++i; i < code.size() && code[i] != c && code[i] != '\n'; ++i) {
        if (code[i] == '\\') ++i;
      }
      // Steps past the closing quote, or past the newline that ends an unterminated literal.
      ++i;
    } else if (c == '`') {
      i = code.find('`', i + 1);
      i = i == std::string_view::npos ? code.size() : i + 1;
    } else if (c == '/' && i + 1 < code.size() && code[i + 1] == '/') {
      i = code.find('\n', i);
      if (i == std::string_view::npos) i = code.size();
    } else if (c == '/' && i + 1 < code.size() && code[i + 1] == '*') {
      i = code.find("*/", i + 2);
      i = i == std::string_view::npos ? code.size() : i + 2;
    } else if (isIdentChar(c)) {
      const std::size_t start = i;
      while (i < code.size() && isIdentChar(code[i])) ++i;
      // Despite its name, qualified here only means the identifier is not preceded by a dot.
      const bool qualified = start == 0 || code[start - 1] != '.';
      if (qualified && code.substr(start, i - start) == pkg && i < code.size() && code[i] == '.') return true;
    } else {
      ++i;
    }
  }
  return false;
}

// Takes the last path element: "image/color" becomes "color", and "container" stays "container".
std::string_view packageName(std::string_view p) {
  const auto slash = p.rfind('/');
  return slash == std::string_view::npos ? p : p.substr(slash + 1);
}

// For module M, "widget" becomes "M/widget", while "image/color" stays as it is.
std::string importPath(std::string_view package, std::string_view toolkitModule) {
  if (isStandardPackage(package)) return std::string(package);
  return std::string(toolkitModule) + "/" + std::string(package);
}

}  // namespace

// A catalogue Packages function takes precedence. Otherwise any widget kind needs "widget", and
// other objects need nothing.
std::vector<std::string> packagesRequiredForWidget(const vumo::Object &obj) {
  const WidgetInfo *info = Lookup(obj.typeString());
  if (info && info->Packages) return info->Packages(obj);
  if (vumo::isWidget(obj.kind())) return {"widget"};
  return {};
}

// Collects the packages recursively into one list without duplicates, in first-seen order. A
// container adds "layout" only when its effective layout is "Form".
std::vector<std::string> packagesRequired(const vumo::Object &obj, const vumo::ObjectMetadata &meta) {
  std::vector<std::string> list;
  std::vector<vumo::ObjectPtr> children;
  if (obj.kind() == vumo::Kind::Container) {
    list.emplace_back("container");
    const auto &container = static_cast<const vumo::Container &>(obj);
    if (effectiveLayoutName(container, meta.find(obj)) == "Form") list.emplace_back("layout");
    children = static_cast<const vumo::Container &>(obj).objects;
  } else {
    list = packagesRequiredForWidget(obj);
    const WidgetInfo *info = Lookup(obj.typeString());
    if (info && info->Children) {
      children = info->Children(obj);
    } else if (obj.kind() == vumo::Kind::Form) {
      // The form's and the accordion's code embed their item widgets.
      for (const vumo::FormItem &item : static_cast<const vumo::Form &>(obj).items) children.push_back(item.widget);
    } else if (obj.kind() == vumo::Kind::Accordion) {
      for (const vumo::AccordionItem &item : static_cast<const vumo::Accordion &>(obj).items) {
        children.push_back(item.detail);
      }
    }
  }
  for (const vumo::ObjectPtr &child : children) {
    if (child) appendMissing(list, packagesRequired(*child, meta));
  }
  return list;
}

// Logs every name that cannot become a field.
std::vector<std::string> varsRequired(const vumo::Object &obj, const vumo::ObjectMetadata &meta) {
  FieldCollector collector(meta, /*log=*/true);
  collector.visit(obj);
  std::vector<std::string> lines;
  lines.reserve(collector.fields.size());
  for (const Field &f : collector.fields) lines.push_back(f.name + " " + std::string(f.type));
  return lines;
}

GoCode exportCode(const std::vector<std::string> &packages, const std::vector<std::string> &vars,
                  const vumo::Object &root, const vumo::ObjectMetadata &meta, std::string_view name,
                  GoFormatter *formatter, std::string_view toolkitModule) {
  // Only the objects whose names became field lines are stored as fields.
  FieldCollector collector(meta, /*log=*/false);
  collector.visit(root);
  GoDefs defs;
  GoDefs::FieldNames fieldNames;
  // This collector follows the same walk and rules as varsRequired, so the ids map to exactly the
  // names of the field lines.
  for (const Field &f : collector.fields) fieldNames.emplace(f.id, f.name);
  defs.setFieldNames(std::move(fieldNames));
  // GoString fills defs while it builds the expression, so the field names must be set before this
  // call.
  const std::string rootExpression = GoString(root.typeString(), root, meta, defs);

  const std::string structName = guiStructName(name);
  std::string body;
  body += "type " + structName + " struct {\n";
  for (const std::string &line : vars) body += line + "\n";
  body += "}\n\n";
  body += "func " + guiConstructorName(name) + "() *" + structName + " {\n";
  body += "\treturn &" + structName + "{}\n}\n\n";
  body += "func (g *" + structName + ") makeUI() vumo.CanvasObject {\n\t";
  // Each stored definition becomes an assignment to the struct field, in the order the names were
  // first set.
  for (const auto &[defName, expression] : defs.entries()) body += "g." + defName + " = " + expression + "\n";
  body += "\n\treturn " + rootExpression + "}\n";

  GoCode code;
  std::string &text = code.text;
  // The toolkit module itself is always imported, whatever the body uses.
  text = "// auto-generated\n// Code generated by GUI builder.\n\npackage main\n\nimport (\n";
  text += "\t\"" + std::string(toolkitModule) + "\"\n";
  for (const std::string &p : packages) {
    // A package the code doesn't use would stop it compiling.
    if (!usesQualifier(body, packageName(p))) continue;
    text += "\t\"" + importPath(p, toolkitModule) + "\"\n";
  }
  text += ")\n\n";
  text += body;

  // Without a formatter, the unformatted text is returned and formatError stays unset.
  if (!formatter) return code;
  platform::Result<std::string> formatted = formatter->format(text);
  // On failure, the unformatted text is kept and the error is both logged and returned.
  if (!formatted.ok()) {
    platform::logError(QStringLiteral("Failed to format GUI code"), formatted.error());
    code.formatError = formatted.error();
    return code;
  }
  text = std::move(formatted).value();
  return code;
}

GoCode exportGoText(const vumo::Object &root, const vumo::ObjectMetadata &meta, std::string_view name,
                    GoFormatter *formatter, std::string_view toolkitModule) {
  // InitOnce runs before packagesRequired and the collectors, which use the catalogue through
  // Lookup.
  InitOnce();
  const std::vector<std::string> packages = packagesRequired(root, meta);
  const std::vector<std::string> vars = varsRequired(root, meta);
  return exportCode(packages, vars, root, meta, name, formatter, toolkitModule);
}

GoExport ExportGo(const vumo::Object &root, const vumo::ObjectMetadata &meta, std::string_view name,
                  QIODevice &out, GoFormatter *formatter, std::string_view toolkitModule) {
  // A format error does not stop the write; the result can carry both a format error and a write
  // error.
  const GoCode code = exportGoText(root, meta, name, formatter, toolkitModule);
  GoExport result;
  result.formatError = code.formatError;
  const QByteArray bytes(code.text.data(), static_cast<qsizetype>(code.text.size()));
  // Any short write counts as an error, including the -1 that QIODevice::write returns on failure.
  if (out.write(bytes) != bytes.size()) {
    result.error = platform::Error(QStringLiteral("cannot write the generated code: ") + out.errorString());
  }
  return result;
}

}  // namespace tarvex::guibuilder
