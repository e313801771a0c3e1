/*
 * Tests restart() and the osext path helpers, using the marker script as the new executable. The
 * marker file shows which folder and arguments the started process got. The exit callback receives
 * the outcome of the start, whether it succeeded or failed. Without a callback the process exits
 * with status 0, which a death test checks.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "marker_script.h"
#include "print_qt.h"
#include "selfupdate/osext.h"
#include "selfupdate/restart.h"

using namespace tarvex;
using namespace tarvex::selfupdate;

namespace {

TEST(Restart, StartsTheNewExecutableWithTheSameArgumentsInTheFolderTheProcessStartedIn) {
  QTemporaryDir dir;
  const QString started = QDir::currentPath();
  ASSERT_EQ(startFolder().value(), started);
  const QString marker = dir.filePath("marker");
  // The variable is set in this process so that the started script can read it. It is removed
  // afterwards so that later tests don't see it.
  qputenv("RESTART_MARKER", QFile::encodeName(marker));
  const QString script = test::writeMarkerScript(dir.filePath("tarvex"));
  QList<platform::Error> told;
  // A change of the working folder since the start doesn't move the restart.
  ASSERT_TRUE(QDir::setCurrent(dir.path()));
  const platform::Error e = restart([&](const platform::Error &error) { told.append(error); }, script);
  ASSERT_TRUE(QDir::setCurrent(started));
  qunsetenv("RESTART_MARKER");
  ASSERT_FALSE(e.failed()) << e.message().toStdString();
  // A successful start is reported to the callback exactly once, with no failure.
  ASSERT_EQ(told.size(), 1);
  EXPECT_FALSE(told[0].failed());

  ASSERT_FALSE(processArguments().isEmpty());
  // expectedMarker drops the first entry of processArguments(), the same entry the script never
  // sees.
  EXPECT_EQ(test::waitForMarker(marker), test::expectedMarker(started, processArguments()));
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
  const QString script = test::writeMarkerScript(dir.filePath("tarvex"));
  // EXPECT_EXIT runs restart in a child process. The child's script writes the marker, so the
  // parent waits for it afterwards.
  EXPECT_EXIT(restart(nullptr, script), testing::ExitedWithCode(0), "");
  qunsetenv("RESTART_MARKER");
  EXPECT_TRUE(test::waitForMarker(dir.filePath("marker")).endsWith("end\n"));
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
