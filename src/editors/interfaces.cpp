#include "editors/editor.h"
#include "editors/ui.h"

namespace tarvex::editors {

Editor::~Editor() = default;
std::optional<QString> Editor::Text() { return std::nullopt; }
bool Editor::AppendText(const QString &) { return false; }
UI::~UI() = default;

}  // namespace tarvex::editors
