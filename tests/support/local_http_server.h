#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace httplib {
class Server;
}

namespace tarvex::test {

using FakeHttpHeaders = QList<QPair<QByteArray, QByteArray>>;

// One part of a multipart/form-data request as the server parsed it.
struct FakeFormPart {
  QByteArray name;
  QByteArray fileName;
  QByteArray contentType;
  QByteArray content;
};

// A request as the fake server received it.
struct FakeHttpRequest {
  QByteArray method;
  QByteArray path;   // without the query
  QByteArray query;  // the text after "?" exactly as sent; empty if none
  FakeHttpHeaders headers;
  QByteArray body;   // empty for multipart requests: see parts
  QList<FakeFormPart> parts;
  // The first header of that name (case-insensitive), empty if none; count of headers of that name.
  QByteArray header(const QByteArray &name) const;
  int headerCount(const QByteArray &name) const;
  // The decoded value of the first query field of that name ("+" is a blank), empty if none.
  QString queryValue(const QByteArray &name) const;
};

struct FakeHttpReply {
  int status = 200;
  FakeHttpHeaders headers;
  QByteArray body;
  QByteArray contentType = "application/json";
  int delayMs = 0;  // wait this long before replying (cut short when the server stops)
  bool chunked = false;  // send the body in chunked encoding, without a Content-Length
  // >= 0: the Content-Length sent instead of the body's size; when the body
  // is shorter the connection closes after it (a truncated reply).
  qint64 contentLength = -1;
  // With a body shorter than contentLength: wait this long after the body
  // before closing the connection (a stalled reply; cut short when the server
  // stops).
  int stallMs = 0;
};

using FakeHttpHandler = std::function<FakeHttpReply(const FakeHttpRequest &)>;

// An HTTP server on 127.0.0.1 with a port the system picks, for tests of
// network clients. Routes are matched by method and path; HEAD uses the GET
// route. Unrouted requests get 404 and are still recorded.
class LocalHttpServer {
 public:
  LocalHttpServer();
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer &) = delete;
  LocalHttpServer &operator=(const LocalHttpServer &) = delete;

  bool start();  // false when no port could be bound or the server didn't start listening
  void stop();   // waits for the server thread; idempotent

  // "http://127.0.0.1:PORT", no trailing slash.
  QString baseUrl() const;
  int port() const { return port_; }

  void route(const QByteArray &method, const QByteArray &path, FakeHttpHandler handler);
  void routeAll(FakeHttpHandler handler);  // for every request no route matches
  // Replies with a fixed status and body to method + path.
  void reply(const QByteArray &method, const QByteArray &path, int status, const QByteArray &body,
             const QByteArray &contentType = "application/json");

  QList<FakeHttpRequest> requests() const;
  int requestCount() const;
  void clearRequests();

 private:
  FakeHttpReply dispatch(const FakeHttpRequest &request);
  void waitOrStop(int ms);

  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  std::atomic<bool> listenEnded_{false};
  int port_ = -1;
  mutable std::mutex mutex_;
  std::condition_variable stopped_;
  bool stopping_ = false;
  QList<std::pair<QByteArray, std::pair<QByteArray, FakeHttpHandler>>> routes_;  // method, path, handler
  FakeHttpHandler fallback_;
  QList<FakeHttpRequest> requests_;
};

// A port on 127.0.0.1 where nothing listens (bound once, then released).
int unusedLocalPort();

// A socket listening on 127.0.0.1 at a port the system picks, which the
// caller accepts from or not, and closes; -1 when none could be made.
// `port` receives its port.
int listenOnLoopback(int *port);

}  // namespace tarvex::test
