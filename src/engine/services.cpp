#include "engine/services.h"

#include <iostream>

namespace engine {

void Log::Debug(const std::string& line) {
  lines_.push_back(line);
  if (echo_) std::cerr << line << '\n';
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(generator_);
}

}  // namespace engine
