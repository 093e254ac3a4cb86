/*
 * Drives the game manager and level list singletons, both dereferenced unchecked, from the menu to
 * a new board.
 */
#include "app/level_launch.h"

#include "game/flow/game_manager.h"
#include "game/levels/all_levels.h"
#include "game/levels/catalogue.h"

namespace glisse {

void LaunchLevelDirectly(int levelNumber) {
  GameManager& gm = *GameManager::_instance;
  AllLevels& levels = *AllLevels::_instance;
  if (levels.currentLevel) gm.BackToMenu();
  // Integer division gives a 0-based group: level 1 and level kLevelsPerStage both land in group
  // 0.
  levels.SetLevelGroup((levelNumber - 1) / kLevelsPerStage);
  gm.FadeScreen();
  gm.StartGame();
  levels.CreateNewLevel(levelNumber - 1);
}

}  // namespace glisse
