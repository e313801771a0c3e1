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

}  // namespace tarvex::platform
