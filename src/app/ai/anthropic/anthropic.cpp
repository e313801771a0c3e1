/*
 * Sends one prompt to Anthropic's Messages API and takes the text of the reply's first content
 * block, using the base address from the environment when it is set.
 */
#include "app/ai/anthropic/anthropic.h"

#include <nlohmann/json.hpp>

namespace tarvex::app::ai::anthropic {

using nlohmann::json;

ServiceConfig defaultConfig() {
  ServiceConfig config;
  config.baseUrl = baseUrlFromEnvironment("ANTHROPIC_BASE_URL", QStringLiteral("https://api.anthropic.com"));
  return config;
}

PromptReply RunPrompt(const QByteArray &key, const QString &intro, const QString &content,
                      const ServiceConfig &config) {
  const json request = {
      {"model", kModel},
      {"max_tokens", kMaxTokens},
      {"messages",
       json::array({{{"role", "user"},
                     {"content", json::array({{{"type", "text"},
                                               {"text", messageText(intro, content).toStdString()}}})}}})},
  };
  // Compact output; the replace handler swaps invalid UTF-8 for the replacement character instead
  // of throwing.
  const std::string body = request.dump(-1, ' ', false, json::error_handler_t::replace);
  const platform::HttpResponse response =
      postJson(config, QStringLiteral("/v1/messages"),
               {{"X-Api-Key", key}, {"anthropic-version", "2023-06-01"}},
               QByteArray::fromStdString(body));

  // Parsed without exceptions, so malformed JSON yields a discarded value; the HTTP status is
  // checked first, so a failed request reports the service's error rather than a parse failure.
  const json reply = json::parse(response.body.constData(), response.body.constData() + response.body.size(),
                                 nullptr, false);
  if (!response.succeeded()) {
    return {QString(), serviceError(QStringLiteral("Anthropic"), response, key)};
  }
  if (reply.is_discarded() || !reply.is_object()) {
    return {QString(), platform::Error(QStringLiteral("Anthropic: the reply is not a JSON object"))};
  }
  const auto blocks = reply.find("content");
  // A reply with no content blocks, or with a first block lacking a text string, gives empty text
  // and no error.
  if (blocks == reply.end() || !blocks->is_array() || blocks->empty()) return {};
  const json &first = blocks->front();
  if (first.is_object() && first.contains("text") && first["text"].is_string()) {
    return {QString::fromStdString(first["text"].get<std::string>()), {}};
  }
  return {};
}

}  // namespace tarvex::app::ai::anthropic
