#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "platform/error.h"

namespace tarvex::selfupdate {

// The absolute path of the running executable's file, with symbolic links
// resolved and the path cleaned, as it was when the process started: after an
// update has swapped the file, this is the path of the new one.
platform::Result<QString> Executable();

// Executable()'s path; it has no symbolic link left to resolve.
platform::Result<QString> getExecutableRealPath();

// The modification time of the file at `path` in UTC.
platform::Result<QDateTime> lastModified(const QString &path);

// The modification time of the running executable's real path, in UTC.
platform::Result<QDateTime> lastModifiedExecutable();

// The process's argument list exactly as the process received it (the first
// argument included), recorded when the process started.
QStringList processArguments();

// The working folder at process start, or the error of reading it.
platform::Result<QString> startFolder();

}  // namespace tarvex::selfupdate
