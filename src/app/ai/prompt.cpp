#include "app/ai/prompt.h"

#include "app/ai/anthropic/anthropic.h"
#include "app/ai/openai/openai.h"

namespace tarvex::app::ai {

namespace {

// The services in the order they are chosen, each with the environment
// variable that holds its key.
struct Service {
  const char *keyVariable;
  PromptReply (*run)(const QByteArray &key, const QString &intro, const QString &content);
};
const Service kServices[] = {
    {"ANTHROPIC_API_KEY",
     [](const QByteArray &key, const QString &intro, const QString &content) {
       return anthropic::RunPrompt(key, intro, content);
     }},
    {"OPENAI_KEY",
     [](const QByteArray &key, const QString &intro, const QString &content) {
       return openai::RunPrompt(key, intro, content);
     }},
};

}  // namespace

bool hasServiceKey() {
  for (const Service &service : kServices)
    if (!qgetenv(service.keyVariable).isEmpty()) return true;
  return false;
}

PromptReply runPrompt(const QString &intro, const QString &content) {
  for (const Service &service : kServices)
    if (const QByteArray key = qgetenv(service.keyVariable); !key.isEmpty()) return service.run(key, intro, content);
  return {QString(), platform::Error(QStringLiteral("No supported API key found"))};
}

}  // namespace tarvex::app::ai
