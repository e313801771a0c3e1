#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>

class QWidget;

namespace tarvex::app {

// Benchmark aid: watches a top-level window until it has painted and the
// event loop has gone idle after its last paint, with no paint for `quiet`
// milliseconds since, then calls `settled` with the wall-clock time (ns
// since the epoch) of that first idle moment. The start-up benchmark turns it
// on with TARVEX_BENCH_SETTLED; the studio then prints the time and quits.
class SettledProbe : public QObject {
 public:
  SettledProbe(QWidget *window, int quietMs, std::function<void(std::int64_t)> settled);

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  void loopIdle();

  QWidget *window_;
  QTimer quiet_;
  std::function<void(std::int64_t)> settled_;
  bool waitingForIdle_ = false;
  bool painted_ = false;
  std::int64_t idleAt_ = 0;
};

// The wall clock in nanoseconds since the epoch, the clock the start-up
// benchmark compares with the moment it started the process.
std::int64_t wallClockNs();

// With TARVEX_BENCH_SETTLED set, prints "settled <wallClockNs>" on standard
// output once `window` has settled and quits the application; otherwise
// does nothing. The probe lives as long as `window`.
void quitWhenSettledForBenchmark(QWidget *window);

}  // namespace tarvex::app
