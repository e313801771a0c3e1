#pragma once

#include <QString>

#include "model/assistant.h"

namespace tarvex::studio {
class TarvexGUI;
}

namespace tarvex::app {

// The studio's assistant: asks the language-model service that runPrompt
// picks. Stateless, so it may be called from any thread.
class assistant : public model::Assistant {
 public:
  platform::Result<QString> Explain(const QString &code, int row, int column,
                                    const platform::CancelTokenPtr &cancel) override;
};

// The request text that Explain sends for a row and column of `code`, or the
// error "out of bounds on explanation request" for a row outside the text.
// Tabs at the start of the line are dropped, each taking 4 off the column.
platform::Result<QString> explainRequest(const QString &code, int row, int column);

// Hands an `assistant` to the studio when ANTHROPIC_API_KEY or OPENAI_KEY is
// set; returns whether it did (hasAI).
bool mainAISetup(studio::TarvexGUI &gui);

}  // namespace tarvex::app
