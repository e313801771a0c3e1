/*
 * Computes how long to wait before the next update check. The next firing of the fixed-time
 * trigger is built from now's calendar fields as seen in the trigger's zone. Overflowing fields
 * carry through a round trip of gocompat's civil-time conversion. nextScheduledDelay then weighs
 * that firing against the plain interval.
 */
#include "selfupdate/schedule.h"

#include <QTimeZone>

#include "gocompat/rfc3339.h"

namespace tarvex::selfupdate {

namespace {

// `t` shown in the time zone of `zoneOf`.
QDateTime inZoneOf(const QDateTime &t, const QDateTime &zoneOf) {
  // The switch follows the trigger's time spec, so now's date and hour are read as the trigger's
  // zone sees them. The last return covers any spec outside these four.
  switch (zoneOf.timeSpec()) {
    case Qt::UTC:
      return t.toUTC();
    case Qt::LocalTime:
      return t.toLocalTime();
    case Qt::OffsetFromUTC:
      return t.toOffsetFromUtc(zoneOf.offsetFromUtc());
    case Qt::TimeZone:
      return t.toTimeZone(zoneOf.timeZone());
  }
  return t.toUTC();
}

// The wall-clock time of the calendar fields, normalised the way time.Date
// does it (hour 24 is the next day, month 13 January of the next year), in the
// time zone of `zoneOf`.
QDateTime wallClock(qint64 year, qint64 month, qint64 day, qint64 hour, qint64 minute, qint64 second, qint64 msec,
                    const QDateTime &zoneOf) {
  // The round trip carries overflow; for example, day 32 of January comes back as 1 February.
  const gocompat::CivilTime c =
      gocompat::toCivil(gocompat::fromCivil(year, month, day, hour, minute, second, msec * 1'000'000, 0));
  const QDate date(int(c.year), c.month, c.day);
  // QTime holds milliseconds, so the nanoseconds are cut back to that precision.
  const QTime time(c.hour, c.minute, c.second, int(c.nanosecond / 1'000'000));
  switch (zoneOf.timeSpec()) {
    case Qt::UTC:
      return QDateTime(date, time, Qt::UTC);
    case Qt::LocalTime:
      return QDateTime(date, time, Qt::LocalTime);
    case Qt::OffsetFromUTC:
      return QDateTime(date, time, Qt::OffsetFromUTC, zoneOf.offsetFromUtc());
    case Qt::TimeZone:
      return QDateTime(date, time, zoneOf.timeZone());
  }
  return QDateTime(date, time, Qt::UTC);
}

}  // namespace

std::chrono::milliseconds delayUntilNextTriggerAt(Repeating repeating, const QDateTime &trigger,
                                                  const QDateTime &now) {
  // An invalid trigger falls back to the epoch in UTC, so its hour, minute and second are all zero
  // and the zone is UTC.
  const QDateTime zoned = trigger.isValid() ? trigger : QDateTime::fromMSecsSinceEpoch(0, Qt::UTC);
  const QDateTime n = inZoneOf(now, zoned);
  const QDate nd = n.date(), td = zoned.date();
  const QTime nt = n.time(), tt = zoned.time();
  QDateTime next;
  switch (repeating) {
    case Repeating::None:
      return std::chrono::milliseconds(0);
    case Repeating::Hourly:
      // At 23:40 with minute 15, hour 24 carries over: the trigger fires at 00:15 the next day.
      next = wallClock(nd.year(), nd.month(), nd.day(), nt.hour() + 1, tt.minute(), tt.second(), tt.msec(), zoned);
      break;
    case Repeating::Daily:
      // At 08:00 on 31 March with a 06:00 trigger, day 32 becomes 1 April 06:00, 22 hours away.
      next = wallClock(nd.year(), nd.month(), nd.day() + 1, tt.hour(), tt.minute(), tt.second(), tt.msec(), zoned);
      break;
    case Repeating::Monthly:
      // Uses the trigger's day of the month. A day the next month lacks carries over: day 31 with
      // now in March gives 31 April, which is 1 May.
      next = wallClock(nd.year(), nd.month() + 1, td.day(), tt.hour(), tt.minute(), tt.second(), tt.msec(), zoned);
      break;
  }
  // msecsTo compares instants, so a daylight-saving change in the trigger's zone between now and
  // next shows up in the delay.
  return std::chrono::milliseconds(n.msecsTo(next));
}

std::chrono::milliseconds nextScheduledDelay(const Schedule &schedule, const QDateTime &now) {
  auto delay = std::chrono::duration_cast<std::chrono::milliseconds>(schedule.Interval);
  if (schedule.At.repeating != Repeating::None) {
    const auto untilTrigger = delayUntilNextTriggerAt(schedule.At.repeating, schedule.At.time, now);
    // With a 2 h interval and a trigger 40 min away the delay is 40 min; with interval 0 the
    // trigger alone decides.
    if (schedule.Interval.count() == 0 || untilTrigger < delay) delay = untilTrigger;
  }
  return delay;
}

}  // namespace tarvex::selfupdate
