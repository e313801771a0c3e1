#pragma once

// The object-tree operations the GUI editor, its widget palette and the
// screen tree share. A plain container (vumo::Container) holds its objects;
// any other widget's children are its drop zones (App Tabs contents, a
// scroll's content, a split's halves); other objects have none. Objects are
// compared by identity.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/error.h"
#include "vumo/function_ref.h"
#include "vumo/object.h"

namespace tarvex::editors {

// The children the designer shows and walks: a plain container's objects in
// order, else the object's drop zones.
std::vector<vumo::ObjectPtr> designChildren(const vumo::Object &obj);

// The object under root that directly holds obj, or null (root has none).
vumo::ObjectPtr containerOf(const vumo::Object &obj, const vumo::ObjectPtr &root);

// obj's parent and its index there. With a non-empty `match`, the index
// counts only siblings whose typeName equals it (so it is obj's position
// among its same-type siblings); with an empty match every child of a plain
// container counts, but no drop-zone child does. (null, -1) without parent.
std::pair<vumo::ObjectPtr, int> indexInContainer(const vumo::Object &obj, const vumo::ObjectPtr &root,
                                                 const std::string &match);

// Visits children before their parent: a plain container's objects from the
// last to the first, a widget's drop zones from the first to the last; hidden
// children are skipped with their subtrees. Stops and gives false as soon as
// fn does; otherwise gives fn(obj).
bool walkObjectTree(const vumo::ObjectPtr &obj, vumo::FunctionRef<bool(const vumo::ObjectPtr &)> fn);

// "*Button" for a button, "*Container" for a container: the type string
// without its package.
std::string typeName(const vumo::Object *obj);

// Puts obj into the container at index: at the end when index is at or past
// the object count, first when index < 1, else before the object at index.
// Refuses an object that would become its own ancestor and a null object.
platform::Error InsertIntoContainer(const vumo::ObjectPtr &obj, vumo::Container &c, int index);

// Takes obj out of the container; false when it was not there.
bool removeFromContainer(vumo::Container &c, const vumo::Object &obj);

// The moves of the Windows tree's hover tools: up or down among the
// container's objects, into the first plain container after the object (else
// the last before it) as its first object, or out of its container to right
// before that container in the enclosing one.
enum class Move { Up, Down, In, Out };

// Where an object sits: its plain container and its index among the
// container's objects; no parent and -1 for the root.
struct Place {
  vumo::ObjectPtr parent;
  int index = -1;
};

// Where `move` would put obj, as the index to give InsertIntoContainer once
// obj has left its container; none when the move doesn't apply (obj outside a
// plain container, no place to go, or a container that would hold itself).
std::optional<Place> moveDestination(Move move, const vumo::ObjectPtr &obj, const vumo::ObjectPtr &root);

}  // namespace tarvex::editors
