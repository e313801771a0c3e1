#pragma once

#include <QMap>
#include <QString>
#include <memory>
#include <optional>

#include "model/app_metadata.h"
#include "platform/address.h"
#include "platform/error.h"
#include "platform/image_resource.h"

namespace tarvex::model {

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
