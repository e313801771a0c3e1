#pragma once

#include <QList>
#include <QString>

#include "model/project.h"
#include "platform/address.h"

namespace tarvex::platform {
class Preferences;
}

namespace tarvex::studio {

// One recent project: the app name when it was recorded and its folder.
struct Recent {
  QString Name;
  platform::Address Dir;
};

// The recent-projects list lives in the preference store, most recent first:
// "recent.count" and, for each entry i, "recent.<i>.name" and "recent.<i>.uri"
// (the folder's address text). Every operation reads it anew and every change
// rewrites it whole.
QString recentNameKey(int index);
QString recentURIKey(int index);

// The stored entries whose address parses and whose folder can still be
// listed. An unparsable address is logged as "Failed to parse recent URI";
// a folder that has gone is left out silently.
QList<Recent> ListRecents(const platform::Preferences &preferences);

// Stores the list, skipping entries without a name or a folder; the rest are
// numbered from 0 and "recent.count" matches them.
void writeRecents(const QList<Recent> &list, platform::Preferences &preferences);

// Records the project as the most recent: an entry for its folder moves to
// the front keeping its stored name (nothing is written when it is first
// already); otherwise a new entry with the app name goes in front.
void AddRecent(const model::Project &project, platform::Preferences &preferences);

// Gives the project's entry its current app name. No project, no entry for
// its folder, or the name it holds already: nothing is written.
void UpdateRecent(const model::ProjectPtr &project, platform::Preferences &preferences);

}  // namespace tarvex::studio
