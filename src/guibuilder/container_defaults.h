#pragma once

// Default instances of the containers, and the App Tabs entry, which lives in
// its own file.

#include "guibuilder/catalogue.h"
#include "vumo/object.h"

namespace tarvex::guibuilder {

namespace defaults {

// A plain container with a vertical box layout and no children.
vumo::ObjectPtr container();
// The placeholder of an empty slot: a plain container with a stack layout and
// no children.
std::shared_ptr<vumo::Container> emptyStack();
// App Tabs with one tab "Untitled" holding an empty stack.
vumo::ObjectPtr appTabs();
// A scroll container, scrolling both ways, around an empty stack.
vumo::ObjectPtr scroll();
// A horizontal split at 0.5 with an empty stack in each pane.
vumo::ObjectPtr split();

}  // namespace defaults

// Adds the "*container.AppTabs" entry (entries_apptabs.cpp).
void addAppTabsEntry(CatalogueTable &containers);

}  // namespace tarvex::guibuilder
