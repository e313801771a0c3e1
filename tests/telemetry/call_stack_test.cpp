#include <QRegularExpression>
#include <QtConcurrent>
#include <gtest/gtest.h>

#include "telemetry/call_stack.h"

using tarvex::telemetry::CallStack;

namespace {

int lineOfInnerCall = 0;

// Stands where an error-report routine stands: the frames begin at its caller.
[[gnu::noinline]] CallStack reportRoutine() {
  CallStack stack = CallStack::capture();
  asm volatile("");
  return stack;
}

[[gnu::noinline]] CallStack inner() {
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

}  // namespace

TEST(CallStack, FramesFromTheCallerOfTheReportRoutineOutward) {
  const CallStack stack = outer();
  ASSERT_GT(stack.size(), 2);
  const QString text = stack.text();
  const QStringList lines = text.split('\n', Qt::SkipEmptyParts);
  EXPECT_EQ(lines.size(), stack.size());
  EXPECT_TRUE(text.endsWith('\n'));
  const QRegularExpression frame("^  .+:\\d+$");
  for (const QString &l : lines) EXPECT_TRUE(frame.match(l).hasMatch()) << l.toStdString();
  // inner() called the routine; outer() called inner().
  EXPECT_TRUE(lines[0].endsWith(QString("call_stack_test.cpp:%1").arg(lineOfInnerCall))) << text.toStdString();
  EXPECT_TRUE(lines[1].contains("call_stack_test.cpp:")) << text.toStdString();
  EXPECT_FALSE(text.contains("reportRoutine"));
}

TEST(CallStack, ResolvesFromManyThreadsAtOnce) {
  QList<QFuture<QString>> texts;
  for (int i = 0; i < 8; ++i) texts << QtConcurrent::run([] { return outer().text(); });
  for (QFuture<QString> &f : texts) EXPECT_TRUE(f.result().contains("call_stack_test.cpp:")) << f.result().toStdString();
}

