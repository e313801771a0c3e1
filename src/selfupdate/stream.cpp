/*
 * Gives a stream over bytes in memory and a wrapper that reports download progress for another
 * stream. readAll collects a stream into one array, 64 KiB per read, under a size cap.
 */
#include "selfupdate/stream.h"

#include <algorithm>
#include <cstring>

namespace tarvex::selfupdate {

ReadResult BufferStream::read(char *buffer, qint64 size) {
  // Once position_ reaches the end, n is zero or negative and is clamped to zero, so later reads
  // return nothing with end set.
  const qint64 n = std::min(size, qint64(data_.size()) - position_);
  if (n > 0) std::memcpy(buffer, data_.constData() + position_, size_t(n));
  position_ += std::max<qint64>(n, 0);
  return ReadResult{std::max<qint64>(n, 0), position_ >= data_.size(), {}};
}

ReadResult progressReader::read(char *buffer, qint64 size) {
  const ReadResult r = stream_.read(buffer, size);
  downloaded_ += r.n;
  if (progressCallback_) {
    reportedError_ = reportedError_ || r.error.failed();
    if (r.end && !r.error) {
      progressCallback_(1, {});
    } else if (contentLength_ <= 0) {
      progressCallback_(double(contentLength_), r.error);
    } else {
      progressCallback_(double(downloaded_) / double(contentLength_), r.error);
    }
  }
  return r;
}

platform::Result<QByteArray> readAll(ReadStream &stream, qint64 limit) {
  QByteArray data;
  constexpr qint64 kChunk = 64 * 1024;
  for (;;) {
    const qint64 offset = data.size();
    // Checked before each read, so at most one chunk beyond the limit is ever buffered. The check
    // after the loop catches a final read that crossed it.
    if (offset > limit) {
      return platform::Error(QStringLiteral("update is larger than the limit of %1 bytes").arg(limit));
    }
    data.resize(qsizetype(offset + kChunk));
    const ReadResult r = stream.read(data.data() + offset, kChunk);
    data.resize(qsizetype(offset + r.n));
    if (r.error) return r.error;
    if (r.end) break;
  }
  if (data.size() > limit) {
    return platform::Error(QStringLiteral("update is larger than the limit of %1 bytes").arg(limit));
  }
  return data;
}

}  // namespace tarvex::selfupdate
