/*
 * Default bodies for Editor (no text, appending refused), plus showFailure, which shows an error
 * in the UI's dialogs or logs it when there are none.
 */
#include "editors/editor.h"
#include "editors/ui.h"
#include "platform/dialogs.h"
#include "platform/error_log.h"

namespace tarvex::editors {

Editor::~Editor() = default;
std::optional<QString> Editor::Text() { return std::nullopt; }
bool Editor::AppendText(const QString &) { return false; }
UI::~UI() = default;

bool showFailure(UI &ui, const platform::Error &err) {
  if (!err) return false;
  if (platform::Dialogs *dialogs = ui.Dialogs())
    dialogs->showError(err, ui.Window());
  else
    platform::logError(err.message());
  return true;
}

}  // namespace tarvex::editors
