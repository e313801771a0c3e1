#pragma once

#include <QDateTime>
#include <chrono>

namespace tarvex::selfupdate {

// How a fixed-time trigger repeats.
enum class Repeating { None = 0, Hourly = 1, Daily = 2, Monthly = 3 };

// A fixed-time trigger: `time` gives the minute, second and, for daily and
// monthly triggers, the hour and day, in its own time zone.
struct ScheduleAt {
  Repeating repeating = Repeating::None;
  QDateTime time;
};

// When update checks run.
struct Schedule {
  bool FetchOnStart = false;              // one check as soon as the engine starts
  std::chrono::nanoseconds Interval{0};   // between the end of a check and the next; 0: none
  ScheduleAt At;
};

// The time from `now` to the next trigger, which always lies in the hour, day
// or month after now's (at 10:05 an hourly trigger at minute 30 fires at
// 11:30). Overflowing calendar fields carry into the next unit. Zero for
// Repeating::None.
std::chrono::milliseconds delayUntilNextTriggerAt(Repeating repeating, const QDateTime &trigger,
                                                  const QDateTime &now);

// The delay before the next scheduled check: the interval, or the time to the
// fixed trigger when there is no interval or the trigger comes sooner.
std::chrono::milliseconds nextScheduledDelay(const Schedule &schedule, const QDateTime &now);

}  // namespace tarvex::selfupdate
