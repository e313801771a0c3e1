#include "guibuilder/go_defs.h"

namespace tarvex::guibuilder {

void GoDefs::set(std::string_view name, std::string expression) {
  for (auto &[key, value] : entries_) {
    if (key == name) {
      value = std::move(expression);
      return;
    }
  }
  entries_.emplace_back(std::string(name), std::move(expression));
}

const std::string *GoDefs::find(std::string_view name) const {
  for (const auto &[key, value] : entries_) {
    if (key == name) return &value;
  }
  return nullptr;
}

}  // namespace tarvex::guibuilder
