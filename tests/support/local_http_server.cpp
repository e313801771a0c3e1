#include "local_http_server.h"

#include <httplib.h>

#include <QTcpServer>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <chrono>

namespace tarvex::test {

namespace {
QByteArray bytes(const std::string &s) { return QByteArray(s.data(), qsizetype(s.size())); }
std::string str(const QByteArray &b) { return std::string(b.constData(), size_t(b.size())); }
}  // namespace

// Takes the first match in header order, so a missing header and one with an empty value both give
// an empty array.
QByteArray FakeHttpRequest::header(const QByteArray &name) const {
  for (const auto &h : headers) {
    if (h.first.compare(name, Qt::CaseInsensitive) == 0) return h.second;
  }
  return {};
}

int FakeHttpRequest::headerCount(const QByteArray &name) const {
  int n = 0;
  for (const auto &h : headers) n += h.first.compare(name, Qt::CaseInsensitive) == 0;
  return n;
}

// The name is compared exactly, without decoding, and a pair with no '=' is skipped. '+' becomes a
// blank before percent-decoding, so "%2B" stays a plus: with query "q=a+b%2Bc", "q" gives "a b+c".
QString FakeHttpRequest::queryValue(const QByteArray &name) const {
  for (const QByteArray &pair : query.split('&')) {
    const int eq = pair.indexOf('=');
    if (eq >= 0 && pair.left(eq) == name)
      return QString::fromUtf8(QByteArray::fromPercentEncoding(QByteArray(pair.mid(eq + 1)).replace('+', ' ')));
  }
  return {};
}

LocalHttpServer::LocalHttpServer() : server_(std::make_unique<httplib::Server>()) {}

LocalHttpServer::~LocalHttpServer() { stop(); }

bool LocalHttpServer::start() {
  // A joinable thread means the server is already listening, so the port is not bound a second
  // time.
  if (thread_.joinable()) return true;
  // This runs on httplib's worker threads, so anything it shares with the test is guarded by
  // mutex_.
  auto handle = [this](const httplib::Request &in, httplib::Response &out) {
    FakeHttpRequest request;
    request.method = bytes(in.method);
    request.path = bytes(in.path);
    const QByteArray target = bytes(in.target);
    // The target holds the raw path and query, and only the undecoded text after '?' is kept.
    if (const int q = target.indexOf('?'); q >= 0) request.query = target.mid(q + 1);
    for (const auto &[name, value] : in.headers) request.headers.append({bytes(name), bytes(value)});
    request.body = bytes(in.body);
    for (const auto &[name, file] : in.files) {
      request.parts.append({bytes(file.name), bytes(file.filename), bytes(file.content_type), bytes(file.content)});
    }
    {
      // The request is recorded before dispatch, so requests that get a 404 or a delayed reply are
      // counted too.
      std::lock_guard lock(mutex_);
      requests_.append(request);
    }
    const FakeHttpReply reply = dispatch(request);
    if (reply.delayMs > 0) waitOrStop(reply.delayMs);
    out.status = reply.status;
    for (const auto &[name, value] : reply.headers) out.set_header(str(name), str(value));
    if (reply.chunked) {
      const std::string body = str(reply.body);
      // The body goes out in 1024-byte pieces: a 2500-byte body is written as 1024, 1024 and 452
      // bytes, and done() is called once the offset reaches 2500.
      out.set_chunked_content_provider(str(reply.contentType), [body](size_t offset, httplib::DataSink &sink) {
        if (offset < body.size()) {
          const size_t n = std::min<size_t>(1024, body.size() - offset);
          sink.write(body.data() + offset, n);
        } else {
          sink.done();
        }
        return true;
      });
    } else if (reply.contentLength >= 0) {
      const std::string body = str(reply.body);
      // The announced length comes from contentLength, not the body. With contentLength 100 and a
      // 40-byte body, the provider writes 40 bytes, then returns false, and httplib closes the
      // connection.
      out.set_content_provider(
          size_t(reply.contentLength), str(reply.contentType),
          [this, body, stallMs = reply.stallMs](size_t offset, size_t length, httplib::DataSink &sink) {
            if (offset >= body.size()) {
              if (stallMs > 0) waitOrStop(stallMs);
              return false;  // drops the connection
            }
            sink.write(body.data() + offset, std::min(length, body.size() - offset));
            return true;
          });
    } else {
      out.set_content(str(reply.body), str(reply.contentType));
    }
  };
  // The pattern matches every path, so httplib hands everything to the handler and dispatch() does
  // the real routing.
  const std::string everything = ".*";
  server_->Get(everything, handle);
  server_->Post(everything, handle);
  server_->Put(everything, handle);
  server_->Patch(everything, handle);
  server_->Delete(everything, handle);
  server_->Options(everything, handle);
  // The timeout is in seconds, so an idle kept-alive connection closes after one second.
  server_->set_keep_alive_timeout(1);
  // Port 0 is never used here; a result of -1 means binding failed.
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) return false;
  listenEnded_ = false;
  // listenEnded_ is atomic because this thread writes it while start() polls it.
  thread_ = std::thread([this] {
    server_->listen_after_bind();
    listenEnded_ = true;
  });
  // stop() only takes effect once the accept loop runs: wait for it, or for
  // the listening to have ended without it, for a bounded time.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!server_->is_running() && !listenEnded_ && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  if (server_->is_running()) return true;
  // Listening never began, so the server is stopped and the thread joined before start() reports
  // failure, and the port goes back to -1.
  server_->stop();
  thread_.join();
  port_ = -1;
  return false;
}

