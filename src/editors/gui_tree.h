#pragma once

// The object-tree operations the GUI editor, its widget palette and the
// screen tree share. A plain container (vumo::Container) holds its objects;
// any other widget's children are its drop zones (App Tabs contents, a
// scroll's content, a split's halves); other objects have none. Objects are
// compared by identity.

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

}  // namespace tarvex::editors
