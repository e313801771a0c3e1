#pragma once

#include <QString>

namespace tarvex::app::deploy {

// One GitHub OAuth application.
struct OAuthClient {
  QString id;
  QString secret;
};

// Where Deploy and the GitHub login send their requests. Built from the
// build settings and the environment by fromBuild(); tests fill it directly.
struct DeploySettings {
  QString buildServer;     // base address; empty: deploying is not set up
  OAuthClient client;      // the OAuth application for this build server
  QString authorizeUrl;    // GitHub's authorisation endpoint
  QString tokenUrl;        // GitHub's token endpoint
  QString apiBase;         // GitHub's REST API, without a trailing "/"
  int callbackPort = 8995; // the login's callback server on 127.0.0.1

  // TAMBORIX_HOST (set and not empty) replaces the build setting
  // TARVEX_BUILD_SERVER and selects the second OAuth application.
  static DeploySettings fromBuild();
};

}  // namespace tarvex::app::deploy
