// The real game booted headlessly for the benchmarks, with a catalogue level launched from
// its button as a player would.
#pragma once

#include "content/scenes.h"
#include "engine/engine.h"
#include "engine/headless/headless_runner.h"
#include "game/flow/game_manager.h"
#include "game/levels/all_levels.h"
#include "game/levels/catalogue.h"
#include "game/levels/level_button.h"

namespace glisse::bench {

// Boots the game scene, opens every level of the stage of level `levelNum` (1-based), presses
// its button and runs `settleFrames` frames of `frame` seconds so its slide-in ends.
inline void LaunchLevel(engine::HeadlessRunner& runner, int levelNum, float frame,
                        int settleFrames) {
  engine::Engine& engine = runner.GetEngine();
  RegisterScenes(engine);
  engine.LoadScene(kBootScene);
  runner.RunUntil([&engine] { return engine.ActiveSceneIndex() == kGameScene; }, 10);
  runner.RunFrames(2, frame);
  AllLevels& levels = *AllLevels::_instance;
  const int stage = (levelNum - 1) / kLevelsPerStage;
  runner.GetPrefs().SetInt(AllLevels::StageKey(stage), kLevelsPerStage);
  GameManager::_instance->OnClickPlayButton();
  levels.SetLevelGroup(stage);
  levels.levelButtons[levelNum - 1 - stage * kLevelsPerStage]->OnClickButton();
  runner.RunFrames(settleFrames, frame);
}

}  // namespace glisse::bench
