// The game scene's reward, sound and ambient widgets: the timed reward panel, the sound
// switch and the social-page and remove-ads buttons inside the main menu, the reward panel
// with its spinning shine, the three sound sources, the click sound, and the camera fit.
#pragma once

#include "engine/engine.h"
#include "engine/object.h"
#include "game/flow/game_manager.h"

namespace glisse {

// Adds the widgets under `canvasRoot` (an object with a Canvas); the timed reward panel and
// the round buttons go inside `menuPanel`, the main menu panel. The win sound of `gm` plays
// on the sound switch's `sound` source. Call while the game scene is being built.
void AddRewardWidgets(engine::Engine& engine, engine::Object& canvasRoot, engine::Object& menuPanel,
                      GameManager& gm);

// Fits `mainCamera` (an object with an engine::Camera) to the screen: keeps the design
// width, centre in place.
void AddCameraScaler(engine::Object& mainCamera);

}  // namespace glisse
