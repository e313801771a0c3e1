#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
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

// Reads the metadata file into `app`. Whatever the outcome, `app` afterwards
// holds a fresh record whose folder is the file's parent, filled as far as
// the file was decoded; keys the record doesn't have are ignored.
platform::Error LoadApp(const platform::Address &file, VumoApp &app);

// Decodes the text of a metadata file into `app` (which should be fresh).
platform::Error decodeApp(const QByteArray &text, VumoApp &app);

// Writes `app` as the metadata file, replacing the old one atomically. A file
// that is a link leading out of its folder is not written through.
platform::Error SaveApp(const platform::Address &file, const VumoApp &app);

// The file's text in its fixed layout: Website, then [Details] (Build always),
// then [Development] and [Release]; empty texts and tables left out; keys
// inside tables indented by two blanks.
QByteArray encodeApp(const VumoApp &app);

}  // namespace tarvex::model
