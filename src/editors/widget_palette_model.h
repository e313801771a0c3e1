#pragma once

// The data behind the GUI editor's "Widgets" palette that needs no widgets:
// the class tree with its search, the labels of its nodes and the checks of
// the ID entry.

#include <QHash>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include "vumo/metadata.h"

namespace tarvex::editors {

// Branch id to child ids. The root (empty id) lists the categories
// "widgets", "graphics", "containers" and "collections"; each category
// lists the catalogue keys of its kind that pass the search.
using ClassTree = QHash<QString, QStringList>;

// "*widget.Button" -> "Button": the part after the last point.
std::string trimIDPathPrefix(const std::string &key);

// The keys whose trimmed, lower-cased name contains the lower-cased search;
// an empty search keeps the list. Order is kept.
std::vector<std::string> filterClassList(const std::vector<std::string> &keys, const std::string &search);

// The class tree for a search text (blanks trimmed at both ends). Runs the
// catalogue set-up.
ClassTree widgetNameIDTree(const QString &search);

// The children shown for an id: a category's list, or for the root the
// categories whose lists are not empty.
QStringList classTreeChildren(const ClassTree &tree, const QString &id);

// Whether an id is a category (it holds no point).
bool isClassCategory(const QString &id);

// The text of a node: a category title-cased ("Widgets"), a key's part
// between its first and second point ("*widget.Button" -> "Button").
QString classNodeLabel(const QString &id);

// The ID entry's checks: "Invalid ID" unless empty or a Go-style identifier;
// "ID has already been used" when another object's non-empty "name" is the
// same (the edited object is left out; an empty text never collides).
// Empty when both pass.
QString validateID(const QString &text, const vumo::ObjectMetadata &meta, const vumo::Object *editing);

}  // namespace tarvex::editors
