#include "model/project.h"

#include "model/app_metadata.h"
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
  project->Meta = loaded;
  return project;
}

AppIcon VumoApp::IconResource() const {
  const QString fallback = QStringLiteral("Icon.png");
  // A name from the file counts only when it stays inside the folder.
  auto inside = [this](const QString &name) {
    auto a = storage::child(dir, name);
    return a.ok() && storage::resolvesInside(dir, a.value());
  };
  QString name = Details.Icon;
  if (!name.isEmpty() && !inside(name)) name.clear();
  if (name.isEmpty()) {
    // A failing existence check counts as absent.
    auto png = storage::child(dir, fallback);
    const bool present = png.ok() && storage::exists(png.value()).ok() && storage::exists(png.value()).value();
    if (present && inside(fallback)) name = fallback;
  }
  if (name.isEmpty()) {
    AppIcon none;
    if (auto png = storage::child(dir, fallback); png.ok()) none.address = png.value();
    return none;
  }
  AppIcon icon;
  auto address = storage::child(dir, name);
  if (!address.ok()) {
    icon.error = address.error();
    return icon;
  }
  icon.address = address.value();
  auto loaded = platform::loadImageResource(icon.address);
  if (loaded.ok()) {
    icon.resource = std::move(loaded).value();
  } else {
    icon.error = loaded.error();
  }
  return icon;
}

}  // namespace tarvex::model
