/*
 * Builds each effect the same way: a non-looping track of fixed length, tones and noise mixed into
 * it, then ToClip to scale the sum. Because of that scaling, amplitudes matter only relative to
 * each other within one sound, while the peak given to ToClip sets the clip's level. Samples past
 * the track's length are dropped, so a longer start, hold or release may need a longer track.
 */
#include "content/sound/sound_effects.h"

#include "content/sound/synth.h"

namespace glisse::sound {

namespace {

// A struck, bell-like note.
Tone Bell(double start, int note, float amplitude, float ring) {
  Tone tone;
  tone.start = start;
  tone.held = ring;
  tone.frequency = NoteFrequency(note);
  tone.amplitude = amplitude;
  // With no sustain the note dies while held: for a ring of 0.5 s the level is down to about 0.11
  // when the 0.08 s release takes it to zero.
  tone.envelope = {0.004f, ring * 0.45f, 0, 0.08f};
  tone.partials = {{1, 1}, {2, 0.28f}, {3.01f, 0.1f}, {4.2f, 0.04f}};
  return tone;
}

}  // namespace

engine::AudioClip DragSound(std::string name) {
  Track track(0.12, kSampleRate);
  Noise slide;
  slide.held = 0.07f;
  slide.centre = 1900;
  slide.endCentre = 900;
  slide.resonance = 3;
  slide.envelope = {0.006f, 0.035f, 0, 0.03f};
  AddNoise(track, slide);
  Tone tick;
  tick.held = 0.03f;
  tick.frequency = 1150;
  tick.amplitude = 0.35f;
  tick.envelope = {0.001f, 0.012f, 0, 0.02f};
  tick.partials = {{1, 1}, {2.7f, 0.3f}};
  AddTone(track, tick);
  return ToClip(std::move(name), track, 0.5f);
}

engine::AudioClip StopSound(std::string name) {
  Track track(0.32, kSampleRate);
  Tone thud;
  thud.held = 0.2f;
  thud.frequency = 150;
  // The glide is exponential over the 0.2 s hold, so halfway it passes about 96 Hz, the geometric
  // mean.
  thud.endFrequency = 62;
  thud.envelope = {0.002f, 0.07f, 0, 0.08f};
  AddTone(track, thud);
  Tone knock;
  knock.held = 0.05f;
  knock.frequency = 420;
  knock.amplitude = 0.25f;
  knock.envelope = {0.001f, 0.02f, 0, 0.03f};
  knock.partials = {{1, 1}, {2.3f, 0.4f}};
  AddTone(track, knock);
  Noise body;
  body.held = 0.04f;
  body.amplitude = 0.5f;
  body.centre = 320;
  body.envelope = {0.001f, 0.02f, 0, 0.03f};
  AddNoise(track, body);
  return ToClip(std::move(name), track, 0.7f);
}

engine::AudioClip BumpSound(std::string name) {
  Track track(0.12, kSampleRate);
  Tone knock;
  knock.held = 0.04f;
  knock.frequency = 210;
  knock.endFrequency = 170;
  knock.envelope = {0.001f, 0.025f, 0, 0.04f};
  knock.partials = {{1, 1}, {2.1f, 0.3f}};
  AddTone(track, knock);
  return ToClip(std::move(name), track, 0.45f);
}

engine::AudioClip CompleteSound(std::string name) {
  // The chord ends last: 0.45 + 1.0 held + 0.08 release = 1.53 s, which fits.
  Track track(1.6, kSampleRate);
  // C major rising over two octaves, then a held chord with a high shimmer.
  const int notes[] = {72, 76, 79, 84, 88};
  for (int i = 0; i < 5; ++i)
    AddTone(track, Bell(i * 0.085, notes[i], 0.6f, 0.5f));
  for (int note : {84, 88, 91})
    AddTone(track, Bell(0.45, note, 0.35f, 1.0f));
  Tone shimmer = Bell(0.45, 96, 0.12f, 0.9f);
  shimmer.vibratoRate = 7;
  shimmer.vibratoDepth = 0.004f;
  AddTone(track, shimmer);
  return ToClip(std::move(name), track, 0.8f);
}

engine::AudioClip ClickSound(std::string name) {
  Track track(0.06, kSampleRate);
  Tone tone;
  tone.held = 0.02f;
  tone.frequency = 1700;
  tone.envelope = {0.001f, 0.008f, 0, 0.015f};
  tone.partials = {{1, 1}, {2, 0.25f}};
  AddTone(track, tone);
  Noise tick;
  tick.held = 0.006f;
  tick.amplitude = 0.6f;
  tick.centre = 4000;
  tick.resonance = 2;
  // The attack is shorter than one 64-sample block (1.45 ms), so it comes out as a ramp across the
  // whole first block.
  tick.envelope = {0.0005f, 0.004f, 0, 0.006f};
  AddNoise(track, tick);
  return ToClip(std::move(name), track, 0.55f);
}

engine::AudioClip PowerUpSound(std::string name) {
  Track track(0.9, kSampleRate);
  Tone sweep;
  sweep.held = 0.32f;
  sweep.frequency = 320;
  sweep.endFrequency = 1250;
  sweep.amplitude = 0.55f;
  sweep.envelope = {0.02f, 1.0f, 0.7f, 0.1f};
  sweep.partials = {{1, 1}, {3, 0.12f}, {5, 0.04f}};
  sweep.vibratoRate = 18;
  sweep.vibratoDepth = 0.01f;
  AddTone(track, sweep);
  const int sparkle[] = {84, 88, 91, 96};
  for (int i = 0; i < 4; ++i)
    AddTone(track, Bell(0.3 + i * 0.06, sparkle[i], 0.3f, 0.35f));
  return ToClip(std::move(name), track, 0.7f);
}

engine::AudioClip TeleportSound(std::string name) {
  Track track(0.6, kSampleRate);
  // The first pass falls from 1000 to 360 Hz; the second rises from 380 to 1100 Hz, starting at
  // 0.18 s so that its 0.02 s attack ends as the first begins its release.
  for (float up : {0.0f, 1.0f}) {
    Tone swoop;
    swoop.start = up * 0.18;
    swoop.held = 0.2f;
    swoop.frequency = up > 0 ? 380 : 1000;
    swoop.endFrequency = up > 0 ? 1100 : 360;
    swoop.amplitude = 0.45f;
    swoop.envelope = {0.02f, 1.0f, 0.6f, 0.15f};
    swoop.partials = {{1, 1}, {2, 0.2f}};
    swoop.vibratoRate = 22;
    swoop.vibratoDepth = 0.03f;
    AddTone(track, swoop);
  }
  Noise air;
  // The second swoop's start plus its hold (0.18 + 0.2), so both release together.
  air.held = 0.38f;
  air.amplitude = 0.5f;
  air.centre = 600;
  air.endCentre = 3200;
  air.resonance = 4;
  air.envelope = {0.05f, 1.0f, 0.5f, 0.15f};
  AddNoise(track, air);
  return ToClip(std::move(name), track, 0.6f);
}

}  // namespace glisse::sound
