// A small synthesiser for the game's sounds: sine partials with glides and vibrato,
// band-passed noise, envelopes, a float track to mix into, and its 16-bit clip.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio.h"

namespace glisse::sound {

inline constexpr int kSampleRate = 44100;

// A mono mix in floats. A looping track adds whatever runs past its end back at its start,
// so the last sample leads straight into the first.
class Track {
 public:
  Track(double seconds, int sampleRate, bool loops = false);
  int SampleRate() const { return sampleRate_; }
  std::size_t Size() const { return samples_.size(); }
  const std::vector<float>& Samples() const { return samples_; }
  // Adds `count` values from sample `first` on (past the end: wrapped round when looping,
  // else dropped).
  void Mix(std::size_t first, const float* values, std::size_t count);

 private:
  int sampleRate_;
  bool loops_;
  std::vector<float> samples_;
};

// Rises linearly over `attack`, falls towards `sustain` with time constant `decay`, holds
// until the note is released, then fades out linearly over `release` (seconds).
struct Envelope {
  float attack = 0.005f;
  float decay = 0.2f;
  float sustain = 0;
  float release = 0.05f;
  float At(float t, float held) const;
};

struct Partial {
  float ratio = 1;  // of the fundamental
  float level = 1;
};

struct Tone {
  double start = 0;        // seconds into the track
  float held = 0.1f;       // seconds before the release begins
  float frequency = 440;   // Hz at the start
  float endFrequency = 0;  // Hz at the release (glides exponentially); 0 keeps `frequency`
  float amplitude = 1;
  Envelope envelope;
  std::vector<Partial> partials;  // none: a pure sine
  float vibratoRate = 0;          // Hz
  float vibratoDepth = 0;         // fraction of the frequency
};

struct Noise {
  double start = 0;
  float held = 0.05f;
  float amplitude = 1;
  float centre = 1000;  // Hz, of the band-pass at the start
  float endCentre = 0;  // Hz at the release; 0 keeps `centre`
  float resonance = 1;  // higher is a narrower band
  Envelope envelope;
  std::uint32_t seed = 1;
};

void AddTone(Track& track, const Tone& tone);
void AddNoise(Track& track, const Noise& noise);

// The equal-tempered frequency of a MIDI note (69 is A 440 Hz).
float NoteFrequency(int midiNote);

// The track scaled so its loudest sample reaches `peak` (0..1 of full scale), in 16 bits.
engine::AudioClip ToClip(std::string name, const Track& track, float peak);

}  // namespace glisse::sound
