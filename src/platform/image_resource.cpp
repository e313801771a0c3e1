#include "platform/image_resource.h"

#include "platform/storage.h"

namespace tarvex::platform {

Result<ImageResource> loadImageResource(const Address &address) {
  auto bytes = storage::readAll(address);
  if (!bytes.ok()) return bytes.error();
  return ImageResource{address.name(), std::move(bytes).value()};
}

}  // namespace tarvex::platform
