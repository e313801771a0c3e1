/*
 * Builds the palette's class tree from the catalogue's four key lists, keeping only keys whose
 * part after the last point contains the search text, ignoring case. widgetNameIDTree fills a hash
 * keyed by category, and classTreeChildren reads it back with empty categories hidden.
 * classNodeLabel and isClassCategory tell categories from keys by whether the id holds a point.
 */
#include "editors/widget_palette_model.h"

#include <QRegularExpression>
#include <algorithm>

#include "guibuilder/catalogue.h"

namespace tarvex::editors {

namespace {

// Built once on first call. Its order is the order of the root's children, so the categories are
// shown in this order.
const QStringList &categories() {
  static const QStringList list{QStringLiteral("widgets"), QStringLiteral("graphics"), QStringLiteral("containers"),
                                QStringLiteral("collections")};
  return list;
}

// Only ASCII 'A'..'Z' are lowered, by adding 32; all other bytes, UTF-8 included, pass unchanged,
// so the search ignores case only for ASCII letters.
std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
  return s;
}

QStringList toList(const std::vector<std::string> &keys) {
  QStringList out;
  for (const std::string &k : keys) out.append(QString::fromStdString(k));
  return out;
}

}  // namespace

std::string trimIDPathPrefix(const std::string &key) {
  // rfind takes the last point: "*widget.Button" gives "Button"; a key without a point comes back
  // whole.
  const std::size_t dot = key.rfind('.');
  return dot == std::string::npos ? key : key.substr(dot + 1);
}

std::vector<std::string> filterClassList(const std::vector<std::string> &keys, const std::string &search) {
  if (search.empty()) return keys;
  // Lowered once, then compared against each lowered short name: search "BUT" keeps
  // "*widget.Button" because "button" contains "but".
  const std::string needle = lower(search);
  std::vector<std::string> out;
  for (const std::string &k : keys)
    if (lower(trimIDPathPrefix(k)).find(needle) != std::string::npos) out.push_back(k);
  return out;
}

ClassTree widgetNameIDTree(const QString &search) {
  guibuilder::InitOnce();
  // Trimmed first, so "  but " acts as "but", and an all-blank search keeps every key.
  const std::string s = search.trimmed().toStdString();
  ClassTree tree;
  // The root names all four categories even when a search leaves some of them empty;
  // classTreeChildren hides those.
  tree.insert(QString(), categories());
  tree.insert(QStringLiteral("widgets"), toList(filterClassList(guibuilder::WidgetNames(), s)));
  tree.insert(QStringLiteral("graphics"), toList(filterClassList(guibuilder::GraphicsNames(), s)));
  tree.insert(QStringLiteral("containers"), toList(filterClassList(guibuilder::ContainerNames(), s)));
  tree.insert(QStringLiteral("collections"), toList(filterClassList(guibuilder::CollectionNames(), s)));
  return tree;
}

QStringList classTreeChildren(const ClassTree &tree, const QString &id) {
  if (!id.isEmpty()) return tree.value(id);
  QStringList out;
  // For the root, a category is dropped when its filtered list is empty; a search matching nothing
  // leaves the root with no children.
  for (const QString &c : tree.value(QString()))
    if (!tree.value(c).isEmpty()) out.append(c);
  return out;
}

bool isClassCategory(const QString &id) { return !id.contains(QLatin1Char('.')); }

QString classNodeLabel(const QString &id) {
  // The first letter is upper-cased, so "widgets" gives "Widgets"; the empty root id stays empty.
  if (isClassCategory(id)) return id.isEmpty() ? id : id.left(1).toUpper() + id.mid(1);
  const QStringList parts = id.split(QLatin1Char('.'));
  // Takes the second piece of the split on points: "*widget.Button" gives "Button", and a key with
  // more points gives only the text before its second point.
  return parts.size() < 2 ? id : parts.at(1);
}

QString validateID(const QString &text, const vumo::ObjectMetadata &meta, const vumo::Object *editing) {
  // \z: a trailing line break does not pass, as in Go's "$".
  static const QRegularExpression valid(QStringLiteral("^(?:[a-zA-Z_][a-zA-Z0-9_]*)?\\z"));
  // The optional group lets the empty text pass; "1abc" or "a-b" fails here before any name is
  // compared.
  if (!valid.match(text).hasMatch()) return QStringLiteral("Invalid ID");
  if (text.isEmpty()) return {};
  const std::string name = text.toStdString();
  for (const auto &[id, props] : meta) {
    // Skipping the edited object's own entry lets it keep its current name without a clash.
    if (editing && id == editing->id()) continue;
    const std::string other = vumo::property(props, "name");
    // Objects without a "name" property, or with an empty one, never count as a collision.
    if (!other.empty() && other == name) return QStringLiteral("ID has already been used");
  }
  return {};
}

}  // namespace tarvex::editors
