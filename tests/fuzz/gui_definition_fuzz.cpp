// Fuzz target: any bytes as a GUI definition file. Reading must give a window
// or an error, and a window that was read must write, without a crash or
// undefined behaviour.

#include <QByteArray>
#include <cstddef>
#include <cstdint>

#include "model/gui_definition.h"
#include "platform/error_log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  // The reader logs every field it can't use; keep those lines off the terminal.
  tarvex::platform::ErrorLogCapture errors;
  tarvex::platform::StandardLogCapture standard;
  const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<int>(size));
  auto window = tarvex::model::DecodeWindow(bytes);
  // Any outcome is fine here; the fuzzer looks for crashes and undefined behaviour.
  if (window.ok()) (void)tarvex::model::encodeWindowText(*window.value());
  return 0;
}
