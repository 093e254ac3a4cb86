/*
 * Holds at most one press, as a handle to its board; a later Keep replaces it, and Due drops it,
 * holds it or reports it once.
 */
#include "game/flow/kept_press.h"

#include "game/board/level.h"
#include "game/flow/game_manager.h"
#include "game/levels/all_levels.h"

namespace glisse {

void KeptPress::Keep(Level& board) {
  board_ = &board;
}

bool KeptPress::Due() {
  if (!board_) return false;
  const GameManager* gm = GameManager::_instance;
  const Level* board = AllLevels::_instance ? AllLevels::_instance->currentLevel.Get() : nullptr;
  // With no current board the pointer comparison already differs, so the null pointer is never
  // dereferenced.
  if (!gm || board != board_.Get() || board->IsLeaving() || gm->BoardInPlayWon()) {
    board_ = nullptr;
    return false;
  }
  if (!gm->canMove || gm->PanelOverLevel()) return false;
  board_ = nullptr;
  return true;
}

}  // namespace glisse
