#pragma once

// The GUI-builder operations the designer calls while a window is designed:
// make a new object of a catalogue kind, build a selected object's property
// rows, name an object for the editor and the tree, and list the objects in an
// object's fixed child slots.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "guibuilder/property_row.h"
#include "vumo/metadata.h"
#include "vumo/object.h"

namespace tarvex::guibuilder {

// A new object of the catalogue key (presets and the alias included); null
// for an unknown key. Runs InitOnce.
vumo::ObjectPtr CreateNew(std::string_view name);

// The object's property rows from its catalogue entry; empty for a kind
// outside the catalogue (then neither callback is ever called). `props` must
// outlive the rows; onchanged may be empty. Runs InitOnce.
PropertyRows EditorFor(const vumo::ObjectPtr &o, vumo::ObjectProperties &props, RefreshRows refresh,
                       OnChanged onchanged = {});

// The object's type label and type string: ("PasswordEntry", "*widget.Entry").
std::pair<std::string, std::string> getTypeOf(const vumo::Object &o);

// The type label: the type name without package ("Button", "AppTabs",
// "Scroll"); an entry is "PasswordEntry", "MultiLineEntry" or "Entry" by its
// flags. Reads no catalogue table.
std::string NameOf(const vumo::Object &o);

// The objects in o's child slots when its entry lists children (App Tabs,
// Scroll, Split); otherwise empty. Does not run InitOnce.
std::vector<vumo::ObjectPtr> DropZonesForObject(const vumo::Object &o);

}  // namespace tarvex::guibuilder
