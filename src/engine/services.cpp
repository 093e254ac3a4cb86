/*
 * Appends log lines, reads the local clock and draws bounded random integers, each independently
 * of the others.
 */
#include "engine/services.h"

#include <cstdio>
#include <ctime>

namespace engine {

void Log::Debug(const std::string& line) {
  lines_.push_back(line);
  if (echo_) std::fprintf(stderr, "%s\n", line.c_str());
}

LocalDateTime SystemNow() {
  LocalDateTime now;
  now.instant = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now.instant);
  std::tm local{};
  if (localtime_r(&seconds, &local)) {
    // tm_gmtoff counts seconds east of UTC, so 19800 becomes 330 minutes; if localtime_r fails,
    // the offset stays 0.
    now.utcOffset =
        std::chrono::duration_cast<std::chrono::minutes>(std::chrono::seconds(local.tm_gmtoff));
  }
  return now;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // The distribution includes both ends, hence the - 1: Range(0, 3) gives 0, 1 or 2.
  return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(generator_);
}

}  // namespace engine
