#pragma once

// How the code view finds the row of generated code that creates an object of
// the design, and the object behind a row.

#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

#include "vumo/metadata.h"
#include "vumo/object.h"

namespace tarvex::editors {

// Marks a path element that only matches a row holding "return ": the
// unnamed root's code is makeUI's return statement, after every named
// object's statement.
inline constexpr char kReturnPrefix[] = "return ";

// The text-search path of an object: {"g.<name>"} for a named object; else
// "return " and the root's type name, or "g.<name>" of the nearest named
// ancestor, followed by one "<type>#<n>" step per level down to the object, n
// counting the preceding unnamed siblings of the same type name. An object
// outside the tree has just its type name.
std::vector<std::string> pathToObj(const vumo::ObjectPtr &obj, const vumo::ObjectPtr &root,
                                   const vumo::ObjectMetadata &meta);

// The row (from 0) of `rows` where the path leads, or none. Each element
// matches a row containing "container.New" ("*Container"), or its type part,
// or "New<Type>", or "&<Type>{"; "#n" skips n matching rows. Later elements
// are searched below the row of the one before.
std::optional<int> codeRowForPath(const QStringList &rows, const std::vector<std::string> &path);

// The object whose code is on `row`: the first of the post-order walk over
// visible objects whose path leads there, or none.
vumo::ObjectPtr objectAtCodeRow(const QStringList &rows, int row, const vumo::ObjectPtr &root,
                                const vumo::ObjectMetadata &meta);

}  // namespace tarvex::editors
