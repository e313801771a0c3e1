/*
 * Builds the Go source for a designed window and saves it with the window definition. windowCode
 * and windowCodeLater join the exporter's text for the first screen with the makeWindow method
 * from makeWindowText. exportGo writes that text through a storage Writer that replaces the file
 * only on commit. saveGUI writes the code file and then the definition, and saveGuiEditor adds the
 * written callback, the theme and the format warning. The definition's ".gui.json" becomes
 * ".gui.go", and the code file's name without ".gui.go" names the struct.
 */
#include "editors/gui_save.h"

#include <cmath>
#include <limits>

#include "gocompat/quote.h"
#include "guibuilder/go_export.h"
#include "platform/storage.h"

namespace tarvex::editors {

namespace storage = platform::storage;

namespace {

const QString kGuiJson = QStringLiteral(".gui.json");
const QString kGuiGo = QStringLiteral(".gui.go");

// Truncates towards zero for the Resize line, so 399.9 gives 399 and -2.7 gives -2. NaN, the only
// value unequal to itself, gives 0, and values beyond the long long range clamp to its ends
// instead of overflowing the cast.
long long wholeNumber(float v) {
  const double t = std::trunc(static_cast<double>(v));
  if (!(t == t)) return 0;
  if (t >= static_cast<double>(std::numeric_limits<long long>::max())) return std::numeric_limits<long long>::max();
  if (t <= static_cast<double>(std::numeric_limits<long long>::min())) return std::numeric_limits<long long>::min();
  return static_cast<long long>(t);
}

}  // namespace

// remove drops every occurrence, not only a trailing one: "a.gui.json" gives "a", and a name
// without the ending comes back unchanged.
QString guiStem(const QString &fileName) {
  QString stem = fileName;
  stem.remove(kGuiJson);
  return stem;
}

QString guiStructNameFor(const QString &fileName) {
  return QString::fromStdString(guibuilder::guiStructName(guiStem(fileName).toStdString()));
}

// The name only has to contain the ending somewhere. A failed parent lookup is passed on as it is.
platform::Result<platform::Address> getCodeURI(const platform::Address &definition) {
  QString name = definition.name();
  if (!name.contains(kGuiJson)) return platform::Error(QStringLiteral("Failed to find extension: .gui.json"));
  auto folder = storage::parent(definition);
  if (!folder.ok()) return folder.error();
  name.replace(kGuiJson, kGuiGo);
  return storage::child(folder.value(), name);
}

std::string makeWindowText(const std::string &structName, const std::string &title, float width, float height,
                           bool fixedSize, bool fullScreen) {
  std::string out = "\nfunc (g *" + structName + ") makeWindow(a vumo.App) vumo.Window {\n\tw := a.NewWindow(" +
                    gocompat::quote(title) + ")\n";
  if (width != 0 && height != 0)
    out += "\tw.Resize(vumo.NewSize(" + std::to_string(wholeNumber(width)) + ", " +
           std::to_string(wholeNumber(height)) + "))\n";
  if (fixedSize) out += "\tw.SetFixedSize(true)\n";
  if (fullScreen) out += "\tw.SetFullScreen(true)\n";
  out += "\tw.SetContent(g.makeUI())\n\treturn w\n}";
  return out;
}

namespace {

// The window's makeWindow; an empty title gives the name.
std::string makeWindowOf(const model::Window &window, const std::string &name) {
  const std::string title = window.Title.isEmpty() ? name : window.Title.toStdString();
  return makeWindowText(guibuilder::guiStructName(name), title, window.Width, window.Height, window.FixedSize,
                        window.FullScreen);
}

}  // namespace

WindowCode windowCode(const model::Window &window, const std::string &name, guibuilder::GoFormatter *formatter) {
  WindowCode result;
  // Only the first screen's object is exported. An empty screen list, a null first screen or a
  // screen without an object all give this one error with empty text.
  if (window.Screens.empty() || !window.Screens.front() || !window.Screens.front()->Object) {
    result.error = platform::Error(QStringLiteral("the window has no screen to generate code for"));
    return result;
  }
  guibuilder::GoCode code = guibuilder::exportGoText(*window.Screens.front()->Object, window.Metadata, name, formatter);
  result.formatError = code.formatError;
  result.text = std::move(code.text) + makeWindowOf(window, name);
  return result;
}

void windowCodeLater(const model::Window &window, const std::string &name, guibuilder::GoFormatter *formatter,
                     std::function<void(WindowCode)> done, QObject *context) {
  // Each case that windowCode handles without waiting goes there with no formatter, so done still
  // runs, before this returns, and a missing screen reports its error through it.
  if (window.Screens.empty() || !window.Screens.front() || !window.Screens.front()->Object || !formatter) {
    if (done) done(windowCode(window, name, nullptr));
    return;
  }
  // The generated part is formatted; makeWindow is written formatted already.
  std::string code = guibuilder::exportGoText(*window.Screens.front()->Object, window.Metadata, name, nullptr).text;
  std::string tail = makeWindowOf(window, name);
  formatter->formatLater(
      code,
      [code, tail = std::move(tail), done = std::move(done)](platform::Result<std::string> formatted) {
        WindowCode result;
        if (formatted.ok()) {
          result.text = formatted.value() + tail;
        } else {
          result.formatError = formatted.error();
          result.text = code + tail;
        }
        if (done) done(std::move(result));
      },
      context);
}

CodeSave exportGo(const platform::Address &codeFile, const model::Window &window, guibuilder::GoFormatter *formatter) {
  CodeSave result;
  // The struct name comes from the code file's own name: "settings.gui.go" gives "settings".
  QString base = codeFile.name();
  base.remove(kGuiGo);
  WindowCode code = windowCode(window, base.toStdString(), formatter);
  if (code.error) {
    result.error = code.error;
    return result;
  }
  result.formatError = code.formatError;
  auto writer = storage::Writer::open(codeFile, storage::insideFolderOf(codeFile));
  if (!writer.ok()) {
    result.error = writer.error();
    return result;
  }
  QIODevice &out = writer.value()->device();
  const auto size = static_cast<qint64>(code.text.size());
  if (out.write(code.text.data(), size) != size) {
    result.error = platform::Error(QStringLiteral("failed to write ") + codeFile.path() + QStringLiteral(": ") +
                                   out.errorString());
    return result;  // the writer is dropped: the old file stays
  }
  result.error = writer.value()->commit();
  return result;
}

platform::Error saveGUI(const GuiSaveTarget &target, platform::Error *formatError) {
  if (!target.window) return platform::Error(QStringLiteral("no window to save"));
  platform::Error codeError;
  // A code-file failure is only remembered here, so the definition is still written below.
  // formatError is set only when exportGo actually ran.
  if (auto code = getCodeURI(target.definition); !code.ok()) {
    codeError = code.error();
  } else {
    const CodeSave saved = exportGo(code.value(), *target.window, target.formatter);
    codeError = saved.error;
    if (formatError) *formatError = saved.formatError;
  }

  auto writer = storage::Writer::open(target.definition, storage::insideFolderOf(target.definition));
  if (!writer.ok()) return writer.error();
  if (platform::Error err = model::EncodeWindow(*target.window, writer.value()->device())) return err;
  if (platform::Error err = writer.value()->commit()) return err;
  return codeError;
}

platform::Error saveGuiEditor(const GuiSaveTarget &target) {
  platform::Error formatError;
  if (platform::Error err = saveGUI(target, &formatError)) return err;
  // written runs only after saveGUI returned no error and before the theme, so a theme failure
  // still follows the callback.
  if (target.written) target.written();
  if (target.theme)
    if (platform::Error err = target.theme->save()) return err;
  // A format failure is not fatal because the files were written. It comes back only after
  // everything else succeeded, wrapped with the message.
  if (formatError) return formatError.wrap(QStringLiteral("The code was saved without formatting"));
  return {};
}

}  // namespace tarvex::editors
