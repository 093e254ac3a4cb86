// The "levels" and "solve" commands: the catalogue checker and the optimal solver on the
// command line. `args` excludes the program name and the command.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace glisse {

// glisse levels [--json | --par-table] [--max-seconds S] [--max-states N] [--max-megabytes M]
// [--jobs J]: checks and solves every catalogue level (J at once, each with the whole budget),
// compares each stored par with the solver's answer and replays the solution stored beside it;
// --par-table prints the par data (pars and solutions) from the solver's answers instead. Exit 1
// when a board is malformed or a stored par or solution is wrong, 2 on bad arguments, else 0.
int RunLevelsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// glisse solve (--level N | --board "row/row/..." --word W) [--json] [--max-seconds S]
// [--max-states N] [--max-megabytes M]: a shortest solution, a proof that none exists, or a
// proved lower bound when a budget runs out (the memory one, 2 GB unless told, included).
// --max-seconds 0 means no time limit. Exit 2 with a message on `err` for bad input, else 0.
int RunSolveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace glisse
