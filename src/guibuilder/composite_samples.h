#pragma once

// Default instances of the composite widgets and the data collections, and
// the sample data the collections show.

#include <string>
#include <utility>
#include <vector>

#include "vumo/object.h"

namespace tarvex::guibuilder {

namespace defaults {

// Two closed items, "Item 1" and "Item 2", each with a label; one open at a time.
vumo::ObjectPtr accordion();
// "Username" (entry), "Password" (password entry), "Remember" (check without
// text), with submit and cancel actions.
vumo::ObjectPtr form();
// File, separator, refresh, back, next, spacer, help.
vumo::ObjectPtr toolbar();
vumo::ObjectPtr list();
vumo::ObjectPtr table();
vumo::ObjectPtr tree();

}  // namespace defaults

// The sample list: 5 items, made as "Template Object", shown as "Item %d".
inline constexpr int kSampleListLength = 5;
// The sample table: 3 rows by 3 columns, shown as "Cell %d, %d".
inline constexpr int kSampleTableRows = 3;
inline constexpr int kSampleTableColumns = 3;

// The sample tree: each parent id (the root is "") with its children, in order.
const std::vector<std::pair<std::string, std::vector<std::string>>> &sampleTreeData();
// The branches the sample tree opens: "A", "D", "E", "L", "M".
const std::vector<std::string> &sampleTreeOpenBranches();

}  // namespace tarvex::guibuilder
