/*
 * Walks and edits the designer's object tree, whose children come from designChildren. containerOf
 * finds a parent by a depth-first search from the root, and indexInContainer and moveDestination
 * build on it. InsertIntoContainer and removeFromContainer change only a plain container's object
 * list, so a move is a removal followed by an insert at the Place that moveDestination gives.
 */
#include "editors/gui_tree.h"

#include <algorithm>

#include "guibuilder/editing.h"
#include "vumo/tree.h"

namespace tarvex::editors {

std::vector<vumo::ObjectPtr> designChildren(const vumo::Object &obj) {
  if (const auto *c = vumo::objectCast<vumo::Container>(&obj)) {
    std::vector<vumo::ObjectPtr> out;
    for (const vumo::ObjectPtr &o : c->objects)
      if (o) out.push_back(o);
    return out;
  }
  std::vector<vumo::ObjectPtr> out = guibuilder::DropZonesForObject(obj);
  // Null drop zones are removed so every caller can dereference each child.
  out.erase(std::remove(out.begin(), out.end(), nullptr), out.end());
  return out;
}

vumo::ObjectPtr containerOf(const vumo::Object &obj, const vumo::ObjectPtr &root) {
  if (!root) return nullptr;
  // Iterative depth-first search, children in order.
  std::vector<vumo::ObjectPtr> stack{root};
  while (!stack.empty()) {
    vumo::ObjectPtr cur = std::move(stack.back());
    stack.pop_back();
    const std::vector<vumo::ObjectPtr> kids = designChildren(*cur);
    for (const vumo::ObjectPtr &k : kids)
      if (k.get() == &obj) return cur;
    // Children are pushed in reverse so the first child is popped first. The first holder found in
    // that order is returned, comparing by address.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(*it);
  }
  return nullptr;
}

std::pair<vumo::ObjectPtr, int> indexInContainer(const vumo::Object &obj, const vumo::ObjectPtr &root,
                                                 const std::string &match) {
  vumo::ObjectPtr parent = containerOf(obj, root);
  if (!parent) return {nullptr, -1};
  // For a plain parent with children of types A, B, A, the match A gives the second A index 1, and
  // an empty match gives B index 1. A drop-zone parent with an empty match keeps -1.
  const bool plain = vumo::objectCast<vumo::Container>(parent.get()) != nullptr;
  int index = -1;
  for (const vumo::ObjectPtr &child : designChildren(*parent)) {
    if (plain ? (match.empty() || typeName(child.get()) == match) : (!match.empty() && typeName(child.get()) == match))
      ++index;
    if (child.get() == &obj) break;
  }
  return {parent, index};
}

bool walkObjectTree(const vumo::ObjectPtr &obj, vumo::FunctionRef<bool(const vumo::ObjectPtr &)> fn) {
  if (!obj) return true;
  std::vector<vumo::ObjectPtr> kids = designChildren(*obj);
  // Only plain containers are reversed, so their last object is visited first. fn(obj) runs after
  // every visible subtree.
  if (vumo::objectCast<vumo::Container>(obj.get())) std::reverse(kids.begin(), kids.end());
  for (const vumo::ObjectPtr &k : kids) {
    if (k->hidden) continue;
    if (!walkObjectTree(k, fn)) return false;
  }
  return fn(obj);
}

std::string typeName(const vumo::Object *obj) {
  if (!obj) return {};
  // Only the text after the last dot is kept, with a leading '*' restored. "*pkg.Name" gives
  // "*Name", "pkg.Name" gives "Name", and a string without a dot comes back whole.
  const std::string_view t = obj->typeString();
  const std::size_t dot = t.rfind('.');
  if (dot == std::string_view::npos) return std::string(t);
  const bool pointer = !t.empty() && t.front() == '*';
  return (pointer ? "*" : "") + std::string(t.substr(dot + 1));
}

platform::Error InsertIntoContainer(const vumo::ObjectPtr &obj, vumo::Container &c, int index) {
  if (!obj) return {};  // the toolkit ignores none
  if (obj.get() == &c || vumo::wouldCreateCycle(c, obj))
    return platform::Error(QStringLiteral("cannot put an object inside itself"));
  auto &objs = c.objects;
  // With three objects, an index of 3 or more appends, 0 or any negative index prepends, and 2
  // puts obj before the third object.
  if (index >= static_cast<int>(objs.size()))
    objs.push_back(obj);
  else if (index < 1)
    objs.insert(objs.begin(), obj);
  else
    objs.insert(objs.begin() + index, obj);
  return {};
}

bool removeFromContainer(vumo::Container &c, const vumo::Object &obj) {
  auto &objs = c.objects;
  const auto it = std::find_if(objs.begin(), objs.end(), [&](const vumo::ObjectPtr &o) { return o.get() == &obj; });
  if (it == objs.end()) return false;
  objs.erase(it);
  return true;
}

std::optional<Place> moveDestination(Move move, const vumo::ObjectPtr &obj, const vumo::ObjectPtr &root) {
  if (!obj || !root) return std::nullopt;
  const vumo::ObjectPtr parent = containerOf(*obj, root);
  const auto *c = vumo::objectCast<vumo::Container>(parent.get());
  if (!c) return std::nullopt;
  const auto &objs = c->objects;
  const int count = static_cast<int>(objs.size());
  int index = -1;
  for (int i = 0; i < count; ++i)
    if (objs[static_cast<std::size_t>(i)].get() == obj.get()) index = i;
  if (index < 0) return std::nullopt;
  const auto plainAt = [&](int i) { return vumo::objectCast<vumo::Container>(objs[static_cast<std::size_t>(i)].get()); };
  switch (move) {
    case Move::Up:
      // These indexes apply after obj is removed. From index 2, Down gives 3, which lands just
      // after the object that was at 3, or at the end when that object was last.
      if (index == 0) return std::nullopt;
      return Place{parent, index - 1};
    case Move::Down:
      if (index + 1 >= count) return std::nullopt;
      return Place{parent, index + 1};
    case Move::In: {
      vumo::ObjectPtr into;
      // The forward search runs first, so the nearest plain container after obj wins over any
      // before it.
      for (int i = index + 1; i < count && !into; ++i)
        if (plainAt(i)) into = objs[static_cast<std::size_t>(i)];
      for (int i = index - 1; i >= 0 && !into; --i)
        if (plainAt(i)) into = objs[static_cast<std::size_t>(i)];
      if (!into || vumo::wouldCreateCycle(*vumo::objectCast<vumo::Container>(into.get()), obj)) return std::nullopt;
      return Place{into, 0};
    }
    case Move::Out: {
      const vumo::ObjectPtr outer = containerOf(*parent, root);
      const auto *o = vumo::objectCast<vumo::Container>(outer.get());
      if (!o) return std::nullopt;
      // at is parent's position in outer. Removing obj from parent doesn't shift outer, so
      // inserting at at puts obj right before parent.
      int at = 0;
      for (std::size_t i = 0; i < o->objects.size(); ++i)
        if (o->objects[i] == parent) at = static_cast<int>(i);
      return Place{outer, at};
    }
  }
  return std::nullopt;
}

}  // namespace tarvex::editors
