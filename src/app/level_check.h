// Reading board text and a target word for the level checker and the solver: everything
// that makes a board unplayable is an error, everything merely unusual is a note.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/board/code_grid.h"
#include "game/levels/level_par.h"
#include "game/solver/solver.h"

namespace glisse {

struct BoardCheck {
  std::optional<CodeGrid> grid;   // empty when the rows cannot be read as a board
  std::vector<std::string> word;  // the word's letters, one code each
  std::vector<std::string> errors;
  std::vector<std::string> notes;

  bool Playable() const { return grid.has_value() && errors.empty(); }
};

// How rows longer than the board size are taken: catalogue boards may carry unread extra
// characters (noted), a board typed by hand must be exactly square (an error).
enum class ExtraCharacters { kNoted, kRefused };

// Checks rows (top row first) and the word: a square of at most 16 rows with a ring of
// walls, at most one pad of each kind, and a block for every letter of the word.
BoardCheck CheckBoard(const std::vector<std::string>& rows, std::string_view word,
                      ExtraCharacters extra);

// Whether a level's stored par agrees with what the solver found: empty when it does, else
// what is wrong. A par the solver cannot confirm within its budget agrees as long as the
// search does not contradict it (a higher lower bound, or a shorter solution found).
std::string ParDisagreement(const SolveResult& result, const std::optional<LevelPar>& par);

// Whether `solution`, the moves stored beside a level's par, wins the playable board `check`
// in the par's number of moves: empty when it does, else what is wrong.
std::string StoredSolutionFault(const std::optional<LevelPar>& par, std::string_view solution,
                                const BoardCheck& check);

}  // namespace glisse
