#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include "platform/address.h"
#include "platform/error.h"

namespace tarvex::platform {

// A named picture held as the bytes of its file (PNG, SVG, ...).
struct ImageResource {
  QString name;
  QByteArray content;

  // Decodes the bytes (a null image when they are no picture Qt can read).
  QImage image() const { return QImage::fromData(content); }
};

// Reads the file at the address into a resource named after the file.
Result<ImageResource> loadImageResource(const Address &address);

// Loads Qt's image-format plugins as a job of taskRunner() (once per
// process). The first picture file read loads all of them, which otherwise
// happens on the UI thread while the window paints for the first time.
// Needs the application object.
void startLoadingImageFormats();

}  // namespace tarvex::platform
