#pragma once

#include <QByteArray>
#include <QString>

#include "app/ai/service.h"

namespace tarvex::app::ai {

// Picks the service by the environment, read at every call: the Anthropic
// service when ANTHROPIC_API_KEY is set, else the OpenAI service when
// OPENAI_KEY is set, else the error "No supported API key found". Cancelling
// `cancel` ends the request.
PromptReply runPrompt(const QString &intro, const QString &content, const platform::CancelTokenPtr &cancel = {});

// Whether runPrompt has a service to call: ANTHROPIC_API_KEY or OPENAI_KEY is
// set and not empty.
bool hasServiceKey();

}  // namespace tarvex::app::ai
