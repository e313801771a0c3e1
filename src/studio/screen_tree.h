#pragma once

// The object rows of the "Windows" tree: a window's branch built from its
// object tree, node ids built from object identities, row icons and labels,
// and which hover tools (up, down, into the next container, out of the
// parent) apply. WindowBranch (screen_branch.h) keeps a branch up to date.
// Everything here works on the tree data and the object tree; the workspace
// wires it to its widgets.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "studio/project_files.h"
#include "vumo/metadata.h"
#include "vumo/object.h"

namespace tarvex::studio {

// The identity text of an object: "0x" and its identity in lower-case hex;
// never reused, free of ":" and "#".
QString objectIdentity(const vumo::Object &obj);

// The name a window's branch shows once its editor is open: the file name
// without ".gui.json", the first letter of each word upper case and the rest
// lower case ("myScreen.gui.json" -> "Myscreen").
QString windowBranchName(const QString &fileName);

// Adds the node of obj (and its descendants) under the parent prefix: the
// window id and "#" for the root, else the parent's node id; at `index` among
// the parent's children, or last when it is negative. `added`, when given, is
// told of each node once its descendants are in. Returns the id of the
// selected object's node, or "".
QString addObjectsToTree(const vumo::ObjectPtr &obj, const vumo::ObjectPtr &parent, const vumo::ObjectMetadata &meta,
                         screenNodeTree &tree, const QString &parentPrefix, const vumo::Object *selected,
                         int index = -1,
                         const std::function<void(const QString &id, const vumo::Object &obj)> &added = {});

// Rebuilds the window's branch: its value (name, root, root's properties)
// and every object node below it. Returns the selected object's node id or "".
QString refreshWindowBranch(screenNodeTree &tree, const QString &windowId, const QString &fileName,
                            const vumo::ObjectPtr &root, const vumo::ObjectMetadata &meta,
                            const vumo::Object *selected);

// The object with that identity text in the tree under root, or null.
vumo::ObjectPtr findObject(const vumo::ObjectPtr &root, const QString &identity);

// The branches to open so that the node of `id` shows, nearest first.
QStringList parentBranchIds(const QString &id);

// The window part ("file://...") and the object identity of a node id; the
// identity is empty for a window node.
struct ScreenNodeRef {
  QString windowId;
  QString identity;
  bool isObject = false;
};
ScreenNodeRef parseScreenNodeId(const QString &id);

// How a row shows: icon name and label.
QString screenRowIcon(const screenItem &item);
QString screenRowLabel(const screenItem &item);

// Which hover tools act on an object with this parent (and the parent's own
// parent, null for the root).
struct MoveTools {
  bool up = false, down = false, in = false, out = false;
};
MoveTools moveToolStates(const vumo::Object &obj, const vumo::ObjectPtr &parent, const vumo::ObjectPtr &grandparent);


}  // namespace tarvex::studio
