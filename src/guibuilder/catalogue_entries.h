#pragma once

// The providers that fill the catalogue tables, one per group of entries and
// one file each. The set-up in catalogue.cpp calls them in its fixed order.

#include "guibuilder/catalogue_table.h"

namespace tarvex::guibuilder {

// Graphics: rectangle and the two gradients (entries_graphics.cpp).
void addGraphicsEntries(CatalogueTable &graphics);

// The sixteen plain widgets and the two entry presets (entries_basic.cpp).
void addBasicWidgetEntries(CatalogueTable &widgets);

// Accordion, Form and Toolbar (entries_composite.cpp).
void addCompositeWidgetEntries(CatalogueTable &widgets);

// List, Table and Tree (entries_collections.cpp).
void addCollectionEntries(CatalogueTable &collections);

// The plain container, App Tabs, Scroll and Split (entries_containers.cpp).
void addContainerEntries(CatalogueTable &containers);

}  // namespace tarvex::guibuilder
