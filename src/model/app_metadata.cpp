/*
 * Reads and writes the app metadata file, a TOML document, as a VumoApp record and finds the app's
 * icon. Loading parses with toml++ and reads Website, Details, Development and Release in that
 * order, stopping at the first error with a message naming the line, the dotted key and the
 * expected and found types. Saving writes a fixed layout by hand with its own quoting.
 * IconResource resolves icon names against the record's dir, which LoadApp sets from the file's
 * parent.
 */
#include "model/app_metadata.h"

#include <string>
#include <toml++/toml.h>

#include "platform/storage.h"

namespace tarvex::model {

using platform::Error;

namespace {

// Names a node's kind for error messages; none gives "nothing".
QString typeName(toml::node_type t) {
  switch (t) {
    case toml::node_type::table: return QStringLiteral("table");
    case toml::node_type::array: return QStringLiteral("array");
    case toml::node_type::string: return QStringLiteral("string");
    case toml::node_type::integer: return QStringLiteral("integer");
    case toml::node_type::floating_point: return QStringLiteral("float");
    case toml::node_type::boolean: return QStringLiteral("boolean");
    case toml::node_type::date: return QStringLiteral("date");
    case toml::node_type::time: return QStringLiteral("time");
    case toml::node_type::date_time: return QStringLiteral("date-time");
    case toml::node_type::none: break;
  }
  return QStringLiteral("nothing");
}

Error typeError(const toml::node &node, const QString &key, const QString &expected) {
  return Error(QStringLiteral("toml: line %1: %2: expected %3, found %4")
                   .arg(node.source().begin.line)
                   .arg(key, expected, typeName(node.type())));
}

// toml++ strings are UTF-8, so they are converted with fromUtf8 and an explicit length.
QString text(std::string_view s) { return QString::fromUtf8(s.data(), int(s.size())); }

// Reads a string value at `key` of `table` into `out`; absent keys leave it.
Error readString(const toml::table &table, const char *key, const QString &path, QString &out) {
  const toml::node *node = table.get(key);
  if (!node) return {};
  const auto *s = node->as_string();
  if (!s) return typeError(*node, path, QStringLiteral("string"));
  out = text(s->get());
  return {};
}

Error readStringTable(const toml::table &root, const char *key, QMap<QString, QString> &out) {
  const toml::node *node = root.get(key);
  if (!node) return {};
  const auto *table = node->as_table();
  if (!table) return typeError(*node, QString::fromLatin1(key), QStringLiteral("table"));
  // Entries are read in the table's order; the first non-string value ends the read with an error,
  // leaving earlier entries already inserted in out.
  for (const auto &[k, v] : *table) {
    const QString name = text(k.str());
    const auto *s = v.as_string();
    if (!s) return typeError(v, QString::fromLatin1(key) + QLatin1Char('.') + name, QStringLiteral("string"));
    out.insert(name, text(s->get()));
  }
  return {};
}

Error readDetails(const toml::table &root, AppDetails &d) {
  const toml::node *node = root.get("Details");
  if (!node) return {};
  const auto *table = node->as_table();
  if (!table) return typeError(*node, QStringLiteral("Details"), QStringLiteral("table"));
  if (Error e = readString(*table, "Icon", QStringLiteral("Details.Icon"), d.Icon)) return e;
  if (Error e = readString(*table, "Name", QStringLiteral("Details.Name"), d.Name)) return e;
  if (Error e = readString(*table, "ID", QStringLiteral("Details.ID"), d.ID)) return e;
  if (Error e = readString(*table, "Version", QStringLiteral("Details.Version"), d.Version)) return e;
  // Build is optional; an absent key keeps the record's value.
  if (const toml::node *build = table->get("Build")) {
    const auto *i = build->as_integer();
    if (!i) return typeError(*build, QStringLiteral("Details.Build"), QStringLiteral("integer"));
    d.Build = i->get();
  }
  return {};
}

// TOML basic string: quote, backslash and control characters escaped.
void appendQuoted(QByteArray &out, const QString &s) {
  static const char hex[] = "0123456789abcdef";
  out += '"';
  const QByteArray utf8 = s.toUtf8();
  // Escapes work on the UTF-8 bytes: bytes of 0x80 and above, which form non-ASCII characters, are
  // copied unchanged.
  for (const char ch : utf8) {
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\f': out += "\\f"; break;
      case '\r': out += "\\r"; break;
      default:
        if (c < 0x20 || c == 0x7f) {
          out += "\\u00";
          out += hex[c >> 4];
          out += hex[c & 15];
        } else {
          out += ch;
        }
    }
  }
  out += '"';
}

void appendKey(QByteArray &out, const QString &key) {
  // An empty key cannot be bare, so it is written as a pair of quotes.
  bool bare = !key.isEmpty();
  for (const QChar c : key) {
    const ushort u = c.unicode();
    // Bare keys may hold only ASCII letters, digits, underscore and dash; any other character,
    // including non-ASCII, forces the quoted form.
    if (!((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' || u == '-')) {
      bare = false;
      break;
    }
  }
  if (bare) {
    out += key.toUtf8();
  } else {
    appendQuoted(out, key);
  }
}

void appendString(QByteArray &out, const char *indent, const QString &key, const QString &value) {
  out += indent;
  appendKey(out, key);
  out += " = ";
  appendQuoted(out, value);
  out += '\n';
}

void appendTable(QByteArray &out, const char *name, const QMap<QString, QString> &table) {
  if (table.isEmpty()) return;
  out += "\n[";
  out += name;
  out += "]\n";
  // QMap iterates in key order, so the written table is sorted by key and stays the same between
  // saves.
  for (auto it = table.cbegin(); it != table.cend(); ++it) appendString(out, "  ", it.key(), it.value());
}

}  // namespace

Error decodeApp(const QByteArray &bytes, VumoApp &app) {
  toml::table root;
  try {
    root = toml::parse(std::string_view(bytes.constData(), size_t(bytes.size())));
  } catch (const toml::parse_error &e) {
    return Error(QStringLiteral("toml: line %1 (column %2): %3")
                     .arg(e.source().begin.line)
                     .arg(e.source().begin.column)
                     .arg(text(e.description())));
  }
  // Each read stops at its first error, so parts after it stay as they were in app.
  if (Error e = readString(root, "Website", QStringLiteral("Website"), app.Website)) return e;
  if (Error e = readDetails(root, app.Details)) return e;
  if (Error e = readStringTable(root, "Development", app.Development)) return e;
  return readStringTable(root, "Release", app.Release);
}

Error LoadApp(const platform::Address &file, VumoApp &app) {
  // When the parent cannot be found, dir keeps its default value.
  VumoApp fresh;
  if (auto parent = platform::storage::parent(file); parent.ok()) fresh.dir = parent.value();
  auto bytes = platform::storage::readAll(file);
  if (!bytes.ok()) {
    // On a read failure app still gets the fresh record, holding only dir.
    app = fresh;
    return bytes.error();
  }
  const Error e = decodeApp(bytes.value(), fresh);
  app = fresh;
  return e;
}

QByteArray encodeApp(const VumoApp &app) {
  QByteArray out;
  if (!app.Website.isEmpty()) appendString(out, "", QStringLiteral("Website"), app.Website);
  // The blank line before [Details] appears only when Website was written, so the file never
  // starts with an empty line.
  out += out.isEmpty() ? "[Details]\n" : "\n[Details]\n";
  const AppDetails &d = app.Details;
  if (!d.Icon.isEmpty()) appendString(out, "  ", QStringLiteral("Icon"), d.Icon);
  if (!d.Name.isEmpty()) appendString(out, "  ", QStringLiteral("Name"), d.Name);
  if (!d.ID.isEmpty()) appendString(out, "  ", QStringLiteral("ID"), d.ID);
  if (!d.Version.isEmpty()) appendString(out, "  ", QStringLiteral("Version"), d.Version);
  // Example: an empty Website, Name "Demo" and Build 3 give "[Details]\n  Name = \"Demo\"\n  Build
  // = 3\n".
  out += "  Build = " + QByteArray::number(d.Build) + '\n';
  appendTable(out, "Development", app.Development);
  appendTable(out, "Release", app.Release);
  return out;
}

Error SaveApp(const platform::Address &file, const VumoApp &app) {
  return platform::storage::writeAll(file, encodeApp(app), platform::storage::insideFolderOf(file));
}

namespace storage = platform::storage;

AppIcon VumoApp::IconResource() const {
  const QString fallback = QStringLiteral("Icon.png");
  // A name from the file counts only when it stays inside the folder.
  auto inside = [this](const QString &name) {
    auto a = storage::child(dir, name);
    return a.ok() && storage::resolvesInside(dir, a.value());
  };
  QString name = Details.Icon;
  // A name leading outside is dropped, so the icon falls back to Icon.png as if no name were
  // given.
  if (!name.isEmpty() && !inside(name)) name.clear();
  if (name.isEmpty()) {
    // A failing existence check counts as absent.
    auto png = storage::child(dir, fallback);
    // Icon.png is taken only when its existence check succeeds and reports true, and when it too
    // resolves inside dir.
    const bool present = png.ok() && storage::exists(png.value()).ok() && storage::exists(png.value()).value();
    if (present && inside(fallback)) name = fallback;
  }
  if (name.isEmpty()) {
    AppIcon none;
    // With no usable name the result holds no resource and no error, only Icon.png's address when
    // that address can be built.
    if (auto png = storage::child(dir, fallback); png.ok()) none.address = png.value();
    return none;
  }
  AppIcon icon;
  auto address = storage::child(dir, name);
  if (!address.ok()) {
    icon.error = address.error();
    return icon;
  }
  icon.address = address.value();
  // A load failure keeps the address and records the error, with no resource.
  auto loaded = platform::loadImageResource(icon.address);
  if (loaded.ok()) {
    icon.resource = std::move(loaded).value();
  } else {
    icon.error = loaded.error();
  }
  return icon;
}

}  // namespace tarvex::model
