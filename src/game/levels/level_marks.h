// How well each level was won: "parfait" (at par, with no hint and no finish power-up) or
// "réussi" (any other win), the best result kept in the save per level.
#pragma once

#include <optional>
#include <string>

#include "game/levels/level_par.h"

namespace engine {
class Prefs;
}

namespace glisse {

// Ordered: a better mark is a greater value. The numbers are what the save holds.
enum class LevelMark { kNone = 0, kDone = 1, kPerfect = 2 };

// What the player did on the board won that its mark depends on.
struct BoardScore {
  int moves = 0;        // the move counter at the win
  bool helped = false;  // a hint was shown or the finish power-up used
};

// The mark a win earns: parfait with no help in at most par moves, else réussi. A level
// without par (no sequence of slides wins it) is always réussi.
LevelMark MarkForWin(const BoardScore& score, const std::optional<LevelPar>& par);

// The preference key of a level's best mark, by catalogue level number: "LEVEL_MARK_" + n.
std::string LevelMarkKey(int levelNum);
// The stored best mark; kNone when absent, a stored value outside the marks kept in range.
LevelMark StoredMark(const engine::Prefs& prefs, int levelNum);
// Stores `mark` when it is better than the stored one.
void KeepBetterMark(engine::Prefs& prefs, int levelNum, LevelMark mark);

}  // namespace glisse
