// Moves as the tools write them ("r,cD", see MoveText) read back, and played on a plain grid
// by the board's own rules: the stored solutions of the catalogue, the hint's plans and the
// command-line tools all read and replay moves here.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/board/code_grid.h"
#include "game/solver/solver.h"

namespace glisse {

// "r,cD": row and column as whole numbers, then one of L, R, D, U. Nothing when the text is
// not a move.
std::optional<SolverMove> ParseMoveText(std::string_view text);

// Moves separated by spaces; nothing when one of them is not a move.
std::optional<std::vector<SolverMove>> ParseMoveList(std::string_view text);

// Plays a whole move as the game does: the block steps into free cells, is teleported after
// a step onto a pad with a free partner, and stops before anything else. False, with `grid`
// unchanged, when no block stands on the move's cell or the block cannot go.
bool PlaySolverMove(CodeGrid& grid, const SolverMove& move);

// True when `moves` all move a block from `board` and the word reads after the last one
// (at once when there are none). The game checks the word whenever a slide ends.
bool WinsAfter(CodeGrid board, const std::vector<std::string>& word,
               const std::vector<SolverMove>& moves);

}  // namespace glisse
