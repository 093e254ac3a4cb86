#include "content/board_keys.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <optional>

#include "content/refused_press.h"
#include "content/ui_kit.h"
#include "engine/world.h"
#include "game/aids/player_aids.h"
#include "game/board/level.h"
#include "game/board/tile.h"
#include "game/flow/game_manager.h"
#include "game/letters/letter.h"
#include "game/levels/all_levels.h"

namespace glisse {

namespace {

constexpr engine::Color kFocusColor{1, 1, 1, 0.95f};
constexpr engine::Color kHeldColor = ui::kGold;
constexpr engine::Color kBombTargetColor{1, 0.35f, 0.3f, 1};
constexpr float kHeldGrowth = 1.12f;

std::optional<Direction> ArrowOf(engine::Key key) {
  switch (key) {
    case engine::Key::kLeft:
      return kLeft;
    case engine::Key::kRight:
      return kRight;
    case engine::Key::kDown:
      return kDown;
    case engine::Key::kUp:
      return kUp;
    default:
      return std::nullopt;
  }
}

// The cells a tap could bomb: the free ones whose collider takes the tap (floor, or a pad a
// block has left; a pad no block has left lies under its picture).
std::vector<Cell> FreeCellsOf(const Level& board) {
  std::vector<Cell> cells = board.FreeCells();
  std::erase_if(cells, [&board](Cell cell) {
    const auto* collider =
        board.tileMap[cell.row][cell.column]->GetObject().GetComponent<engine::BoxCollider2D>();
    return !collider || !collider->IsActiveAndEnabled();
  });
  return cells;
}

// The nearest of `cells` from `from` that way, straight ahead counting less than off to the
// side; nullopt when none lies that way.
std::optional<Cell> NearestThatWay(Cell from, Direction d, const std::vector<Cell>& cells) {
  std::optional<Cell> best;
  int bestScore = std::numeric_limits<int>::max();
  for (const Cell cell : cells) {
    const int rows = cell.row - from.row;
    const int columns = cell.column - from.column;
    const int along = rows * d.dx + columns * d.dy;
    const int across = std::abs(rows * d.dy) + std::abs(columns * d.dx);
    if (along <= 0) continue;
    const int score = along + 2 * across;
    if (score < bestScore) {
      bestScore = score;
      best = cell;
    }
  }
  return best;
}

// The nearest of `cells` to `from` in steps along the rows and columns, the first listed on
// a tie.
std::optional<Cell> Nearest(Cell from, const std::vector<Cell>& cells) {
  std::optional<Cell> best;
  int bestDistance = std::numeric_limits<int>::max();
  for (const Cell cell : cells) {
    const int distance = std::abs(cell.row - from.row) + std::abs(cell.column - from.column);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = cell;
    }
  }
  return best;
}

// The blocks standing on the board, letters and blanks.
std::vector<Letter*> BlocksOf(Level& board) {
  std::vector<Letter*> blocks;
  for (const auto& child : board.GetObject().children()) {
    Letter* block = child->GetComponent<Letter>();
    if (block && !child->IsMarkedForDestruction()) blocks.push_back(block);
  }
  return blocks;
}

}  // namespace

Level* BoardKeys::BoardInPlay() const {
  GameManager* gm = GameManager::_instance;
  if (!gm || !AllLevels::_instance || !gm->gameUi->ActiveInHierarchy() || gm->PanelOverLevel()) {
    return nullptr;
  }
  Level* board = AllLevels::_instance->currentLevel.Get();
  if (!board || board->tileMap.empty() || board->IsLeaving()) return nullptr;
  return board;
}

void BoardKeys::Update() {
  Level* board = BoardInPlay();
  if (!board) return;
  if (board_.Get() != board) FollowBoard(*board);
  // Tab (or Shift+Tab) takes the focus to the level's buttons: the block held on the board is
  // put down, so the arrow key that brings the focus back does not slide it.
  const engine::Input& input = GetEngine().GetInput();
  if (input.KeyPressedThisFrame(engine::Key::kTab) ||
      input.KeyPressedThisFrame(engine::Key::kBackTab)) {
    holding_ = false;
  }
  // A block may come onto the aimed cell (the gate opens under a waiting bomb when the game
  // resumes): the ring moves to the nearest free cell, so the bomb never takes a block's.
  if (bombTarget_) {
    const std::vector<Cell> free = FreeCellsOf(*board);
    if (std::find(free.begin(), free.end(), *bombTarget_) == free.end()) {
      bombTarget_ = Nearest(*bombTarget_, free);
    }
  }
  for (engine::Key key :
       {engine::Key::kLeft, engine::Key::kRight, engine::Key::kDown, engine::Key::kUp,
        engine::Key::kSpace, engine::Key::kEnter, engine::Key::kUndo, engine::Key::kBackspace}) {
    if (input.KeyPressedThisFrame(key)) OnKey(key, *board);
  }
  // The bomb used or cancelled: the keys play the blocks again.
  if (!GameManager::_instance->BombWaits()) bombTarget_.reset();
  PlaceRing(*board);
}

