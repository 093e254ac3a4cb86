/*
 * Converts moments and time spans to fixed-width text and reads the moments back. FormatMoment
 * shifts the instant by its UTC offset and splits the result into date and time fields;
 * ParseMoment checks the layout, then the digits, then the ranges, and undoes the shift. Both work
 * in Ticks, so the seven fractional digits survive the round trip. FormatSpan is separate and only
 * writes the countdown.
 */
#include "game/economy/date_time_text.h"

#include <cstdio>
#include <ratio>

namespace glisse {
namespace {

using std::chrono::days;
using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

constexpr std::size_t kMomentLength = 33;  // "yyyy-MM-ddTHH:mm:ss.fffffff+hh:mm"
constexpr minutes kLargestOffset = hours{14};

// The decimal number in text[pos, pos + width), or nothing when any character is not a digit.
std::optional<int> Digits(std::string_view text, std::size_t pos, std::size_t width) {
  int value = 0;
  for (std::size_t i = pos; i < pos + width; ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// Indexes the text without a bounds check, so the caller must have tested its length first.
bool SeparatorsMatch(std::string_view text) {
  constexpr std::pair<std::size_t, char> kSeparators[] = {
      {4, '-'}, {7, '-'}, {10, 'T'}, {13, ':'}, {16, ':'}, {19, '.'}, {30, ':'}};
  for (const auto& [pos, c] : kSeparators) {
    if (text[pos] != c) return false;
  }
  return text[27] == '+' || text[27] == '-';
}

using ClockSpan = std::chrono::system_clock::duration;

// Whether the device clock can hold the moment `sinceEpoch` after 1970. A clock counting in
// nanoseconds spans only a few centuries around 1970: a moment outside it is no moment the
// game could have written. One counting in ticks or coarser ones (a browser's microseconds)
// holds every moment ticks can, and its range in ticks would not fit them.
bool OnDeviceClock(Ticks sinceEpoch) {
  if constexpr (std::ratio_less_equal_v<Ticks::period, ClockSpan::period>) {
    return true;
  } else {
    // Rounding the clock's minimum down can land on a tick just before it, which would overflow
    // when converted back; the extra tick steps inside the range. Rounding the maximum down
    // already stays inside.
    return sinceEpoch >= std::chrono::floor<Ticks>(ClockSpan::min()) + Ticks{1} &&
           sinceEpoch <= std::chrono::floor<Ticks>(ClockSpan::max());
  }
}

}  // namespace

std::string FormatMoment(const engine::LocalDateTime& moment) {
  const auto local = std::chrono::floor<Ticks>(moment.instant.time_since_epoch()) +
                     std::chrono::duration_cast<Ticks>(moment.utcOffset);
  // Rounding down, not toward zero, keeps the time of day from going negative before 1970: one
  // tick before the epoch gives the previous day and 23:59:59.9999999.
  const auto day = std::chrono::floor<days>(local);
  const std::chrono::year_month_day date{std::chrono::sys_days{day}};
  const std::chrono::hh_mm_ss<Ticks> time{local - day};

  const long long offsetMinutes = moment.utcOffset.count();
  // The sign is printed on its own, so hours and minutes must both come from the absolute value:
  // -90 gives '-', 90 / 60 = 1 and 90 % 60 = 30, written -01:30.
  const long long absOffset = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;

  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02lld:%02lld:%02lld.%07lld%c%02lld:%02lld",
                static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                static_cast<unsigned>(date.day()), static_cast<long long>(time.hours().count()),
                static_cast<long long>(time.minutes().count()),
                static_cast<long long>(time.seconds().count()),
                static_cast<long long>(time.subseconds().count()), offsetMinutes < 0 ? '-' : '+',
                absOffset / 60, absOffset % 60);
  return buffer;
}

std::optional<engine::LocalDateTime> ParseMoment(std::string_view text) {
  // The length test has to come first: SeparatorsMatch and Digits read fixed positions up to index
  // 32.
  if (text.size() != kMomentLength || !SeparatorsMatch(text)) return std::nullopt;
  const auto year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
  const auto hour = Digits(text, 11, 2), minute = Digits(text, 14, 2);
  const auto second = Digits(text, 17, 2), fraction = Digits(text, 20, 7);
  const auto offsetHours = Digits(text, 28, 2), offsetMinutes = Digits(text, 31, 2);
  if (!year || !month || !day || !hour || !minute || !second || !fraction || !offsetHours ||
      !offsetMinutes) {
    return std::nullopt;
  }

  const std::chrono::year_month_day date{std::chrono::year{*year},
                                         std::chrono::month{static_cast<unsigned>(*month)},
                                         std::chrono::day{static_cast<unsigned>(*day)}};
  // Four digits can spell year 0, which date.ok() accepts, so it is refused separately. date.ok()
  // covers days that do not exist, such as 30 February.
  if (*year < 1 || !date.ok() || *hour > 23 || *minute > 59 || *second > 59 ||
      *offsetMinutes > 59) {
    return std::nullopt;
  }
  minutes offset = hours{*offsetHours} + minutes{*offsetMinutes};
  // Tested before the sign is applied, so one comparison covers both directions: 14:00 passes and
  // 14:01 does not.
  if (offset > kLargestOffset) return std::nullopt;
  if (text[27] == '-') offset = -offset;

  // The seven fractional digits are already a count of ticks. For 14:07:09.1234567+01:00,
  // subtracting the offset below gives 13:07:09.1234567 UTC.
  const Ticks local = std::chrono::sys_days{date}.time_since_epoch() + hours{*hour} +
                      minutes{*minute} + seconds{*second} + Ticks{*fraction};
  const Ticks sinceEpoch = local - offset;
  // Must come before the cast to the clock's own unit, which could overflow for a far-off year.
  if (!OnDeviceClock(sinceEpoch)) return std::nullopt;
  engine::LocalDateTime moment;
  moment.instant =
      std::chrono::system_clock::time_point{std::chrono::duration_cast<ClockSpan>(sinceEpoch)};
  moment.utcOffset = offset;
  return moment;
}

std::string FormatSpan(Ticks span) {
  if (span < Ticks::zero()) span = Ticks::zero();
  // Part seconds are dropped: 93784.9 s is one day and 7384 whole seconds, shown as "01 days
  // 02:03:04", and the last 0.9 s of a wait shows 00:00:00.
  const auto wholeDays = std::chrono::floor<days>(span);
  const std::chrono::hh_mm_ss<seconds> time{std::chrono::floor<seconds>(span - wholeDays)};

  std::string text;
  char buffer[32];
  if (wholeDays.count() > 0) {
    std::snprintf(buffer, sizeof buffer, "%02lld days ", static_cast<long long>(wholeDays.count()));
    text = buffer;
  }
  std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld",
                static_cast<long long>(time.hours().count()),
                static_cast<long long>(time.minutes().count()),
                static_cast<long long>(time.seconds().count()));
  return text + buffer;
}

}  // namespace glisse
