#pragma once

// The catalogue of object kinds the GUI designer knows: four tables keyed by
// the object's type string ("*widget.Button", "*vumo.Container"), filled once
// by InitOnce, and the sorted key lists the widget palette shows.
//
// Adding entries: each group of entries is one provider function in its own
// file, declared in guibuilder/catalogue_entries.h and called with one line at
// its marked place in the set-up (setUp in catalogue.cpp). A provider fills
// the table it is given:
//
//   void addCollectionEntries(CatalogueTable &collections) {
//     collections.add("*widget.List", WidgetInfo{.Name = "List", .Create = ..., .Edit = ...});
//   }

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

// The key that holds a copy of the "*container.Scroll" entry.
inline constexpr std::string_view kScrollAlias = "*widget.Scroll";

// Runs the catalogue set-up exactly once per process (icons, graphics,
// containers, widgets and collections, then the name lists); later calls
// return at once, concurrent callers wait until it has finished.
void InitOnce();

// The tables; empty before InitOnce.
const CatalogueTable &Widgets();
const CatalogueTable &Collections();
const CatalogueTable &Containers();
const CatalogueTable &Graphics();

// The palette's key lists in name order (the part after the first "."); empty
// before InitOnce. ContainerNames leaves out the alias.
const std::vector<std::string> &WidgetNames();
const std::vector<std::string> &CollectionNames();
const std::vector<std::string> &ContainerNames();
const std::vector<std::string> &GraphicsNames();

// The entry for a type string, searching Widgets, Collections, Containers and
// Graphics in that order; null when no table holds it or before InitOnce.
const WidgetInfo *Lookup(std::string_view clazz);

// A table's keys in name order, the alias "*widget.Scroll" left out.
std::vector<std::string> extractNames(const CatalogueTable &table);

// Name order: by the part of each key after its first ".", comparing bytes.
bool widgetNamesLess(std::string_view a, std::string_view b);

}  // namespace tarvex::guibuilder
