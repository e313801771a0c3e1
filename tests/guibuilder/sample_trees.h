#pragma once

// Object trees for the guibuilder tests: containers as the palette makes
// them, and one object of every kind with every field set away from its zero
// value, inside a vertical box.

#include <string>
#include <vector>

#include "vumo/metadata.h"
#include "vumo/object.h"

namespace tarvex::guibuilder::test {

// Stores the object's name ("name") in meta.
void setName(vumo::ObjectMetadata &meta, const vumo::ObjectPtr &obj, const std::string &name);

// A container as the palette makes it, holding the children, with its layout
// and name in meta when they are given.
vumo::ObjectPtr containerOf(vumo::ObjectMetadata &meta, std::vector<vumo::ObjectPtr> children,
                            const std::string &layout = {}, const std::string &name = {});

// A container holding every kind (each named, widgets with an action), the
// names and actions stored in meta.
vumo::ObjectPtr allKindsTree(vumo::ObjectMetadata &meta);

}  // namespace tarvex::guibuilder::test
