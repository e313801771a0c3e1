#pragma once

// Design-time properties of objects: each object's ObjectProperties ("name",
// the "On..." actions, a container's "layout" and layout settings), held per
// screen in ObjectMetadata keyed by object identity.

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "vumo/object.h"

namespace tarvex::vumo {

// One object's property table: key to text, iterated in ascending byte order
// of the keys (the order in which the object format writes it).
using ObjectProperties = std::map<std::string, std::string, std::less<>>;

// The value of a key, empty when absent.
std::string property(const ObjectProperties &props, std::string_view key);

// Whether a key names an action: longer than two characters and beginning with "On".
bool isActionKey(std::string_view key);

// The property tables of one screen's objects, keyed by object identity.
// References to a stored table stay valid until that table is erased or
// replaced.
class ObjectMetadata {
 public:
  ObjectProperties *find(const Object &obj) { return find(obj.id()); }
  const ObjectProperties *find(const Object &obj) const { return find(obj.id()); }
  ObjectProperties *find(ObjectId id);
  const ObjectProperties *find(ObjectId id) const;
  bool contains(const Object &obj) const { return find(obj) != nullptr; }

  // The object's table, created empty when it has none.
  ObjectProperties &ensure(const Object &obj) { return tables_[obj.id()]; }
  // Stores a table for the object, replacing any it had.
  ObjectProperties &set(const Object &obj, ObjectProperties props);
  // Removes the object's table; false when it had none.
  bool erase(const Object &obj) { return tables_.erase(obj.id()) > 0; }
  bool erase(ObjectId id) { return tables_.erase(id) > 0; }

  std::size_t size() const { return tables_.size(); }
  bool empty() const { return tables_.empty(); }
  void clear() { tables_.clear(); }

  auto begin() const { return tables_.begin(); }
  auto end() const { return tables_.end(); }

 private:
  std::unordered_map<ObjectId, ObjectProperties> tables_;
};

}  // namespace tarvex::vumo
