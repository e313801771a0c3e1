/*
 * Serves the update from an HTTP server behind the Source interface. Every request passes through
 * sendChecked, which follows redirects by hand and checks each address with checkUpdateAddress
 * before asking it, so only https addresses, or plain http to a loopback host, are contacted.
 * LatestVersion reads the Last-Modified date of a HEAD reply, GetSignature fetches the address
 * with ".ed25519" appended, and Get runs the download as a task of its own whose sink pushes the
 * body into a Pipe shared with an HttpBodyStream. Get returns once the reply's headers are in; the
 * reader then pulls chunks while the writer waits whenever too much is buffered.
 */
#include "selfupdate/http_source.h"

#include <QRegularExpression>
#include <QUrl>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <optional>

#include "selfupdate/apply.h"
#include "selfupdate/http_date.h"
#include "selfupdate/url_template.h"

namespace tarvex::selfupdate {

namespace {

// The reply's declared body length, -1 when it declares none.
qint64 declaredLength(const QList<platform::HttpHeader> &headers) {
  // Only the first Content-Length header counts; a value that is not a number, or is negative,
  // gives -1.
  for (const platform::HttpHeader &h : headers) {
    if (h.name.compare("Content-Length", Qt::CaseInsensitive) != 0) continue;
    bool ok = false;
    const qint64 n = h.value.trimmed().toLongLong(&ok);
    return ok && n >= 0 ? n : -1;
  }
  return -1;
}

// The body of a reply that is still arriving: the request runs as a job of
// its own and hands the body over in chunks, at most kBuffered bytes ahead of
// the reader. Closing it cancels the request.
class HttpBodyStream : public ReadStream {
 public:
  // 4 << 20 is 4 MiB. The writer waits only while the buffer is at or over it, so one chunk can
  // take it past the limit.
  static constexpr qint64 kBuffered = 4 << 20;

  // Shared by the transfer task, which writes through headersReceived and the sink, and the
  // reader; every field is guarded by `mutex`, and `changed` wakes whichever side waits.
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

    // Dropping the buffered chunks frees their room, so a writer waiting in the sink wakes, sees
    // `closed` and refuses the data.
    void close() {
      {
        std::lock_guard<std::mutex> lock(mutex);
        closed = true;
        chunks.clear();
        buffered = 0;
      }
      changed.notify_all();
    }
  };

  HttpBodyStream(std::shared_ptr<Pipe> pipe, platform::TaskPtr transfer)
      : pipe_(std::move(pipe)), transfer_(std::move(transfer)) {}
  // Releasing the stream without closing it still cancels the transfer.
  ~HttpBodyStream() override { close(); }

  // Waits for data, the request's end or a close, then fills `buffer` across chunks: with size 10
  // and chunks of 6 and 8 bytes it takes all of the first and 4 of the second, leaving 4 queued.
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
    // Room was freed, so a sink waiting for the buffer to drop below kBuffered may go on.
    pipe_->changed.notify_all();
    // The end is reported only once the queue is empty and the request has ended; a failure
    // arrives together with the last bytes read.
    const bool drained = pipe_->chunks.empty() && pipe_->finished;
    if (drained && pipe_->error) return ReadResult{n, false, pipe_->error};
    return ReadResult{n, drained, {}};
  }

  void close() override {
    pipe_->close();
    // The pipe is closed first, so a sink blocked on a full buffer returns instead of waiting on a
    // reader that is gone.
    transfer_->cancel();
  }

 private:
  std::shared_ptr<Pipe> pipe_;
  platform::TaskPtr transfer_;
};

bool isRedirect(int status) {
  // 304 is not among these, so a "not modified" reply is treated as the final reply.
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// The address a redirect reply points to, resolved against the request's; empty
// when the reply is no redirect.
QString redirectTarget(const QString &from, int status, const QList<platform::HttpHeader> &headers) {
  // The first Location header with a value is used, a relative one resolved against `from`; a
  // redirect status without one counts as no redirect, so its reply is returned as final.
  if (!isRedirect(status)) return {};
  for (const platform::HttpHeader &h : headers) {
    if (h.name.compare("Location", Qt::CaseInsensitive) != 0 || h.value.trimmed().isEmpty()) continue;
    return QUrl(from).resolved(QUrl::fromEncoded(h.value.trimmed())).toString(QUrl::FullyEncoded);
  }
  return {};
}

// Whether the host is this machine's loopback interface.
bool isLoopback(const QString &host) {
  // Matches dotted addresses whose first part is 127 and whose other parts are one to three digits
  // each.
  static const QRegularExpression ipv4Loopback(QStringLiteral("^127\\.\\d{1,3}\\.\\d{1,3}\\.\\d{1,3}$"));
  return host == QLatin1String("localhost") || host == QLatin1String("::1") || ipv4Loopback.match(host).hasMatch();
}

}  // namespace

