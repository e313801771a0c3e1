/*
 * Implements the per-screen property tables. Lookups return a pointer into the map or null, and
 * set overwrites any table already stored under the object's identity.
 */
#include "vumo/metadata.h"

namespace tarvex::vumo {

std::string property(const ObjectProperties &props, std::string_view key) {
  auto it = props.find(key);
  return it == props.end() ? std::string() : it->second;
}

// At least one character must follow "On", so the bare key "On" is not an action key.
bool isActionKey(std::string_view key) { return key.size() > 2 && key.substr(0, 2) == "On"; }

ObjectProperties *ObjectMetadata::find(ObjectId id) {
  auto it = tables_.find(id);
  return it == tables_.end() ? nullptr : &it->second;
}

const ObjectProperties *ObjectMetadata::find(ObjectId id) const {
  auto it = tables_.find(id);
  return it == tables_.end() ? nullptr : &it->second;
}

ObjectProperties &ObjectMetadata::set(const Object &obj, ObjectProperties props) {
  ObjectProperties &slot = tables_[obj.id()];
  slot = std::move(props);
  return slot;
}

}  // namespace tarvex::vumo
