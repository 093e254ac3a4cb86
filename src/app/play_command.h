// The "play" command: plays a catalogue level in the real game, headless, with scripted
// drags, and prints what became of the board. `args` excludes the program name and the
// command.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "game/solver/solver.h"

namespace glisse {

// One step of a script: a move, or nothing for "undo".
using PlayStep = std::optional<SolverMove>;

// The steps of --moves, separated by white space: "r,cD" moves and "undo". Nothing, with
// `error` naming the first step that is neither, when one is not.
std::optional<std::vector<PlayStep>> ParseMoves(const std::string& text, std::string& error);

// glisse play --level N [--moves "r,cD r,cD ..."] [--data-dir DIR] [--json]: launches level
// N (locked or not) as its level button would, drags the block on row r (0 = bottom),
// column c in direction D (L, R, D or U) for each move, and prints one JSON object. The
// saved game is read from and written to DIR; without it a store in memory is used, so
// nothing is written. Exit 2 with a message on `err` (and nothing on `out`) for bad input,
// 1 when the game does not come to rest, else 0.
int RunPlayCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace glisse