void LocalHttpServer::stop() {
  // With no thread the server was never started or is already stopped, which is what makes stop()
  // idempotent.
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    // The flag is set under the mutex before notifying, so a waitOrStop() that checks it cannot
    // miss the wake-up.
    stopping_ = true;
  }
  stopped_.notify_all();
  server_->stop();
  thread_.join();
}

QString LocalHttpServer::baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(port_); }

void LocalHttpServer::route(const QByteArray &method, const QByteArray &path, FakeHttpHandler handler) {
  std::lock_guard lock(mutex_);
  // dispatch() takes the first matching route, so routing the same method and path again does not
  // replace the earlier handler.
  routes_.append({method, {path, std::move(handler)}});
}

void LocalHttpServer::routeAll(FakeHttpHandler handler) {
  std::lock_guard lock(mutex_);
  fallback_ = std::move(handler);
}

void LocalHttpServer::reply(const QByteArray &method, const QByteArray &path, int status, const QByteArray &body,
                            const QByteArray &contentType) {
  route(method, path, [=](const FakeHttpRequest &) {
    FakeHttpReply r;
    r.status = status;
    r.body = body;
    r.contentType = contentType;
    return r;
  });
}

// HEAD requests use the GET route, and paths must match exactly with the query excluded. The
// handler is copied under the lock and called after releasing it, so a handler may call route() or
// requests() without deadlocking.
FakeHttpReply LocalHttpServer::dispatch(const FakeHttpRequest &request) {
  FakeHttpHandler handler;
  {
    std::lock_guard lock(mutex_);
    const QByteArray method = request.method == "HEAD" ? QByteArray("GET") : request.method;
    for (const auto &[m, route] : routes_) {
      if (m == method && route.first == request.path) {
        handler = route.second;
        break;
      }
    }
    if (!handler) handler = fallback_;
  }
  if (handler) return handler(request);
  FakeHttpReply notFound;
  notFound.status = 404;
  notFound.body = "not found";
  notFound.contentType = "text/plain";
  return notFound;
}

void LocalHttpServer::waitOrStop(int ms) {
  std::unique_lock lock(mutex_);
  // The predicate ends the wait early once stopping_ is set and also guards against spurious
  // wake-ups.
  stopped_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping_; });
}

QList<FakeHttpRequest> LocalHttpServer::requests() const {
  std::lock_guard lock(mutex_);
  // Returns a copy, so the test can read it while worker threads keep appending.
  return requests_;
}

int LocalHttpServer::requestCount() const {
  std::lock_guard lock(mutex_);
  return int(requests_.size());
}

void LocalHttpServer::clearRequests() {
  std::lock_guard lock(mutex_);
  requests_.clear();
}

int unusedLocalPort() {
  QTcpServer probe;
  // Port 0 lets the system pick a free port; once the probe closes, the port is free again, though
  // another process may still take it.
  if (!probe.listen(QHostAddress::LocalHost, 0)) return -1;
  const int port = probe.serverPort();
  probe.close();
  return port;
}

int listenOnLoopback(int *port) {
  // SOCK_CLOEXEC keeps the descriptor out of child processes that are started later.
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  // sin_port stays 0 from value-initialisation, so the kernel picks the port and getsockname()
  // reads it back.
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (::bind(fd, reinterpret_cast<sockaddr *>(&address), length) != 0 || ::listen(fd, 8) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
    ::close(fd);
    return -1;
  }
  *port = ntohs(address.sin_port);
  return fd;
}

}  // namespace tarvex::test
