/*
 * Sends work to the application object's thread: it runs inline when already there, is otherwise
 * queued to that thread's event loop, and is dropped when no application object exists.
 */
#include "platform/ui_thread.h"

#include <QCoreApplication>
#include <QThread>

namespace tarvex::platform {

bool onUiThread() {
  auto *app = QCoreApplication::instance();
  return app && QThread::currentThread() == app->thread();
}

void runOnUiThread(std::function<void()> work) {
  auto *app = QCoreApplication::instance();
  if (!app) return;
  if (onUiThread()) {
    work();
    return;
  }
  QMetaObject::invokeMethod(app, std::move(work), Qt::QueuedConnection);
}

}  // namespace tarvex::platform
