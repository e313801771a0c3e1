/*
 * Keeps a theme's colour and size overrides over a base theme and moves them to and from the theme
 * file's JSON. Lookups try the override tables first and fall back to the base theme; setColor and
 * setSize write the tables and count each edit. decodeTheme reads a text into copies of the tables
 * and keeps them only when every member reads, and encodeTheme writes them back. ThemeFile ties
 * one theme to its file: a failed load is logged and marked, and saving is held off until the
 * theme has been edited.
 */
#include "model/editable_theme.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "gocompat/json_writer.h"
#include "model/color_text.h"
#include "platform/error_log.h"
#include "platform/storage.h"

namespace tarvex::model {

using platform::Error;

EditableTheme::EditableTheme(Variant variant, const vumo::theme::Theme &base) : base_(&base), variant_(variant) {}

vumo::Nrgba EditableTheme::color(std::string_view name, Variant) const {
  // The table is picked by the theme's own variant_, so the variant argument plays no part in the
  // lookup.
  const ColorTable &table = variant_ == Variant::Light ? light_ : dark_;
  // A stored text that does not read still ends the lookup with a result of its own rather than
  // falling back to the base colour.
  if (auto it = table.find(name); it != table.end()) return colorOfHex(it->second).color;
  return base_->color(name, variant_);
}

float EditableTheme::size(std::string_view name) const {
  auto it = sizes_.find(name);
  const float unscaled = it != sizes_.end() ? it->second : base_->size(name);
  // The multiplier scales overrides and base sizes alike: an override of 14 with a multiplier of
  // 1.5 gives 21, while the table keeps 14.
  return unscaled * multiplier_;
}

void EditableTheme::setColor(std::string_view name, Variant variant, vumo::Nrgba c) {
  ColorTable &table = variant == Variant::Light ? light_ : dark_;
  // Colours are kept in written form, so a later color() call reads them back through colorOfHex.
  table.insert_or_assign(std::string(name), hexForColor(c));
  // Each call counts, even one that stores the value already there; ThemeFile::save compares this
  // count.
  ++edits_;
}

void EditableTheme::setSize(std::string_view name, float value) {
  sizes_.insert_or_assign(std::string(name), value);
  ++edits_;
}

QByteArray encodeTheme(const EditableTheme &theme) {
  using gocompat::JsonValue;
  JsonValue root = JsonValue::object();
  const auto colors = [](const EditableTheme::ColorTable &table) {
    JsonValue o = JsonValue::object();
    for (const auto &[name, text] : table) o.set(name, JsonValue::string(text));
    return o;
  };
  if (!theme.dark().empty()) root.set("Colors-dark", colors(theme.dark()));
  if (!theme.light().empty()) root.set("Colors-light", colors(theme.light()));
  if (!theme.sizes().empty()) {
    JsonValue o = JsonValue::object();
    for (const auto &[name, value] : theme.sizes()) o.set(name, JsonValue::number32(value));
    root.set("Sizes", std::move(o));
  }
  // Sizes stored by the palette are finite; a NaN can only come from a caller
  // that bypassed it, and writes as 0 rather than failing the save.
  gocompat::JsonResult out = gocompat::marshalJson(root);
  // On a failed marshal only the Sizes object is patched, each non-finite size set to 0, and the
  // second result is used as it comes.
  if (!out.ok()) {
    for (auto &[name, value] : root.find("Sizes")->asObject())
      if (!std::isfinite(value.asFloat32())) value = JsonValue::number32(0);
    out = gocompat::marshalJson(root);
  }
  QByteArray bytes = QByteArray::fromStdString(out.text);
  bytes.append('\n');
  return bytes;
}

namespace {

// Deepest nesting of arrays and objects outside strings, to refuse texts
// that would take a parser too deep.
constexpr int kMaxDepth = 10000;

// Counts depth in one pass without parsing: characters inside strings are skipped, and a backslash
// there also skips the next character, so an escaped quote does not end the string. For example
// "{[" reaches depth 2; a text over kMaxDepth levels is refused before nlohmann::json sees it.
bool tooDeep(const QByteArray &text) {
  int depth = 0;
  bool inString = false;
  for (int i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      if (++depth > kMaxDepth) return true;
    } else if (c == '}' || c == ']') {
      --depth;
    }
  }
  return false;
}

// Names the JSON type for the error messages; every numeric kind, and any type not listed, falls
// to "number".
const char *typeWord(const nlohmann::json &v) {
  switch (v.type()) {
    case nlohmann::json::value_t::object: return "object";
    case nlohmann::json::value_t::array: return "array";
    case nlohmann::json::value_t::string: return "string";
    case nlohmann::json::value_t::boolean: return "bool";
    case nlohmann::json::value_t::null: return "null";
    default: return "number";
  }
}

Error cannotUnmarshal(const nlohmann::json &v, const QString &where, const char *type) {
  return Error(QStringLiteral("json: cannot unmarshal %1 into %2 of type %3")
                   .arg(QString::fromLatin1(typeWord(v)), where, QString::fromLatin1(type)));
}

}  // namespace

