/*
 * Chooses the language-model service for a prompt. kServices lists the adapters in the order they
 * are preferred, and both hasServiceKey and runPrompt walk that list. Each key variable is read
 * from the environment at call time, so the first non-empty key wins and any later key is ignored.
 */
#include "app/ai/prompt.h"

#include "app/ai/anthropic/anthropic.h"
#include "app/ai/openai/openai.h"

namespace tarvex::app::ai {

namespace {

// The services in the order they are chosen, each with the environment
// variable that holds its key.
struct Service {
  const char *keyVariable;
  PromptReply (*run)(const QByteArray &key, const QString &intro, const QString &content,
                     const platform::CancelTokenPtr &cancel);
};
// Each entry starts from its adapter's default config and adds only the caller's cancel token, so
// the base address and the timeout stay the adapter's own.
const Service kServices[] = {
    {"ANTHROPIC_API_KEY",
     [](const QByteArray &key, const QString &intro, const QString &content, const platform::CancelTokenPtr &cancel) {
       ServiceConfig config = anthropic::defaultConfig();
       config.cancel = cancel;
       return anthropic::RunPrompt(key, intro, content, config);
     }},
    {"OPENAI_KEY",
     [](const QByteArray &key, const QString &intro, const QString &content, const platform::CancelTokenPtr &cancel) {
       ServiceConfig config = openai::defaultConfig();
       config.cancel = cancel;
       return openai::RunPrompt(key, intro, content, config);
     }},
};

}  // namespace

bool hasServiceKey() {
  for (const Service &service : kServices)
    if (!qgetenv(service.keyVariable).isEmpty()) return true;
  return false;
}

PromptReply runPrompt(const QString &intro, const QString &content, const platform::CancelTokenPtr &cancel) {
  // Example: with ANTHROPIC_API_KEY set but empty and OPENAI_KEY set, the first entry is skipped
  // and the OpenAI adapter gets the key.
  for (const Service &service : kServices)
    if (const QByteArray key = qgetenv(service.keyVariable); !key.isEmpty())
      return service.run(key, intro, content, cancel);
  return {QString(), platform::Error(QStringLiteral("No supported API key found"))};
}

}  // namespace tarvex::app::ai
