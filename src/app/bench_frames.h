// The desktop benchmark run behind --bench-frames: how soon the first frame shows and how
// long a frame of a running level takes, printed as JSON for a measuring tool.
#pragma once

#include <ostream>

#include "app/app_options.h"
#include "engine/engine.h"

namespace glisse {

// Runs the engine (its boot scene loaded, no frame run yet) with a fixed 1/60 s step and no
// waiting between frames: records when the first frame was presented, launches level
// `options.benchLevel` once the game scene is up, lets its slide-in end, then times
// `options.benchFrames` frames. Prints one JSON object:
//   {"level": K, "frames": N, "firstPresentClockNs": T, "medianFrameMs": M, "maxFrameMs": X}
// T is the monotonic clock (CLOCK_MONOTONIC, shared by every process) just after the first
// present, so a launcher subtracts its own reading taken before starting the process.
// Returns 1 when the game scene never comes up.
int RunBenchFrames(engine::Engine& engine, const AppOptions& options, std::ostream& out,
                   std::ostream& err);

}  // namespace glisse
