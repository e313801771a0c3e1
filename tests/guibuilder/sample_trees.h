#pragma once

// Object trees for the object format tests: one object of every kind with
// every field set away from its zero value, inside a vertical box.

#include "vumo/metadata.h"
#include "vumo/object.h"

namespace tarvex::guibuilder::test {

// A container holding every kind (each named, widgets with an action), the
// names and actions stored in meta.
vumo::ObjectPtr allKindsTree(vumo::ObjectMetadata &meta);

}  // namespace tarvex::guibuilder::test
