#pragma once

#include <QString>
#include <optional>

#include "model/project.h"
#include "platform/address.h"
#include "studio/observable_tree.h"
#include "vumo/metadata.h"

namespace tarvex::studio {

// The value of a screen-tree node. Window nodes (one per ".gui.json" file,
// their id the file address's text) carry the name shown for them.
struct screenItem {
  QString name;
  // Object nodes (screen_tree.h): the object, its parent object (none for a
  // window's root) and a copy of its property table when it has one. A window
  // node holds its root once the window's editor has opened.
  vumo::ObjectPtr item;
  vumo::ObjectPtr parent;
  std::optional<vumo::ObjectProperties> props;
};

// The explorer's data: file addresses keyed by their text form, and the windows.
using FileTree = ObservableTree<platform::Address>;
using screenNodeTree = ObservableTree<screenItem>;

// Whether a folder entry stays out of both trees: names beginning with ".",
// the project's bookkeeping files, "vendor", and generated ".gui.go" code.
bool isSkippedProjectFile(const QString &name);
// The ending of a window definition file's name.
inline const QString kWindowFileEnding = QStringLiteral(".gui.json");
// Whether the name is a window definition file (".gui.json").
bool isWindowFile(const QString &name);
// The name listed for a window file: the name without ".gui.json", each letter
// at the start or after a separator upper-cased (main.gui.json lists as Main,
// my-screen.gui.json as My-Screen, settings_page.gui.json as Settings_page).
QString screenName(const QString &fileName);
// Upper-cases each letter at the start or after a separator (an ASCII character
// other than a letter, digit or "_", or a space); other characters stay.
QString titleCase(const QString &text);

// The bounds of filling the trees: folders below this depth are listed but
// not entered, and no more entries than this are listed.
inline constexpr int kMaxFolderDepth = 64;
inline constexpr int kMaxTreeEntries = 20000;

// What a fill left out, for the note under the file tree.
struct FillReport {
  bool tooDeep = false;      // folders nested deeper than kMaxFolderDepth
  bool tooMany = false;      // more than kMaxTreeEntries entries
  int linksNotEntered = 0;   // folder links that lead out of the project
  bool complete() const { return !tooDeep && !tooMany && linksNotEntered == 0; }
  // One line for the user, empty when nothing was left out.
  QString note() const;
};

// Fills the trees from the folder: files and folders go under the file-tree
// node `id` ("" for the top), window files become screen-tree nodes at its
// top level whatever folder they lie in. Skipped names are skipped at every
// depth; a listing that fails gives no entries; a folder already filled (a
// link back to a parent) is listed but not entered again, nor is a folder
// link that leads out of `project` (the folder itself when empty). The walk
// reads only names and file kinds, is linear in the entries and is bounded
// (kMaxFolderDepth, kMaxTreeEntries). Temporary files that a killed save left
// (storage::isOwnTemporaryName) are deleted on the way.
FillReport addFilesToTree(const platform::Address &folder, FileTree &files, screenNodeTree &screens,
                          const QString &id, const platform::Address &project = {});

// Split positions: the preference keys "gui.split.<key>.left" and
// "gui.split.<key>.right", the key being the app ID or, without one, the name.
inline constexpr double kDefaultLeftOffset = 0.27;
inline constexpr double kDefaultRightOffset = 0.79;
QString getSplitOffsetKey(const model::Project &project);
QString splitOffsetPreference(const model::Project &project, const QString &side);

}  // namespace tarvex::studio
