/*
 * Keeps one window's rows in the screen tree in step with its design document. The constructor
 * builds the branch with fill() and then listens: each document change goes to follow(), which
 * picks the objects whose rows may differ and calls updateValue() or syncChildren(), and announces
 * synced once the rows match. nodes_ maps each object's identity text to its node id; fill() and
 * addSubtree() fill it, and removeNode() and a tree reset empty it. nodeOf() answers from that map
 * but checks the tree, so a stale entry yields "".
 */
#include "studio/screen_branch.h"

#include <QSet>

#include "editors/gui_tree.h"
#include "studio/screen_tree.h"

namespace tarvex::studio {

WindowBranch::WindowBranch(screenNodeTree &tree, QString windowId, QString fileName, editors::DesignDocument &doc)
    : QObject(&doc), tree_(tree), windowId_(std::move(windowId)), fileName_(std::move(fileName)), doc_(doc) {
  connect(&doc, &editors::DesignDocument::changed, this, &WindowBranch::follow);
  connect(&tree, &TreeNotifier::reset, this, [this] { nodes_.clear(); });
  fill();
}

void WindowBranch::fill() {
  nodes_.clear();
  refreshWindowBranch(tree_, windowId_, fileName_, doc_.root(), doc_.metadata(), nullptr);
  // Walks the finished branch to index every node by the identity after the last ':' of its id.
  std::function<void(const QString &)> index = [&](const QString &id) {
    for (const QString &child : tree_.ChildIDs(id)) {
      nodes_.insert(child.mid(child.lastIndexOf(QLatin1Char(':')) + 1), child);
      index(child);
    }
  };
  index(windowId_);
}

QString WindowBranch::nodeOf(const vumo::Object &obj) const {
  // A node kept in nodes_ but since dropped from the tree gives "", just like an unknown object.
  const QString id = nodes_.value(objectIdentity(obj));
  return tree_.Contains(id) ? id : QString();
}

screenItem WindowBranch::valueOf(const vumo::ObjectPtr &obj, const vumo::ObjectPtr &parent) const {
  screenItem value;
  value.item = obj;
  value.parent = parent;
  if (const vumo::ObjectProperties *p = doc_.metadata().find(*obj)) value.props = *p;
  return value;
}

void WindowBranch::follow(const editors::Change &change) {
  using What = editors::Change::What;
  switch (change.what) {
    case What::Insert: syncChildren(change.to.parent); break;
    case What::Remove: syncChildren(change.from.parent); break;
    case What::Move:
      syncChildren(change.from.parent);
      if (change.to.parent != change.from.parent) syncChildren(change.to.parent);
      break;
    case What::SetField:
    case What::SetProperty:
    case What::Rename:
    case What::SetLayout:
      updateValue(change.object);
      syncChildren(change.object);  // a field may hold child objects
      break;
    case What::SetWindowSetting:
    case What::SetThemeColor:
    case What::SetThemeSize: break;
  }
  emit synced(change);
}

void WindowBranch::updateValue(const vumo::ObjectPtr &obj) {
  if (!obj) return;
  const QString id = nodeOf(*obj);
  if (id.isEmpty()) return;
  const std::optional<screenItem> old = tree_.Value(id);
  // The parent pointer stays the one stored before; only the properties are refreshed, and an
  // unchanged set writes nothing.
  screenItem value = valueOf(obj, old ? old->parent : nullptr);
  if (old && old->props == value.props) return;
  // Both nodes were just found in the tree, so SetValue can't fail.
  (void)tree_.SetValue(id, std::move(value));
  // The window node carries the root's properties as well, so a change to the root is copied there
  // too.
  if (obj == doc_.root())
    if (std::optional<screenItem> window = tree_.Value(windowId_)) {
      window->props = tree_.Value(id)->props;
      (void)tree_.SetValue(windowId_, *window);
    }
}

void WindowBranch::removeNode(const QString &id) {
  // Identities are removed while walking the subtree, before Remove, because the children can't be
  // listed once they are gone from the tree.
  std::function<void(const QString &)> forget = [&](const QString &node) {
    nodes_.remove(node.mid(node.lastIndexOf(QLatin1Char(':')) + 1));
    for (const QString &child : tree_.ChildIDs(node)) forget(child);
  };
  forget(id);
  (void)tree_.Remove(id);  // a child id of the tree: can't fail
}

void WindowBranch::addSubtree(const vumo::ObjectPtr &obj, const vumo::ObjectPtr &parent, const QString &parentNode,
                              int index) {
  addObjectsToTree(obj, parent, doc_.metadata(), tree_, parentNode, nullptr, index,
                   [this](const QString &id, const vumo::Object &added) {
                     nodes_.insert(objectIdentity(added), id);
                     emit rowAdded(id);
                   });
}

void WindowBranch::syncChildren(const vumo::ObjectPtr &obj) {
  if (!obj) return;
  const QString node = nodeOf(*obj);
  if (node.isEmpty()) return;
  const std::vector<vumo::ObjectPtr> kids = editors::designChildren(*obj);
  QStringList wanted;
  for (const vumo::ObjectPtr &k : kids) wanted << node + QLatin1Char(':') + objectIdentity(*k);
  // Equal lists mean nothing changed: no row is touched.
  if (tree_.ChildIDs(node) == wanted) return;
  // A set: a container of thousands of objects changes in linear time.
  const QSet<QString> kept(wanted.cbegin(), wanted.cend());
  for (const QString &id : tree_.ChildIDs(node))
    if (!kept.contains(id)) removeNode(id);
  // Children are re-read at each step because moves and inserts shift them. Example: children
  // [a,b,c] and wanted [c,a]; b is removed, leaving [a,c]; at 0, c is found and moved there,
  // giving [c,a]; at 1, a is already in place.
  for (int i = 0; i < wanted.size(); ++i) {
    const QStringList now = tree_.ChildIDs(node);
    if (i < now.size() && now[i] == wanted[i]) continue;
    if (now.contains(wanted[i]))
      (void)tree_.Move(wanted[i], i);  // one of the node's children: can't fail
    else
      addSubtree(kids[static_cast<std::size_t>(i)], obj, node, i);
  }
}

}  // namespace tarvex::studio
