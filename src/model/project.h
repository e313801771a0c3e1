#pragma once

#include <QMap>
#include <QString>
#include <memory>
#include <optional>

#include "platform/address.h"
#include "platform/error.h"
#include "platform/image_resource.h"

namespace tarvex::model {

// The [Details] table of VumoApp.toml.
struct AppDetails {
  QString Icon;  // file name of the app icon, relative to the project folder
  QString Name;
  QString ID;    // the app's unique ID
  QString Version;
  qint64 Build = 0;
};

// What IconResource() finds: the icon (or none), its address and an error.
struct AppIcon {
  std::optional<platform::ImageResource> resource;
  platform::Address address;
  platform::Error error;
};

// The content of VumoApp.toml.
struct VumoApp {
  QString Website;
  AppDetails Details;
  QMap<QString, QString> Development;
  QMap<QString, QString> Release;
  // The folder holding the metadata file; not written to the file. Icon names
  // resolve against it.
  platform::Address dir;

  // The icon named by Details.Icon, else Icon.png when that file exists. A name
  // that resolves outside the folder (absolute, "..", a link out) counts as no
  // name. Without a name: no resource, the address of Icon.png, no error.
  AppIcon IconResource() const;
};

// The open project: its app metadata and its folder. Never changed once it is
// set into a ProjectBinding; opening or saving builds a new one.
struct Project {
  VumoApp Meta;
  platform::Address Dir;
};

using ProjectPtr = std::shared_ptr<const Project>;

// The project for a folder, with its metadata read from VumoApp.toml. A file
// that is missing or can't be read gives the folder's name as the app name and
// logs "Failed to parse app metadata".
ProjectPtr NewProject(const platform::Address &folder);

}  // namespace tarvex::model
