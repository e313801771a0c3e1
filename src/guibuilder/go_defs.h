#pragma once

// The definitions map of generated code: object name to the Go expression
// that creates it, in insertion order (the order of the assignment lines).

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "vumo/object.h"

namespace tarvex::guibuilder {

class GoDefs {
 public:
  // Stores the expression under the name; a name stored before keeps its
  // position and takes the new expression.
  void set(std::string_view name, std::string expression);
  // The expression stored under the name, or null.
  const std::string *find(std::string_view name) const;

  const std::vector<std::pair<std::string, std::string>> &entries() const { return entries_; }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

  // The names that may become struct fields, by object identity. The code
  // generator sets them before it builds the expressions (they are the names
  // of its field lines); widgetRef then stores only those objects.
  using FieldNames = std::unordered_map<vumo::ObjectId, std::string>;
  void setFieldNames(FieldNames names);
  const std::optional<FieldNames> &fieldNames() const { return fieldNames_; }
  // Whether one of the field names set is `name`.
  bool isFieldName(std::string_view name) const;

 private:
  std::vector<std::pair<std::string, std::string>> entries_;
  std::unordered_map<std::string, std::size_t> index_;  // name to position in entries_
  std::optional<FieldNames> fieldNames_;
  std::unordered_set<std::string> fieldNameSet_;  // the values of fieldNames_, for isFieldName
};

}  // namespace tarvex::guibuilder
