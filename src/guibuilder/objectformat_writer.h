#pragma once

// The object format writer: one screen's object tree as the JSON value that
// the GUI definition file stores under the screen's "Object".
//
// Records by kind: an object record {"Type", "Name", "Actions", "Struct"} for
// widgets, collections, graphics and the spacer (no "Actions" for the latter
// two); a composite record {"Type", "Name", "Struct"} for split, scroll, app
// tabs and accordion, whose "Struct" holds child records; a container record
// {"Type", "Layout", "Name", "Objects", "Properties"}; and the form record.
// "Struct" members follow the kind's field-descriptor table.

#include "gocompat/json_writer.h"
#include "vumo/metadata.h"
#include "vumo/object.h"

namespace tarvex::guibuilder {

// The JSON value of the tree under obj (null for no object). Runs the catalogue
// set-up first. Reads the tree without changing it; the only change to meta is
// an empty property table for each reached object that had none (objects in
// form rows and card contents get none). It has no failure of its own.
gocompat::JsonValue EncodeMap(const vumo::ObjectPtr &obj, vumo::ObjectMetadata &meta);

}  // namespace tarvex::guibuilder
