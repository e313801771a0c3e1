/*
 * Checks that logError writes its reason to the innermost live ErrorLogCapture, joined to an
 * error's message by ": " when one is given. It also checks that runOnUiThread, called from a
 * worker thread, runs its work on the test's own thread.
 */
#include <gtest/gtest.h>

#include "platform/error_log.h"
#include "platform/ui_thread.h"

#include <QEventLoop>
#include <QThread>
#include <QTimer>

using namespace tarvex::platform;

TEST(ErrorLogTest, CapturesReasonAndError) {
  ErrorLogCapture outer;
  {
    ErrorLogCapture inner;
    logError("Failed to parse app metadata", Error("toml: line 2: bad"));
    EXPECT_EQ(inner.lines(), QStringList{"Failed to parse app metadata: toml: line 2: bad"});
  }
  // With inner gone, lines reach outer again, and outer never saw the first one.
  logError("Failed to get code URI");
  EXPECT_EQ(outer.lines(), QStringList{"Failed to get code URI"});
}

TEST(UiThreadTest, WorkFromABackgroundThreadRunsOnTheUiThread) {
  QThread *ranOn = nullptr;
  QEventLoop loop;
  QThread *worker = QThread::create([&] {
    EXPECT_FALSE(onUiThread());
    runOnUiThread([&] {
      ranOn = QThread::currentThread();
      loop.quit();
    });
  });
  worker->start();
  QTimer::singleShot(10000, &loop, &QEventLoop::quit);
  loop.exec();
  worker->wait();
  delete worker;
  EXPECT_EQ(ranOn, QThread::currentThread());
  EXPECT_TRUE(onUiThread());
}
