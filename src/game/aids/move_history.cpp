#include "game/aids/move_history.h"

#include <cstddef>

#include "engine/engine.h"
#include "engine/object.h"
#include "game/aids/move_list.h"
#include "game/aids/position_analysis.h"
#include "game/board/level.h"
#include "game/board/tile.h"
#include "game/board/tile_board.h"
#include "game/flow/game_manager.h"
#include "game/letters/letter.h"

namespace glisse {
namespace {

// An undone move glides back in about the time of a two-cell slide.
constexpr float kGlideBackSeconds = 0.25f;

}  // namespace

std::string MovesText(int n) {
  // French puts 0 and 1 in the singular.
  return std::to_string(n) + (n <= 1 ? " coup" : " coups");
}

MoveHistory* MoveHistory::Of(const Level& level) {
  return level.GetObject().GetComponent<MoveHistory>();
}

void MoveHistory::Record(Letter& block, Cell from) {
  const Cell to{block.x, block.y};
  ++moveCount_;
  ++version_;
  // A teleport can bring a block back onto the pad it left: a move, with nothing to undo.
  if (to != from) moves_.push_back({&block, from, to});
}

void MoveHistory::NoteSlideBegun(Cell from, Direction direction) {
  heading_ = CodesOf(*GetObject().GetComponent<Level>());
  if (!PlaySolverMove(*heading_, {from, direction})) heading_.reset();
  ++slidesBegun_;
}

bool MoveHistory::Undo() {
  if (moves_.empty() || !GameManager::_instance->canMove) return false;
  const Move last = moves_.back();
  moves_.pop_back();
  Level* level = GetObject().GetComponent<Level>();
  // Every later change to the board went through this history, so the block stands where
  // its move ended and the cell it came from is free; anything else means the history
  // no longer describes the board, and it is dropped.
  if (!last.block || Cell{last.block->x, last.block->y} != last.to ||
      !IsFree(TileBoard(level->tileMap), last.from.row, last.from.column)) {
    Clear();
    return false;
  }
  --moveCount_;
  ++version_;
  last.block->ChangeTile(last.from.row, last.from.column);
  StartRoutine(GlideBack(last.block));
  return true;
}

void MoveHistory::Clear() {
  moves_.clear();
  ++version_;
}

engine::Routine MoveHistory::GlideBack(engine::Handle<Letter> block) {
  GameManager::_instance->canMove = false;
  Level& level = *GetObject().GetComponent<Level>();
  GateHold hold(level);
  engine::Object& object = block->GetObject();
  const engine::Vec3 start = object.WorldPosition();
  float t = 0;
  while (t < kGlideBackSeconds) {
    t += GetEngine().GetTime().deltaTime;
    const float f = engine::Clamp01(t / kGlideBackSeconds);
    object.SetWorldPosition(start + (level.CellWorldPosition({block->x, block->y}) - start) * f);
    co_await engine::NextFrame{};
  }
  object.SetWorldPosition(level.CellWorldPosition({block->x, block->y}));
  hold.Release();
  if (!level.IsLeaving()) GameManager::_instance->OpenGate();
}

}  // namespace glisse
