#include "editors/code_links.h"

#include <algorithm>
#include <cstring>

#include "editors/gui_tree.h"

namespace tarvex::editors {

namespace {

std::string nameOf(const vumo::Object &obj, const vumo::ObjectMetadata &meta) {
  const vumo::ObjectProperties *props = meta.find(obj);
  return props ? vumo::property(*props, "name") : std::string();
}

}  // namespace

std::vector<std::string> pathToObj(const vumo::ObjectPtr &obj, const vumo::ObjectPtr &root,
                                   const vumo::ObjectMetadata &meta) {
  if (!obj) return {};
  if (const std::string name = nameOf(*obj, meta); !name.empty()) return {"g." + name};
  // A named object's code is a "g.<name> = ..." statement of its own and its
  // place in the parent's code reads "g.<name>": the steps count only unnamed
  // siblings, and end at a named ancestor, whose statement holds its children.
  std::vector<std::string> steps;  // from the object up
  vumo::ObjectPtr cur = obj;
  for (;;) {
    const vumo::ObjectPtr parent = containerOf(*cur, root);
    if (!parent) break;
    const std::string type = typeName(cur.get());
    int index = -1;
    for (const vumo::ObjectPtr &sibling : designChildren(*parent)) {
      if (sibling == cur) {
        ++index;
        break;
      }
      if (typeName(sibling.get()) == type && nameOf(*sibling, meta).empty()) ++index;
    }
    steps.push_back(type + "#" + std::to_string(index));
    cur = parent;
    if (const std::string name = nameOf(*cur, meta); !name.empty()) {
      steps.push_back("g." + name);
      std::reverse(steps.begin(), steps.end());
      return steps;
    }
  }
  // Named objects' statements come before the unnamed root's, which is the
  // return statement; a bare object outside the tree keeps its type name.
  std::vector<std::string> path{(cur == root ? kReturnPrefix : std::string()) + typeName(cur.get())};
  path.insert(path.end(), steps.rbegin(), steps.rend());
  return path;
}

namespace {

// An element's type part and how many matching rows to pass over first.
struct PathElement {
  QString type;
  int skip = 0;
};

PathElement parseElement(const std::string &element) {
  const QString text = QString::fromStdString(element);
  const int hash = text.indexOf(QLatin1Char('#'));
  if (hash < 0) return {text, 0};
  bool ok = false;
  const int n = text.mid(hash + 1).toInt(&ok);
  return {text.left(hash), ok ? n : 0};
}

bool rowMatches(const QString &row, QString type) {
  if (type.startsWith(QLatin1String(kReturnPrefix))) {
    if (!row.contains(QLatin1String(kReturnPrefix))) return false;
    type.remove(0, int(std::strlen(kReturnPrefix)));
  }
  if (type == QLatin1String("*Container")) return row.contains(QLatin1String("container.New"));
  if (row.contains(type)) return true;
  if (!type.startsWith(QLatin1Char('*'))) return false;
  const QString bare = type.mid(1);
  return row.contains(QLatin1String("New") + bare) || row.contains(QLatin1Char('&') + bare + QLatin1Char('{'));
}

}  // namespace

std::optional<int> codeRowForPath(const QStringList &rows, const std::vector<std::string> &path) {
  if (path.empty()) return std::nullopt;
  std::size_t current = 0;
  PathElement element = parseElement(path[0]);
  for (int r = 0; r < rows.size(); ++r) {
    if (!rowMatches(rows[r], element.type)) continue;
    if (element.skip > 0) {
      --element.skip;
    } else if (current + 1 == path.size()) {
      return r;
    } else {
      element = parseElement(path[++current]);
    }
  }
  return std::nullopt;
}

vumo::ObjectPtr objectAtCodeRow(const QStringList &rows, int row, const vumo::ObjectPtr &root,
                                const vumo::ObjectMetadata &meta) {
  vumo::ObjectPtr found;
  walkObjectTree(root, [&](const vumo::ObjectPtr &obj) {
    if (codeRowForPath(rows, pathToObj(obj, root, meta)) != std::optional<int>(row)) return true;
    found = obj;
    return false;
  });
  return found;
}

}  // namespace tarvex::editors
