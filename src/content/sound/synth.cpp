/*
 * Mixes notes and noise into a float track and turns the result into a 16-bit clip. AddTone and
 * AddNoise share one pattern: they find the first sample and the count, release included, then
 * fill a small buffer block by block and hand it to Track::Mix, which adds it to what is already
 * there. Envelope::At is evaluated at block edges only, with the gain blended between them. ToClip
 * comes last, since it scales by the loudest sample of the finished mix.
 */
#include "content/sound/synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>

namespace glisse::sound {

namespace {

// Samples per step of the slowly changing values (envelope, glide, filter centre).
constexpr std::size_t kBlock = 64;

// Phases are fixed-point fractions of a cycle that wrap by themselves: the top bits index
// a sine table, the rest blend between neighbouring entries.
using Phase = std::uint32_t;
constexpr int kTableBits = 12;
constexpr int kFractionBits = 32 - kTableBits;
constexpr double kPhasesPerCycle = 4294967296.0;

float Sine(Phase phase) {
  // The extra last entry closes the cycle, so index 4095 can still read index + 1. A static local
  // is initialised once even when several threads make sounds at the same time.
  static const std::array<float, (1 << kTableBits) + 1> table = [] {
    std::array<float, (1 << kTableBits) + 1> t{};
    for (std::size_t i = 0; i < t.size(); ++i) {
      t[i] = static_cast<float>(
          std::sin(2 * std::numbers::pi * static_cast<double>(i) / (1 << kTableBits)));
    }
    return t;
  }();
  const Phase index = phase >> kFractionBits;
  const float fraction =
      static_cast<float>(phase & ((Phase{1} << kFractionBits) - 1)) / (Phase{1} << kFractionBits);
  return table[index] + (table[index + 1] - table[index]) * fraction;
}

// The phase step of one sample at `frequency` Hz.
Phase Step(float frequency, float rate) {
  // Going through 64 bits lets a step of a whole cycle or more wrap; converting such a double
  // straight to 32 bits would be undefined. 440 Hz at 44100 gives about 42.85 million.
  return static_cast<Phase>(static_cast<std::int64_t>(frequency / rate * kPhasesPerCycle));
}

std::size_t FirstSample(const Track& track, double start) {
  return static_cast<std::size_t>(std::max(0.0, std::round(start * track.SampleRate())));
}

std::size_t SampleCount(const Track& track, const Envelope& envelope, float held) {
  return static_cast<std::size_t>(std::ceil((held + envelope.release) * track.SampleRate()));
}

}  // namespace

// At least one sample is kept, so Mix never takes a remainder by zero.
Track::Track(double seconds, int sampleRate, bool loops)
    : sampleRate_(sampleRate),
      loops_(loops),
      samples_(static_cast<std::size_t>(std::max(1.0, std::round(seconds * sampleRate))), 0.0f) {}

void Track::Mix(std::size_t first, const float* values, std::size_t count) {
  const std::size_t size = samples_.size();
  for (std::size_t i = 0; i < count;) {
    std::size_t at = first + i;
    if (at >= size) {
      if (!loops_) return;
      at %= size;
    }
    // Copies up to the track's end, then goes round again: with 100 looping samples, 30 values
    // from 90 fill 90 to 99, then 0 to 19.
    const std::size_t run = std::min(count - i, size - at);
    for (std::size_t k = 0; k < run; ++k)
      samples_[at + k] += values[i + k];
    i += run;
  }
}

float Envelope::At(float t, float held) const {
  auto level = [this](float time) {
    if (time < attack) return time / attack;
    return sustain + (1 - sustain) * std::exp(-(time - attack) / decay);
  };
  if (t <= held) return level(t);
  // Tested before the division below, so a release of 0 ends the note at once.
  if (t >= held + release) return 0;
  // Fades from the level reached at the release, even if the attack was still rising, so the gain
  // does not jump.
  return level(held) * (1 - (t - held) / release);
}

void AddTone(Track& track, const Tone& tone) {
  const float rate = static_cast<float>(track.SampleRate());
  const std::size_t first = FirstSample(track, tone.start);
  const std::size_t count = SampleCount(track, tone.envelope, tone.held);
  const float glide = tone.endFrequency > 0 ? std::log(tone.endFrequency / tone.frequency) : 0;
  auto gainAt = [&](std::size_t i) {
    return tone.amplitude * tone.envelope.At(static_cast<float>(i) / rate, tone.held);
  };
  auto frequencyAt = [&](std::size_t i) {
    if (glide == 0) return tone.frequency;
    // Stays at 1 after the hold, so the release keeps the end pitch; the floor avoids dividing by
    // a zero hold.
    const float along = std::min(1.0f, static_cast<float>(i) / rate / std::max(tone.held, 1e-3f));
    return tone.frequency * std::exp(glide * along);
  };
  static const std::vector<Partial> kPureSine{{1, 1}};
  const std::vector<Partial>& partials = tone.partials.empty() ? kPureSine : tone.partials;
  // Phases carry over from block to block, so a change of step bends the pitch without a break in
  // the wave.
  std::vector<Phase> phases(partials.size(), 0), steps(partials.size(), 0);
  Phase vibratoPhase = 0;
  const Phase vibratoStep = Step(tone.vibratoRate, rate);
  // Envelope, glide and vibrato change slowly: the pitch is worked out once per block and the
  // envelope blended across it.
  for (std::size_t block = 0; block < count; block += kBlock) {
    const std::size_t end = std::min(count, block + kBlock);
    // One block's gain1 is the next one's gain0, which keeps the envelope continuous.
    const float gain0 = gainAt(block), gain1 = gainAt(end);
    float frequency = frequencyAt(block);
    if (tone.vibratoDepth > 0) {
      frequency *= 1 + tone.vibratoDepth * Sine(vibratoPhase);
      vibratoPhase += vibratoStep * static_cast<Phase>(kBlock);
    }
    for (std::size_t k = 0; k < partials.size(); ++k) {
      steps[k] = Step(frequency * partials[k].ratio, rate);
    }
    std::array<float, kBlock> out{};
    for (std::size_t k = 0; k < partials.size(); ++k) {
      for (std::size_t i = 0; i < end - block; ++i) {
        out[i] += partials[k].level * Sine(phases[k]);
        phases[k] += steps[k];
      }
    }
    for (std::size_t i = 0; i < end - block; ++i) {
      out[i] *= gain0 + (gain1 - gain0) * static_cast<float>(i) / kBlock;
    }
    track.Mix(first + block, out.data(), end - block);
  }
}

void AddNoise(Track& track, const Noise& noise) {
  const float rate = static_cast<float>(track.SampleRate());
  const std::size_t first = FirstSample(track, noise.start);
  const std::size_t count = SampleCount(track, noise.envelope, noise.held);
  const float endCentre = noise.endCentre > 0 ? noise.endCentre : noise.centre;
  const float damping = 1 / noise.resonance;
  // The xorshift generator below would stay at zero for ever if it started there.
  std::uint32_t state = noise.seed ? noise.seed : 1;
  float low = 0, band = 0;  // a state-variable filter
  for (std::size_t block = 0; block < count; block += kBlock) {
    const std::size_t end = std::min(count, block + kBlock);
    const float t = static_cast<float>(block) / rate;
    const float gain0 = noise.amplitude * noise.envelope.At(t, noise.held);
    const float gain1 =
        noise.amplitude * noise.envelope.At(static_cast<float>(end) / rate, noise.held);
    const float along = std::min(1.0f, t / std::max(noise.held, 1e-3f));
    const float centre = noise.centre * std::pow(endCentre / noise.centre, along);
    // The cap at a sixth of the rate (7350 Hz at 44100) holds f to at most 1, as this kind of
    // filter turns unstable when f grows too large.
    const float f = 2 * std::sin(std::numbers::pi_v<float> * std::min(centre, rate / 6) / rate);
    std::array<float, kBlock> out{};
    for (std::size_t i = block; i < end; ++i) {
      state ^= state << 13;
      state ^= state >> 17;
      state ^= state << 5;
      const float white = static_cast<float>(state) / 2147483648.0f - 1;
      // The order matters: low takes the previous band, high takes the new low, and band takes the
      // new high.
      low += f * band;
      const float high = white - low - damping * band;
      band += f * high;
      const float g = gain0 + (gain1 - gain0) * static_cast<float>(i - block) / kBlock;
      out[i - block] = g * band;
    }
    track.Mix(first + block, out.data(), end - block);
  }
}

float NoteFrequency(int midiNote) {
  // Twelve semitones double the frequency: note 72 gives 440 * 2^(3/12), about 523 Hz.
  return 440.0f * std::pow(2.0f, static_cast<float>(midiNote - 69) / 12.0f);
}

engine::AudioClip ToClip(std::string name, const Track& track, float peak) {
  float loudest = 0;
  for (float s : track.Samples())
    loudest = std::max(loudest, std::abs(s));
  // A silent track gets scale 0 instead of a division by zero. A peak above 1 would not fit 16
  // bits.
  const float scale = loudest > 0 ? peak * 32767.0f / loudest : 0;
  auto clip = std::make_shared<engine::AudioClipData>();
  clip->name = std::move(name);
  clip->sampleRate = track.SampleRate();
  clip->channels = 1;
  clip->samples.reserve(track.Size());
  for (float s : track.Samples()) {
    clip->samples.push_back(static_cast<std::int16_t>(std::lround(s * scale)));
  }
  return clip;
}

}  // namespace glisse::sound
