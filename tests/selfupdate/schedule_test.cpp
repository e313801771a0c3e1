/*
 * Table tests of the schedule arithmetic. A trigger's date matters only through the fields its
 * repetition keeps: minute and second for hourly, time of day for daily, and day and time for
 * monthly. The next firing always falls in the following hour, day or month, even when the same
 * slot in the current one is still ahead. For example, hourly at minute 30 gives 11:30 from both
 * 10:05 and 10:45. nextScheduledDelay takes the sooner of the interval and the trigger.
 */
#include <QTimeZone>
#include <gtest/gtest.h>

#include "selfupdate/schedule.h"

using namespace tarvex::selfupdate;
using std::chrono::hours;
using std::chrono::milliseconds;
using std::chrono::minutes;

namespace {

// The seconds default to 0, so most rows give only hours and minutes.
QDateTime utc(int y, int mo, int d, int h, int mi, int s = 0) { return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC); }

// One row of the table. The trigger's date is arbitrary; only the fields its repetition keeps
// affect the result.
struct TriggerCase {
  const char *name;
  Repeating repeating;
  QDateTime trigger;
  QDateTime now;
  QDateTime expected;  // the next trigger
};

TEST(DelayUntilNextTriggerAt, NextTriggerLiesInTheFollowingHourDayOrMonth) {
  const QDateTime anyDay = utc(2001, 5, 17, 0, 0);
  // In the day-31 row, February 2024 has 29 days. February 31 therefore runs 2 days past the end
  // of the month and lands on March 2.
  const TriggerCase cases[] = {
      {"hourly, minute 30 at 10:05", Repeating::Hourly, utc(2001, 5, 17, 3, 30), utc(2024, 3, 10, 10, 5),
       utc(2024, 3, 10, 11, 30)},
      {"hourly, minute 30 at 10:45", Repeating::Hourly, utc(2001, 5, 17, 3, 30), utc(2024, 3, 10, 10, 45),
       utc(2024, 3, 10, 11, 30)},
      {"hourly at 23:40 carries into the next day", Repeating::Hourly, utc(2001, 5, 17, 3, 30, 15),
       utc(2024, 12, 31, 23, 40), utc(2025, 1, 1, 0, 30, 15)},
      {"daily, before the trigger time today", Repeating::Daily, utc(2001, 5, 17, 8, 15), utc(2024, 3, 10, 6, 0),
       utc(2024, 3, 11, 8, 15)},
      {"daily on the last day of a month", Repeating::Daily, utc(2001, 5, 17, 8, 15), utc(2024, 1, 31, 10, 0),
       utc(2024, 2, 1, 8, 15)},
      {"daily on new year's eve", Repeating::Daily, anyDay, utc(2024, 12, 31, 23, 59), utc(2025, 1, 1, 0, 0)},
      {"monthly, day 10", Repeating::Monthly, utc(2001, 5, 10, 12, 0), utc(2024, 3, 2, 9, 0), utc(2024, 4, 10, 12, 0)},
      {"monthly, day 31 of February carries into March (leap year)", Repeating::Monthly, utc(2001, 5, 31, 12, 0),
       utc(2024, 1, 15, 10, 0), utc(2024, 3, 2, 12, 0)},
      {"monthly in December gives January", Repeating::Monthly, utc(2001, 5, 3, 4, 5), utc(2024, 12, 20, 0, 0),
       utc(2025, 1, 3, 4, 5)},
  };
  for (const TriggerCase &c : cases) {
    SCOPED_TRACE(c.name);
    // The expected delay is the time from now to the expected trigger. For example, 10:05 to 11:30
    // is 85 minutes.
    EXPECT_EQ(delayUntilNextTriggerAt(c.repeating, c.trigger, c.now), milliseconds(c.now.msecsTo(c.expected)));
  }
  // The example: at 10:05, an hourly trigger at minute 30 waits 85 minutes.
  EXPECT_EQ(delayUntilNextTriggerAt(Repeating::Hourly, utc(2001, 1, 1, 0, 30), utc(2024, 3, 10, 10, 5)),
            minutes(85));
  // With no repetition, the delay is zero whatever the trigger says.
  EXPECT_EQ(delayUntilNextTriggerAt(Repeating::None, anyDay, utc(2024, 1, 1, 0, 0)), milliseconds(0));
}

TEST(DelayUntilNextTriggerAt, NowIsTakenInTheTriggersTimeZone) {
  // 22:30 UTC on 1 June is already 00:30 on 2 June at +02:00, so a daily
  // trigger at 09:00 there next fires on 3 June (07:00 UTC).
  const QDateTime trigger(QDate(2001, 1, 1), QTime(9, 0), Qt::OffsetFromUTC, 2 * 3600);
  EXPECT_EQ(delayUntilNextTriggerAt(Repeating::Daily, trigger, utc(2024, 6, 1, 22, 30)), hours(32) + minutes(30));
  // In a zone with summer time the wall clock decides: 03:00 every day.
  const QTimeZone berlin("Europe/Berlin");
  // The zone must exist in the system's time zone data. If it doesn't, the test stops here instead
  // of comparing against a wrong offset.
  ASSERT_TRUE(berlin.isValid());
  const QDateTime night(QDate(2001, 1, 1), QTime(3, 0), berlin);
  // 2024-03-30 12:00 in Berlin (+01:00) to 2024-03-31 03:00 (+02:00): 14 hours.
  EXPECT_EQ(delayUntilNextTriggerAt(Repeating::Daily, night, QDateTime(QDate(2024, 3, 30), QTime(12, 0), berlin)),
            hours(14));
}

TEST(NextScheduledDelay, IntervalOrTheSoonerTrigger) {
  const QDateTime now = utc(2024, 3, 10, 10, 5);
  Schedule s;
  s.Interval = hours(12);
  // With no trigger set, the interval alone is the delay.
  EXPECT_EQ(nextScheduledDelay(s, now), hours(12));
  s.At = {Repeating::Hourly, utc(2001, 1, 1, 0, 30)};
  // The trigger's 85 minutes is less than the 12-hour interval, so the trigger wins.
  EXPECT_EQ(nextScheduledDelay(s, now), minutes(85));  // the trigger comes first
  s.Interval = hours(1);
  EXPECT_EQ(nextScheduledDelay(s, now), hours(1));  // the interval comes first
  // A default, zero interval counts as no interval at all, not as a zero delay.
  s.Interval = {};
  EXPECT_EQ(nextScheduledDelay(s, now), minutes(85));  // no interval: the trigger
}

}  // namespace
