#include "telemetry/call_stack.h"

#include <backtrace.h>
#include <QDir>
#include <mutex>

namespace tarvex::telemetry {

namespace {

constexpr std::size_t kMaxFrames = 128;

// The source tree's root as the build saw it (a compile definition).
const QString &sourceRoot() {
  static const QString root = QString::fromUtf8(TARVEX_SOURCE_DIR);
  return root;
}

// One libbacktrace state for the process: it reads the debug information
// once, on the first resolution, and keeps it. Its errors (no debug
// information, say) just leave frames unresolved.
backtrace_state *state() {
  static backtrace_state *const s = backtrace_create_state(
      nullptr, 1, [](void *, const char *, int) {}, nullptr);
  return s;
}

// Resolutions take turns; they are rare and the first one is the costly one.
std::mutex &resolving() {
  static std::mutex m;
  return m;
}

}  // namespace

CallStack CallStack::capture() {
  CallStack stack;
  stack.pcs_.reserve(kMaxFrames);
  // Skips capture() itself and the function that called it. The addresses
  // are those of the calls, not the returns.
  backtrace_simple(
      state(), 2,
      [](void *data, std::uintptr_t pc) {
        auto &pcs = *static_cast<std::vector<std::uintptr_t> *>(data);
        pcs.push_back(pc);
        return pcs.size() < kMaxFrames ? 0 : 1;
      },
      [](void *, const char *, int) {}, &stack.pcs_);
  return stack;
}

QString CallStack::reportedPath(const QString &file, const QString &root) {
  QString path = QDir::cleanPath(file);
  if (QDir::isAbsolutePath(path)) {
    if (!root.isEmpty() && path.startsWith(root) && path.size() > root.size() && path[root.size()] == QLatin1Char('/'))
      return path.mid(root.size() + 1);
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
  }
  // Relative to the folder it was compiled in (a build folder inside the
  // tree, when a compiler cache shortens the paths): "../src/a.cpp".
  while (path.startsWith(QLatin1String("../"))) path.remove(0, 3);
  return path;
}

QString CallStack::text() const {
  QString out;
  std::lock_guard<std::mutex> lock(resolving());
  for (const std::uintptr_t pc : pcs_) {
    backtrace_pcinfo(
        state(), pc,
        [](void *data, std::uintptr_t, const char *file, int line, const char *) {
          if (file && *file) {
            *static_cast<QString *>(data) +=
                QStringLiteral("  %1:%2\n").arg(reportedPath(QString::fromUtf8(file), sourceRoot())).arg(line);
          }
          return 0;
        },
        [](void *, const char *, int) {}, &out);
  }
  return out;
}

}  // namespace tarvex::telemetry
