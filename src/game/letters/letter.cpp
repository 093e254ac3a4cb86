#include "game/letters/letter.h"

#include <algorithm>
#include <cmath>

#include "engine/object.h"
#include "game/aids/move_history.h"
#include "game/audio/audio_manager.h"
#include "game/board/board_rules.h"
#include "game/board/level.h"
#include "game/board/tile.h"
#include "game/board/tile_board.h"
#include "game/flow/game_manager.h"
#include "game/levels/all_levels.h"

namespace glisse {
namespace {

// How far (world units) a drag must go along an axis, and how little across it: at most
// 0.8 along, less on boards of small cells, so that a drag of about one cell moves the block
// on every board; across, half the length along, so no drag passes two tests.
constexpr float kDragAlong = 0.8f;
constexpr float kDragAlongPerCell = 2.0f / 3.0f;
constexpr float kDragAcrossShare = 0.5f;
// The first step of a slide lasts kFirstStepSeconds, each further one kStepShortening less.
constexpr float kFirstStepSeconds = 0.15f;
constexpr float kStepShortening = 0.015f;
constexpr float kHoverSeconds = 0.25f;
constexpr float kBumpSeconds = 0.14f;
constexpr float kGlowSeconds = 0.2f;
constexpr float kGlowGrowth = 1.15f;
constexpr engine::Color kGlowTint{1, 0.88f, 0.45f, 1};
constexpr float kBumpShare = 0.1f;
constexpr double kShuffleStaggerSeconds = 0.12;
constexpr float kShuffleGlideSeconds = 1.5f;

engine::BoxCollider2D& ColliderOf(const Tile& t) {
  return *t.GetObject().GetComponent<engine::BoxCollider2D>();
}

}  // namespace

void Letter::Start() {
  level = AllLevels::_instance->currentLevel;
  startScale = GetObject().localScale();
}

void Letter::OnPointerEnter() {
  StartRoutine(ScaleChange(1.1f));
}

void Letter::OnPointerExit() {
  StartRoutine(ScaleChange(1));
}

engine::Vec3 Letter::PointerWorldPoint() const {
  const engine::Camera& camera = *GetEngine().MainCamera();
  const engine::Vec2 screen = GetEngine().GetInput().pointerPosition();
  const engine::Vec3 w = camera.ScreenToWorldPoint({screen.x, screen.y, 1});
  return {w.x, w.y, w.z - camera.GetObject().WorldPosition().z};
}

void Letter::OnBeginDrag() {
  startPos = PointerWorldPoint();
  dragDelta = {0, 0};
  gestureAnswered = false;
  gestureTeleported = false;
}

void Letter::OnDrag() {
  endPos = PointerWorldPoint();
  dragDelta = {endPos.x - startPos.x, endPos.y - startPos.y};
  if (GameManager::_instance->canMove) CheckDrag();
}

void Letter::OnEndDrag() {}

// A drag still going after its block came out of a pad would push the block on from the
// partner pad, somewhere the player did not aim at: the player lifts and drags again.
void Letter::CheckDrag() {
  if (!GameManager::_instance->canMove || level->IsLeaving() || gestureTeleported) return;
  const engine::Vec2 d = dragDelta;
  const float along = std::min(kDragAlong, kDragAlongPerCell * level->size);
  const float across = kDragAcrossShare * along;
  if (d.x < -along && std::abs(d.y) < across) Slide(kLeft);
  if (d.x > along && std::abs(d.y) < across) Slide(kRight);
  if (d.y < -along && std::abs(d.x) < across) Slide(kDown);
  if (d.y > along && std::abs(d.x) < across) Slide(kUp);
}

void Letter::Push(Direction d) {
  if (!GameManager::_instance->canMove || level->IsLeaving()) return;
  gestureAnswered = false;
  gestureTeleported = false;
  Slide(d);
}

void Letter::Slide(Direction d) {
  moveNum = 0;
  slideFrom = {x, y};
  if (MoveHistory* history = MoveHistory::Of(*level)) history->NoteSlideBegun(slideFrom, d);
  MoveTile(d.dx, d.dy);
  PlayDragSound();
}

void Letter::PlayDragSound() {
  AudioManager::PlayOneShot(GetEngine(), dragSound, GetObject().WorldPosition());
}

engine::Vec3 Letter::CellPosition() const {
  return level->tileMap[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)]
      ->GetObject()
      .WorldPosition();
}

void Letter::MoveTile(int dx, int dy) {
  const SlideDecision decision =
      DecideSlideStep(TileBoard(level->tileMap), x, y, {dx, dy}, moveNum);
  switch (decision.kind) {
    case SlideDecision::Kind::kTeleport:
      CheckTeleport();
      gestureAnswered = true;
      gestureTeleported = true;
      NoteMoveEnded();
      ReportIfSolved();
      return;
    case SlideDecision::Kind::kStep:
      ChangeTile(decision.target.row, decision.target.column);
      StartRoutine(TranslateTile(dx, dy));
      return;
    case SlideDecision::Kind::kStop:
      break;
  }
  if (moveNum >= 1) NoteMoveEnded();
  ReportIfSolved();
  if (moveNum == 0 && !gestureAnswered) StartRoutine(Bump({dx, dy}));
  gestureAnswered = true;
  if (moveNum >= 1) {
    const engine::Vec3 here = GetObject().WorldPosition();
    PlayDragSound();
    GetEngine().Instantiate(wallCollisionEffect).SetWorldPosition(here);
  }
}

void Letter::NoteMoveEnded() {
  if (MoveHistory* history = MoveHistory::Of(*level)) history->Record(*this, slideFrom);
}

