/*
 * Passes a press to the aids at once when moves are allowed, and otherwise keeps it with its board
 * until Update finds it due.
 */
#include "content/hint_press.h"

#include "content/refused_press.h"
#include "game/aids/player_aids.h"
#include "game/board/level.h"
#include "game/flow/game_manager.h"
#include "game/levels/all_levels.h"

namespace glisse {

namespace {

Level* BoardInPlay() {
  return AllLevels::_instance ? AllLevels::_instance->currentLevel.Get() : nullptr;
}
}  // namespace

void HintPress::OnClick() {
  GameManager* gm = GameManager::_instance;
  Level* board = BoardInPlay();
  if (!gm || !board || !aids) return;
  if (SayTheBombWaits()) return;
  if (gm->canMove) {
    aids->OnClickHint();
    return;
  }
  // A press on a won board is dropped, not kept.
  if (gm->BoardInPlayWon()) return;
  kept_.Keep(*board);
}

void HintPress::Update() {
  if (kept_.Due() && aids) aids->OnClickHint();
}

}  // namespace glisse
