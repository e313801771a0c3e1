/*
 * Gives the server address, where a non-empty TELEMETRY_SERVER environment variable wins over the
 * build setting, and the built-in access code.
 */
#include "telemetry/telemetry_settings.h"

#include <QtGlobal>

namespace tarvex::telemetry {

QString serverAddress() {
  const QString fromEnvironment = qEnvironmentVariable("TELEMETRY_SERVER");
  if (!fromEnvironment.isEmpty()) return fromEnvironment;
  return QStringLiteral(TARVEX_TELEMETRY_SERVER);
}

QString accessCode() { return QStringLiteral(TARVEX_TELEMETRY_ACCESS_CODE); }

}  // namespace tarvex::telemetry