// Every slide that ends, at a stop or on the partner pad, checks whether the word reads.
void Letter::ReportIfSolved() {
  if (!level->IsSolved()) return;
  GameManager::_instance->WinLevel();
  GetEngine().GetLog().Debug("SOLVED");
}

void Letter::ChangeTile(int newX, int newY) {
  TileBoard board(level->tileMap);
  const Tile& next =
      *level->tileMap[static_cast<std::size_t>(newX)][static_cast<std::size_t>(newY)];
  const Tile& old = *level->tileMap[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
  ColliderOf(next).SetEnabled(false);
  MoveBlockCode(board, {x, y}, {newX, newY});
  ColliderOf(old).SetEnabled(true);
  x = newX;
  y = newY;
}

bool Letter::CheckTeleport() {
  const Tile& cell = *level->tileMap[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
  Tile* partner = nullptr;
  if (cell.defaultValue == kPadClose) partner = level->SearchTeleport(std::string(kPadOpen));
  if (!partner && cell.defaultValue == kPadOpen) {
    partner = level->SearchTeleport(std::string(kPadClose));
  }
  if (!partner) return false;
  GetEngine().Instantiate(teleportEffect).SetWorldPosition(GetObject().WorldPosition());
  ChangeTile(partner->x, partner->y);
  GetObject().SetWorldPosition(partner->GetObject().WorldPosition());
  StartRoutine(ScaleUp());
  return true;
}

engine::Routine Letter::TranslateTile(int dx, int dy) {
  GameManager::_instance->canMove = false;
  GateHold hold(*level);
  float t = 0;
  const float duration = kFirstStepSeconds - kStepShortening * static_cast<float>(moveNum);
  const engine::Vec3 start = GetObject().WorldPosition();
  while (t < duration) {
    t += GetEngine().GetTime().deltaTime;
    const float f = engine::Clamp01(t / duration);
    GetObject().SetWorldPosition(start + (CellPosition() - start) * f);
    co_await engine::NextFrame{};
  }
  GetObject().SetWorldPosition(CellPosition());
  // On a board that is falling away the slide ends here: no check, no gate.
  if (level->IsLeaving()) co_return;
  hold.Release();
  GameManager::_instance->OpenGate();
  ++moveNum;
  MoveTile(dx, dy);
}

// A nudge of a tenth of a cell towards what stops the block, and back.
engine::Routine Letter::Bump(Direction d) {
  AudioManager::PlayOneShot(GetEngine(), bumpSound, GetObject().WorldPosition());
  const Cell at{x, y};
  const engine::Vec3 nudge = engine::Vec3{static_cast<float>(d.dy), static_cast<float>(d.dx), 0} *
                             (kBumpShare * level->size);
  float t = 0;
  while (t < kBumpSeconds) {
    t += GetEngine().GetTime().deltaTime;
    // A slide that begins meanwhile takes the block over.
    if (Cell{x, y} != at) co_return;
    const float f = engine::Clamp01(t / kBumpSeconds);
    // The cell is read each frame: the board may be moving (its slide-in takes input).
    GetObject().SetWorldPosition(CellPosition() + nudge * (1 - std::abs(2 * f - 1)));
    co_await engine::NextFrame{};
  }
  if (Cell{x, y} == at) GetObject().SetWorldPosition(CellPosition());
}

void Letter::LightUp() {
  StartRoutine(Glow());
}

engine::Routine Letter::Glow() {
  auto* sprite = GetComponent<engine::SpriteRenderer>();
  const engine::Color from = sprite ? sprite->color : engine::Color::White();
  const engine::Vec3 small = GetObject().localScale();
  const engine::Vec3 large = startScale * kGlowGrowth;
  float t = 0;
  while (t < kGlowSeconds) {
    t += GetEngine().GetTime().deltaTime;
    const float f = engine::Clamp01(t / kGlowSeconds);
    if (sprite) sprite->color = engine::Lerp(from, kGlowTint, f);
    GetObject().SetLocalScale(engine::Lerp(small, large, f));
    co_await engine::NextFrame{};
  }
}

engine::Routine Letter::ScaleChange(float modifier) {
  float t = 0;
  const engine::Vec3 from = GetObject().localScale();
  const engine::Vec3 to = startScale * modifier;
  while (t < kHoverSeconds) {
    t += GetEngine().GetTime().deltaTime;
    const float f = engine::Clamp01(t / kHoverSeconds);
    GetObject().SetLocalScale(from + (to - from) * f);
    co_await engine::NextFrame{};
  }
  GetObject().SetLocalScale(to);
}

engine::Routine Letter::ScaleUp() {
  float t = 0;
  do {
    t += 2 * GetEngine().GetTime().deltaTime;
    GetObject().SetLocalScale(startScale * engine::Clamp01(t));
    co_await engine::NextFrame{};
  } while (t < 1);
  GetObject().SetLocalScale(startScale);
}

engine::Routine Letter::TranslateToPos(int w) {
  GameManager::_instance->canMove = false;
  co_await engine::Seconds{w * kShuffleStaggerSeconds};
  float t = 0;
  do {
    t += GetEngine().GetTime().deltaTime;
    const float f = engine::Clamp01(t / kShuffleGlideSeconds);
    const engine::Vec3 current = GetObject().WorldPosition();
    GetObject().SetWorldPosition(current + (CellPosition() - current) * f);
    co_await engine::NextFrame{};
  } while (t < kShuffleGlideSeconds);
  GetObject().SetWorldPosition(CellPosition());
  if (!level->IsLeaving()) GameManager::_instance->OpenGate();
}

}  // namespace glisse
