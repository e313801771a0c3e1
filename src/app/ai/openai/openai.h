#pragma once

#include "app/ai/service.h"

namespace tarvex::app::ai::openai {

inline constexpr char kModel[] = "gpt-3.5-turbo";

// OPENAI_BASE_URL, or the service's public address (with its "/v1").
ServiceConfig defaultConfig();

// One Chat Completions request with a single user message; the reply is the
// content of the first choice's message (empty when there is no choice). On
// failure the error comes with whatever text the reply gave.
PromptReply RunPrompt(const QByteArray &key, const QString &intro, const QString &content,
                      const ServiceConfig &config = defaultConfig());

}  // namespace tarvex::app::ai::openai
