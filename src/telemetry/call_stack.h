#pragma once

// The calling chain of an error report, taken where the report is made and
// turned into text later on a background thread.

#include <QString>
#include <memory>

namespace tarvex::telemetry {

class CallStack {
 public:
  CallStack();
  ~CallStack();
  CallStack(CallStack &&) noexcept;
  CallStack &operator=(CallStack &&) noexcept;

  // The frames of the calling thread, from the caller of the function that
  // calls capture() outward. Cheap: only return addresses are taken.
  [[gnu::noinline]] static CallStack capture();

  int size() const;

  // One line per frame, "  <source file>:<line>\n", innermost first. A frame
  // without debug information gives its function name (or "??") and line 0.
  // Resolving reads the executable's debug information once per process; all
  // calls share one resolver thread and block until it is done.
  QString text() const;

 private:
  struct Frames;
  std::unique_ptr<Frames> frames_;
};

}  // namespace tarvex::telemetry
