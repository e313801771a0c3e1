#include "selfupdate/http_source.h"

#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

#include "selfupdate/apply.h"
#include "selfupdate/http_date.h"
#include "selfupdate/url_template.h"

namespace tarvex::selfupdate {

namespace {

// The reply's declared body length, -1 when it declares none.
qint64 declaredLength(const QList<platform::HttpHeader> &headers) {
  for (const platform::HttpHeader &h : headers) {
    if (h.name.compare("Content-Length", Qt::CaseInsensitive) != 0) continue;
    bool ok = false;
    const qint64 n = h.value.trimmed().toLongLong(&ok);
    return ok && n >= 0 ? n : -1;
  }
  return -1;
}

// The body of a reply that is still arriving: the request runs on a task of
// its own and hands the body over in chunks, at most kBuffered bytes ahead of
// the reader. Closing it makes the request stop at its next chunk.
class HttpBodyStream : public ReadStream {
 public:
  static constexpr qint64 kBuffered = 4 << 20;

  struct Pipe {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<QByteArray> chunks;
    qint64 buffered = 0;
    bool replied = false;   // the headers are in (or the request ended)
    qint64 length = -1;
    bool finished = false;  // the request ended
    platform::Error error;  // how it failed
    bool closed = false;
  };

  explicit HttpBodyStream(std::shared_ptr<Pipe> pipe) : pipe_(std::move(pipe)) {}
  ~HttpBodyStream() override { close(); }

  ReadResult read(char *buffer, qint64 size) override {
    std::unique_lock<std::mutex> lock(pipe_->mutex);
    pipe_->changed.wait(lock, [this] { return !pipe_->chunks.empty() || pipe_->finished || pipe_->closed; });
    if (pipe_->closed) return ReadResult{0, false, platform::Error(QStringLiteral("read on a closed download"))};
    qint64 n = 0;
    while (n < size && !pipe_->chunks.empty()) {
      QByteArray &front = pipe_->chunks.front();
      const qint64 take = std::min(size - n, qint64(front.size()));
      std::memcpy(buffer + n, front.constData(), size_t(take));
      n += take;
      if (take == front.size()) {
        pipe_->chunks.pop_front();
      } else {
        front.remove(0, int(take));
      }
    }
    pipe_->buffered -= n;
    pipe_->changed.notify_all();
    const bool drained = pipe_->chunks.empty() && pipe_->finished;
    if (drained && pipe_->error) return ReadResult{n, false, pipe_->error};
    return ReadResult{n, drained, {}};
  }

  void close() override {
    {
      std::lock_guard<std::mutex> lock(pipe_->mutex);
      pipe_->closed = true;
      pipe_->chunks.clear();
      pipe_->buffered = 0;
    }
    pipe_->changed.notify_all();
  }

 private:
  std::shared_ptr<Pipe> pipe_;
};

}  // namespace

platform::Result<Version> HTTPSource::LatestVersion() {
  platform::HttpRequest request;
  request.method = "HEAD";
  request.url = baseURL;
  request.timeoutMs = kUpdateRequestTimeoutMs;
  request.followRedirects = true;
  const platform::HttpResponse reply = client.send(request);
  if (reply.error) return reply.error;
  const QByteArray lastModified = reply.header("Last-Modified");
  if (lastModified.isEmpty()) return platform::Error(QStringLiteral("no Last-Modified served"));
  const platform::Result<QDateTime> date = parseHttpDate(lastModified);
  if (!date.ok()) return date.error();
  Version v;
  v.Date = date.value();
  return v;
}

platform::Result<QByteArray> HTTPSource::GetSignature() {
  platform::HttpRequest request;
  request.url = baseURL + QStringLiteral(".ed25519");
  request.timeoutMs = kUpdateRequestTimeoutMs;
  request.followRedirects = true;
  const platform::HttpResponse reply = client.send(request);
  if (reply.error && reply.status == 0) return reply.error;
  const auto wrongLength = [](qint64 n) {
    return platform::Error(QStringLiteral("ed25519 signature must be 64 bytes long and was %1").arg(n));
  };
  const qint64 declared = declaredLength(reply.headers);
  if (declared != 64) return wrongLength(declared);
  if (reply.body.size() != 64) return wrongLength(reply.body.size());
  return reply.body;
}

platform::Result<Download> HTTPSource::Get(const std::optional<Version> &current) {
  platform::HttpRequest request;
  request.url = baseURL;
  request.timeoutMs = kUpdateDownloadTimeoutMs;
  request.maxBodyBytes = kMaxUpdateSize;
  request.followRedirects = true;
  if (current && current->Date.isValid()) request.headers.append({"If-Modified-Since", formatHttpDate(current->Date)});

  auto pipe = std::make_shared<HttpBodyStream::Pipe>();
  request.headersReceived = [pipe](int, const QList<platform::HttpHeader> &headers) {
    {
      std::lock_guard<std::mutex> lock(pipe->mutex);
      pipe->replied = true;
      pipe->length = declaredLength(headers);
    }
    pipe->changed.notify_all();
  };
  request.sink = [pipe](const char *data, qsizetype size) {
    std::unique_lock<std::mutex> lock(pipe->mutex);
    pipe->changed.wait(lock, [&] { return pipe->buffered < HttpBodyStream::kBuffered || pipe->closed; });
    if (pipe->closed) return false;
    pipe->chunks.emplace_back(data, int(size));
    pipe->buffered += size;
    pipe->changed.notify_all();
    return true;
  };
  // The request ends by itself: at its end, at its time-out, or at the first
  // chunk after the stream was closed.
  std::thread([&client = client, request, pipe] {
    const platform::HttpResponse reply = client.send(request);
    {
      std::lock_guard<std::mutex> lock(pipe->mutex);
      pipe->finished = true;
      if (reply.error && !pipe->closed) pipe->error = reply.error;
    }
    pipe->changed.notify_all();
  }).detach();

  std::unique_lock<std::mutex> lock(pipe->mutex);
  pipe->changed.wait(lock, [&] { return pipe->replied || pipe->finished; });
  if (!pipe->replied) return pipe->error ? pipe->error : platform::Error(QStringLiteral("no reply"));
  return Download{std::make_shared<HttpBodyStream>(pipe), pipe->length};
}

std::shared_ptr<Source> NewHTTPSource(platform::HttpClient *client, const QString &urlTemplate) {
  return std::make_shared<HTTPSource>(client ? *client : platform::defaultHttpClient(), replaceURLTemplate(urlTemplate));
}

}  // namespace tarvex::selfupdate
