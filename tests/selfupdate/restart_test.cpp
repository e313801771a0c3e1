#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include "print_qt.h"

#include "selfupdate/osext.h"
#include "selfupdate/restart.h"
#include "test_support.h"

using namespace tarvex;
using namespace tarvex::selfupdate;

namespace {

// Waits for a file to appear and be complete (its last line is "end").
QByteArray waitForMarker(const QString &path) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < 20000) {
    const QByteArray data = test::readFile(path);
    if (data.endsWith("end\n")) return data;
    QThread::msleep(20);
  }
  return {};
}

// A stand-in for the new executable: writes its folder and arguments to the
// file named by RESTART_MARKER.
QString writeMarkerScript(const QString &path) {
  test::writeFile(path,
                  "#!/bin/sh\n"
                  "{ pwd; for a in \"$@\"; do echo \"arg:$a\"; done; echo end; } > \"$RESTART_MARKER.tmp\"\n"
                  "mv \"$RESTART_MARKER.tmp\" \"$RESTART_MARKER\"\n");
  QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  return path;
}

TEST(Restart, StartsTheNewExecutableWithTheSameArgumentsAndFolder) {
  QTemporaryDir dir;
  const QString marker = dir.filePath("marker");
  qputenv("RESTART_MARKER", QFile::encodeName(marker));
  const QString script = writeMarkerScript(dir.filePath("tarvex"));
  QList<platform::Error> told;
  const platform::Error e = restart([&](const platform::Error &error) { told.append(error); }, script);
  qunsetenv("RESTART_MARKER");
  ASSERT_FALSE(e.failed()) << e.message().toStdString();
  ASSERT_EQ(told.size(), 1);
  EXPECT_FALSE(told[0].failed());

  QByteArray expected = QDir::currentPath().toUtf8() + "\n";
  const QStringList args = processArguments();
  ASSERT_FALSE(args.isEmpty());
  for (const QString &a : args.mid(1)) expected += "arg:" + a.toUtf8() + "\n";
  expected += "end\n";
  EXPECT_EQ(waitForMarker(marker), expected);
}

TEST(Restart, AMissingExecutableIsReportedToTheExitCallback) {
  QTemporaryDir dir;
  const QString gone = dir.filePath("deleted-meanwhile");
  QList<platform::Error> told;
  const platform::Error e = restart([&](const platform::Error &error) { told.append(error); }, gone);
  EXPECT_EQ(e.message(), "fork/exec " + gone + ": no such file or directory");
  ASSERT_EQ(told.size(), 1);
  EXPECT_EQ(told[0].message(), e.message());
}

TEST(RestartDeathTest, WithoutAnExitCallbackTheProcessEndsWithStatusZero) {
  QTemporaryDir dir;
  qputenv("RESTART_MARKER", QFile::encodeName(dir.filePath("marker")));
  const QString script = writeMarkerScript(dir.filePath("tarvex"));
  EXPECT_EXIT(restart(nullptr, script), testing::ExitedWithCode(0), "");
  qunsetenv("RESTART_MARKER");
  EXPECT_TRUE(waitForMarker(dir.filePath("marker")).endsWith("end\n"));
}

TEST(Osext, ExecutableIsTheRunningProgramsRealPath) {
  const auto path = Executable();
  ASSERT_TRUE(path.ok()) << path.error().message().toStdString();
  EXPECT_EQ(path.value(), QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath());
  EXPECT_EQ(getExecutableRealPath().value(), path.value());
  EXPECT_EQ(lastModifiedExecutable().value(), QFileInfo(path.value()).lastModified().toUTC());
  EXPECT_EQ(startFolder().value(), QDir::currentPath());
}

}  // namespace
