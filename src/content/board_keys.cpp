#include "content/board_keys.h"

#include <cstdlib>
#include <limits>
#include <optional>

#include "content/ui_kit.h"
#include "engine/world.h"
#include "game/aids/player_aids.h"
#include "game/board/level.h"
#include "game/flow/game_manager.h"
#include "game/letters/letter.h"
#include "game/levels/all_levels.h"

namespace glisse {

namespace {

constexpr engine::Color kFocusColor{1, 1, 1, 0.95f};
constexpr engine::Color kHeldColor = ui::kGold;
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

bool PanelOver(const GameManager& gm) {
  for (const engine::Canvas* shop : {gm.coinShopUi.Get(), gm.boosterShop.Get()}) {
    if (shop && ui::CanvasPanelShown(*shop)) return true;
  }
  return ui::GroupPanelShown(*gm.pauseMenu) || ui::GroupPanelShown(*gm.winPanel);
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
  if (!gm || !AllLevels::_instance || !gm->gameUi->ActiveInHierarchy() || PanelOver(*gm)) {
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
  for (engine::Key key :
       {engine::Key::kLeft, engine::Key::kRight, engine::Key::kDown, engine::Key::kUp,
        engine::Key::kSpace, engine::Key::kEnter, engine::Key::kUndo, engine::Key::kBackspace}) {
    if (input.KeyPressedThisFrame(key)) OnKey(key, *board);
  }
  PlaceRing(*board);
}

void BoardKeys::FollowBoard(Level& board) {
  board_ = &board;
  focus_ = nullptr;
  holding_ = false;
  ring_ = nullptr;  // the old board's ring goes with the old board
}

void BoardKeys::OnKey(engine::Key key, Level& board) {
  if (key == engine::Key::kUndo || key == engine::Key::kBackspace) {
    if (PlayerAids::_instance) PlayerAids::_instance->OnClickUndo();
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

// The nearest block that way, straight ahead counting less than off to the side.
void BoardKeys::MoveFocus(Level& board, Direction d) {
  Letter* best = nullptr;
  int bestScore = std::numeric_limits<int>::max();
  for (Letter* block : BlocksOf(board)) {
    const int rows = block->x - focus_->x;
    const int columns = block->y - focus_->y;
    const int along = rows * d.dx + columns * d.dy;
    const int across = std::abs(rows * d.dy) + std::abs(columns * d.dx);
    if (along <= 0) continue;
    const int score = along + 2 * across;
    if (score < bestScore) {
      bestScore = score;
      best = block;
    }
  }
  if (best) focus_ = best;
}

bool BoardKeys::PutDown() {
  if (!Holding()) return false;
  holding_ = false;
  return true;
}

void BoardKeys::PlaceRing(Level& board) {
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
