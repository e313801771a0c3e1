/*
 * Builds a project for a folder, starting from defaults taken from the folder and replacing its
 * metadata with what VumoApp.toml holds when that reads.
 */
#include "model/project.h"

#include "platform/error_log.h"
#include "platform/storage.h"

namespace tarvex::model {

namespace storage = platform::storage;

ProjectPtr NewProject(const platform::Address &folder) {
  auto project = std::make_shared<Project>();
  project->Dir = folder;
  project->Meta.Details.Name = folder.name();
  project->Meta.dir = folder;

  auto file = storage::child(folder, QStringLiteral("VumoApp.toml"));
  if (!file.ok()) {
    platform::logError(QStringLiteral("Failed to access toml file path"), file.error());
    return project;
  }
  VumoApp loaded;
  if (const platform::Error e = LoadApp(file.value(), loaded)) {
    platform::logError(QStringLiteral("Failed to parse app metadata"), e);
    return project;
  }
  // The whole Meta is replaced, so the defaults set above remain only when a step fails.
  project->Meta = loaded;
  return project;
}

}  // namespace tarvex::model
