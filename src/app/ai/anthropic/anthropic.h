#pragma once

#include "app/ai/service.h"

namespace tarvex::app::ai::anthropic {

inline constexpr char kModel[] = "claude-3-5-sonnet-latest";
inline constexpr int kMaxTokens = 1024;

// ANTHROPIC_BASE_URL, or the service's public address.
ServiceConfig defaultConfig();

// One Messages API request with a single user message; the reply is the text
// of the first content block (empty, without error, when there is none). On
// failure the text is empty.
PromptReply RunPrompt(const QByteArray &key, const QString &intro, const QString &content,
                      const ServiceConfig &config = defaultConfig());

}  // namespace tarvex::app::ai::anthropic
