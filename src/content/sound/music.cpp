#include "content/sound/music.h"

#include <array>
#include <vector>

#include "content/sound/synth.h"

namespace glisse::sound {

namespace {

// Soft content needs no more than this rate, and it halves the cost of making the loop.
constexpr int kMusicRate = 22050;
constexpr double kBeat = 60.0 / 84.0;
constexpr int kBeatsPerBar = 4;
constexpr int kBars = 8;

struct Chord {
  int bass;
  std::array<int, 4> pad;
};

// Cmaj7, Am7, Fmaj7, G6, Cmaj7, Em7, Fmaj7, G.
constexpr std::array<Chord, kBars> kChords{{{36, {60, 64, 67, 71}},
                                            {45, {57, 60, 64, 67}},
                                            {41, {57, 60, 64, 65}},
                                            {43, {55, 59, 62, 64}},
                                            {36, {60, 64, 67, 71}},
                                            {40, {55, 59, 62, 64}},
                                            {41, {57, 60, 64, 65}},
                                            {43, {55, 59, 62, 67}}}};

struct MelodyNote {
  float beat;  // from the start of the loop
  int note;
  float beats;
};

constexpr MelodyNote kMelody[] = {
    {0, 76, 1.5f},  {1.5f, 79, 0.5f},  {2, 76, 1},        {3, 74, 1},                   // bar 1
    {4, 72, 1.5f},  {5.5f, 74, 0.5f},  {6, 76, 2},                                      // bar 2
    {8, 77, 1},     {9, 76, 1},        {10, 72, 1},       {11, 69, 1},                  // bar 3
    {12, 71, 1.5f}, {13.5f, 74, 0.5f}, {14, 79, 2},                                     // bar 4
    {16, 79, 1},    {17, 81, 0.5f},    {17.5f, 79, 0.5f}, {18, 76, 1},    {19, 72, 1},  // bar 5
    {20, 71, 1.5f}, {21.5f, 74, 0.5f}, {22, 79, 1},       {23, 76, 1},                  // bar 6
    {24, 77, 1},    {25, 81, 1},       {26, 79, 1},       {27, 76, 0.5f}, {27.5f, 74, 0.5f},
    {28, 74, 2},    {30, 71, 1},       {31, 67, 1},  // bar 8
};

void AddPad(std::vector<Tone>& tones, double start, const Chord& chord) {
  const double bar = kBeat * kBeatsPerBar;
  for (int note : chord.pad) {
    Tone voice;
    voice.start = start;
    voice.held = static_cast<float>(bar);
    voice.frequency = NoteFrequency(note);
    voice.amplitude = 0.07f;
    voice.envelope = {0.7f, 2.0f, 0.75f, 1.2f};
    // A slightly detuned second voice makes the pad breathe.
    voice.partials = {{1, 1}, {1.004f, 0.9f}, {2, 0.12f}};
    tones.push_back(voice);
  }
  Tone bass;
  bass.start = start;
  bass.held = static_cast<float>(bar * 0.9);
  bass.frequency = NoteFrequency(chord.bass);
  bass.amplitude = 0.22f;
  bass.envelope = {0.05f, 1.5f, 0.5f, 0.6f};
  bass.partials = {{1, 1}, {2, 0.3f}};
  tones.push_back(bass);
  // A quiet plucked arpeggio of the chord an octave up, one note a beat.
  constexpr int kPattern[kBeatsPerBar] = {0, 2, 1, 3};
  for (int beat = 0; beat < kBeatsPerBar; ++beat) {
    Tone pluck;
    pluck.start = start + beat * kBeat;
    pluck.held = static_cast<float>(kBeat);
    pluck.frequency = NoteFrequency(chord.pad[kPattern[beat]] + 12);
    pluck.amplitude = 0.05f;
    pluck.envelope = {0.005f, 0.3f, 0, 0.3f};
    tones.push_back(pluck);
  }
}

// Every note of the loop: the pads, bass and arpeggio of each bar, then the melody.
std::vector<Tone> MusicTones() {
  std::vector<Tone> tones;
  const double bar = kBeat * kBeatsPerBar;
  for (int i = 0; i < kBars; ++i)
    AddPad(tones, i * bar, kChords[i]);
  for (const MelodyNote& m : kMelody) {
    Tone bell;
    bell.start = m.beat * kBeat;
    bell.held = static_cast<float>(m.beats * kBeat);
    bell.frequency = NoteFrequency(m.note);
    bell.amplitude = 0.16f;
    bell.envelope = {0.01f, 0.5f, 0.15f, 0.5f};
    bell.partials = {{1, 1}, {2, 0.2f}, {3, 0.05f}};
    bell.vibratoRate = 5;
    bell.vibratoDepth = 0.002f;
    tones.push_back(bell);
  }
  return tones;
}

}  // namespace

engine::AudioClip MusicLoop(std::string name, const std::atomic<bool>* stop) {
  // Releases that run past the end wrap to the start, so the loop has no seam.
  Track track(kBeat * kBeatsPerBar * kBars, kMusicRate, /*loops=*/true);
  for (const Tone& tone : MusicTones()) {
    if (stop && *stop) return {};
    AddTone(track, tone);
  }
  return ToClip(std::move(name), track, 0.45f);
}

}  // namespace glisse::sound
