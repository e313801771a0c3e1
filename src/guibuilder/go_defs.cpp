/*
 * Keeps definitions in entries_ in the order each name was first set. index_ maps each name to its
 * position there, so a repeated set overwrites the expression in place. A set of the field names
 * gives fast lookups for isFieldName.
 */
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

void GoDefs::setFieldNames(FieldNames names) {
  fieldNameSet_.clear();
  for (const auto &[id, field] : names) fieldNameSet_.insert(field);
  fieldNames_ = std::move(names);
}

bool GoDefs::isFieldName(std::string_view name) const { return fieldNameSet_.count(std::string(name)) > 0; }

}  // namespace tarvex::guibuilder
