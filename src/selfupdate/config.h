#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "platform/error.h"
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

// Where versions, signatures and executables come from.
class Source {
 public:
  virtual ~Source() = default;
  // The newest executable; the caller closes the stream.
  virtual platform::Result<Download> Get(const std::optional<Version> &current) = 0;
  // Its detached 64-byte Ed25519 signature.
  virtual platform::Result<QByteArray> GetSignature() = 0;
  // The newest version on offer.
  virtual platform::Result<Version> LatestVersion() = 0;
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
  // Optional log hooks: a check that fails is written to LogError.
  LogHook LogError, LogInfo, LogDebug;
  // The executable to check, replace and restart; empty: the running one.
  QString Executable;
};

}  // namespace tarvex::selfupdate
