#pragma once

// What the language-model service adapters share: the reply record, where a
// request goes, the message text, and the JSON POST with its error texts.

#include <QByteArray>
#include <QString>

#include "platform/error.h"
#include "platform/http_client.h"

namespace tarvex::app::ai {

// What a language-model service gave for one prompt: the reply text, and the
// error when the call failed (the text may still hold what the reply gave).
struct PromptReply {
  QString text;
  platform::Error error;
};

// Where and how a service adapter sends its request.
struct ServiceConfig {
  QString baseUrl;           // no trailing "/"
  int timeoutMs = 120'000;   // the whole request, answer included
  platform::HttpClient *http = nullptr;  // nullptr: the default client
  platform::CancelTokenPtr cancel;       // cancelling it ends the request
};

// The one user message of a request: the trimmed intro, two line feeds and the
// trimmed content (an empty intro still gives the two line feeds).
QString messageText(const QString &intro, const QString &content);

// The environment variable's value, or `fallback` when it is unset or empty;
// a trailing "/" is dropped.
QString baseUrlFromEnvironment(const char *variable, const QString &fallback);

// Sends one JSON POST for a service adapter. The caller's headers carry the
// key; nothing of the request is logged.
platform::HttpResponse postJson(const ServiceConfig &config, const QString &path, QList<platform::HttpHeader> headers,
                                const QByteArray &body);

// The error of a failed service call: the service's name and the transport
// error, or the HTTP status and the message of the reply's JSON
// {"error": {"message": ...}} as plain text; `key` is blanked out should the
// service have echoed it.
platform::Error serviceError(const QString &service, const platform::HttpResponse &response, const QByteArray &key);

}  // namespace tarvex::app::ai
