// Text forms of moments and spans used by the timed reward: the stored moment
// "yyyy-MM-ddTHH:mm:ss.fffffff±hh:mm" and the countdown "01:05:09" / "01 days 02:03:04".
// All of it is independent of the device's language and locale.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/services.h"

namespace glisse {

// 100-nanosecond ticks: the resolution of the stored moment's seven fractional digits.
using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

// The moment as local civil time with its UTC offset, e.g.
// "2024-03-05T14:07:09.1234567+01:00". Sub-tick precision is truncated.
std::string FormatMoment(const engine::LocalDateTime& moment);

// Reads exactly the form FormatMoment writes (33 characters, every field in range, offset
// within ±14:00, a moment the device clock can hold); anything else reads as no moment.
std::optional<engine::LocalDateTime> ParseMoment(std::string_view text);

// Under a day "HH:mm:ss"; from a day on "DD days HH:mm:ss". Every part has at least two
// digits and counts whole units (hours 0-23 past the days, minutes and seconds 0-59).
// A negative span reads as zero.
std::string FormatSpan(Ticks span);

}  // namespace glisse
