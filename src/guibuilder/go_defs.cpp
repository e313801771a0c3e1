#include "guibuilder/go_defs.h"

namespace tarvex::guibuilder {

void GoDefs::set(std::string_view name, std::string expression) {
  auto [it, inserted] = index_.try_emplace(std::string(name), entries_.size());
  if (!inserted) {
    entries_[it->second].second = std::move(expression);
    return;
  }
  entries_.emplace_back(std::string(name), std::move(expression));
}

const std::string *GoDefs::find(std::string_view name) const {
  auto it = index_.find(std::string(name));
  return it == index_.end() ? nullptr : &entries_[it->second].second;
}

bool GoDefs::isFieldName(std::string_view name) const {
  if (!fieldNames_) return false;
  for (const auto &[id, field] : *fieldNames_) {
    if (field == name) return true;
  }
  return false;
}

}  // namespace tarvex::guibuilder
