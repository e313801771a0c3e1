#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "platform/error.h"
#include "platform/task_runner.h"
#include "selfupdate/restart.h"
#include "selfupdate/schedule.h"
#include "selfupdate/stream.h"

namespace tarvex::selfupdate {

// A version of the executable. Only Date is compared.
struct Version {
  QString Number;
  qint64 Build = 0;
  QDateTime Date;  // invalid: not set
};

// A download of the new executable: its stream and declared length (-1: none).
struct Download {
  std::shared_ptr<ReadStream> stream;
  qint64 length = -1;
};

// Where versions, signatures and executables come from. Cancelling `cancel`
// (when given) ends a request in progress with an error.
class Source {
 public:
  virtual ~Source() = default;
  // The newest executable; the caller closes the stream, which also ends the
  // transfer.
  virtual platform::Result<Download> Get(const std::optional<Version> &current,
                                         const platform::CancelTokenPtr &cancel = nullptr) = 0;
  // Its detached 64-byte Ed25519 signature.
  virtual platform::Result<QByteArray> GetSignature(const platform::CancelTokenPtr &cancel = nullptr) = 0;
  // The newest version on offer.
  virtual platform::Result<Version> LatestVersion(const platform::CancelTokenPtr &cancel = nullptr) = 0;
};

// A log hook: one line of text.
using LogHook = std::function<void(const QString &line)>;

// The engine's configuration.
struct Config {
  // The running version; absent: the running executable's modification time.
  std::optional<Version> Current;
  std::shared_ptr<selfupdate::Source> Source;
  selfupdate::Schedule Schedule;
  QByteArray PublicKey;  // the 32-byte Ed25519 key every download must verify against
  selfupdate::ProgressCallback ProgressCallback;
  // Asked after a successful update; false stops before the restart.
  std::function<bool()> RestartConfirmCallback;
  // Asked with a message before anything is downloaded; false ends the check.
  std::function<bool(const QString &message)> UpgradeConfirmCallback;
  selfupdate::ExitCallback ExitCallback;
  // Told why an update that the user agreed to failed (a missing or wrong
  // signature, a failed swap), unless the progress callback already was (a
  // failed download). Not told of a download the user cancelled.
  std::function<void(const platform::Error &error)> UpdateFailedCallback;
  // Optional log hooks: a check that fails is written to LogError.
  LogHook LogError, LogInfo, LogDebug;
  // The executable to check, replace and restart; empty: the running one.
  QString Executable;
};

}  // namespace tarvex::selfupdate
