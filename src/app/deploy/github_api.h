#pragma once

#include <QByteArray>
#include <QString>

#include "app/deploy/deploy_settings.h"
#include "platform/error.h"
#include "platform/http_client.h"

namespace tarvex::app::deploy {

// GitHub's two requests of a login, sent through the shared HTTP client. Both
// block: call them from a background job, which passes its cancel token on.

// Exchanges an authorisation code (with the PKCE verifier and the OAuth
// client) for an access token; a refusal is an error naming GitHub's reason.
platform::Result<QString> exchangeCode(platform::HttpClient &http, const DeploySettings &settings, const QByteArray &code,
                                       const QByteArray &verifier, const platform::CancelTokenPtr &cancel);

// The signed-in user's login name from GET <api>/user; empty when the reply
// holds none (a refused token included). Only a failed transfer is an error.
platform::Result<QString> fetchLogin(platform::HttpClient &http, const DeploySettings &settings, const QString &accessToken,
                                     const platform::CancelTokenPtr &cancel);

}  // namespace tarvex::app::deploy
