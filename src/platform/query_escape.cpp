/*
 * Escapes a text for a URL query by passing its UTF-8 bytes through gocompat::queryEscape.
 */
#include "platform/query_escape.h"

#include "gocompat/url.h"

namespace tarvex::platform {

QString queryEscape(const QString &text) {
  const QByteArray utf8 = text.toUtf8();
  return QString::fromStdString(gocompat::queryEscape(std::string_view(utf8.constData(), size_t(utf8.size()))));
}

}  // namespace tarvex::platform
