/*
 * Checks CallStack, which captures the current thread's frames and renders each as two spaces and
 * "file:line". The first test captures through outer(), inner() and reportRoutine() and expects
 * the text to begin at inner()'s call site, so the capturing routine's own frame is left out. The
 * second feeds reportedPath file names and a source root to see how paths are shortened. The third
 * resolves stacks on eight threads at once.
 */
#include <gtest/gtest.h>
#include <QRegularExpression>
#include <thread>
#include <vector>

#include "telemetry/call_stack.h"

using tarvex::telemetry::CallStack;

namespace {

// Set by inner() to the line of its call to reportRoutine(), so the expected number of the first
// frame follows the source instead of being written down.
int lineOfInnerCall = 0;

// Stands where an error-report routine stands: the frames begin at its caller.
[[gnu::noinline]] CallStack reportRoutine() {
  CallStack stack = CallStack::capture();
  // The empty asm keeps the call from being the function's last act, so it can't become a jump
  // that drops this frame from the stack.
  asm volatile("");
  return stack;
}

[[gnu::noinline]] CallStack inner() {
  // __LINE__ + 1 is the next line, the one that calls reportRoutine().
  lineOfInnerCall = __LINE__ + 1;
  CallStack stack = reportRoutine();
  asm volatile("");
  return stack;
}

[[gnu::noinline]] CallStack outer() {
  CallStack stack = inner();
  asm volatile("");
  return stack;
}

// A frame line: a path that is not absolute, a colon and a line number.
const QRegularExpression frameLine("^  [^/\\s][^\\s]*:\\d+$");

}  // namespace

TEST(CallStack, FramesFromTheCallerOfTheReportRoutineOutwardWithPathsFromTheSourceTree) {
  const CallStack stack = outer();
  // At least three frames: inner(), outer() and whatever called outer().
  ASSERT_GT(stack.size(), 2);
  const QString text = stack.text();
  // SkipEmptyParts drops the empty piece after the final newline; that newline is checked on its
  // own below.
  const QStringList lines = text.split('\n', Qt::SkipEmptyParts);
  ASSERT_GE(lines.size(), 2);
  EXPECT_TRUE(text.endsWith('\n'));
  for (const QString &l : lines) {
    EXPECT_TRUE(frameLine.match(l).hasMatch()) << l.toStdString();
    EXPECT_FALSE(l.contains("??")) << l.toStdString();
    EXPECT_FALSE(l.endsWith(":0")) << l.toStdString();
  }
  // inner() called the routine; outer() called inner().
  EXPECT_EQ(lines[0], QString("  tests/telemetry/call_stack_test.cpp:%1").arg(lineOfInnerCall)) << text.toStdString();
  EXPECT_TRUE(lines[1].startsWith("  tests/telemetry/call_stack_test.cpp:")) << text.toStdString();
  // The capturing routine must not appear on any line.
  EXPECT_FALSE(text.contains("reportRoutine"));
}

TEST(CallStack, ReportedPathsAreRelativeToTheSourceTreeOrNameTheFileAlone) {
  const struct {
    const char *file;
    const char *reported;
  } cases[] = {
      {"/home/dev/tarvex/src/app/shell.cpp", "src/app/shell.cpp"},
      {"/home/dev/tarvex/build/src/app/moc_shell.cpp", "build/src/app/moc_shell.cpp"},
      {"/home/dev/tarvex/build/../src/app/shell.cpp", "src/app/shell.cpp"},
      {"/home/dev/tarvex-old/src/app/shell.cpp", "shell.cpp"},  // a longer folder name, not the tree
      {"/usr/include/x86_64-linux-gnu/qt5/QtCore/qobjectdefs_impl.h", "qobjectdefs_impl.h"},
      // Relative to the folder it was compiled in.
      {"../tests/telemetry/call_stack_test.cpp", "tests/telemetry/call_stack_test.cpp"},
      {"../../src/app/./shell.cpp", "src/app/shell.cpp"},
      {"../csu/libc-start.c", "csu/libc-start.c"},
      {"shell.cpp", "shell.cpp"},
  };
  // With root "/home/dev/tarvex": "." and ".." are resolved first, a path under the root loses the
  // root, a folder that only begins with the root's name counts as outside, other absolute paths
  // keep just the file name, and a relative path loses its leading ".." steps.
  for (const auto &c : cases) EXPECT_EQ(CallStack::reportedPath(c.file, "/home/dev/tarvex"), c.reported) << c.file;
}

TEST(CallStack, ResolvesFromManyThreadsAtOnce) {
  std::vector<QString> texts(8);
  std::vector<std::thread> threads;
  // Each thread writes only its own element; the vector is sized before any thread starts, so the
  // references stay valid.
  for (QString &text : texts) threads.emplace_back([&text] { text = outer().text(); });
  for (std::thread &t : threads) t.join();
  for (const QString &text : texts)
    EXPECT_TRUE(text.startsWith("  tests/telemetry/call_stack_test.cpp:")) << text.toStdString();
}
