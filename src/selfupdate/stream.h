#pragma once

#include <QByteArray>
#include <functional>
#include <memory>

#include "platform/error.h"

namespace tarvex::selfupdate {

// What one read of a stream gave: `n` bytes, and either the end of the stream
// (`end`) or a failure (`error`) after them.
struct ReadResult {
  qint64 n = 0;
  bool end = false;
  platform::Error error;
};

// A readable, closable stream (a download, a file, a buffer).
class ReadStream {
 public:
  virtual ~ReadStream() = default;
  // Reads up to `size` bytes into `buffer`; blocks until some arrive, the
  // stream ends or it fails.
  virtual ReadResult read(char *buffer, qint64 size) = 0;
  // Releases the stream. May be called from another thread to end a blocked
  // read with an error.
  virtual void close() = 0;
};

// A stream over bytes held in memory.
class BufferStream : public ReadStream {
 public:
  explicit BufferStream(QByteArray data) : data_(std::move(data)) {}
  ReadResult read(char *buffer, qint64 size) override;
  void close() override {}

 private:
  QByteArray data_;
  qint64 position_ = 0;
};

// Download progress: the fraction done (1 at the end of the stream; the
// declared length itself, so -1, while no length was declared) and the
// error of a failed read.
using ProgressCallback = std::function<void(double fraction, const platform::Error &error)>;

// Wraps a download and reports every read to the progress callback.
class progressReader : public ReadStream {
 public:
  progressReader(ReadStream &stream, ProgressCallback progressCallback, qint64 contentLength)
      : stream_(stream), progressCallback_(std::move(progressCallback)), contentLength_(contentLength) {}

  ReadResult read(char *buffer, qint64 size) override;
  void close() override { stream_.close(); }
  qint64 downloaded() const { return downloaded_; }
  // Whether a failed read was reported to the progress callback.
  bool reportedError() const { return reportedError_; }

 private:
  ReadStream &stream_;
  ProgressCallback progressCallback_;
  qint64 contentLength_;
  qint64 downloaded_ = 0;
  bool reportedError_ = false;
};

// Reads the stream to its end, failing once more than `limit` bytes arrive.
platform::Result<QByteArray> readAll(ReadStream &stream, qint64 limit);

}  // namespace tarvex::selfupdate
