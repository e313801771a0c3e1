#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <functional>

namespace tarvex::test {

// Runs the UI thread's event loop until `done` holds or `ms` have passed.
inline bool pumpUntil(const std::function<bool()> &done, int ms = 30'000) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(2);
  }
  return done();
}

}  // namespace tarvex::test
