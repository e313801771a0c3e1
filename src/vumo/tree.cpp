/*
 * Implements tree traversal on top of forEachChildSlot, the one switch that knows which fields of
 * each kind hold child objects; every other function reaches children through it. walkTree keeps
 * an explicit stack, and the search helpers end it early with WalkAction::Stop. Copier clones each
 * object and replaces each child slot with a copy. It then reattaches border edges and collects
 * property tables to store once copying is done.
 */
#include "vumo/tree.h"

#include <utility>

namespace tarvex::vumo {

void forEachChildSlot(Object &obj, FunctionRef<void(ObjectPtr &)> f) {
  switch (obj.kind()) {
    case Kind::Container:
      for (auto &child : static_cast<Container &>(obj).objects) f(child);
      break;
    case Kind::AppTabs:
      for (auto &tab : static_cast<AppTabs &>(obj).items) f(tab.content);
      break;
    case Kind::Scroll: f(static_cast<Scroll &>(obj).content); break;
    case Kind::Split: {
      auto &split = static_cast<Split &>(obj);
      f(split.leading);
      f(split.trailing);
      break;
    }
    case Kind::Form:
      for (auto &item : static_cast<Form &>(obj).items) f(item.widget);
      break;
    case Kind::Accordion:
      for (auto &item : static_cast<Accordion &>(obj).items) f(item.detail);
      break;
    case Kind::Card: {
      auto &card = static_cast<Card &>(obj);
      f(card.image);
      f(card.content);
      break;
    }
    // Kinds not listed, such as Button or the graphics, hold no child objects.
    default: break;
  }
}

void forEachChild(const Object &obj, FunctionRef<void(const ObjectPtr &)> f) {
  // Visiting slots does not change them; the const_cast only shares the switch.
  forEachChildSlot(const_cast<Object &>(obj), [&](ObjectPtr &slot) {
    if (slot) f(slot);
  });
}

std::vector<ObjectPtr> childrenOf(const Object &obj) {
  std::vector<ObjectPtr> out;
  forEachChild(obj, [&](const ObjectPtr &c) { out.push_back(c); });
  return out;
}

void walkTree(const ObjectPtr &root, FunctionRef<WalkAction(const ObjectPtr &, const Object *)> f) {
  if (!root) return;
  std::vector<std::pair<ObjectPtr, const Object *>> stack;
  std::vector<ObjectPtr> kids;
  stack.emplace_back(root, nullptr);
  while (!stack.empty()) {
    // Moving out of back() before pop_back avoids copying the shared pointer.
    auto [obj, parent] = std::move(stack.back());
    stack.pop_back();
    const WalkAction action = f(obj, parent);
    // Returns at once, leaving any siblings already pushed unvisited.
    if (action == WalkAction::Stop) return;
    if (action == WalkAction::SkipChildren) continue;
    kids.clear();
    forEachChild(*obj, [&](const ObjectPtr &c) { kids.push_back(c); });
    // Children are pushed in reverse so the first child is popped first. For children A, B, C the
    // stack top becomes A, keeping field order. The kids buffer is reused across iterations.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.emplace_back(std::move(*it), obj.get());
  }
}

std::size_t countObjects(const ObjectPtr &root) {
  std::size_t n = 0;
  walkTree(root, [&](const ObjectPtr &, const Object *) {
    ++n;
    return WalkAction::Continue;
  });
  return n;
}

ObjectPtr findById(const ObjectPtr &root, ObjectId id) {
  ObjectPtr found;
  walkTree(root, [&](const ObjectPtr &o, const Object *) {
    if (o->id() != id) return WalkAction::Continue;
    found = o;
    return WalkAction::Stop;
  });
  return found;
}

bool containsObject(const ObjectPtr &root, const Object &target) { return findById(root, target.id()) != nullptr; }

ObjectPtr findParent(const ObjectPtr &root, const Object &target) {
  ObjectPtr found;
  walkTree(root, [&](const ObjectPtr &o, const Object *) {
    bool hit = false;
    // Compares addresses, so target must be the very object in the tree, not a copy; the first
    // parent in visit order wins.
    forEachChild(*o, [&](const ObjectPtr &c) { hit = hit || c.get() == &target; });
    if (!hit) return WalkAction::Continue;
    found = o;
    return WalkAction::Stop;
  });
  return found;
}

bool wouldCreateCycle(const Object &parent, const ObjectPtr &child) {
  // A loop forms when parent already lies in child's subtree, including when parent is child
  // itself.
  return child && containsObject(child, parent);
}

namespace {

struct Copier {
  const ObjectMetadata *from = nullptr;
  ObjectMetadata *to = nullptr;
  std::vector<std::pair<const ObjectProperties *, ObjectPtr>> tables;  // applied after copying

  ObjectPtr copy(const ObjectPtr &orig) {
    ObjectPtr dup = orig->cloneShallow();
    forEachChildSlot(*dup, [&](ObjectPtr &slot) {
      // The clone shares children with the original, so each non-empty slot is replaced by a
      // recursive copy; recursion depth equals tree depth.
      if (slot) slot = copy(slot);
    });
    // The clone's edge pointers still point at the original's children, so they are remapped by
    // position after the slots were replaced.
    if (orig->kind() == Kind::Container) remapBorder(static_cast<const Container &>(*orig), static_cast<Container &>(*dup));
    if (from) {
      if (const ObjectProperties *props = from->find(*orig)) tables.emplace_back(props, dup);
    }
    return dup;
  }

  static void remapBorder(const Container &orig, Container &dup) {
    auto remap = [&](std::weak_ptr<Object> &edge) {
      const ObjectPtr target = edge.lock();
      edge.reset();
      if (!target) return;
      // Finds the edge target by its index in the original's objects and takes the copy at the
      // same index. An edge whose target is gone or not a child of this container is left empty.
      for (std::size_t i = 0; i < orig.objects.size() && i < dup.objects.size(); ++i) {
        if (orig.objects[i] == target) {
          edge = dup.objects[i];
          return;
        }
      }
    };
    remap(dup.layout.top);
    remap(dup.layout.bottom);
    remap(dup.layout.left);
    remap(dup.layout.right);
  }
};

}  // namespace

ObjectPtr deepCopy(const ObjectPtr &root) {
  if (!root) return nullptr;
  Copier c;
  return c.copy(root);
}

ObjectPtr deepCopy(const ObjectPtr &root, const ObjectMetadata &from, ObjectMetadata &to) {
  if (!root) return nullptr;
  Copier c;
  c.from = &from;
  c.to = &to;
  ObjectPtr dup = c.copy(root);
  // Tables are copied before any is stored, as `to` may be `from`.
  std::vector<std::pair<ObjectProperties, ObjectPtr>> copies;
  copies.reserve(c.tables.size());
  for (auto &[props, obj] : c.tables) copies.emplace_back(*props, obj);
  for (auto &[props, obj] : copies) to.set(*obj, std::move(props));
  return dup;
}

void eraseMetadata(const ObjectPtr &root, ObjectMetadata &meta) {
  walkTree(root, [&](const ObjectPtr &o, const Object *) {
    meta.erase(*o);
    return WalkAction::Continue;
  });
}

}  // namespace tarvex::vumo
