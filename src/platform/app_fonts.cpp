/*
 * Registers fonts held in compiled resources with the application's font database.
 */
#include "platform/app_fonts.h"

#include <QByteArray>
#include <QFontDatabase>
#include <QResource>

namespace tarvex::platform {

int addResourceFont(const QString &resource) {
  const QResource file(resource);
  if (!file.isValid() || !file.data()) return -1;
  // Compressed resource bytes can't be used in place, so they are registered from an uncompressed
  // copy; others are wrapped without copying.
  if (file.compressionAlgorithm() != QResource::NoCompression)
    return QFontDatabase::addApplicationFontFromData(file.uncompressedData());
  // The resource's bytes live as long as the program.
  return QFontDatabase::addApplicationFontFromData(
      QByteArray::fromRawData(reinterpret_cast<const char *>(file.data()), static_cast<int>(file.size())));
}

}  // namespace tarvex::platform
