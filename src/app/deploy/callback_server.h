#pragma once

#include <QByteArray>
#include <QObject>
#include <functional>

#include "platform/error.h"

class QTcpServer;

namespace tarvex::app::deploy {

// The page the callback answers with.
QByteArray callbackPage();

// The login's local HTTP server on 127.0.0.1: it answers GET /callback with
// callbackPage() and hands the request's "code" and "state" query values on;
// every other request gets 404. Each connection is bounded: one that has not
// sent a whole request head within `connectionTimeoutMs` is dropped, and so is
// a head over 16 KiB. Lives on the UI thread; nothing blocks.
class CallbackServer : public QObject {
 public:
  using Received = std::function<void(QByteArray code, QByteArray state)>;

  explicit CallbackServer(Received received, int connectionTimeoutMs = 10'000, QObject *parent = nullptr);
  ~CallbackServer() override;

  platform::Error listen(int port);
  bool listening() const;
  // Stops listening and drops every open connection.
  void close();

 private:
  void accept();

  Received received_;
  int connectionTimeoutMs_;
  QTcpServer *server_;
};

}  // namespace tarvex::app::deploy
