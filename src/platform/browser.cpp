#include "platform/browser.h"

#include <QDesktopServices>

namespace tarvex::platform {

Error DesktopBrowser::open(const QUrl &url) {
  if (!url.isValid() || url.scheme().isEmpty()) return Error(QStringLiteral("not an address: ") + url.toString());
  if (!QDesktopServices::openUrl(url)) return Error(QStringLiteral("cannot open ") + url.toString());
  return {};
}

}  // namespace tarvex::platform
