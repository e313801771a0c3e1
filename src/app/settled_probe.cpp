/*
 * Detects when a window has finished drawing and reports the time. An application-wide event
 * filter marks each paint of a widget in the window. The dispatcher's aboutToBlock signal then
 * records the first idle moment after that paint and starts a quiet timer. A later paint stops the
 * timer, so the report waits for a full quiet period after the last paint.
 */
#include "app/settled_probe.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <chrono>
#include <cstdio>

namespace tarvex::app {

std::int64_t wallClockNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

SettledProbe::SettledProbe(QWidget *window, int quietMs, std::function<void(std::int64_t)> settled)
    : QObject(window), window_(window), settled_(std::move(settled)) {
  quiet_.setSingleShot(true);
  quiet_.setInterval(quietMs);
  connect(&quiet_, &QTimer::timeout, this, [this] {
    // Guards a timeout that races a new paint. After the report, the filter is removed and
    // waitingForIdle_ stays false, so the probe stays silent.
    if (!painted_ || waitingForIdle_) return;
    qApp->removeEventFilter(this);
    settled_(idleAt_);
  });
  qApp->installEventFilter(this);
  if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance())
    connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &SettledProbe::loopIdle);
}

bool SettledProbe::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::Paint && watched->isWidgetType() &&
      static_cast<QWidget *>(watched)->window() == window_) {
    painted_ = true;
    waitingForIdle_ = true;
    quiet_.stop();
  }
  return false;
}

void SettledProbe::loopIdle() {
  if (!waitingForIdle_) return;
  waitingForIdle_ = false;
  idleAt_ = wallClockNs();
  quiet_.start();
}

void quitWhenSettledForBenchmark(QWidget *window) {
  if (qEnvironmentVariableIsEmpty("TARVEX_BENCH_SETTLED")) return;
  new SettledProbe(window, 300, [](std::int64_t at) {
    std::printf("settled %lld\n", static_cast<long long>(at));
    std::fflush(stdout);
    QCoreApplication::quit();
  });
}

}  // namespace tarvex::app
