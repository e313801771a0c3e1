#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

#include "platform/error.h"
#include "selfupdate/stream.h"
#include "selfupdate/verify.h"

namespace tarvex::selfupdate {

// The largest update that is read (and held in memory) before it's checked.
inline constexpr qint64 kMaxUpdateSize = qint64(512) << 20;

// Turns the current file into the new one from a patch.
class Patcher {
 public:
  virtual ~Patcher() = default;
  virtual platform::Error Patch(ReadStream &old, QByteArray &out, ReadStream &patch) = 0;
};

// The renames and deletions of the swap. Tests replace them to make a step fail.
class SwapFiles {
 public:
  virtual ~SwapFiles() = default;
  virtual platform::Error rename(const QString &from, const QString &to);
  virtual platform::Error remove(const QString &path);
};

// The settings of one apply step; empty fields take their defaults.
struct Options {
  QString TargetPath;             // empty: the running executable's real path
  quint32 TargetMode = 0;         // permission bits of the new file; 0: 0755
  std::optional<QByteArray> Checksum;  // expected digest of the new file under Hash
  // Ed25519 keys verify the whole new file; other keys go through Verifier
  // with the file's digest.
  selfupdate::PublicKey PublicKey;
  std::optional<QByteArray> Signature;
  std::shared_ptr<selfupdate::Verifier> Verifier;  // empty: the ECDSA verifier
  selfupdate::Hash Hash = selfupdate::Hash::Default;  // empty: SHA-256
  std::shared_ptr<selfupdate::Patcher> Patcher;     // set: the stream is a patch
  QString OldSavePath;            // empty: ".<name>.old" beside the target, deleted after the swap
  qint64 MaxSize = kMaxUpdateSize;  // a longer update fails before anything is written
  SwapFiles *Files = nullptr;     // empty: the real file system
};

// A swap that failed and whose rollback failed too: the previous executable
// is still at `oldPath`.
struct RollbackError {
  platform::Error swapError;
  platform::Error rollbackError;
  QString oldPath;
};

// Reads, checks and swaps in the new executable. The checksum is compared
// and the signature verified before anything is written; the new file is
// written beside the target as ".<name>.new", the target moved to the old
// path and the new file moved into its place, with the old file moved back
// when that last move fails; a failure leaves no new file behind. Fills in
// opts.TargetPath. When the rollback
// fails too, the returned error names the old path and `rollback` (when
// given) receives both errors.
platform::Error apply(ReadStream &update, Options &opts, RollbackError *rollback = nullptr);

// apply with the 64-byte signature and the Ed25519 key; returns the replaced
// path. `targetPath` empty means the running executable.
platform::Result<QString> applyUpdate(ReadStream &update, const QByteArray &publicKey, const QByteArray &signature,
                                      const QString &targetPath = {});

}  // namespace tarvex::selfupdate
