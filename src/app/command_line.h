// The whole command line: a play session, or one of the tool subcommands.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "app/run_game.h"

namespace glisse {

// Returns the process's exit status: 0 success, 1 failure while running, 2 bad usage. A play
// session ends as `leaving` says.
int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   Leaving leaving = Leaving::kTearDown);

}  // namespace glisse
