// A play session in the SDL window: the engine, the scenes and the frame loop.
#pragma once

#include <ostream>

#include "app/app_options.h"

namespace glisse {

// Returns the exit status: 0 after the player quits (or the frames ran out and the
// screenshot was written), 1 when the window or the screenshot failed. Only the benchmark
// run (--bench-frames) writes to `out`.
int RunGame(const AppOptions& options, std::ostream& out, std::ostream& err);

}  // namespace glisse