platform::Error checkUpdateAddress(const QString &address) {
  // Parsed strictly; an address with no host fails whatever its scheme, and any scheme but https
  // or http is refused. An empty Error means the address may be used.
  const QUrl url(address, QUrl::StrictMode);
  if (url.isValid() && !url.host().isEmpty()) {
    if (url.scheme() == QLatin1String("https")) return {};
    if (url.scheme() == QLatin1String("http") && isLoopback(url.host())) return {};
  }
  return platform::Error(QStringLiteral("the update address must be an https address: %1").arg(address));
}

namespace {

// The request, following redirects itself (at most kMaxRedirects), each
// address checked before it is asked; the callbacks see only the final reply.
platform::HttpResponse sendChecked(platform::HttpClient &client, platform::HttpRequest request) {
  // `asked` keeps the caller's callbacks while `request` carries wrappers that capture locals by
  // reference, which holds because they run only inside client.send below. They read request.url,
  // which each hop updates.
  const platform::HttpRequest asked = request;
  bool redirecting = false;
  // A redirect's own headers and body go to neither callback.
  request.followRedirects = false;
  // Decides per reply whether it redirects, so a redirect's headers never reach the caller, and
  // the flag steers the sink for the body that follows.
  request.headersReceived = [&](int status, const QList<platform::HttpHeader> &headers) {
    redirecting = !redirectTarget(request.url, status, headers).isEmpty();
    if (!redirecting && asked.headersReceived) asked.headersReceived(status, headers);
  };
  if (asked.sink) {
    // A redirect's body is accepted and dropped; the final body goes to the caller's sink, whose
    // answer is passed through.
    request.sink = [&](const char *data, qsizetype size) { return redirecting || asked.sink(data, size); };
  }
  // Hop 0 is the first address; up to kMaxRedirects redirects are followed and the next one fails.
  // The first address is checked too, so an http URL to a remote host fails before any request.
  for (int hop = 0;; ++hop) {
    if (const platform::Error e = checkUpdateAddress(request.url)) return platform::HttpResponse{e};
    redirecting = false;
    platform::HttpResponse reply = client.send(request);
    // A failed transfer is returned as it is, redirect or not.
    if (reply.error) return reply;
    const QString next = redirectTarget(request.url, reply.status, reply.headers);
    if (next.isEmpty()) return reply;
    if (hop == kMaxRedirects) {
      return platform::HttpResponse{platform::Error(QStringLiteral("stopped after %1 redirects").arg(kMaxRedirects))};
    }
    request.url = next;
  }
}

}  // namespace

platform::Result<Version> HTTPSource::LatestVersion(const platform::CancelTokenPtr &cancel) {
  platform::HttpRequest request;
  request.cancel = cancel;
  request.method = "HEAD";
  request.url = baseURL;
  request.timeoutMs = kUpdateRequestTimeoutMs;
  const platform::HttpResponse reply = sendChecked(client, request);
  if (reply.error) return reply.error;
  // An error page's date is no version.
  if (reply.status / 100 != 2)
    return platform::Error(QStringLiteral("the update server answered HTTP %1").arg(reply.status));
  const QByteArray lastModified = reply.header("Last-Modified");
  if (lastModified.isEmpty()) return platform::Error(QStringLiteral("no Last-Modified served"));
  const platform::Result<QDateTime> date = parseHttpDate(lastModified);
  if (!date.ok()) return date.error();
  // Only Date is filled in, the one field versions are compared by; Number and Build keep their
  // defaults.
  Version v;
  v.Date = date.value();
  return v;
}

platform::Result<QByteArray> HTTPSource::GetSignature(const platform::CancelTokenPtr &cancel) {
  platform::HttpRequest request;
  request.cancel = cancel;
  request.url = baseURL + QStringLiteral(".ed25519");
  request.timeoutMs = kUpdateRequestTimeoutMs;
  const platform::HttpResponse reply = sendChecked(client, request);
  // Only an error with no status at all is returned as it stands; otherwise the length checks
  // below decide.
  if (reply.error && reply.status == 0) return reply.error;
  const auto wrongLength = [](qint64 n) {
    return platform::Error(QStringLiteral("ed25519 signature must be 64 bytes long and was %1").arg(n));
  };
  const qint64 declared = declaredLength(reply.headers);
  // Both the declared and the received length must be exactly 64; without Content-Length the
  // message reads "was -1".
  if (declared != 64) return wrongLength(declared);
  if (reply.body.size() != 64) return wrongLength(reply.body.size());
  return reply.body;
}

