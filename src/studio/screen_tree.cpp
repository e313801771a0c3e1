/*
 * Builds and reads the object rows of a window branch in the screen tree. A node id is the window
 * id, "#", and then ":" and an object identity for each level down to the object, so the ids of
 * the ancestors are prefixes of it. refreshWindowBranch() and addObjectsToTree() build these ids,
 * and parentBranchIds() and parseScreenNodeId() split them again. The other functions give a row's
 * icon, label and applicable move tools from its stored item and parent.
 */
#include "studio/screen_tree.h"

#include <algorithm>

#include "editors/gui_tree.h"
#include "guibuilder/editing.h"
#include "vumo/tree.h"

namespace tarvex::studio {

namespace {

// Null when the object is not a plain container, as it is for any other kind.
vumo::Container *plain(const vumo::ObjectPtr &o) { return vumo::objectCast<vumo::Container>(o.get()); }

// Matches by address, not by equality; -1 when obj is not among the children.
int indexOf(const vumo::Container &c, const vumo::Object &obj) {
  for (std::size_t i = 0; i < c.objects.size(); ++i)
    if (c.objects[i].get() == &obj) return static_cast<int>(i);
  return -1;
}

// True when any sibling other than obj itself is a container; null entries are skipped.
bool holdsOtherContainer(const vumo::Container &parent, const vumo::Object &obj) {
  return std::any_of(parent.objects.begin(), parent.objects.end(), [&](const vumo::ObjectPtr &o) {
    return o && o.get() != &obj && vumo::objectCast<vumo::Container>(o.get());
  });
}

}  // namespace

QString objectIdentity(const vumo::Object &obj) {
  return QStringLiteral("0x") + QString::number(static_cast<qulonglong>(obj.id()), 16);
}

QString windowBranchName(const QString &fileName) {
  // Without the window file ending, the whole name is used.
  QString base = fileName.endsWith(kWindowFileEnding) ? fileName.left(fileName.size() - kWindowFileEnding.size()) : fileName;
  QString out;
  bool start = true;
  for (const QChar c : base) {
    if (c.isLetter()) {
      out += start ? c.toUpper() : c.toLower();
      start = false;
    } else {
      out += c;
      // A letter after a digit or an apostrophe stays lower case, while any other non-letter
      // starts a new word: "my_screen2nd" becomes "My_Screen2nd", and "don't" becomes "Don't".
      start = !(c.isDigit() || c == QLatin1Char('\''));
    }
  }
  return out;
}

QString addObjectsToTree(const vumo::ObjectPtr &obj, const vumo::ObjectPtr &parent, const vumo::ObjectMetadata &meta,
                         screenNodeTree &tree, const QString &parentPrefix, const vumo::Object *selected, int index,
                         const std::function<void(const QString &id, const vumo::Object &obj)> &added) {
  if (!obj) return {};
  const QString id = parentPrefix + QLatin1Char(':') + objectIdentity(*obj);
  QString under = parentPrefix;
  // The root's prefix ends in "#" so its id reads "W#:0x1a", but the node goes under the window
  // node "W" itself.
  if (under.endsWith(QLatin1Char('#'))) under.chop(1);
  screenItem value;
  value.item = obj;
  value.parent = parent;
  if (const vumo::ObjectProperties *p = meta.find(*obj)) value.props = *p;
  // A truthy result is a refusal; the object and its subtree are then left out and "" is returned.
  if (index < 0 ? tree.Append(under, id, std::move(value)) : tree.Insert(under, id, index, std::move(value))) return {};
  QString result = obj.get() == selected ? id : QString();
  // Children always go last, in design order; when several match `selected`, the last one found
  // wins.
  for (const vumo::ObjectPtr &child : editors::designChildren(*obj)) {
    const QString found = addObjectsToTree(child, obj, meta, tree, id, selected, -1, added);
    if (!found.isEmpty()) result = found;
  }
  if (added) added(id, *obj);
  return result;
}

QString refreshWindowBranch(screenNodeTree &tree, const QString &windowId, const QString &fileName,
                            const vumo::ObjectPtr &root, const vumo::ObjectMetadata &meta,
                            const vumo::Object *selected) {
  // Old object nodes go first, so a reused window id never keeps rows of a former tree.
  tree.RemoveChildren(windowId);
  screenItem window;
  window.name = windowBranchName(fileName);
  window.item = root;
  if (root)
    if (const vumo::ObjectProperties *p = meta.find(*root)) window.props = *p;
  if (tree.Contains(windowId))
    (void)tree.SetValue(windowId, window);  // there: can't fail
  else if (tree.Append(QString(), windowId, window))
    return {};  // an empty id: no branch to fill
  return addObjectsToTree(root, nullptr, meta, tree, windowId + QLatin1Char('#'), selected);
}

vumo::ObjectPtr findObject(const vumo::ObjectPtr &root, const QString &identity) {
  if (!root) return nullptr;
  // Depth first, parent before children; the first match is returned.
  if (objectIdentity(*root) == identity) return root;
  for (const vumo::ObjectPtr &child : editors::designChildren(*root))
    if (vumo::ObjectPtr hit = findObject(child, identity)) return hit;
  return nullptr;
}

QStringList parentBranchIds(const QString &id) {
  QStringList out;
  const int hash = id.indexOf(QLatin1Char('#'));
  // A window node has no branches above it to open.
  if (hash < 0) return out;
  // Only the object part: the window's address has colons of its own.
  for (int i = id.lastIndexOf(QLatin1Char(':')); i > hash; i = id.lastIndexOf(QLatin1Char(':'), i - 1))
    out.append(id.left(i));
  out.append(id.left(hash));
  return out;
}

ScreenNodeRef parseScreenNodeId(const QString &id) {
  ScreenNodeRef ref;
  const int hash = id.indexOf(QLatin1Char('#'));
  // With no "#", the id is a window node: isObject stays false and identity stays empty.
  if (hash < 0) {
    ref.windowId = id;
    return ref;
  }
  ref.isObject = true;
  ref.windowId = id.left(hash);
  const QString rest = id.mid(hash + 1);
  const int colon = rest.lastIndexOf(QLatin1Char(':'));
  // Only the last segment is the object's own identity; an id such as "W#" is an object ref whose
  // identity is empty.
  if (colon >= 0) ref.identity = rest.mid(colon + 1);
  return ref;
}

QString screenRowIcon(const screenItem &item) {
  // A parentless row with a name is a window row, and so is a row without an object.
  if (!item.parent && !item.name.isEmpty()) return QStringLiteral("viewFullScreen");
  const vumo::Object *o = item.item.get();
  if (!o) return QStringLiteral("viewFullScreen");
  switch (o->kind()) {
    case vumo::Kind::LinearGradient:
    case vumo::Kind::RadialGradient:
    case vumo::Kind::Rectangle: return QStringLiteral("colorPalette");
    case vumo::Kind::Container: return QStringLiteral("grid");
    default: return QStringLiteral("list");
  }
}

QString screenRowLabel(const screenItem &item) {
  if (!item.parent && !item.name.isEmpty()) return item.name;
  if (!item.item) return item.name;
  QString label;
  // Gives "header: Container (row)" for a container named "header" with layout "row", and just the
  // type name when there is no name property.
  const std::string name = item.props ? vumo::property(*item.props, "name") : std::string();
  if (!name.empty()) label = QString::fromStdString(name) + QStringLiteral(": ");
  const std::string type = guibuilder::NameOf(*item.item);
  label += QString::fromStdString(type);
  if (type == "Container" && item.props && item.props->count("layout"))
    label += QStringLiteral(" (") + QString::fromStdString(vumo::property(*item.props, "layout")) + QLatin1Char(')');
  return label;
}

MoveTools moveToolStates(const vumo::Object &obj, const vumo::ObjectPtr &parent, const vumo::ObjectPtr &grandparent) {
  MoveTools t;
  const vumo::Container *c = plain(parent);
  if (!c) return t;
  const int count = static_cast<int>(c->objects.size());
  // An object not found among its parent's children counts as the first one.
  const int index = std::max(0, indexOf(*c, obj));
  t.up = index > 0;
  t.down = index < count - 1;
  t.in = holdsOtherContainer(*c, obj);
  // Moving out needs a plain container one level further up; the root's null grandparent disables
  // it.
  t.out = plain(grandparent) != nullptr;
  return t;
}

}  // namespace tarvex::studio
