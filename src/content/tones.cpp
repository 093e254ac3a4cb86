/*
 * Writes a sine and a quieter octave above it, under one exponential decay, straight into 16-bit
 * samples.
 */
#include "content/tones.h"

#include <cmath>
#include <memory>
#include <numbers>

namespace glisse {

engine::AudioClip Chime(std::string name, float frequency, float seconds) {
  auto clip = std::make_shared<engine::AudioClipData>();
  clip->name = std::move(name);
  const int count = static_cast<int>(seconds * static_cast<float>(clip->sampleRate));
  clip->samples.resize(count);
  for (int i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / clip->sampleRate;
    const double decay = std::exp(-4.0 * t / seconds);
    const double wave = std::sin(2 * std::numbers::pi * frequency * t) +
                        0.3 * std::sin(4 * std::numbers::pi * frequency * t);
    // The sum stays within 9000 * 1.3 = 11700, so it fits 16 bits without scaling.
    clip->samples[i] = static_cast<std::int16_t>(9000 * decay * wave);
  }
  return clip;
}

}  // namespace glisse
