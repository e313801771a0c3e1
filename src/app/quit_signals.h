#pragma once

#include <QObject>

class QSocketNotifier;

namespace tarvex::app {

// While alive, SIGTERM and SIGINT end the application's event loop instead of
// the process, so shut-down runs as after a quit. The handler only writes to a
// pipe; the loop reads it and quits. The previous handlers come back when this
// is destroyed. One at a time per process.
class QuitOnSignals : public QObject {
  Q_OBJECT
 public:
  explicit QuitOnSignals(QObject *parent = nullptr);
  ~QuitOnSignals() override;

  // Whether the handlers are installed.
  bool active() const { return notifier_ != nullptr; }

 private:
  QSocketNotifier *notifier_ = nullptr;
};

}  // namespace tarvex::app
