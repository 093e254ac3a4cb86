// Short solutions where the shortest cannot be proved within the budget. A beam search goes
// forward one move at a time: of all the positions one move beyond its layer (none seen
// before), it keeps the `width` of least bound as the next layer, and it ends at the first
// solved position, after as many moves as it made layers; a beam may also die out without
// one. Once a solution is known, beams go back from the position where it ends towards the
// start, led by each block's own moves from the start: the word's bound counts the letters'
// moves but not the ones that bring stoppers into place, so beams led by it keep the wrong
// positions early on (level 56: 36 moves forwards at any width, 34 back).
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
  bool stopped = false;   // a limit of the search ended it before the beam had run its course
  bool narrowed = false;  // some layer had more positions than the beam's width
};

// A beam of `width` from `grid` looking for a solution of fewer than `shorterThan` moves.
// `limits.maxStates` bounds the positions weighed (0: none), and the deadline, the call-off
// and the bytes are kept as by Search.
BeamResult BeamSearch(const CodeGrid& grid, const std::vector<std::string>& word, std::size_t width,
                      int shorterThan, const SearchLimits& limits);

// A beam back from the position where `solution` ends to the start, led by each block's
// relaxed moves from the nearest start cell of its group (which no way from the start beats),
// for a solution of fewer than `shorterThan` moves that wins only at its last.
BeamResult BeamSearchBack(const CodeGrid& grid, const std::vector<std::string>& word,
                          const std::vector<SolverMove>& solution, std::size_t width,
                          int shorterThan, const SearchLimits& limits);

// Beams of growing width, within `limits`, for a solution shorter than `best` (the moves
// known so far, possibly none) and not shorter than `lowerBound`, which no solution beats.
// Forwards until a solution is known, then back from where the best ends. The first beam
// of each way is narrow; the next one as wide as the positions left can pay, judged by
// what the one before cost, if at its pace it ends by the deadline. While no solution is
// known a beam takes at most half the positions and the time left. Returns the shortest
// found, or `best` when none was shorter.
BeamResult ShortenByBeams(const CodeGrid& grid, const std::vector<std::string>& word,
                          std::vector<SolverMove> best, int lowerBound, const SearchLimits& limits);

}  // namespace glisse::solver
