// Par: the fewest moves that win each catalogue level, worked out by the solver ahead of
// time and kept as data beside the catalogue with a solution of that many moves (the hint's
// plan at the level's start). `glisse levels` checks both against the solver.
#pragma once

#include <optional>
#include <string_view>

namespace glisse {

enum class ParProof {
  kProved,     // no solution has fewer moves
  kBestKnown,  // the shortest solution found so far; the solver has not yet proved it
};

struct LevelPar {
  int moves = 0;
  ParProof proof = ParProof::kProved;
  friend bool operator==(const LevelPar&, const LevelPar&) = default;
};

// The par of catalogue level `levelNum` (1-based); empty for a level that no sequence of
// slides wins and for a number outside the catalogue.
std::optional<LevelPar> ParOf(int levelNum);

// A solution of level `levelNum` in its par's number of moves, as "r,cD" moves separated by
// spaces (see MoveText); empty for a level without par, and for one the word reads at once.
std::string_view ParSolutionOf(int levelNum);

}  // namespace glisse
