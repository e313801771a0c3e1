// Fuzz target: any bytes as a GUI definition file, decoded, turned into code
// and saved twice. Checked on every input that reads:
// - the re-save of a re-save gives the same bytes as the re-save;
// - the re-saved bytes read again;
// - no action text that isn't "g." and a method name reaches the code: the
//   code is the same with every such action taken out.
// A failed check prints why and aborts.

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "guibuilder/go_export.h"
#include "model/gui_definition.h"
#include "platform/error_log.h"

namespace {

using tarvex::model::DecodeWindow;
using tarvex::model::encodeWindowText;

[[noreturn]] void fault(const char *what, const QByteArray &a = {}, const QByteArray &b = {}) {
  std::fprintf(stderr, "gui_resave_fuzz: %s\n", what);
  if (!a.isEmpty()) std::fprintf(stderr, "--- first\n%s\n", a.constData());
  if (!b.isEmpty()) std::fprintf(stderr, "--- second\n%s\n", b.constData());
  std::abort();
}

std::string generate(const tarvex::vumo::Object &root, const tarvex::vumo::ObjectMetadata &meta) {
  using namespace tarvex::guibuilder;
  return exportCode(packagesRequired(root, meta), varsRequired(root, meta), root, meta, "main", nullptr).text;
}

// The code must not change when every action the generator may not write is
// taken out of the property tables.
void checkActions(const tarvex::model::Window &window) {
  const tarvex::vumo::ObjectPtr &root = window.Screens.front()->Object;
  tarvex::vumo::ObjectMetadata checked = window.Metadata;
  bool removed = false;
  for (const auto &[id, props] : window.Metadata) {
    for (const auto &[key, value] : props) {
      if (!tarvex::vumo::isActionKey(key) || value.empty()) continue;
      if (!tarvex::guibuilder::actionMethodName(value).empty()) continue;
      checked.find(id)->erase(key);
      removed = true;
    }
  }
  if (!removed) {
    (void)generate(*root, window.Metadata);
    return;
  }
  const std::string withActions = generate(*root, window.Metadata);
  const std::string without = generate(*root, checked);
  if (withActions != without)
    fault("an action that isn't \"g.\" and a method name changed the generated code",
          QByteArray::fromStdString(withActions), QByteArray::fromStdString(without));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  tarvex::platform::ErrorLogCapture errors;
  tarvex::platform::StandardLogCapture standard;
  const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<int>(size));
  auto read = DecodeWindow(bytes);
  if (!read.ok()) return 0;
  const tarvex::model::Window &window = *read.value();
  if (!window.Screens.empty() && window.Screens.front() && window.Screens.front()->Object) checkActions(window);

  auto resaved = encodeWindowText(*read.value());
  if (!resaved.ok()) fault("a window that was read can't be written");
  auto reread = DecodeWindow(resaved.value());
  if (!reread.ok()) fault("the re-saved bytes don't read", resaved.value());
  auto again = encodeWindowText(*reread.value());
  if (!again.ok()) fault("a re-read window can't be written");
  if (again.value() != resaved.value()) fault("the re-save of a re-save differs from the re-save", resaved.value(), again.value());
  return 0;
}
