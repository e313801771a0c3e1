#include "selfupdate/apply.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/storage.h"
#include "selfupdate/osext.h"

namespace tarvex::selfupdate {

namespace {

platform::Error pathError(const char *op, const QString &path, int error) {
  return platform::Error(QStringLiteral("%1 %2: %3").arg(QLatin1String(op), path, platform::goErrnoText(error)));
}

// A read-only stream over an open file.
class FileStream : public ReadStream {
 public:
  explicit FileStream(const QString &path) : file_(path) {}
  platform::Error open() {
    if (!file_.open(QIODevice::ReadOnly)) return platform::Error(QStringLiteral("open %1: %2").arg(file_.fileName(), file_.errorString()));
    return {};
  }
  ReadResult read(char *buffer, qint64 size) override {
    const qint64 n = file_.read(buffer, size);
    if (n < 0) return ReadResult{0, false, platform::Error(file_.errorString())};
    return ReadResult{n, file_.atEnd(), {}};
  }
  void close() override { file_.close(); }

 private:
  QFile file_;
};

// Writes the content into a new file at `path`: a stale file there is
// removed first, the new one created exclusively without following a link,
// given `mode` explicitly (so the creation mask doesn't narrow it), written
// and flushed to disk. A file it created and couldn't finish is removed.
platform::Error writeNewFile(const QString &path, const QByteArray &content, quint32 mode) {
  const QByteArray native = QFile::encodeName(path);
  if (::unlink(native.constData()) != 0 && errno != ENOENT) return pathError("remove", path, errno);
  const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode_t(mode));
  if (fd < 0) return pathError("open", path, errno);
  const auto fail = [&](const char *op, int error, bool open) {
    if (open) ::close(fd);
    ::unlink(native.constData());
    return pathError(op, path, error);
  };
  (void)::fchmod(fd, mode_t(mode));
  const char *data = content.constData();
  qint64 left = content.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, data, size_t(left));
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail("write", errno, true);
    }
    data += n;
    left -= n;
  }
  if (::fsync(fd) != 0) return fail("sync", errno, true);
  if (::close(fd) != 0) return fail("close", errno, false);
  return {};
}

// Flushes the folder's entries (the renames) to disk; a failure changes nothing.
void syncFolder(const QString &folder) { (void)platform::storage::syncFolder(platform::Address::fromPath(folder)); }

}  // namespace

platform::Error SwapFiles::rename(const QString &from, const QString &to) {
  if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) {
    return platform::Error(QStringLiteral("rename %1 %2: %3").arg(from, to, platform::goErrnoText(errno)));
  }
  return {};
}

platform::Error SwapFiles::remove(const QString &path) {
  if (::unlink(QFile::encodeName(path).constData()) != 0) return pathError("remove", path, errno);
  return {};
}

platform::Error apply(ReadStream &update, Options &opts, RollbackError *rollback) {
  // 1. What is to be verified.
  const bool hasKey = !opts.PublicKey.isNull();
  if (opts.Signature && !hasKey) return platform::Error(QStringLiteral("no public key to verify signature with"));
  if (hasKey && !opts.Signature) return platform::Error(QStringLiteral("no signature to verify with"));

  // 2. Defaults.
  if (opts.Hash == Hash::Default) opts.Hash = Hash::SHA256;
  if (!opts.Verifier) opts.Verifier = NewECDSAVerifier();
  if (opts.TargetMode == 0) opts.TargetMode = 0755;
  SwapFiles realFiles;
  SwapFiles &files = opts.Files ? *opts.Files : realFiles;

  // 3. The file to replace.
  if (opts.TargetPath.isEmpty()) {
    const platform::Result<QString> path = getExecutableRealPath();
    if (!path.ok()) return path.error();
    opts.TargetPath = path.value();
  }

  // 4. The new content, whole.
  QByteArray content;
  if (opts.Patcher) {
    FileStream old(opts.TargetPath);
    if (const platform::Error e = old.open()) return e;
    const platform::Error e = opts.Patcher->Patch(old, content, update);
    old.close();
    if (e) return e;
  } else {
    platform::Result<QByteArray> read = readAll(update, opts.MaxSize);
    if (!read.ok()) return read.error();
    content = std::move(read).value();
  }

  // 5. The checksum.
  if (opts.Checksum) {
    const platform::Result<QByteArray> sum = digest(opts.Hash, content);
    if (!sum.ok()) return sum.error();
    if (sum.value() != *opts.Checksum) {
      return platform::Error(QStringLiteral("updated file has wrong checksum. Expected: %1, got: %2")
                                 .arg(QString::fromLatin1(opts.Checksum->toHex()), QString::fromLatin1(sum.value().toHex())));
    }
  }

  // 6. The signature, over exactly the bytes written below.
  if (hasKey) {
    if (opts.PublicKey.isEd25519()) {
      if (!verifyEd25519(opts.PublicKey, content, *opts.Signature)) {
        return platform::Error(QStringLiteral("invalid ed25519 signature"));
      }
    } else {
      const platform::Result<QByteArray> sum = digest(opts.Hash, content);
      if (!sum.ok()) return sum.error();
      if (const platform::Error e = opts.Verifier->VerifySignature(sum.value(), *opts.Signature, opts.Hash, opts.PublicKey)) {
        return e;
      }
    }
  }

  // 7. The new file beside the target.
  const QFileInfo target(opts.TargetPath);
  const QString folder = target.absolutePath();
  const QString newPath = folder + QStringLiteral("/.") + target.fileName() + QStringLiteral(".new");
  if (const platform::Error e = writeNewFile(newPath, content, opts.TargetMode)) return e;

  // 8. The place of the old file.
  const QString oldPath = opts.OldSavePath.isEmpty()
                              ? folder + QStringLiteral("/.") + target.fileName() + QStringLiteral(".old")
                              : opts.OldSavePath;
  // A stale one left by an earlier update: best effort, the rename below
  // replaces whatever is still there.
  (void)files.remove(oldPath);

  // 9. The target moves aside; on failure it is untouched. A failed swap
  // leaves no new file behind (best effort: the next update replaces it).
  if (const platform::Error e = files.rename(opts.TargetPath, oldPath)) {
    (void)files.remove(newPath);
    return e;
  }

  // 10. The new file takes its place; on failure the old one goes back.
  if (const platform::Error e = files.rename(newPath, opts.TargetPath)) {
    (void)files.remove(newPath);
    if (const platform::Error back = files.rename(oldPath, opts.TargetPath)) {
      if (rollback) *rollback = RollbackError{e, back, oldPath};
      return platform::Error(QStringLiteral("%1 (the previous executable could not be put back and is at %2: %3)")
                                 .arg(e.message(), oldPath, back.message()));
    }
    syncFolder(folder);
    return e;
  }

  // 11. The old file goes.
  // Best effort: the update is in place, and the next update removes a leftover.
  if (opts.OldSavePath.isEmpty()) (void)files.remove(oldPath);
  syncFolder(folder);
  return {};
}

platform::Result<QString> applyUpdate(ReadStream &update, const QByteArray &publicKey, const QByteArray &signature,
                                      const QString &targetPath) {
  Options opts;
  opts.TargetPath = targetPath;
  opts.Signature = signature;
  const platform::Result<PublicKey> key = PublicKey::ed25519(publicKey);
  if (!key.ok()) return key.error();
  opts.PublicKey = key.value();
  if (const platform::Error e = apply(update, opts)) return e;
  return opts.TargetPath;
}

}  // namespace tarvex::selfupdate
