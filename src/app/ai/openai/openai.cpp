/*
 * Sends prompts to the OpenAI Chat Completions endpoint. RunPrompt builds a one-message request
 * from the intro and content, posts it through the shared postJson, and parses the body leniently.
 * firstChoiceText then takes the first choice's text out of the parsed reply. The base address is
 * OPENAI_BASE_URL when that is set, otherwise the public address. Failed calls go through
 * serviceError, which blanks the key out of the error text.
 */
#include "app/ai/openai/openai.h"

#include <nlohmann/json.hpp>

namespace tarvex::app::ai::openai {

using nlohmann::json;

ServiceConfig defaultConfig() {
  ServiceConfig config;
  config.baseUrl = baseUrlFromEnvironment("OPENAI_BASE_URL", QStringLiteral("https://api.openai.com/v1"));
  return config;
}

namespace {

// The first choice's message content, empty when the reply has none.
QString firstChoiceText(const json &reply) {
  // Each step checks the shape before reading, so a discarded parse result, a missing field or a
  // field of another type gives empty text rather than an exception.
  if (!reply.is_object()) return {};
  const auto choices = reply.find("choices");
  if (choices == reply.end() || !choices->is_array() || choices->empty()) return {};
  const json &choice = choices->front();
  if (!choice.is_object() || !choice.contains("message") || !choice["message"].is_object()) return {};
  const json &message = choice["message"];
  if (!message.contains("content") || !message["content"].is_string()) return {};
  return QString::fromStdString(message["content"].get<std::string>());
}

}  // namespace

PromptReply RunPrompt(const QByteArray &key, const QString &intro, const QString &content,
                      const ServiceConfig &config) {
  const json request = {
      {"model", kModel},
      {"messages", json::array({{{"role", "user"}, {"content", messageText(intro, content).toStdString()}}})},
  };
  // With the replace handler, invalid UTF-8 in a string is written as U+FFFD instead of throwing.
  const std::string body = request.dump(-1, ' ', false, json::error_handler_t::replace);
  const platform::HttpResponse response = postJson(config, QStringLiteral("/chat/completions"),
                                                   {{"Authorization", "Bearer " + key}},
                                                   QByteArray::fromStdString(body));

  // With exceptions off, a body that is not JSON yields a discarded value rather than throwing.
  const json reply = json::parse(response.body.constData(), response.body.constData() + response.body.size(),
                                 nullptr, false);
  const QString text = firstChoiceText(reply);
  // The status is checked before the shape, so a failed call still returns any text its reply
  // held, next to the error.
  if (!response.succeeded()) {
    return {text, serviceError(QStringLiteral("OpenAI"), response, key)};
  }
  if (reply.is_discarded() || !reply.is_object()) {
    return {QString(), platform::Error(QStringLiteral("OpenAI: the reply is not a JSON object"))};
  }
  return {text, {}};
}

}  // namespace tarvex::app::ai::openai
