/*
 * Holds the helpers every service adapter shares: the message text, the base address from the
 * environment, the JSON POST, and the error text of a failed call. postJson sends through the
 * configured client, or through the default one when none is set. serviceError turns a failed
 * response into plain text with the key blanked out.
 */
#include "app/ai/service.h"

#include <nlohmann/json.hpp>

namespace tarvex::app::ai {

using nlohmann::json;

QString messageText(const QString &intro, const QString &content) {
  // Example: intro "  Hi " and content "Go\n" give "Hi\n\nGo".
  return intro.trimmed() + QStringLiteral("\n\n") + content.trimmed();
}

QString baseUrlFromEnvironment(const char *variable, const QString &fallback) {
  QString url = qEnvironmentVariable(variable);
  if (url.isEmpty()) url = fallback;
  while (url.endsWith(QLatin1Char('/'))) url.chop(1);
  return url;
}

platform::HttpResponse postJson(const ServiceConfig &config, const QString &path, QList<platform::HttpHeader> headers,
                                const QByteArray &body) {
  platform::HttpRequest request;
  request.method = "POST";
  request.url = config.baseUrl + path;
  // Content-Type is appended after the caller's headers, which carry the key.
  headers.append(platform::HttpHeader{"Content-Type", "application/json"});
  request.headers = std::move(headers);
  request.body = body;
  request.timeoutMs = config.timeoutMs;
  request.cancel = config.cancel;
  // The reference stays valid for the send because the default client outlives this call.
  platform::HttpClient &http = config.http ? *config.http : platform::defaultHttpClient();
  return http.send(request);
}

platform::Error serviceError(const QString &service, const platform::HttpResponse &response, const QByteArray &key) {
  QString serviceMessage;
  // The body is parsed without exceptions; a non-JSON body just leaves serviceMessage empty.
  const json reply = json::parse(response.body.constData(), response.body.constData() + response.body.size(),
                                 nullptr, false);
  if (reply.is_object() && reply.contains("error") && reply["error"].is_object()) {
    const json &error = reply["error"];
    if (error.contains("message") && error["message"].is_string()) {
      serviceMessage = QString::fromStdString(error["message"].get<std::string>());
    }
  }
  QString text;
  // A transport failure takes its message from the client. Only an HTTP reply adds the status and
  // the service's own message, for example "OpenAI: HTTP status 429: <message>".
  if (response.error.failed()) {
    text = service + QStringLiteral(": ") + response.error.message();
  } else {
    text = service + QStringLiteral(": HTTP status %1").arg(response.status);
    if (!serviceMessage.isEmpty()) text += QStringLiteral(": ") + serviceMessage;
  }
  // The replacement runs over the whole text, so a transport message that echoed the key is
  // blanked too.
  if (!key.isEmpty()) text.replace(QString::fromUtf8(key), QStringLiteral("[key]"));
  return platform::Error(text);
}

}  // namespace tarvex::app::ai