platform::Result<Download> HTTPSource::Get(const std::optional<Version> &current,
                                           const platform::CancelTokenPtr &cancel) {
  // Checked here as well as in sendChecked, so that a bad address fails before any task is
  // started.
  if (const platform::Error e = checkUpdateAddress(baseURL)) return e;
  platform::HttpRequest request;
  request.url = baseURL;
  request.timeoutMs = kUpdateDownloadTimeoutMs;
  request.stallTimeoutMs = stallTimeoutMs;
  request.maxBodyBytes = kMaxUpdateSize;
  // Sent only for a valid date, in IMF-fixdate form.
  if (current && current->Date.isValid()) request.headers.append({"If-Modified-Since", formatHttpDate(current->Date)});

  auto pipe = std::make_shared<HttpBodyStream::Pipe>();
  // Called only for the final reply, since sendChecked keeps redirects from it; it records the
  // length and wakes Get's wait below.
  request.headersReceived = [pipe](int, const QList<platform::HttpHeader> &headers) {
    {
      std::lock_guard<std::mutex> lock(pipe->mutex);
      pipe->replied = true;
      pipe->length = declaredLength(headers);
    }
    pipe->changed.notify_all();
  };
  // Back-pressure: blocks while kBuffered or more bytes wait unread, and returns false once the
  // stream is closed.
  request.sink = [pipe](const char *data, qsizetype size) {
    std::unique_lock<std::mutex> lock(pipe->mutex);
    pipe->changed.wait(lock, [&] { return pipe->buffered < HttpBodyStream::kBuffered || pipe->closed; });
    if (pipe->closed) return false;
    pipe->chunks.emplace_back(data, int(size));
    pipe->buffered += size;
    pipe->changed.notify_all();
    return true;
  };
  // The transfer ends at its end, its time-out or stall limit, or its cancel
  // (closing the stream, or cancelling the check).
  const platform::TaskPtr transfer = runner.start(
      QStringLiteral("update download"), [&client = client, request, pipe](const platform::CancelTokenPtr &token) {
        // The task's own token replaces the caller's cancel, so closing the stream, which cancels
        // the task, ends the request.
        platform::HttpRequest r = request;
        r.cancel = token;
        const platform::HttpResponse reply = sendChecked(client, r);
        {
          std::lock_guard<std::mutex> lock(pipe->mutex);
          pipe->finished = true;
          // After a close no transfer error is kept; the reader gets the closed-download error
          // instead.
          if (reply.error && !pipe->closed) pipe->error = reply.error;
        }
        pipe->changed.notify_all();
      });
  // A task that has already ended by cancelling yields no stream.
  if (transfer->finished() && transfer->cancelled()) return platform::Error(QStringLiteral("request cancelled"));
  auto stream = std::make_shared<HttpBodyStream>(pipe, transfer);
  std::optional<platform::StopOnCancel> stopWithCheck;
  // The caller's token is given a callback that closes the stream, which drops its data and
  // cancels the transfer.
  if (cancel) stopWithCheck.emplace(cancel, [stream] { stream->close(); });

  std::unique_lock<std::mutex> lock(pipe->mutex);
  // Returns only once the headers are in; a request that ended without them gives its own error,
  // or a cancelled or no-reply error.
  pipe->changed.wait(lock, [&] { return pipe->replied || pipe->finished || pipe->closed; });
  if (!pipe->replied) {
    if (pipe->error) return pipe->error;
    return platform::Error(pipe->closed ? QStringLiteral("request cancelled") : QStringLiteral("no reply"));
  }
  // The length is -1 when the reply declared none.
  return Download{stream, pipe->length};
}

std::shared_ptr<Source> NewHTTPSource(platform::HttpClient *client, const QString &urlTemplate) {
  // A null client means the default client; the URL template is expanded once, here.
  return std::make_shared<HTTPSource>(client ? *client : platform::defaultHttpClient(), replaceURLTemplate(urlTemplate),
                                      platform::taskRunner());
}

}  // namespace tarvex::selfupdate
