#pragma once

// The calling chain of an error report, taken where the report is made and
// turned into text later, on whatever thread sends the report.

#include <QString>
#include <cstdint>
#include <vector>

namespace tarvex::telemetry {

class CallStack {
 public:
  // The frames of the calling thread, from the caller of the function that
  // calls capture() outward. Cheap: only return addresses are taken.
  [[gnu::noinline]] static CallStack capture();

  int size() const { return static_cast<int>(pcs_.size()); }

  // One line per frame, "  <file>:<line>\n", innermost first, an inlined
  // call before the function it was inlined into. A file in the source tree
  // is named from the tree's root ("src/app/shell.cpp"), others as
  // reportedPath says; a frame that resolves to no file is left out. The first call
  // in the process reads the debug information; any thread may call it.
  QString text() const;

  // The file name as text() writes it: an absolute path relative to
  // `sourceRoot` when under it, else its last element; a relative path (to
  // the folder it was compiled in) without its leading "../".
  static QString reportedPath(const QString &file, const QString &sourceRoot);

 private:
  std::vector<std::uintptr_t> pcs_;  // the calls' addresses
};

}  // namespace tarvex::telemetry
