#pragma once

// Walking and copying object trees. The children of an object are every
// object it holds: a container's objects, App Tabs' tab contents, a scroll
// container's content, a split's two panes, a form's row widgets, an
// accordion's details and a card's image and content, in that order of their
// fields. (The catalogue's child slots, used for drop zones, are a subset.)

#include <cstddef>
#include <vector>

#include "vumo/function_ref.h"
#include "vumo/metadata.h"
#include "vumo/object.h"

namespace tarvex::vumo {

// Calls f for every child slot of obj in order, also for empty ones (a split
// without a trailing pane); f may replace the slot's object.
void forEachChildSlot(Object &obj, FunctionRef<void(ObjectPtr &)> f);

// Calls f for every child of obj in order; empty slots are left out.
void forEachChild(const Object &obj, FunctionRef<void(const ObjectPtr &)> f);

// The children of obj in order; empty slots are left out.
std::vector<ObjectPtr> childrenOf(const Object &obj);

enum class WalkAction { Continue, SkipChildren, Stop };

// Visits root and every object below it, parents before children, children in
// order. `parent` is null for the root. Runs without recursion.
void walkTree(const ObjectPtr &root, FunctionRef<WalkAction(const ObjectPtr &obj, const Object *parent)> f);

// Number of objects in the tree under root, root included; 0 for null.
std::size_t countObjects(const ObjectPtr &root);

// Whether target is root or lies below it.
bool containsObject(const ObjectPtr &root, const Object &target);

// The object in the tree whose children include target; null when target is
// the root or not in the tree.
ObjectPtr findParent(const ObjectPtr &root, const Object &target);

// The object of that identity in the tree, or null.
ObjectPtr findById(const ObjectPtr &root, ObjectId id);

// Whether putting child into parent would make an object its own descendant.
bool wouldCreateCycle(const Object &parent, const ObjectPtr &child);

// A copy of the whole tree: every object copied with a new identity, nothing
// shared with the original. A border layout's edge children point at the
// copies of the original's edge children.
ObjectPtr deepCopy(const ObjectPtr &root);

// As deepCopy, and copies every property table that `from` holds for an
// original object into `to` for its copy (from and to may be the same).
ObjectPtr deepCopy(const ObjectPtr &root, const ObjectMetadata &from, ObjectMetadata &to);

// Removes the property tables of root and every object below it.
void eraseMetadata(const ObjectPtr &root, ObjectMetadata &meta);

}  // namespace tarvex::vumo
