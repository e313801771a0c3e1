#include "telemetry/call_stack.h"

#include <QThreadPool>
#include <future>
#include <boost/stacktrace.hpp>

namespace tarvex::telemetry {

namespace {

constexpr std::size_t kMaxFrames = 128;

// libbacktrace keeps the parsed debug information per thread, so every
// resolution runs on this one long-lived thread.
QThreadPool &resolverThread() {
  static QThreadPool *pool = [] {
    auto *p = new QThreadPool;  // lives until the process ends; its thread may be busy then
    p->setMaxThreadCount(1);
    p->setExpiryTimeout(-1);
    return p;
  }();
  return *pool;
}

}  // namespace

struct CallStack::Frames {
  boost::stacktrace::stacktrace trace;
};

CallStack::CallStack() = default;
CallStack::~CallStack() = default;
CallStack::CallStack(CallStack &&) noexcept = default;
CallStack &CallStack::operator=(CallStack &&) noexcept = default;

CallStack CallStack::capture() {
  CallStack stack;
  // Skips capture() itself and the function that called it.
  stack.frames_ = std::make_unique<Frames>(Frames{boost::stacktrace::stacktrace(2, kMaxFrames)});
  return stack;
}

int CallStack::size() const { return frames_ ? static_cast<int>(frames_->trace.size()) : 0; }

namespace {

// "  file:line\n" per frame. Runs on the resolver thread.
QString frameLines(const boost::stacktrace::stacktrace &trace) {
  QString out;
  for (const boost::stacktrace::frame &captured : trace) {
    // A return address: the call is the instruction before it.
    const boost::stacktrace::frame f(reinterpret_cast<boost::stacktrace::frame::native_frame_ptr_t>(
        reinterpret_cast<std::uintptr_t>(captured.address()) - 1));
    std::string file = f.source_file();
    std::size_t line = f.source_line();
    if (file.empty()) {
      file = f.name();
      line = 0;
    }
    if (file.empty()) file = "??";
    out += QStringLiteral("  %1:%2\n").arg(QString::fromStdString(file)).arg(line);
  }
  return out;
}

}  // namespace

QString CallStack::text() const {
  if (!frames_ || frames_->trace.empty()) return {};
  // Not QtConcurrent: a future's waiter may run the task on its own thread.
  std::packaged_task<QString()> resolve([frames = frames_.get()] { return frameLines(frames->trace); });
  std::future<QString> text = resolve.get_future();
  resolverThread().start([&resolve] { resolve(); });
  return text.get();
}

}  // namespace tarvex::telemetry
