#pragma once

#include <QUrl>

#include "platform/error.h"

namespace tarvex::platform {

// Opens an address in the user's web browser.
class Browser {
 public:
  virtual ~Browser() = default;
  // Why the address could not be handed to a browser (the text doesn't
  // repeat the address), or no error.
  virtual Error open(const QUrl &url) = 0;
};

// The desktop's browser (QDesktopServices).
class DesktopBrowser : public Browser {
 public:
  Error open(const QUrl &url) override;
};

}  // namespace tarvex::platform
