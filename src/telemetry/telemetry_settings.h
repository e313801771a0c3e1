#pragma once

#include <QString>

namespace tarvex::telemetry {

// The telemetry service's base address: the environment's TELEMETRY_SERVER
// when set and not empty, else the build setting TARVEX_TELEMETRY_SERVER.
// Empty means telemetry is off.
QString serverAddress();

// The access code sent with every report (build setting TARVEX_TELEMETRY_ACCESS_CODE).
QString accessCode();

}  // namespace tarvex::telemetry
