#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace tarvex::test {

// Folder of the committed test fixtures (tests/data).
QString dataDir();

// Reads a whole file; empty on failure.
QByteArray readFile(const QString &path);

// Writes a whole file, creating parent folders; false on failure.
bool writeFile(const QString &path, const QByteArray &data);

// The state letter of /proc/<pid>/stat ('Z' for a zombie, 'X' for a dead
// process); 0 when there is no such process.
char processState(qint64 pid);
// Whether the process exists and hasn't ended (is no zombie).
bool processRuns(qint64 pid);

struct GoRun {
  bool ok = false;      // the program built and exited 0
  QByteArray out;       // standard output
  QByteArray err;       // standard error (compiler messages included)
};

// The environment of a test that runs the Go toolchain offline: this
// process's, with the build's Go settings (`goTestEnv`, one VAR=value per
// line) and the file module proxy at `proxyDir`, which serves the stand-in
// toolkit under the version new projects require.
QProcessEnvironment goProxyEnvironment(const QString &goTestEnv, const QString &proxyDir);

// Runs a Go program (package main source) with `go run`, feeding `input` on
// standard input. Used as the oracle of differential tests. The build happens
// in a temporary folder with the module cache shared across calls.
GoRun runGo(const QByteArray &source, const QByteArray &input = {});

}  // namespace tarvex::test
