/*
 * Sends one HTTP request per call through libcurl's easy interface and returns everything in an
 * HttpResponse. send checks the method and the upload files, then configures a handle. It then
 * blocks in curl_easy_perform while three callbacks share one Transfer record: readHeader collects
 * reply headers, writeBody counts and delivers body bytes, and reportProgress watches for
 * cancellation, stalls and progress. A callback that stops the transfer sets a flag in the
 * Transfer, and after perform returns, send turns the first matching flag, or else libcurl's code,
 * into the error text.
 */
#include "platform/http_client.h"

#include <curl/curl.h>

#include <QFileInfo>
#include <chrono>
#include <memory>
#include <mutex>

namespace tarvex::platform {

QByteArray HttpResponse::header(const QByteArray &name) const {
  for (const HttpHeader &h : headers) {
    if (h.name.compare(name, Qt::CaseInsensitive) == 0) return h.value;
  }
  return {};
}

namespace {

// State shared with libcurl's callbacks during one transfer.
struct Transfer {
  const HttpRequest *request = nullptr;
  HttpResponse *response = nullptr;
  CURL *curl = nullptr;
  qint64 received = 0;
  // -1 and -2 differ from any pair reportProgress passes (dlnow is at least 0, total is -1 or
  // positive), so the first progress call always reports.
  qint64 lastReportedReceived = -1;
  qint64 lastReportedTotal = -2;
  bool overCap = false;
  bool aborted = false;
  bool headersReported = false;
  bool cancelled = false;
  bool stalled = false;
  // The first progress call sees a count of 0, which differs from -1, so the stall clock really
  // starts at that call rather than here.
  curl_off_t lastMoved = -1;  // bytes moved either way at the last change
  std::chrono::steady_clock::time_point lastMovedAt = std::chrono::steady_clock::now();
};

// Tells the request its reply's status and headers, once.
void reportHeaders(Transfer *t, CURL *c) {
  // Runs before every body chunk and once more after perform; the flag limits it to one call, and
  // the status read here belongs to the reply whose body is arriving.
  if (t->headersReported || !t->request->headersReceived) return;
  t->headersReported = true;
  long status = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  t->request->headersReceived(int(status), t->response->headers);
}

size_t writeBody(char *data, size_t size, size_t count, void *user) {
  auto *t = static_cast<Transfer *>(user);
  reportHeaders(t, t->curl);
  const qint64 n = qint64(size * count);
  // Example: with maxBodyBytes 100 and 90 bytes received, a 20-byte chunk gives 110 > 100, so
  // nothing of it is kept and overCap is set; a body exactly at the cap passes.
  if (t->received + n > t->request->maxBodyBytes) {
    t->overCap = true;
    return 0;  // a short count makes libcurl stop with a write error
  }
  t->received += n;
  // With a sink the bytes go to it and response.body stays empty; a false answer stops the
  // transfer like the cap does.
  if (t->request->sink) {
    if (!t->request->sink(data, qsizetype(n))) {
      t->aborted = true;
      return 0;
    }
  } else {
    t->response->body.append(data, qsizetype(n));
  }
  return size * count;
}

size_t readHeader(char *data, size_t size, size_t count, void *user) {
  auto *t = static_cast<Transfer *>(user);
  // libcurl passes one header line per call, with its line ending, which trimmed() removes.
  const QByteArray line = QByteArray(data, qsizetype(size * count)).trimmed();
  if (line.startsWith("HTTP/")) {
    // Clearing here leaves only the last reply's headers, which is why reportHeaders waits for the
    // body or the end.
    t->response->headers.clear();  // a new reply (after a redirect or an interim 1xx)
  } else if (const int colon = line.indexOf(':'); colon > 0) {
    t->response->headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
  }
  return size * count;
}

int reportProgress(void *user, curl_off_t dltotal, curl_off_t dlnow, curl_off_t, curl_off_t ulnow) {
  auto *t = static_cast<Transfer *>(user);
  // A nonzero return makes libcurl abort the transfer; the flag tells send why.
  if (t->request->cancel && t->request->cancel->cancelled()) {
    t->cancelled = true;
    return 1;
  }
  if (t->request->stallTimeoutMs > 0) {
    const auto now = std::chrono::steady_clock::now();
    // Any change in the combined byte count restarts the stall clock; e.g. with stallTimeoutMs
    // 5000 and the count stuck at 4096 since time T, the first call at or after T+5 s fails.
    if (dlnow + ulnow != t->lastMoved) {
      t->lastMoved = dlnow + ulnow;
      t->lastMovedAt = now;
    } else if (now - t->lastMovedAt >= std::chrono::milliseconds(t->request->stallTimeoutMs)) {
      t->stalled = true;
      return 1;
    }
  }
  if (!t->request->progress) return 0;
  // libcurl reports 0 while the length is unknown, which becomes -1 for the caller.
  const qint64 total = dltotal > 0 ? qint64(dltotal) : -1;
  // Reports only on change, since libcurl calls this repeatedly with the same numbers while
  // waiting.
  if (dlnow != t->lastReportedReceived || total != t->lastReportedTotal) {
    t->lastReportedReceived = dlnow;
    t->lastReportedTotal = total;
    t->request->progress(qint64(dlnow), total);
  }
  return 0;
}

// One deleter type serves the three libcurl objects through overloads, chosen by the unique_ptr's
// pointer type.
struct CurlDeleter {
  void operator()(CURL *c) const { curl_easy_cleanup(c); }
  void operator()(curl_slist *l) const { curl_slist_free_all(l); }
  void operator()(curl_mime *m) const { curl_mime_free(m); }
};

class CurlHttpClient : public HttpClient {
 public:
  HttpResponse send(const HttpRequest &request) override {
    // At the first request rather than when the client is made at start-up:
    // it sets up the TLS library, which takes a while.
    static std::once_flag initialised;
    // call_once keeps the global set-up to a single run even when sends start on several threads
    // at once.
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    HttpResponse response;
    const bool post = request.method == "POST";
    // The method is compared case-sensitively, so "get" is rejected.
    if (!post && request.method != "GET" && request.method != "HEAD") {
      response.error = Error(QStringLiteral("unsupported HTTP method %1").arg(QString::fromLatin1(request.method)));
      return response;
    }
    // Checked before a handle exists, so a missing upload file fails without any network traffic.
    for (const HttpFormFile &file : request.formFiles) {
      const QFileInfo info(file.path);
      if (!info.isFile() || !info.isReadable()) {
        response.error = Error(QStringLiteral("cannot read %1 for the upload").arg(file.path));
        return response;
      }
    }

    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) {
      response.error = Error(QStringLiteral("cannot start an HTTP transfer"));
      return response;
    }
    CURL *c = curl.get();
    // libcurl writes a message here on failure; zero-filled, so an empty first byte means none was
    // written.
    char errorText[CURL_ERROR_SIZE] = {};
    const QByteArray url = request.url.toUtf8();
    // Lives on this stack frame for the whole perform; the callbacks reach it through the data
    // pointers set below.
    Transfer transfer{&request, &response, c};

    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(request.connectTimeoutMs));
    // Covers the whole transfer, connecting included; 0 would mean no limit to libcurl.
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(request.timeoutMs));
    // A HEAD reply declares the length of a body it doesn't send.
    if (request.method != "HEAD") curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(request.maxBodyBytes));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, readHeader);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &transfer);
    // The progress callback is switched on only when something needs it, because libcurl leaves it
    // off by default.
    if (request.progress || request.cancel || request.stallTimeoutMs > 0) {
      curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
      curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, reportProgress);
      curl_easy_setopt(c, CURLOPT_XFERINFODATA, &transfer);
    }
    // Redirects are followed only for GET and HEAD, at most 10 hops, and only to http or https.
    if (request.followRedirects && !post) {
      curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
      curl_easy_setopt(c, CURLOPT_MAXREDIRS, 10L);
      curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    }

    // Declared after curl, so it is freed before the handle is cleaned up.
    std::unique_ptr<curl_mime, CurlDeleter> mime;
    if (request.method == "HEAD") {
      curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
    } else if (post && !request.formFiles.isEmpty()) {
      mime.reset(curl_mime_init(c));
      for (const HttpFormFile &file : request.formFiles) {
        curl_mimepart *part = curl_mime_addpart(mime.get());
        curl_mime_name(part, file.field.constData());
        curl_mime_filedata(part, QFile::encodeName(file.path).constData());
        curl_mime_filename(part, file.fileName.toUtf8().constData());
        if (!file.contentType.isEmpty()) curl_mime_type(part, file.contentType.constData());
      }
      curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get());
    } else if (post) {
      curl_easy_setopt(c, CURLOPT_POST, 1L);
      // An explicit size lets the body contain zero bytes; libcurl reads request.body in place
      // during perform instead of copying it.
      curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
      curl_easy_setopt(c, CURLOPT_POSTFIELDS, request.body.constData());
    } else {
      curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    }

    curl_slist *headerList = nullptr;
    for (const HttpHeader &h : request.headers) {
      // "Name;" is libcurl's form for a header with an empty value.
      const QByteArray line = h.value.isEmpty() ? h.name + ';' : h.name + ": " + h.value;
      headerList = curl_slist_append(headerList, line.constData());
    }
    if (post) headerList = curl_slist_append(headerList, "Expect:");  // no 100-continue round trip
    // Owns the list for the rest of send, so it outlives perform.
    std::unique_ptr<curl_slist, CurlDeleter> headers(headerList);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headerList);

    // A cancel while the transfer waits is seen at the progress function's
    // next call (about once a second, or as bytes move).
    if (request.cancel && request.cancel->cancelled()) {
      response.error = Error(QStringLiteral("request cancelled"));
      response.cancelled = true;
      return response;
    }
    // Blocks until the transfer ends; all callbacks run on this thread meanwhile.
    const CURLcode code = curl_easy_perform(c);
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    response.status = int(status);
    // A reply with an empty body never reaches writeBody, so its headers are reported here; status
    // 0 means no reply arrived.
    if (status != 0) reportHeaders(&transfer, c);
    // Success here says only that the transfer worked; a 404 still returns without error, and
    // succeeded() checks the status.
    if (code == CURLE_OK) return response;

    // Callback flags are checked before libcurl's code, because a stop from a callback surfaces
    // only as a generic write or abort code.
    if (transfer.overCap || code == CURLE_FILESIZE_EXCEEDED) {
      response.error = Error(QStringLiteral("reply body larger than %1 bytes").arg(request.maxBodyBytes));
    } else if (transfer.cancelled) {
      response.error = Error(QStringLiteral("request cancelled"));
      response.cancelled = true;
    } else if (transfer.stalled) {
      // Example: 2500 ms gives "no data for 2.5 s".
      response.error = Error(QStringLiteral("no data for %1 s").arg(request.stallTimeoutMs / 1000.0));
    } else if (transfer.aborted) {
      response.error = Error(QStringLiteral("transfer aborted"));
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
      response.error = Error(QStringLiteral("request timed out"));
    } else {
      // libcurl's texts name the host and port at most, never headers or bodies.
      const QString detail = errorText[0] ? QString::fromUtf8(errorText) : QString::fromUtf8(curl_easy_strerror(code));
      response.error = Error(detail);
    }
    // A partial body is dropped on failure; with a sink it was never stored.
    if (!transfer.request->sink) response.body.clear();
    return response;
  }
};

}  // namespace

HttpClient &defaultHttpClient() {
  // One client for the process, made at the first call.
  static CurlHttpClient client;
  return client;
}

}  // namespace tarvex::platform
