/*
 * Stores the recent-project list in the preferences as a count and, per index, a name and a folder
 * address. Each change reads the whole list with ListRecents, edits it, and writes it all back
 * through writeRecents. writeRecents renumbers from 0 and sets the count; keys past the new count
 * stay stored but are never read.
 */
#include "studio/recent.h"

#include "platform/error_log.h"
#include "platform/preferences.h"
#include "platform/storage.h"

namespace tarvex::studio {

namespace {

const QString kCountKey = QStringLiteral("recent.count");

int indexOfFolder(const QList<Recent> &list, const platform::Address &folder) {
  const QString text = folder.toString();
  for (int i = 0; i < list.size(); ++i)
    if (list[i].Dir.toString() == text) return i;
  return -1;
}

}  // namespace

QString recentNameKey(int index) { return QStringLiteral("recent.%1.name").arg(index); }
QString recentURIKey(int index) { return QStringLiteral("recent.%1.uri").arg(index); }

QList<Recent> ListRecents(const platform::Preferences &preferences) {
  QList<Recent> list;
  // An address that doesn't parse is logged and dropped, and a folder that can't be listed is
  // dropped silently; the rest keep their stored order.
  const int count = preferences.intValue(kCountKey, 0);
  for (int i = 0; i < count; ++i) {
    const QString name = preferences.stringValue(recentNameKey(i));
    const platform::Result<platform::Address> folder = platform::Address::parse(preferences.stringValue(recentURIKey(i)));
    if (!folder.ok()) {
      platform::logError(QStringLiteral("Failed to parse recent URI"), folder.error());
      continue;
    }
    if (!platform::storage::canList(folder.value())) continue;
    list.append(Recent{name, folder.value()});
  }
  return list;
}

void writeRecents(const QList<Recent> &list, platform::Preferences &preferences) {
  int written = 0;
  for (const Recent &entry : list) {
    // Skipped entries take no index: of three entries with the second unnamed, the third is
    // written as index 1 and the count is 2.
    if (entry.Name.isEmpty() || entry.Dir.isEmpty()) continue;
    preferences.setString(recentNameKey(written), entry.Name);
    preferences.setString(recentURIKey(written), entry.Dir.toString());
    ++written;
  }
  preferences.setInt(kCountKey, written);
}

void AddRecent(const model::Project &project, platform::Preferences &preferences) {
  QList<Recent> list = ListRecents(preferences);
  const int found = indexOfFolder(list, project.Dir);
  // Already first: nothing is written. Listed lower: it moves to the front under its stored name.
  // New: it goes in front under the app name.
  if (found == 0) return;
  if (found > 0)
    list.move(found, 0);
  else
    list.prepend(Recent{project.Meta.Details.Name, project.Dir});
  writeRecents(list, preferences);
}

void UpdateRecent(const model::ProjectPtr &project, platform::Preferences &preferences) {
  if (!project) return;
  QList<Recent> list = ListRecents(preferences);
  const int found = indexOfFolder(list, project->Dir);
  // Writes only when the project is listed and its stored name differs from the app name.
  if (found < 0 || list[found].Name == project->Meta.Details.Name) return;
  list[found].Name = project->Meta.Details.Name;
  writeRecents(list, preferences);
}

}  // namespace tarvex::studio
