// The whole command line: a play session, or one of the tool subcommands.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace glisse {

// Returns the process's exit status: 0 success, 1 failure while running, 2 bad usage.
int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace glisse
