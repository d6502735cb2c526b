/*
 * Converts between calendar fields and a count of 100-nanosecond ticks since 0001-01-01, and
 * supplies the current time from the system or from a manually advanced counter. Both clocks do
 * their arithmetic in ticks and build the result through FromTicks, which drops anything finer
 * than a millisecond.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace engine {

namespace {
constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int64_t kTicksPerDay = kTicksPerSecond * 86400;
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

// Days since 0001-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int year, int month, int day) {
  // Years are counted from March, so January and February belong to the previous year and a leap
  // day falls at its end.
  int64_t y = year - (month <= 2 ? 1 : 0);
  int64_t era = (y >= 0 ? y : y - 399) / 400;
  int64_t yoe = y - era * 400;
  int64_t mp = (month + 9) % 12;
  // Days before the month, with March as 0: April gives (153 + 2) / 5 = 31.
  int64_t doy = (153 * mp + 2) / 5 + day - 1;
  int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  int64_t daysFrom0000March = era * 146097 + doe;
  // 0001-01-01 is 306 days after 0000-03-01.
  return daysFrom0000March - 306;
}

void CivilFromDays(int64_t days, int* year, int* month, int* day) {
  int64_t z = days + 306;
  int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  int64_t doe = z - era * 146097;
  // The corrections take out leap days before dividing by 365. Day 1460, the first leap day of an
  // era, gives (1460 - 1) / 365 = 3, not 4.
  int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  int64_t mp = (5 * doy + 2) / 153;
  *day = int(doy - (153 * mp + 2) / 5 + 1);
  *month = int(mp < 10 ? mp + 3 : mp - 9);
  *year = int(yoe + era * 400 + (*month <= 2 ? 1 : 0));
}
}  // namespace

int64_t DateTime::Ticks() const {
  int64_t days = DaysFromCivil(year, month, day);
  int64_t seconds = int64_t(hour) * 3600 + minute * 60 + second;
  return days * kTicksPerDay + seconds * kTicksPerSecond + int64_t(millisecond) * 10'000;
}

DateTime DateTime::FromTicks(int64_t ticks) {
  // Negative counts clamp to 0001-01-01 00:00:00.
  if (ticks < 0) ticks = 0;
  DateTime d;
  int64_t days = ticks / kTicksPerDay;
  int64_t rest = ticks % kTicksPerDay;
  CivilFromDays(days, &d.year, &d.month, &d.day);
  int64_t seconds = rest / kTicksPerSecond;
  d.hour = int(seconds / 3600);
  d.minute = int(seconds / 60 % 60);
  d.second = int(seconds % 60);
  d.millisecond = int(rest % kTicksPerSecond / 10'000);
  return d;
}

DateTime DateTime::FromUnixSeconds(int64_t seconds) {
  return FromTicks(kUnixEpochTicks + seconds * kTicksPerSecond);
}

int64_t DateTime::ToUnixSeconds() const {
  int64_t delta = Ticks() - kUnixEpochTicks;
  // Rounds down before 1970 too, where plain division would round toward zero: one millisecond
  // before the epoch gives -1, not 0.
  return delta >= 0 ? delta / kTicksPerSecond : -((-delta + kTicksPerSecond - 1) / kTicksPerSecond);
}

std::string DateTime::ToString() const {
  // Hour 0 prints as 12 AM and hour 12 as 12 PM.
  int hour12 = hour % 12 == 0 ? 12 : hour % 12;
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%d/%d/%04d %d:%02d:%02d %s", month, day, year, hour12,
                minute, second, hour < 12 ? "AM" : "PM");
  return buffer;
}

bool DateTime::IsCalendarDate(int year, int month, int day) {
  // The month must be checked before it indexes kDays.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

static int64_t NowTicksUtc() {
  auto since = std::chrono::system_clock::now().time_since_epoch();
  return kUnixEpochTicks +
         std::chrono::duration_cast<std::chrono::microseconds>(since).count() * 10;
}

DateTime SystemClock::UtcNow() {
  return DateTime::FromTicks(NowTicksUtc());
}

DateTime SystemClock::LocalNow() {
  int64_t ticks = NowTicksUtc();
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The offset is added to the ticks themselves, so Ticks() of the result counts local time, not
  // UTC.
  return DateTime::FromTicks(ticks + int64_t(local.tm_gmtoff) * kTicksPerSecond);
}

ManualClock::ManualClock(DateTime utc, int offsetMinutes)
    : ticks_(utc.Ticks()), offsetMinutes_(offsetMinutes) {}

DateTime ManualClock::UtcNow() {
  return DateTime::FromTicks(ticks_);
}

DateTime ManualClock::LocalNow() {
  return DateTime::FromTicks(ticks_ + int64_t(offsetMinutes_) * 60 * kTicksPerSecond);
}

void ManualClock::Advance(double seconds) {
  // Steps below a millisecond still add up in ticks_, though a single one may not show in UtcNow.
  ticks_ += int64_t(seconds * double(kTicksPerSecond));
}

}  // namespace engine
