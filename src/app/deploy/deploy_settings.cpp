/*
 * Builds the deploy settings from compile-time definitions and one environment variable. A
 * non-empty TAMBORIX_HOST replaces the build server and selects the host OAuth client. Trailing
 * slashes are then cut from the server address, so "srv//" becomes "srv".
 */
#include "app/deploy/deploy_settings.h"

#include <QtGlobal>

namespace tarvex::app::deploy {

DeploySettings DeploySettings::fromBuild() {
  DeploySettings s;
  const QString host = qEnvironmentVariable("TAMBORIX_HOST");
  if (host.isEmpty()) {
    s.buildServer = QStringLiteral(TARVEX_BUILD_SERVER);
    s.client = {QStringLiteral(TARVEX_GITHUB_CLIENT_ID), QStringLiteral(TARVEX_GITHUB_CLIENT_SECRET)};
  } else {
    s.buildServer = host;
    s.client = {QStringLiteral(TARVEX_GITHUB_HOST_CLIENT_ID), QStringLiteral(TARVEX_GITHUB_HOST_CLIENT_SECRET)};
  }
  while (s.buildServer.endsWith(QLatin1Char('/'))) s.buildServer.chop(1);
  s.authorizeUrl = QStringLiteral(TARVEX_GITHUB_AUTHORIZE_URL);
  s.tokenUrl = QStringLiteral(TARVEX_GITHUB_TOKEN_URL);
  s.apiBase = QStringLiteral(TARVEX_GITHUB_API_BASE);
  // The build value replaces the field's default of 8995, which only settings filled directly
  // keep.
  s.callbackPort = TARVEX_GITHUB_CALLBACK_PORT;
  return s;
}

}  // namespace tarvex::app::deploy