Error decodeTheme(const QByteArray &text, EditableTheme &theme) {
  if (tooDeep(text)) return Error(QStringLiteral("exceeded max depth"));
  const nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (doc.is_discarded()) {
    // A text of only whitespace is told apart from other syntax errors.
    return Error(text.trimmed().isEmpty() ? QStringLiteral("unexpected end of JSON input")
                                           : QStringLiteral("invalid JSON in theme file"));
  }
  // A text of just null decodes to nothing and leaves the theme as it was.
  if (doc.is_null()) return {};
  if (!doc.is_object()) return cannotUnmarshal(doc, QStringLiteral("Go value"), "theme");

  // Decode into copies and keep them only when the whole text reads.
  EditableTheme::ColorTable dark = theme.dark_, light = theme.light_;
  EditableTheme::SizeTable sizes = theme.sizes_;
  const auto readColors = [&](const char *key, EditableTheme::ColorTable &table) -> Error {
    auto it = doc.find(key);
    if (it == doc.end() || it->is_null()) return {};
    const QString field = QStringLiteral("Go struct field .%1").arg(QString::fromLatin1(key));
    if (!it->is_object()) return cannotUnmarshal(*it, field, "map[string]hexColor");
    for (const auto &[name, value] : it->items()) {
      // A null colour is kept as an empty text, which has too few bytes to read, so it overrides
      // the base with transparent black.
      if (value.is_null()) table.insert_or_assign(name, std::string());
      else if (value.is_string()) table.insert_or_assign(name, value.get<std::string>());
      else return cannotUnmarshal(value, field, "hexColor");
    }
    return {};
  };
  // The dark table is read first, so a bad dark member fails the text before the light one is
  // looked at; either way nothing is kept.
  if (Error e = readColors("Colors-dark", dark)) return e;
  if (Error e = readColors("Colors-light", light)) return e;
  if (auto it = doc.find("Sizes"); it != doc.end() && !it->is_null()) {
    const QString field = QStringLiteral("Go struct field .Sizes");
    if (!it->is_object()) return cannotUnmarshal(*it, field, "map[string]float32");
    for (const auto &[name, value] : it->items()) {
      if (value.is_null()) {
        // A null size is stored as 0, an override rather than a fall back to the base size.
        sizes.insert_or_assign(name, 0.0f);
        continue;
      }
      if (!value.is_number()) return cannotUnmarshal(value, field, "float32");
      const double d = value.get<double>();
      // Numbers beyond the float range fail the whole text: 1e39 is finite as a double but above
      // about 3.4e38, so it is refused with the number as dumped.
      if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        return Error(QStringLiteral("json: cannot unmarshal number %1 into %2 of type float32")
                         .arg(QString::fromStdString(value.dump()), field));
      sizes.insert_or_assign(name, static_cast<float>(d));
    }
  }
  // Reached only when every table read; entries of the old tables not named in the text stay,
  // since the copies started from them.
  theme.dark_ = std::move(dark);
  theme.light_ = std::move(light);
  theme.sizes_ = std::move(sizes);
  return {};
}

platform::Result<EditableTheme> loadTheme(const platform::Address &file, Variant appVariant) {
  auto bytes = platform::storage::readAll(file);
  if (!bytes.ok()) return bytes.error();
  // The new theme is built over the default base theme with the app's variant.
  EditableTheme theme(appVariant);
  if (Error e = decodeTheme(bytes.value(), theme)) return e;
  return theme;
}

Error saveTheme(const platform::Address &file, const EditableTheme &theme) {
  // As every save of the design: no write through a link out of the folder.
  return platform::storage::writeAll(file, encodeTheme(theme), platform::storage::insideFolderOf(file));
}

ThemeFile ThemeFile::open(const platform::Address &file, Variant appVariant) {
  auto present = platform::storage::exists(file);
  // A missing file, or one whose existence can't be checked, gives a fresh theme with no failure
  // mark, so the next save writes it.
  if (!present.ok() || !present.value()) return ThemeFile(file, EditableTheme(appVariant), false);
  auto loaded = loadTheme(file, appVariant);
  if (!loaded.ok()) {
    platform::logError(QStringLiteral("Failed to unmarshall theme JSON"), loaded.error());
    // The failure mark keeps save() from replacing a file it could not read.
    return ThemeFile(file, EditableTheme(appVariant), true);
  }
  return ThemeFile(file, std::move(loaded).value(), false);
}

Error ThemeFile::save() {
  // editsAtLoad_ stays 0, so after a failed load a save is skipped until setColor or setSize has
  // run at least once.
  if (loadFailed_ && theme_.edits() == editsAtLoad_) return {};
  if (Error e = saveTheme(file_, theme_)) return e;
  // Once written, the file holds this theme, so later saves go ahead without further edits.
  loadFailed_ = false;
  return {};
}

}  // namespace tarvex::model
