// The helps of the level screen: the move counter, the hint and dead-end line, the undo
// and hint buttons, and the rings that point at a control.
#pragma once

#include "content/ui_kit.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "game/aids/player_aids.h"

namespace glisse::scene {

// The row under the word strip: counter, status line, undo and hint.
void BuildAidsRow(engine::Engine& engine, engine::Object& screen, PlayerAids& aids);
// A pulsing ring behind the control about to be built at `at` under `parent` (build the
// ring first, so the control is drawn over it); starts hidden.
engine::Object& HighlightRing(engine::Engine& engine, engine::Object& parent, ui::Place at);
// The arrow a hint puts over a block.
engine::Prefab HintArrowPrefab();
// The keyboard's focus ring round a block.
engine::Prefab FocusRingPrefab();

}  // namespace glisse::scene
