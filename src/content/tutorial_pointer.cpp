#include "content/tutorial_pointer.h"

#include <algorithm>
#include <cstddef>

#include "engine/engine.h"
#include "engine/world.h"
#include "game/aids/player_aids.h"
#include "game/aids/position_analysis.h"
#include "game/board/level.h"
#include "game/board/tile.h"
#include "game/levels/all_levels.h"

namespace glisse {

namespace {

// The finger's stroke and the arrow's place, in cells from the block's centre.
constexpr float kStrokeCells = 1.3f;
constexpr float kArrowCells = 0.75f;

}  // namespace

// Canvas units from the bottom-left corner, where the pointer's widgets are anchored.
engine::Vec2 TutorialPointer::CanvasPoint(engine::Vec3 world) const {
  const engine::Vec2 screen = GetEngine().MainCamera()->WorldToScreenPoint(world);
  return screen * (1 / canvas->ScaleFactor());
}

void TutorialPointer::Update() {
  const Level* board = AllLevels::_instance ? AllLevels::_instance->currentLevel.Get() : nullptr;
  const PlayerAids* aids = PlayerAids::_instance;
  const bool ready =
      board && !board->tileMap.empty() && aids && aids->Analysis() && aids->Analysis()->hint;
  finger->GetObject().SetActive(ready);
  arrow->GetObject().SetActive(ready);
  plate->GetObject().SetActive(board && !board->tileMap.empty());
  if (!board || board->tileMap.empty()) return;
  // Halfway between the board's lowest cells and the power-ups; on a squat screen, where
  // there is no room, just over the power-ups.
  const engine::Vec3 lowest = board->CellWorldPosition({1, board->rowCount / 2});
  const float boardBottom = CanvasPoint(lowest - engine::Vec3{0, board->size / 2, 0}).y;
  const float half = plate->sizeDelta.y / 2;
  plate->anchoredPosition = {0, std::max((boardBottom + barTop) / 2, barTop + half)};
  if (!ready) return;
  const SolverMove move = *aids->Analysis()->hint;
  const engine::Vec3 at = board->CellWorldPosition(move.from);
  const engine::Vec3 step{static_cast<float>(move.direction.dy) * board->size,
                          static_cast<float>(move.direction.dx) * board->size, 0};
  finger->from = CanvasPoint(at);
  finger->to = CanvasPoint(at + step * kStrokeCells);
  arrow->anchoredPosition = CanvasPoint(at + step * kArrowCells);
  arrow->GetObject().SetLocalRotation(ArrowDegrees(move.direction));
}

}  // namespace glisse
