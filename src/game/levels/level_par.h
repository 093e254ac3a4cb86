// Par: the fewest moves that win each catalogue level, worked out by the solver ahead of
// time and kept as data beside the catalogue. `glisse levels` checks it against the solver.
#pragma once

#include <optional>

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

}  // namespace glisse
