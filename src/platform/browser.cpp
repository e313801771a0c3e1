/*
 * Opens an address with the desktop's handler for it, first rejecting invalid addresses and those
 * without a scheme.
 */
#include "platform/browser.h"

#include <QDesktopServices>

namespace tarvex::platform {

Error DesktopBrowser::open(const QUrl &url) {
  if (!url.isValid() || url.scheme().isEmpty()) return Error(QStringLiteral("not a valid address"));
  if (!QDesktopServices::openUrl(url)) return Error(QStringLiteral("no web browser was found, or it failed to start"));
  return {};
}

}  // namespace tarvex::platform
