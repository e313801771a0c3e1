#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

#include "platform/error.h"
#include "platform/task_runner.h"

namespace tarvex::platform {

struct HttpHeader {
  QByteArray name;
  QByteArray value;
};

// A file part of a multipart/form-data POST, read from disk while sending.
struct HttpFormFile {
  QByteArray field;
  QString fileName;  // the name the server sees
  QString path;      // the file to send
  QByteArray contentType;  // the part's type; empty: chosen from the file name
};

struct HttpRequest {
  QByteArray method = "GET";  // "GET", "HEAD", "POST"
  QString url;
  QList<HttpHeader> headers;
  QByteArray body;                // POST body (with a Content-Type header set by the caller)
  QList<HttpFormFile> formFiles;  // non-empty: a multipart/form-data POST of these parts (body unused)
  int connectTimeoutMs = 10'000;
  int timeoutMs = 30'000;         // whole request
  qint64 maxBodyBytes = 16 << 20; // a longer reply body fails with an error
  bool followRedirects = false;   // never for POST
  // Optional: receives the body instead of HttpResponse::body; return false to abort.
  std::function<bool(const char *data, qsizetype size)> sink;
  // Optional: bytes received so far and the expected total (-1 unknown).
  std::function<void(qint64 received, qint64 total)> progress;
  // Optional: the final reply's status and headers, once, before the first
  // body byte reaches the sink (at the end when the body is empty).
  std::function<void(int status, const QList<HttpHeader> &headers)> headersReceived;
  // Cancelling it ends the transfer at once (HttpResponse::cancelled).
  CancelTokenPtr cancel;
  // > 0: the transfer fails when no byte has moved either way for this long.
  int stallTimeoutMs = 0;
};

struct HttpResponse {
  Error error;  // transport failure, time-out, stall, body over the cap, aborted, cancelled
  bool cancelled = false;
  int status = 0;  // HTTP status; 0 when no reply arrived
  QList<HttpHeader> headers;
  QByteArray body;
  // The first header of that name, compared case-insensitively; empty if none.
  QByteArray header(const QByteArray &name) const;
  bool succeeded() const { return !error.failed() && status / 100 == 2; }
};

// Blocking: call it from a background thread (or a test), never on the UI thread.
class HttpClient {
 public:
  virtual ~HttpClient() = default;
  virtual HttpResponse send(const HttpRequest &request) = 0;
};

// The libcurl client: TLS verification always on, http and https only, and
// nothing of a request (address, headers, body) written to any log.
HttpClient &defaultHttpClient();

}  // namespace tarvex::platform
