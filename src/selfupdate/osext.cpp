#include "selfupdate/osext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <unistd.h>

#if defined(__APPLE__)
#include <crt_externs.h>
#include <sys/sysctl.h>
#include <sys/types.h>
#endif

namespace tarvex::selfupdate {

namespace {

struct ProcessStart {
  QString folder;
  platform::Error folderError;
  QStringList arguments;
  platform::Result<QString> executable = QString();
};

platform::Result<QString> resolveExecutable(const ProcessStart &start);

ProcessStart recordProcessStart() {
  ProcessStart start;
  char buffer[4096];
  if (::getcwd(buffer, sizeof buffer)) {
    start.folder = QFile::decodeName(buffer);
  } else {
    start.folderError = platform::Error(QStringLiteral("getwd: ") + platform::goErrnoText(errno));
  }
#if defined(__APPLE__)
  char **argv = *_NSGetArgv();
  for (int i = 0, n = *_NSGetArgc(); i < n; ++i) start.arguments << QFile::decodeName(argv[i]);
#else
  QFile cmdline(QStringLiteral("/proc/self/cmdline"));
  if (cmdline.open(QIODevice::ReadOnly)) {
    QByteArray all = cmdline.readAll();
    if (all.endsWith('\0')) all.chop(1);
    for (const QByteArray &arg : all.split('\0')) start.arguments << QFile::decodeName(arg);
  }
#endif
  start.executable = resolveExecutable(start);
  return start;
}

// Recorded before main() runs, so a later change of the working folder
// doesn't change where a relative executable path points, and a later swap of
// the executable doesn't change its path (the kernel then names the moved,
// deleted file).
const ProcessStart processStart = recordProcessStart();

#if defined(__APPLE__)
// The path the kernel recorded for this process: its argument record up to
// the first zero byte.
platform::Result<QString> kernelExecutablePath() {
  int mib[3] = {CTL_KERN, KERN_PROCARGS, int(::getpid())};
  size_t size = 0;
  if (::sysctl(mib, 3, nullptr, &size, nullptr, 0) != 0) return platform::Error(platform::goErrnoText(errno));
  QByteArray record(qsizetype(size), '\0');
  if (::sysctl(mib, 3, record.data(), &size, nullptr, 0) != 0) return platform::Error(platform::goErrnoText(errno));
  record.truncate(qsizetype(size));
  const qsizetype zero = record.indexOf('\0');
  return QFile::decodeName(zero < 0 ? record : record.left(zero));
}
#else
platform::Result<QString> kernelExecutablePath() {
  char buffer[4096];
  const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n < 0) return platform::Error(QStringLiteral("readlink /proc/self/exe: ") + platform::goErrnoText(errno));
  return QFile::decodeName(QByteArray(buffer, qsizetype(n)));
}
#endif

// Every symbolic link of the path resolved, and the path cleaned.
platform::Result<QString> evalSymlinks(const QString &path) {
  char *resolved = ::realpath(QFile::encodeName(path).constData(), nullptr);
  if (!resolved) return platform::Error(QStringLiteral("lstat %1: %2").arg(path, platform::goErrnoText(errno)));
  const QString result = QFile::decodeName(resolved);
  std::free(resolved);
  return QDir::cleanPath(result);
}

// The kernel's path of the executable, made absolute against the start folder
// and resolved.
platform::Result<QString> resolveExecutable(const ProcessStart &start) {
  platform::Result<QString> path = kernelExecutablePath();
  if (!path.ok()) return path;
  QString p = path.value();
  if (!p.startsWith(QLatin1Char('/'))) {
    if (start.folderError) return start.folderError;
    p = start.folder + QLatin1Char('/') + QDir::cleanPath(p);
  }
  return evalSymlinks(p);
}

}  // namespace

platform::Result<QString> Executable() { return processStart.executable; }

platform::Result<QString> getExecutableRealPath() { return Executable(); }

platform::Result<QDateTime> lastModified(const QString &path) {
  const QFileInfo info(path);
  if (!info.exists()) return platform::Error(QStringLiteral("stat %1: no such file or directory").arg(path));
  return info.lastModified().toUTC();
}

platform::Result<QDateTime> lastModifiedExecutable() {
  const platform::Result<QString> path = getExecutableRealPath();
  if (!path.ok()) return path.error();
  return lastModified(path.value());
}

QStringList processArguments() { return processStart.arguments; }

platform::Result<QString> startFolder() {
  if (processStart.folderError) return processStart.folderError;
  return processStart.folder;
}

}  // namespace tarvex::selfupdate
