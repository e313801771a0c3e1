#pragma once

// Saving a designed window: the generated Go code (<name>.gui.go, with the
// makeWindow method appended), then the definition (<name>.gui.json), then
// the project's theme (app.theme.json). Every file is replaced atomically.

#include <QString>
#include <functional>
#include <string>

#include "guibuilder/go_format.h"
#include "model/editable_theme.h"
#include "model/gui_definition.h"
#include "platform/address.h"
#include "platform/error.h"

namespace tarvex::editors {

// The file name with every ".gui.json" removed ("settings.gui.json" -> "settings").
QString guiStem(const QString &fileName);
// The struct of a window's code: "gui" for the stem "main", else stem + "Gui".
QString guiStructNameFor(const QString &fileName);

// The code file beside a definition file, the one the save writes and the
// code view shows: its name with every ".gui.json" replaced by ".gui.go"; an
// error when the name holds none.
platform::Result<platform::Address> getCodeURI(const platform::Address &definition);

// The makeWindow method appended after the generated code: it opens with an
// empty line and ends with "}" and no line break. The title (or the base name
// when empty) is written as a Go string literal; the resize line appears only
// when both sides are not 0, each cut towards zero.
std::string makeWindowText(const std::string &structName, const std::string &title, float width, float height,
                           bool fixedSize, bool fullScreen);

// What a save writes. The window's first screen is the edited one; later
// screens are written back as they were read. The size saved is the window's
// designed size, never the size of the frame on show.
struct GuiSaveTarget {
  platform::Address definition;
  model::Window *window = nullptr;
  model::ThemeFile *theme = nullptr;
  guibuilder::GoFormatter *formatter = &guibuilder::defaultGoFormatter();
  // Runs once the code and definition files are written, before the theme.
  std::function<void()> written;
};

// The code file's text for a window as a save writes it: the generated code
// of its first screen under `name` (the file's stem, "main" for
// "main.gui.json"), then the makeWindow method. Fails only when the window
// has no screen. A formatter failure leaves the unformatted code in `text`
// and comes back in `formatError`.
struct WindowCode {
  std::string text;
  platform::Error error;
  platform::Error formatError;
};
WindowCode windowCode(const model::Window &window, const std::string &name, guibuilder::GoFormatter *formatter);
// The same text without waiting for the formatter (formatLater): `done` runs
// on the thread of `context`, unless it is gone by then. The window is read
// before this returns; a null formatter gives the unformatted text at once.
void windowCodeLater(const model::Window &window, const std::string &name, guibuilder::GoFormatter *formatter,
                     std::function<void(WindowCode)> done, QObject *context);

// Writes the code file. Fails when it can't be opened or written; then the
// old file stays. A formatter failure leaves the unformatted code written and
// comes back in `formatError`.
struct CodeSave {
  platform::Error error;
  platform::Error formatError;
};
CodeSave exportGo(const platform::Address &codeFile, const model::Window &window, guibuilder::GoFormatter *formatter);

// Writes the code file, then the definition file even when the code failed.
// The error of the definition (opening, then writing) takes precedence over
// the code's.
platform::Error saveGUI(const GuiSaveTarget &target, platform::Error *formatError = nullptr);

// The whole save: saveGUI, then, only when it succeeded, the theme file,
// whose result then decides. A formatter failure is reported last, after all
// three files were written, so File › Save shows it.
platform::Error saveGuiEditor(const GuiSaveTarget &target);

}  // namespace tarvex::editors
