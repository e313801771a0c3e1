#pragma once

// The definitions map of generated code: object name to the Go expression
// that creates it, in insertion order (the order of the assignment lines).

#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

 private:
  std::vector<std::pair<std::string, std::string>> entries_;
};

}  // namespace tarvex::guibuilder
