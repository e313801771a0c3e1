/*
 * Helpers for tests that locate the fixture folder, read and write whole files, read a process's
 * state letter from Linux /proc, and run the Go toolchain under a controlled environment. runGo()
 * writes the source into a temporary folder, which is removed when the call returns.
 */
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace tarvex::test {

QString dataDir() {
  // An empty variable counts as unset, so the compile-time folder is used then.
  const QByteArray env = qgetenv("TARVEX_TEST_DATA");
  return env.isEmpty() ? QStringLiteral(TARVEX_TEST_DATA_DIR) : QString::fromLocal8Bit(env);
}

QByteArray readFile(const QString &path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

bool writeFile(const QString &path, const QByteArray &data) {
  // The result of mkpath is ignored, and a folder that could not be made shows up as a failed
  // open.
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  // A short write also returns false.
  return f.write(data) == data.size();
}

char processState(qint64 pid) {
  if (pid <= 0) return 0;
  const QByteArray stat = readFile(QStringLiteral("/proc/%1/stat").arg(pid));
  // The command name in parentheses may hold blanks: the state follows the last ')'.
  const int end = stat.lastIndexOf(')');
  return end < 0 || end + 2 >= stat.size() ? 0 : stat.at(end + 2);
}

bool processRuns(qint64 pid) {
  const char state = processState(pid);
  return state != 0 && state != 'Z' && state != 'X';
}

GoRun runGo(const QByteArray &source, const QByteArray &input) {
  GoRun result;
  QTemporaryDir dir;
  if (!dir.isValid() || !writeFile(dir.filePath("main.go"), source)) {
    result.err = "cannot create temporary Go program";
    return result;
  }
  QProcess go;
  go.setWorkingDirectory(dir.path());
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // These settings build without a go.mod in GOPATH mode and stop the go command from downloading
  // modules.
  env.insert("GO111MODULE", "off");
  env.insert("GOFLAGS", "");
  env.insert("GOPROXY", "off");
  go.setProcessEnvironment(env);
  go.start("go", {"run", "main.go"});
  // Any failure to start within 30 seconds is reported as "go not found".
  if (!go.waitForStarted(30000)) {
    result.err = "go not found";
    return result;
  }
  go.write(input);
  go.closeWriteChannel();
  go.waitForFinished(300000);
  result.out = go.readAllStandardOutput();
  result.err = go.readAllStandardError();
  result.ok = go.exitStatus() == QProcess::NormalExit && go.exitCode() == 0;
  return result;
}

QProcessEnvironment goProxyEnvironment(const QString &goTestEnv, const QString &proxyDir) {
  // The entries from goTestEnv override the system environment, and the three settings below are
  // inserted last, so they override both.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const QString &entry : goTestEnv.split('\n', Qt::SkipEmptyParts)) {
    const int eq = entry.indexOf('=');
    env.insert(entry.left(eq), entry.mid(eq + 1));
  }
  env.insert(QStringLiteral("GOPROXY"), QStringLiteral("file://") + proxyDir);
  env.insert(QStringLiteral("GOFLAGS"), QStringLiteral("-mod=mod"));
  env.insert(QStringLiteral("GOSUMDB"), QStringLiteral("off"));
  return env;
}

}  // namespace tarvex::test
