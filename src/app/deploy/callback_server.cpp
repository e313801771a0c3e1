/*
 * Runs the login's one-shot HTTP receiver. accept() takes each pending connection, parents it to
 * the server, arms a single-shot timer that aborts it, and gathers bytes until the blank line that
 * ends the request head. Only the request line decides the answer: headers are ignored and a body
 * is never read. A GET for /callback reaches the Received callback only after the reply has been
 * queued and the socket told to disconnect. close() finds the open sockets because each one is a
 * direct child of the server.
 */
#include "app/deploy/callback_server.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <memory>

namespace tarvex::app::deploy {

using platform::Error;

namespace {
// Limit on the bytes gathered while no blank line has arrived; a client that crosses it is
// aborted.
constexpr int kMaxHeadBytes = 16 * 1024;
}  // namespace

QByteArray callbackPage() {
  return "<html><body><h1>Tarvex Login</h1><p>Returning to the application, you can "
         "<a href=\"javascript:close_window();\">close this window</a> now.</p></body></html>";
}

CallbackServer::CallbackServer(Received received, int connectionTimeoutMs, QObject *parent)
    : QObject(parent), received_(std::move(received)), connectionTimeoutMs_(connectionTimeoutMs),
      server_(new QTcpServer(this)) {
  connect(server_, &QTcpServer::newConnection, this, &CallbackServer::accept);
}

CallbackServer::~CallbackServer() = default;

Error CallbackServer::listen(int port) {
  // Binds only the loopback address, so other hosts cannot reach the callback.
  if (server_->listen(QHostAddress::LocalHost, quint16(port))) return {};
  return Error(QStringLiteral("cannot receive the GitHub login on port %1: %2").arg(port).arg(server_->errorString()));
}

bool CallbackServer::listening() const { return server_->isListening(); }

void CallbackServer::close() {
  server_->close();
  // abort() drops each connection at once, without flushing a reply that is still queued.
  for (QTcpSocket *socket : findChildren<QTcpSocket *>(QString(), Qt::FindDirectChildrenOnly)) socket->abort();
}

void CallbackServer::accept() {
  while (QTcpSocket *socket = server_->nextPendingConnection()) {
    // Parenting lets close() find the socket and lets the server's destruction delete it.
    socket->setParent(this);
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    // A client that sends nothing, or never reads the reply, holds a descriptor
    // only this long.
    auto *bound = new QTimer(socket);
    bound->setSingleShot(true);
    // The timer is not stopped when the head arrives, so it also bounds the time taken to flush
    // the reply. As the socket's child, it goes when the socket is deleted.
    connect(bound, &QTimer::timeout, socket, [socket] {
      socket->abort();
      socket->deleteLater();
    });
    bound->start(connectionTimeoutMs_);

    // Each connection gets its own buffer, shared by the lambda's copies.
    auto head = std::make_shared<QByteArray>();
    connect(socket, &QTcpSocket::readyRead, this, [this, socket, head] {
      head->append(socket->readAll());
      // The head may come in several chunks, so the search runs over everything gathered so far.
      const int end = head->indexOf("\r\n\r\n");
      if (end < 0) {
        if (head->size() > kMaxHeadBytes) socket->abort();
        return;
      }
      // Once the head is complete, any later bytes on this socket are ignored.
      disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
      // For example, "GET /callback?code=ab&state=xy HTTP/1.1" splits into method, target and
      // version. value() gives an empty array for a missing part, and that turns the request into
      // a 404.
      const QList<QByteArray> requestLine = head->left(head->indexOf("\r\n")).split(' ');
      const QUrl target(QString::fromLatin1(requestLine.value(1)));
      const bool isCallback = requestLine.value(0) == "GET" && target.path() == QLatin1String("/callback");
      const QByteArray status = isCallback ? "200 OK" : "404 Not Found";
      const QByteArray body = isCallback ? callbackPage() : QByteArray("not found");
      socket->write("HTTP/1.1 " + status + "\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
                    QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
      // disconnectFromHost closes only after the queued reply has been written.
      socket->disconnectFromHost();
      if (!isCallback) return;
      const QUrlQuery query(target);
      // A missing item gives an empty value, and that value still reaches the callback.
      const QByteArray code = query.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded).toUtf8();
      const QByteArray state = query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded).toUtf8();
      // The receiver may close or delete this server: nothing of it is used after.
      const Received received = received_;
      if (received) received(code, state);
    });
  }
}

}  // namespace tarvex::app::deploy
