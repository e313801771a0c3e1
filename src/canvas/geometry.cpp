/*
 * Looks up minimum sizes through two caches and keeps the laid-out tree as three parallel
 * structures: nodes_ in preorder, children_ with each node's child indexes, and index_ from object
 * to node index. A node's subtree is the contiguous range from its index to subtreeEnd, and
 * replaceSubtree swaps such a range for a freshly built layout while keeping all three structures
 * consistent. Hit testing walks the same tree from the root.
 */
#include "canvas/geometry.h"

#include <algorithm>

namespace tarvex::canvas {

using namespace vumo;

// ---------------------------------------------------------------------------
// Minimum sizes, kept per object (MinSizer::compute picks by kind:
// geometry_engine.cpp)

QSizeF minSize(const Object &obj, const Style &style) {
  // A fresh MinSizer without a kept cache stores nothing beyond this call.
  MinSizer m(style);
  return m.minSize(obj);
}

std::optional<float> MinSizer::hint(const Object &obj) const {
  auto it = hints_.find(&obj);
  if (it == hints_.end()) return std::nullopt;
  return it->second;
}

QSizeF MinSizer::minSize(const Object &obj) {
  // Hidden objects are zero and never enter either cache.
  if (obj.hidden) return {0, 0};
  // The cross-layout cache is used only without width hints, since sizes computed with hints
  // depend on the widths one layout gave.
  if (kept_ && hints_.empty()) {
    if (const MinSizeCache::Entry *e = kept_->find(obj.id())) {
      widthDependent_ = widthDependent_ || e->widthDependent;
      return e->size;
    }
    // The outer flag is saved and cleared so the stored entry records only this subtree's
    // width-dependence, then ORed back so the enclosing computation still learns it: outer true
    // and subtree false stores false and leaves the flag true.
    const bool outer = widthDependent_;
    widthDependent_ = false;
    const QSizeF m = compute(obj);
    kept_->store(obj.id(), {m, widthDependent_});
    widthDependent_ = outer || widthDependent_;
    return m;
  }
  // This per-layout cache is keyed by address and emptied whenever width hints change.
  if (auto it = cache_.find(&obj); it != cache_.end()) return it->second;
  const QSizeF m = compute(obj);
  cache_.emplace(&obj, m);
  return m;
}

// ---------------------------------------------------------------------------
// The laid-out tree

int SceneLayout::subtreeEnd(int node) const {
  while (!children_[static_cast<std::size_t>(node)].empty()) node = children_[static_cast<std::size_t>(node)].back();
  // Following the last child down reaches the highest preorder index in the subtree, since the
  // subtree is contiguous.
  return node;
}

void SceneLayout::replaceSubtree(int node, SceneLayout &&sub) {
  const auto at = static_cast<std::size_t>(node);
  const int end = subtreeEnd(node);
  const int removed = end - node + 1, added = static_cast<int>(sub.nodes_.size()), delta = added - removed;
  const int parent = nodes_[at].parent;
  // The old objects leave index_ before any index shifts, so no stale entry is moved.
  for (int i = node; i <= end; ++i) index_.erase(nodes_[static_cast<std::size_t>(i)].object);
  // The new nodes take the old ones' place; indexes past them move by delta.
  for (std::size_t i = 0; i < sub.nodes_.size(); ++i) {
    Node &n = sub.nodes_[i];
    // The indexes in sub start at 0, so adding node rebases them: with node 5, a parent of 1
    // becomes 6. Sub's root takes the replaced node's parent.
    n.parent = i == 0 ? parent : n.parent + node;
    for (int &k : sub.children_[i]) k += node;
  }
  if (delta != 0) {
    const auto shift = [&](int &k) {
      // Only indexes past the old range move: replacing 5..9 (5 nodes) by 3 nodes gives a delta of
      // -2, so node 10 becomes 8. Indexes below node stay put, since in preorder a parent always
      // precedes its children.
      if (k > end) k += delta;
    };
    for (std::size_t i = static_cast<std::size_t>(end) + 1; i < nodes_.size(); ++i) shift(nodes_[i].parent);
    for (auto &kids : children_)
      for (int &k : kids) shift(k);
    for (auto &entry : index_) shift(entry.second);
  }
  const auto first = static_cast<std::ptrdiff_t>(node), last = static_cast<std::ptrdiff_t>(end) + 1;
  // With equal sizes the new nodes are moved over the old ones in place, which avoids the shifting
  // that erase and insert would do.
  if (delta == 0) {
    std::move(sub.nodes_.begin(), sub.nodes_.end(), nodes_.begin() + first);
    std::move(sub.children_.begin(), sub.children_.end(), children_.begin() + first);
  } else {
    nodes_.erase(nodes_.begin() + first, nodes_.begin() + last);
    nodes_.insert(nodes_.begin() + first, std::make_move_iterator(sub.nodes_.begin()), std::make_move_iterator(sub.nodes_.end()));
    children_.erase(children_.begin() + first, children_.begin() + last);
    children_.insert(children_.begin() + first, std::make_move_iterator(sub.children_.begin()),
                     std::make_move_iterator(sub.children_.end()));
  }
  for (std::size_t i = 0; i < static_cast<std::size_t>(added); ++i) index_[nodes_[at + i].object] = node + static_cast<int>(i);
}

const Node *SceneLayout::find(const Object &obj) const {
  auto it = index_.find(&obj);
  return it == index_.end() ? nullptr : &nodes_[static_cast<std::size_t>(it->second)];
}

std::optional<QRectF> SceneLayout::rectOf(const Object &obj) const {
  const Node *n = find(obj);
  if (!n) return std::nullopt;
  return n->rect;
}

namespace {

bool inside(const QRectF &r, QPointF p) {
  return p.x() >= r.left() && p.y() >= r.top() && p.x() < r.left() + r.width() && p.y() < r.top() + r.height();
}

}  // namespace

const Object *SceneLayout::pickFrom(int node, QPointF p) const {
  const Node &n = nodes_[static_cast<std::size_t>(node)];
  const auto &kids = children_[static_cast<std::size_t>(node)];
  if (n.object->kind() == Kind::Container) {
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
      const Node &c = nodes_[static_cast<std::size_t>(*it)];
      // Children are searched last to first, so the one painted on top wins. A container's
      // children are tested without their pickable flag.
      if (c.visible && inside(c.rect, p)) {
        const Object *found = pickFrom(*it, p);
        return found ? found : c.object;
      }
    }
    // When no visible child holds p, any child whose rectangle holds it is chosen regardless of
    // visibility, and after that the container itself.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
      if (inside(nodes_[static_cast<std::size_t>(*it)].rect, p)) return nodes_[static_cast<std::size_t>(*it)].object;
    return inside(n.rect, p) ? n.object : nullptr;
  }
  // Returning null makes the caller fall back to this node's own object.
  if (!isWidget(n.object->kind())) return nullptr;
  // A widget's children are searched in order and the first hit wins. Unpickable ones, such as
  // card, form and accordion content, are skipped, so the tap selects the composite widget itself.
  for (int k : kids) {
    const Node &c = nodes_[static_cast<std::size_t>(k)];
    if (!c.pickable || !c.visible || !inside(c.rect, p)) continue;
    const Object *found = pickFrom(k, p);
    return found ? found : c.object;
  }
  return n.object;
}

const Object *SceneLayout::objectAt(QPointF p) const {
  // A point outside the visible root selects nothing; inside it, the root is the fallback.
  if (nodes_.empty() || !nodes_.front().visible || !inside(nodes_.front().rect, p)) return nullptr;
  const Object *found = pickFrom(0, p);
  return found ? found : nodes_.front().object;
}

}  // namespace tarvex::canvas
