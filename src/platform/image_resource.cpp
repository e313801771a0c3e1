#include "platform/image_resource.h"

#include <QImageReader>
#include <mutex>

#include "platform/storage.h"
#include "platform/task_runner.h"

namespace tarvex::platform {

Result<ImageResource> loadImageResource(const Address &address) {
  auto bytes = storage::readAll(address);
  if (!bytes.ok()) return bytes.error();
  return ImageResource{address.name(), std::move(bytes).value()};
}

void startLoadingImageFormats() {
  static std::once_flag started;
  std::call_once(started, [] {
    // Listing the readable formats asks every plugin, which loads it; the
    // plugins are shared by every reader of the process afterwards.
    taskRunner().start(QStringLiteral("image formats"),
                       [](const CancelTokenPtr &) { (void)QImageReader::supportedImageFormats(); });
  });
}

}  // namespace tarvex::platform
