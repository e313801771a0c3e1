/*
 * Turns a system error number into the C library's text, optionally with its first letter lowered.
 */
#include "platform/error.h"

#include <cstring>

namespace tarvex::platform {

QString errnoText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

QString goErrnoText(int error) {
  QString text = errnoText(error);
  if (!text.isEmpty()) text[0] = text[0].toLower();
  return text;
}

}  // namespace tarvex::platform
