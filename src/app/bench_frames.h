// The desktop benchmark run behind --bench-frames: how soon the first frame shows and how
// long a frame of a running level takes, printed as JSON for a measuring tool.
#pragma once

#include <chrono>
#include <ostream>
#include <vector>

#include "app/app_options.h"
#include "app/json_out.h"
#include "engine/engine.h"
#include "engine/sdl/sdl_backend.h"

namespace glisse {

using BenchClock = std::chrono::steady_clock;

// Runs the engine (its boot scene loaded, no frame run yet) with a fixed 1/60 s step and no
// waiting between frames: launches level `options.benchLevel` once the game scene is up,
// lets its slide-in end, then times `options.benchFrames` frames, each from the start of its
// update until it is drawn (see SdlBackend::FinishFrame). Prints one JSON object:
//   {"level": K, "frames": N, "firstPresentClockNs": T, "medianFrameMs": M, "maxFrameMs": X}
// T is `firstPresent`, when the window first showed something, on the monotonic clock
// (CLOCK_MONOTONIC, shared by every process), so a launcher subtracts its own reading taken
// before starting the process. Returns 1 when the game scene never comes up.
int RunBenchFrames(engine::Engine& engine, engine::SdlBackend& backend,
                   BenchClock::time_point firstPresent, const AppOptions& options,
                   std::ostream& out, std::ostream& err);

// Runs one frame (the main menu's first) and prints
//   {"firstPresentClockNs": T, "menuPresentClockNs": M}
// T as above, M once the menu's frame is presented and drawn; returns 0. For the start-up
// figures of a whole process.
int RunBenchStartup(engine::Engine& engine, engine::SdlBackend& backend,
                    BenchClock::time_point firstPresent, std::ostream& out);

// Runs the player's frame loop (real time, paced) until the main menu is up and has
// settled, then `seconds` more, and prints the whole process's processor time over those
// as a share of one core: {"seconds": S, "idleCpuPercent": P}. Returns 1 when the game
// scene never comes up.
int RunBenchIdle(engine::Engine& engine, engine::SdlBackend& backend, int seconds,
                 std::ostream& out, std::ostream& err);

// Writes the members "medianFrameMs" and "maxFrameMs" of frame times in milliseconds.
void WriteFrameFigures(JsonOut& json, std::vector<double> frameMs);

}  // namespace glisse
