#pragma once
#include <cstdint>
#include <string>

namespace engine {

// A calendar date and time, with ticks of 100 ns since 0001-01-01.
struct DateTime {
  int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;

  int64_t Ticks() const;
  static DateTime FromTicks(int64_t ticks);
  static DateTime FromUnixSeconds(int64_t seconds);
  int64_t ToUnixSeconds() const;
  // Default text form "M/d/yyyy h:mm:ss tt", e.g. "12/7/2026 3:04:05 PM".
  std::string ToString() const;
  // A day that exists on the calendar (years 1 to 9999, leap days included).
  static bool IsCalendarDate(int year, int month, int day);
};

class IClock {
 public:
  virtual ~IClock() = default;
  virtual DateTime UtcNow() = 0;
  virtual DateTime LocalNow() = 0;
};

class SystemClock final : public IClock {
 public:
  DateTime UtcNow() override;
  DateTime LocalNow() override;
};

// A clock that moves only when told; local time is UTC plus an offset.
class ManualClock final : public IClock {
 public:
  explicit ManualClock(DateTime utc = DateTime{2026, 1, 1}, int offsetMinutes = 0);
  DateTime UtcNow() override;
  DateTime LocalNow() override;
  void Set(DateTime utc) { ticks_ = utc.Ticks(); }
  void Advance(double seconds);
  void SetOffsetMinutes(int minutes) { offsetMinutes_ = minutes; }

 private:
  int64_t ticks_;
  int offsetMinutes_;
};

}  // namespace engine
