/*
 * Builds colours in one of two stored forms and converts them to 8-bit NRGBA, validates calendar
 * date-times, and makes plain text segments for rich text.
 */
#include "vumo/values.h"

namespace tarvex::vumo {

Color Color::nrgba(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  Color c;
  c.form_ = Form::Nrgba;
  c.rgba_ = {r, g, b, a};
  return c;
}

Color Color::gray16(std::uint16_t y) {
  Color c;
  c.form_ = Form::Gray16;
  c.y_ = y;
  return c;
}

Nrgba Color::toNrgba() const {
  switch (form_) {
    case Form::None: return {};
    case Form::Nrgba: return rgba_;
    case Form::Gray16: {
      // Keeps the high byte of the 16-bit grey: 0x8040 gives 0x80 in each colour channel, with
      // full alpha.
      const auto v = static_cast<std::uint8_t>(y_ >> 8);
      return {v, v, v, 0xff};
    }
  }
  return {};
}

namespace {

// Gregorian rule: 2000 is a leap year, 1900 is not.
bool isLeapYear(std::int32_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

std::int32_t daysIn(std::int32_t year, std::int32_t month) {
  static constexpr std::int32_t kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2 && isLeapYear(year)) return 29;
  // Callers must pass a month from 1 to 12; isValid checks the month before calling.
  return kDays[month - 1];
}

}  // namespace

bool isValid(const DateTime &dt) {
  if (dt.year < 0 || dt.year > 9999) return false;
  if (dt.month < 1 || dt.month > 12) return false;
  if (dt.day < 1 || dt.day > daysIn(dt.year, dt.month)) return false;
  if (dt.hour < 0 || dt.hour > 23 || dt.minute < 0 || dt.minute > 59 || dt.second < 0 || dt.second > 59) return false;
  if (dt.nanosecond < 0 || dt.nanosecond > 999'999'999) return false;
  constexpr std::int32_t kDay = 24 * 60 * 60;
  // The offset must lie strictly within one day either way and be a whole number of minutes: 3600
  // passes, 90 fails.
  if (dt.utcOffsetSeconds <= -kDay || dt.utcOffsetSeconds >= kDay || dt.utcOffsetSeconds % 60 != 0) return false;
  return true;
}

RichTextSegment RichTextSegment::textSegment(std::string text, RichTextStyle style) {
  RichTextSegment s;
  s.kind = Kind::Text;
  s.text = std::move(text);
  s.style = std::move(style);
  return s;
}

}  // namespace tarvex::vumo
