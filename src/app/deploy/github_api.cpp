/*
 * Sends the login's two blocking GitHub requests. exchangeCode posts the authorisation code, PKCE
 * verifier and client credentials as a form to the token endpoint and returns the access token.
 * fetchLogin uses that token to read the user's login name. Replies are parsed leniently: a body
 * that isn't a JSON object counts as an empty object, so missing fields read as empty text. Both
 * requests carry the caller's cancel token and a 60-second stall timeout.
 */
#include "app/deploy/github_api.h"

#include <nlohmann/json.hpp>

#include "platform/query_escape.h"

namespace tarvex::app::deploy {

using platform::Error;
using platform::queryEscape;

namespace {

constexpr int kStallMs = 60'000;

nlohmann::ordered_json parseObject(const QByteArray &body) {
  // Exceptions are off, so a parse failure gives a discarded value, which is_object rejects.
  auto value = nlohmann::ordered_json::parse(body.constData(), body.constData() + body.size(), nullptr, false);
  return value.is_object() ? value : nlohmann::ordered_json::object();
}

// The text under `key`, matched regardless of case (the last match wins);
// empty when there is none or it isn't a text.
QString textField(const nlohmann::ordered_json &object, const char *key) {
  QString found;
  for (auto it = object.begin(); it != object.end(); ++it)
    if (QString::fromStdString(it.key()).compare(QLatin1String(key), Qt::CaseInsensitive) == 0)
      found = it.value().is_string() ? QString::fromStdString(it.value().get<std::string>()) : QString();
  return found;
}

}  // namespace

platform::Result<QString> exchangeCode(platform::HttpClient &http, const DeploySettings &settings, const QByteArray &code,
                                       const QByteArray &verifier, const platform::CancelTokenPtr &cancel) {
  platform::HttpRequest token;
  token.method = "POST";
  token.url = settings.tokenUrl;
  token.headers = {{"Accept", "application/json"}, {"Content-Type", "application/x-www-form-urlencoded"}};
  // Each value passes through queryEscape before being joined into the form. The code is read as
  // UTF-8 and the verifier as Latin-1.
  token.body = QStringLiteral("client_id=%1&client_secret=%2&code=%3&code_verifier=%4&grant_type=authorization_code")
                   .arg(queryEscape(settings.client.id), queryEscape(settings.client.secret),
                        queryEscape(QString::fromUtf8(code)), queryEscape(QString::fromLatin1(verifier)))
                   .toLatin1();
  token.cancel = cancel;
  token.stallTimeoutMs = kStallMs;
  const platform::HttpResponse reply = http.send(token);
  // A failed transfer returns the client's error as it is; an HTTP error status falls through to
  // the check below.
  if (reply.error) return reply.error;
  const nlohmann::ordered_json json = parseObject(reply.body);
  const QString accessToken = textField(json, "access_token");
  // A successful status without an access token is also a refusal. GitHub's "error" text, cut to
  // 80 characters, is appended when present: for example, "expired" gives "GitHub refused the
  // login code (expired)".
  if (!reply.succeeded() || accessToken.isEmpty()) {
    const QString reason = textField(json, "error");
    return Error(QStringLiteral("GitHub refused the login code%1")
                     .arg(reason.isEmpty() ? QString() : QStringLiteral(" (") + reason.left(80) + QLatin1Char(')')));
  }
  return accessToken;
}

platform::Result<QString> fetchLogin(platform::HttpClient &http, const DeploySettings &settings, const QString &accessToken,
                                     const platform::CancelTokenPtr &cancel) {
  platform::HttpRequest user;
  user.url = settings.apiBase + QStringLiteral("/user");
  user.headers = {{"Accept", "application/vnd.github+json"},
                  {"Authorization", "Bearer " + accessToken.toUtf8()},
                  {"X-GitHub-Api-Version", "2022-11-28"}};
  user.cancel = cancel;
  user.stallTimeoutMs = kStallMs;
  const platform::HttpResponse reply = http.send(user);
  // The status is not checked. A refused token gives a body without "login", so an empty name
  // comes back for the caller to reject.
  if (reply.error) return reply.error;
  return textField(parseObject(reply.body), "login");
}

}  // namespace tarvex::app::deploy
