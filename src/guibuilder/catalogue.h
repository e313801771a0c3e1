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

#include "guibuilder/catalogue_table.h"

namespace tarvex::guibuilder {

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
