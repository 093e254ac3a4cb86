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

// What the player did on the board in play that its win's mark depends on.
struct BoardScore {
  // Moves made on the board (drags that moved or teleported a block, less those undone).
  int moves = 0;
  // A hint was shown or the finish power-up used on this level.
  bool helped = false;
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
