#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/error.h"

namespace tarvex::studio {

// The change notifications of an ObservableTree (a template can't declare signals).
class TreeNotifier : public QObject {
  Q_OBJECT
 signals:
  // A node was added as the last child of `parentId`.
  void appended(const QString &parentId, const QString &id);
  // A node was added at `index` among the children of `parentId`.
  void inserted(const QString &parentId, const QString &id, int index);
  // A node (with its descendants) moved to `index` among its siblings.
  void moved(const QString &parentId, const QString &id, int index);
  // A node and its descendants are gone.
  void removed(const QString &id);
  // A node's value changed.
  void valueChanged(const QString &id);
  // Anything else: read the whole tree again.
  void reset();
};

// A tree of values keyed by text ids; the root id is the empty text and holds
// no value. Every change is announced, so widgets over it follow.
template <class T>
class ObservableTree : public TreeNotifier {
 public:
  using Children = QHash<QString, QStringList>;
  using Values = QHash<QString, T>;

  QStringList ChildIDs(const QString &id) const { return children_.value(id); }
  bool IsBranch(const QString &id) const { return !children_.value(id).isEmpty(); }
  bool Contains(const QString &id) const { return values_.contains(id); }
  std::optional<T> Value(const QString &id) const {
    const auto it = values_.constFind(id);
    if (it == values_.cend()) return std::nullopt;
    return it.value();
  }
  // The id of the node whose children hold `id` (the root's is ""), none when absent.
  std::optional<QString> ParentID(const QString &id) const {
    for (auto it = children_.cbegin(); it != children_.cend(); ++it)
      if (it.value().contains(id)) return it.key();
    return std::nullopt;
  }

  // Adds a node as the last child of `parentId`. Fails for an id in use, the
  // empty id, or a parent that doesn't exist.
  platform::Error Append(const QString &parentId, const QString &id, T value) {
    if (id.isEmpty()) return platform::Error(QStringLiteral("empty tree id"));
    if (values_.contains(id)) return platform::Error(QStringLiteral("tree id in use: ") + id);
    if (!parentId.isEmpty() && !values_.contains(parentId))
      return platform::Error(QStringLiteral("no tree node: ") + parentId);
    values_.insert(id, std::move(value));
    children_[parentId].append(id);
    emit appended(parentId, id);
    return {};
  }

  // Adds a node at `index` among the children of `parentId` (at the end when
  // index is past them). Fails as Append does.
  platform::Error Insert(const QString &parentId, const QString &id, int index, T value) {
    if (id.isEmpty()) return platform::Error(QStringLiteral("empty tree id"));
    if (values_.contains(id)) return platform::Error(QStringLiteral("tree id in use: ") + id);
    if (!parentId.isEmpty() && !values_.contains(parentId))
      return platform::Error(QStringLiteral("no tree node: ") + parentId);
    QStringList &siblings = children_[parentId];
    index = qBound(0, index, static_cast<int>(siblings.size()));
    values_.insert(id, std::move(value));
    siblings.insert(index, id);
    emit inserted(parentId, id, index);
    return {};
  }

  // Moves a node with its descendants to `index` among its siblings.
  platform::Error Move(const QString &id, int index) {
    const std::optional<QString> parent = ParentID(id);
    if (!parent || !values_.contains(id)) return platform::Error(QStringLiteral("no tree node: ") + id);
    QStringList &siblings = children_[*parent];
    siblings.removeOne(id);
    index = qBound(0, index, static_cast<int>(siblings.size()));
    siblings.insert(index, id);
    emit moved(*parent, id, index);
    return {};
  }

  platform::Error SetValue(const QString &id, T value) {
    if (!values_.contains(id)) return platform::Error(QStringLiteral("no tree node: ") + id);
    values_[id] = std::move(value);
    emit valueChanged(id);
    return {};
  }

  // Removes the node with its descendants.
  platform::Error Remove(const QString &id) {
    const std::optional<QString> parent = ParentID(id);
    if (!parent || !values_.contains(id)) return platform::Error(QStringLiteral("no tree node: ") + id);
    children_[*parent].removeOne(id);
    drop(id);
    emit removed(id);
    return {};
  }

  // Removes every child of the node (and their descendants), keeping the node.
  void RemoveChildren(const QString &id) {
    // Each id is a child of a node of this tree, so Remove can't fail.
    for (const QString &child : ChildIDs(id)) (void)Remove(child);
  }

  void Clear() {
    children_.clear();
    values_.clear();
    emit reset();
  }

  // The whole tree at once, for edits that move nodes around.
  Children AllChildren() const { return children_; }
  Values AllValues() const { return values_; }
  void Set(Children children, Values values) {
    children_ = std::move(children);
    values_ = std::move(values);
    emit reset();
  }

 private:
  void drop(const QString &id) {
    for (const QString &child : children_.take(id)) drop(child);
    values_.remove(id);
  }

  Children children_;
  Values values_;
};

}  // namespace tarvex::studio