void BoardKeys::FollowBoard(Level& board) {
  board_ = &board;
  focus_ = nullptr;
  holding_ = false;
  bombTarget_.reset();
  ring_ = nullptr;  // the old board's ring goes with the old board
}

void BoardKeys::OnKey(engine::Key key, Level& board) {
  if (key == engine::Key::kUndo || key == engine::Key::kBackspace) {
    if (PlayerAids::_instance && !PlayerAids::_instance->OnClickUndo()) SayTheBombWaits();
    return;
  }
  if (GameManager::_instance->BombWaits()) {
    OnBombKey(key, board);
    return;
  }
  if (!focus_) {
    // The first key shows where the focus is: on the first letter block.
    std::vector<Letter*> blocks = BlocksOf(board);
    if (!board.letters.empty()) {
      focus_ = board.letters.front();
    } else if (!blocks.empty()) {
      focus_ = blocks.front();
    }
    holding_ = false;
    return;
  }
  if (key == engine::Key::kSpace || key == engine::Key::kEnter) {
    if (!(menuFocus && menuFocus->RingShown())) holding_ = !holding_;
    return;
  }
  const Direction d = *ArrowOf(key);
  if (holding_) {
    focus_->Push(d);
  } else {
    MoveFocus(board, d);
  }
}

// While the bomb waits, the keys aim it: the first arrow shows the ring on the nearest free
// cell that way from the focused block (or the nearest at all), the next ones move it from
// free cell to free cell, and Space or Enter bombs the cell it shows, as a tap on it would.
void BoardKeys::OnBombKey(engine::Key key, Level& board) {
  holding_ = false;
  const std::vector<Cell> free = FreeCellsOf(board);
  if (key == engine::Key::kSpace || key == engine::Key::kEnter) {
    if (bombTarget_ && !(menuFocus && menuFocus->RingShown())) {
      board.tileMap[bombTarget_->row][bombTarget_->column]->OnPointerClick();
    }
    return;
  }
  const Direction d = *ArrowOf(key);
  if (!bombTarget_) {
    const Cell from = focus_ ? Cell{focus_->x, focus_->y} : Cell{0, 0};
    bombTarget_ = NearestThatWay(from, d, free);
    if (!bombTarget_) bombTarget_ = Nearest(from, free);
    return;
  }
  if (std::optional<Cell> next = NearestThatWay(*bombTarget_, d, free)) bombTarget_ = next;
}

// The nearest block that way.
void BoardKeys::MoveFocus(Level& board, Direction d) {
  std::vector<Cell> cells;
  const std::vector<Letter*> blocks = BlocksOf(board);
  for (const Letter* block : blocks)
    cells.push_back({block->x, block->y});
  const std::optional<Cell> best = NearestThatWay({focus_->x, focus_->y}, d, cells);
  if (!best) return;
  for (Letter* block : blocks) {
    if (block->x == best->row && block->y == best->column) focus_ = block;
  }
}

bool BoardKeys::PutDown() {
  if (!Holding()) return false;
  holding_ = false;
  return true;
}

void BoardKeys::PlaceRing(Level& board) {
  if (bombTarget_) {
    if (!ring_) ring_ = &GetEngine().Instantiate(focusRingPrefab, &board.GetObject());
    ring_->SetActive(true);
    ring_->SetWorldPosition(board.CellWorldPosition(*bombTarget_));
    ring_->SetLocalScale(engine::Vec3::One(board.size));
    if (auto* sprite = ring_->GetComponent<engine::SpriteRenderer>()) {
      sprite->color = kBombTargetColor;
    }
    return;
  }
  if (!focus_) {
    if (ring_) ring_->SetActive(false);
    return;
  }
  if (!ring_) ring_ = &GetEngine().Instantiate(focusRingPrefab, &board.GetObject());
  ring_->SetActive(true);
  ring_->SetWorldPosition(focus_->GetObject().WorldPosition());
  ring_->SetLocalScale(engine::Vec3::One(board.size * (holding_ ? kHeldGrowth : 1)));
  if (auto* sprite = ring_->GetComponent<engine::SpriteRenderer>()) {
    sprite->color = holding_ ? kHeldColor : kFocusColor;
  }
}

}  // namespace glisse
