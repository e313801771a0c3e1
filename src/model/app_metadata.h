#pragma once

#include <QByteArray>

#include "model/project.h"
#include "platform/address.h"
#include "platform/error.h"

namespace tarvex::model {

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
