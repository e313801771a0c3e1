/*
 * Turns the objects of a design into Go expressions. GoString uses the catalogue entry's own
 * Gostring callback where there is one, and otherwise builds a pointer struct literal from the
 * kind's field descriptors. widgetRef and tapHandler decide whether an object or an action is
 * referred to through the struct (g.name) or written inline, and GoDefs records each named
 * expression. The write helpers append the code of children to the text being built, and they log
 * an unknown type instead of stopping.
 */
#include "guibuilder/go_string.h"

#include <QString>
#include <variant>

#include "gocompat/go_syntax.h"
#include "gocompat/quote.h"
#include "gocompat/utf8.h"
#include "guibuilder/catalogue.h"
#include "guibuilder/go_names.h"
#include "guibuilder/gocode_support.h"
#include "platform/error_log.h"
#include "vumo/fields.h"

namespace tarvex::guibuilder {

namespace {

QString fromUtf8(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

std::string GoString(std::string_view clazz, const vumo::Object &obj, const vumo::ObjectMetadata &meta,
                     GoDefs &defs) {
  const WidgetInfo *info = Lookup(clazz);
  // A class with no catalogue entry gives an empty expression.
  if (!info) return {};
  if (info->Gostring) return info->Gostring(obj, meta, defs);
  return fallbackPrint(obj);
}

std::string widgetRef(const vumo::ObjectMetadata &meta, GoDefs &defs, const vumo::Object &obj,
                      std::string expression) {
  const vumo::ObjectProperties *props = meta.find(obj);
  const std::string name = props ? vumo::property(*props, "name") : std::string();
  if (name.empty()) return expression;
  // With a precomputed map from object ids to field names, only that map decides: the object gets
  // a field only if its id maps to exactly this name. Without the map, the name is checked here,
  // and so is its reuse by an earlier object.
  if (const auto &fields = defs.fieldNames()) {
    auto it = fields->find(obj.id());
    if (it == fields->end() || it->second != name) return expression;
  } else {
    std::string problem = fieldNameProblem(name);
    if (problem.empty() && defs.find(name)) problem = "taken by another object";
    if (!problem.empty()) {
      platform::logError(QStringLiteral("Object name left out of the generated code"),
                         platform::Error(fromUtf8(gocompat::quote(name) + " is " + problem)));
      return expression;
    }
  }
  // The expression is kept under the name, to be assigned to that field, and the caller writes the
  // field reference in its place.
  defs.set(name, std::move(expression));
  return "g." + name;
}

std::string tapHandler(const vumo::ObjectMetadata &meta, const GoDefs &defs, const vumo::Object &button) {
  static const std::string kNothing = "func() {}";
  const vumo::ObjectProperties *props = meta.find(button);
  const std::string action = props ? vumo::property(*props, "OnTapped") : std::string();
  if (action.empty()) return kNothing;
  const std::string method = actionMethodName(action);
  const char *problem = nullptr;
  if (method.empty()) {
    problem = " is not \"g.\" and a method name";
  } else if (defs.isFieldName(method)) {
    problem = " names a field of the struct";
  }
  if (problem) {
    platform::logError(QStringLiteral("Action left out of the generated code"),
                       platform::Error(fromUtf8(gocompat::quote(action) + problem)));
    // A rejected action still gets a do-nothing handler, so the tap argument is never left empty.
    return kNothing;
  }
  return "g." + method;
}

platform::Error writeGoString(std::string &out, const vumo::ObjectMetadata &meta, GoDefs &defs,
                              const vumo::Object &child) {
  const std::string_view type = child.typeString();
  if (!Lookup(type)) return platform::Error(QStringLiteral("failed to find go string for type") + fromUtf8(type));
  // Each child starts on its own line, indented by two tabs.
  out += "\n\t\t";
  out += GoString(type, child, meta, defs);
  return {};
}

void writeGoStringOrNil(std::string &out, const vumo::ObjectMetadata &meta, GoDefs &defs,
                        const vumo::ObjectPtr &child) {
  // A failed write gives "nil" in place of the child, with nothing logged.
  if (!child || writeGoString(out, meta, defs, *child)) out += "nil";
}

void writeGoStringExcluding(std::string &out, const SkipChild &skip, const vumo::ObjectMetadata &meta,
                            GoDefs &defs, const std::vector<vumo::ObjectPtr> &children) {
  for (std::size_t i = 0; i < children.size(); ++i) {
    const vumo::ObjectPtr &child = children[i];
    if (!child || (skip && skip(i, child))) continue;
    if (platform::Error err = writeGoString(out, meta, defs, *child)) {
      platform::logError(QStringLiteral("Error writing Go string"), err);
      continue;
    }
    if (i + 1 < children.size()) out += ", ";
  }
}

namespace {

// One field's value in Go syntax. Values of the kinds that have code
// templates of their own (dates, rich text, grid rows, item lists) print as nil.
struct FieldPrinter {
  vumo::FieldType type;

  std::string operator()(vumo::Null) const {
    switch (type) {
      // A null URL prints as goUrlPointerLiteral's empty form, and a null string list as a nil
      // string slice, not as a bare nil.
      case vumo::FieldType::Url: return goUrlPointerLiteral(nullptr);
      case vumo::FieldType::StringList: return gocompat::goSyntaxStringSlice({}, /*isNil=*/true);
      default: return "nil";
    }
  }
  std::string operator()(bool v) const { return gocompat::goSyntaxBool(v); }
  std::string operator()(std::int64_t v) const { return gocompat::goSyntaxInt(v); }
  std::string operator()(double v) const {
    // Float32 fields are narrowed to float before printing, so the literal shows 32-bit precision.
    return type == vumo::FieldType::Float32 ? gocompat::goSyntaxFloat32(static_cast<float>(v))
                                            : gocompat::goSyntaxFloat64(v);
  }
  std::string operator()(const std::string &v) const { return gocompat::goSyntaxString(v); }
  std::string operator()(const vumo::StringList &v) const { return gocompat::goSyntaxStringSlice(v); }
  std::string operator()(const vumo::Color &v) const { return goColorLiteral(v); }
  std::string operator()(const vumo::Url &v) const { return goUrlPointerLiteral(&v); }
  std::string operator()(const vumo::TextStyle &v) const { return goTextStyleLiteral(v); }
  std::string operator()(const vumo::IconResource &v) const { return goIconExpression(v); }
  // A nested object is always printed through fallbackPrint, not through its catalogue entry.
  std::string operator()(const vumo::ObjectPtr &v) const { return v ? fallbackPrint(*v) : "nil"; }
  template <class T>
  std::string operator()(const T &) const {
    return "nil";
  }
};

}  // namespace

std::string fallbackPrint(const vumo::Object &obj) {
  std::string_view type = obj.typeString();
  // A leading '*' in the type name is dropped; the pointer form comes from literal.str(true)
  // instead.
  if (!type.empty() && type.front() == '*') type.remove_prefix(1);
  gocompat::GoStructLiteral literal{std::string(type)};
  for (const vumo::FieldDescriptor &field : vumo::fieldsOf(obj.kind())) {
    // Promoted fields are skipped, so only the kind's own fields are written.
    if (field.promoted) continue;
    literal.field(std::string(field.name), std::visit(FieldPrinter{field.type}, field.read(obj)));
  }
  return literal.str(/*pointer=*/true);
}

}  // namespace tarvex::guibuilder
