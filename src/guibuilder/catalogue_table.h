#pragma once

// The record of one catalogue entry and the table that holds a group of them
// (guibuilder/catalogue.h fills and serves the tables).

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "guibuilder/go_defs.h"
#include "guibuilder/property_row.h"
#include "vumo/metadata.h"
#include "vumo/object.h"

namespace tarvex::guibuilder {

// One catalogue entry. Create is present in every entry; the others may be
// absent (empty), as each entry's kind needs.
struct WidgetInfo {
  // Display name of the kind ("Progress Bar").
  std::string Name;
  // The objects in the kind's child slots; only App Tabs, Scroll and Split.
  std::function<std::vector<vumo::ObjectPtr>(const vumo::Object &obj)> Children;
  // Adds a child to a parent of the kind; present exactly when Children is.
  std::function<void(vumo::Object &parent, vumo::ObjectPtr child)> AddChild;
  // A new object with the kind's defaults.
  std::function<vumo::ObjectPtr()> Create;
  // The object's property rows in display order. `props` is the object's
  // property table; it must outlive the rows (editors that write layout
  // settings keep it). Filling the controls calls no onchanged; each change
  // through a row writes into the live object and then calls onchanged once.
  std::function<PropertyRows(const vumo::ObjectPtr &obj, vumo::ObjectProperties &props, RefreshRows refresh,
                             OnChanged onchanged)>
      Edit;
  // One Go expression that recreates the object; named objects are stored in
  // `defs` and referred to as "g.<name>" (widgetRef).
  std::function<std::string(const vumo::Object &obj, const vumo::ObjectMetadata &meta, GoDefs &defs)> Gostring;
  // Packages besides the toolkit root that the expression needs: short
  // toolkit package names ("widget", "theme") or standard import paths
  // ("net/url", "image/color").
  std::function<std::vector<std::string>(const vumo::Object &obj)> Packages;

  bool IsContainer() const { return static_cast<bool>(Children); }
};

// One catalogue table: type string to entry, iterated in byte order of the keys.
class CatalogueTable {
 public:
  using Map = std::map<std::string, WidgetInfo, std::less<>>;

  // Adds or replaces the entry under the key. When the key names an object
  // kind, the entry's operations are only run for objects of that kind.
  void add(std::string key, WidgetInfo info);
  const WidgetInfo *find(std::string_view key) const;
  bool contains(std::string_view key) const { return find(key) != nullptr; }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  Map entries_;
};

}  // namespace tarvex::guibuilder
