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
// The explanation's plate: in two lines, or in one across the screen where only a narrow
// band is free; the room it keeps from the board and the bars; its room at the sides.
constexpr engine::Vec2 kTwoLines{900, 104};
constexpr float kOneLineHeight = 52;
constexpr float kWidestLine = 1180;
constexpr float kClearance = 8;
constexpr float kSideRoom = 30;
constexpr engine::Vec2 kTextInset{50, 8};

}  // namespace

// Canvas units from the bottom-left corner, where the pointer's widgets are anchored.
engine::Vec2 TutorialPointer::CanvasPoint(engine::Vec3 world) const {
  const engine::Vec2 screen = GetEngine().MainCamera()->WorldToScreenPoint(world);
  return screen * (1 / canvas->ScaleFactor());
}

// The bands are measured where the board comes to rest (the world origin), so the plate
// does not follow the board's slide-in. Under the board the plate has two lines when they
// fit; otherwise one line goes in whichever band holds it, under the board first.
void TutorialPointer::PlacePlate(const Level& board) {
  const engine::Vec3 rest = board.GetObject().WorldPosition();
  const int middle = board.rowCount / 2;
  const engine::Vec3 half{0, board.size / 2, 0};
  // The cells inside the wall ring, rows 1 to rowCount - 2, are the ones drawn.
  const float bottom = CanvasPoint(board.CellWorldPosition({1, middle}) - rest - half).y;
  const float top =
      CanvasPoint(board.CellWorldPosition({board.rowCount - 2, middle}) - rest + half).y;
  const engine::Vec2 screen = GetEngine().ScreenSize() * (1 / canvas->ScaleFactor());
  const float rowEdge = screen.y - rowBottom;
  const float below = bottom - barTop;
  const float above = rowEdge - top;
  const auto holds = [](float band, float height) { return band >= height + 2 * kClearance; };

  const bool twoLines = holds(below, kTwoLines.y);
  const engine::Vec2 size =
      twoLines ? kTwoLines
               : engine::Vec2{std::min(screen.x - 2 * kSideRoom, kWidestLine), kOneLineHeight};
  const bool underBoard =
      twoLines || holds(below, size.y) || (!holds(above, size.y) && below > above);
  plate->sizeDelta = size;
  plate->anchoredPosition = {0, underBoard ? (bottom + barTop) / 2 : (top + rowEdge) / 2};
  text->wrap = twoLines;
  text->GetObject().GetComponent<engine::RectTransform>()->sizeDelta = size - kTextInset;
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
  PlacePlate(*board);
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
