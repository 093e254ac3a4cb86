// Short solutions where the shortest cannot be proved within the budget. A beam search goes
// forward one move at a time: of all the positions one move beyond its layer (none seen
// before), it keeps the `width` of least bound as the next layer, and it ends at the first
// solved position, after as many moves as it made layers. A wide beam finds solutions near
// the shortest on the long levels, where a weighted A* wanders off after the first letters
// placed; a beam may also die out without one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/board/code_grid.h"
#include "game/solver/search.h"
#include "game/solver/solver.h"

namespace glisse::solver {

struct BeamResult {
  std::vector<SolverMove> moves;  // empty when none was found shorter than asked
  std::uint64_t positions = 0;    // every position weighed, counted against the budget
  std::size_t peakBytes = 0;
  bool stopped = false;  // a limit of the search ended it before the beam had run its course
};

// A beam of `width` from `grid` looking for a solution of fewer than `shorterThan` moves.
// `limits.maxStates` bounds the positions weighed (0: none), and the deadline, the call-off
// and the bytes are kept as by Search.
BeamResult BeamSearch(const CodeGrid& grid, const std::vector<std::string>& word, std::size_t width,
                      int shorterThan, const SearchLimits& limits);

// Beams of growing width, within `limits`, for a solution shorter than `best` (the moves
// known so far, possibly none) and not shorter than `lowerBound`, which no solution beats.
// The first beam is narrow; the next one as wide as the positions left can pay, judged by
// what the one before cost, if at its pace it ends by the deadline. While no solution is
// known a beam takes at most half the positions and the time left. Returns the shortest
// found, or `best` when none was shorter.
BeamResult ShortenByBeams(const CodeGrid& grid, const std::vector<std::string>& word,
                          std::vector<SolverMove> best, int lowerBound, const SearchLimits& limits);

}  // namespace glisse::solver
