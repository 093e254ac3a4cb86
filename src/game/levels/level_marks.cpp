/*
 * Grades a win and keeps the best grade per level, with KeepBetterMark comparing against
 * StoredMark before it writes.
 */
#include "game/levels/level_marks.h"

#include <algorithm>

#include "engine/prefs.h"

namespace glisse {

LevelMark MarkForWin(const BoardScore& score, const std::optional<LevelPar>& par) {
  // With a par of 10, an unhelped win in 10 moves is perfect and one in 11 is not.
  const bool atPar = par.has_value() && score.moves <= par->moves;
  return atPar && !score.helped ? LevelMark::kPerfect : LevelMark::kDone;
}

std::string LevelMarkKey(int levelNum) {
  return "LEVEL_MARK_" + std::to_string(levelNum);
}

LevelMark StoredMark(const engine::Prefs& prefs, int levelNum) {
  const int stored = prefs.GetInt(LevelMarkKey(levelNum), 0);
  // Clamped before the cast, so a stored 7 reads as kPerfect and -1 as kNone.
  return static_cast<LevelMark>(std::clamp(stored, static_cast<int>(LevelMark::kNone),
                                           static_cast<int>(LevelMark::kPerfect)));
}

void KeepBetterMark(engine::Prefs& prefs, int levelNum, LevelMark mark) {
  if (mark > StoredMark(prefs, levelNum)) {
    prefs.SetInt(LevelMarkKey(levelNum), static_cast<int>(mark));
  }
}

}  // namespace glisse
