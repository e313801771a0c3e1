#include "editors/editor.h"
#include "editors/ui.h"

namespace tarvex::editors {

Editor::~Editor() = default;
UI::~UI() = default;

}  // namespace tarvex::editors
