/*
 * Connects the studio's code explanation to the language-model service. explainRequest turns a
 * cursor position in the code into a question, and Explain sends that question through runPrompt
 * with an empty intro. mainAISetup installs the assistant only when a service key is present.
 */
#include "app/assistant.h"

#include <QStringList>
#include <memory>

#include "app/ai/prompt.h"
#include "studio/tarvex_gui.h"

namespace tarvex::app {

platform::Result<QString> explainRequest(const QString &code, int row, int column) {
  const QStringList lines = code.split(QLatin1Char('\n'));
  if (row < 0 || row >= lines.size()) {
    return platform::Error(QStringLiteral("out of bounds on explanation request"));
  }
  QString line = lines.at(row);
  // Example: the line "\t\tx := 1" at column 10 becomes "x := 1" at column 2. The column can go
  // below zero and is then sent as it is.
  while (line.startsWith(QLatin1Char('\t'))) {
    line.remove(0, 1);
    column -= 4;
  }
  return QStringLiteral("For a Vumo app build with the Go programming lanugage, in the line of code `") + line +
         QStringLiteral("`, using fewer than 3 sentences describe what is meant by the code around column ") +
         QString::number(column) + QLatin1Char('.');
}

platform::Result<QString> assistant::Explain(const QString &code, int row, int column,
                                             const platform::CancelTokenPtr &cancel) {
  const platform::Result<QString> request = explainRequest(code, row, column);
  // For an out-of-range row the request error passes through unchanged, and no service is
  // contacted.
  if (!request.ok()) return request.error();
  ai::PromptReply reply = ai::runPrompt(QString(), request.value(), cancel);
  // On failure any reply text is dropped and only the error is returned.
  if (reply.error.failed()) return reply.error;
  return std::move(reply.text);
}

bool mainAISetup(studio::TarvexGUI &gui) {
  if (!ai::hasServiceKey()) return false;
  gui.SetAssistant(std::make_shared<assistant>());
  return true;
}

}  // namespace tarvex::app
