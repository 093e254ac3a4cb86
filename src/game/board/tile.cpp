#include "game/board/tile.h"

#include "engine/engine.h"
#include "engine/object.h"
#include "game/board/level.h"
#include "game/economy/power_up.h"
#include "game/flow/game_manager.h"

namespace glisse {
namespace {

// How much darker a cell turns while the pointer is over it (not clamped at 0).
constexpr float kHoverDarkening = 0.15f;
constexpr float kColorFadeSeconds = 0.2f;

}  // namespace

void Tile::Start() {
  sr = GetComponent<engine::SpriteRenderer>();
  startColor = sr->color;
}

void Tile::OnPointerEnter() {
  if (!sr) return;  // not started yet: there is no start colour to darken
  StartRoutine(ColorChangeCoroutine({startColor.r - kHoverDarkening, startColor.g - kHoverDarkening,
                                     startColor.b - kHoverDarkening, startColor.a}));
}

void Tile::OnPointerExit() {
  if (sr) StartRoutine(ColorChangeCoroutine(startColor));
}

void Tile::OnPointerClick() {
  const engine::Object* board = GetObject().parent();
  const Level* level = board ? board->GetComponent<Level>() : nullptr;
  if (level && level->IsLeaving()) return;  // a falling board takes no taps
  GameManager* gm = GameManager::_instance;
  // The word is made: in the beat before the win panel, a waiting bomb would be spent on a
  // level already won. It keeps waiting.
  if (gm && gm->BoardInPlayWon()) return;
  // A block still moves (the gate opens under a waiting bomb when the game resumes): the
  // bomb clears the moves, and a slide still going would be recorded after it, an undo
  // offered past the bomb. The bomb keeps waiting for the board to rest.
  if (level && level->GateHeld()) return;
  if (gm && gm->BombWaits()) gm->powerUp->BombPowerUp(*this);
}

engine::Routine Tile::ColorChangeCoroutine(engine::Color newColor) {
  float t = 0;
  const engine::Color c = sr->color;
  while (t < kColorFadeSeconds) {
    t += GetEngine().GetTime().deltaTime;
    sr->color = engine::Lerp(c, newColor, t / kColorFadeSeconds);
    co_await engine::NextFrame{};
  }
  sr->color = newColor;
}

}  // namespace glisse
