/*
 * Ends a stage by leaving the level for the level selection, then lays a panel of the stage's
 * marks over it. Show fills the whole panel before turning it on; both button handlers close it
 * first, which uncovers the selection beneath, and then hand over to AllLevels or GameManager.
 */
#include "game/levels/stage_complete.h"

#include <string>

#include "game/economy/power_up.h"
#include "game/flow/game_manager.h"
#include "game/levels/all_levels.h"
#include "game/levels/catalogue.h"
#include "game/levels/level_button.h"

namespace glisse {

void StageComplete::Show(int stage) {
  GameManager& gm = *GameManager::_instance;
  AllLevels& levels = *AllLevels::_instance;
  // The stage is over: a bomb still waiting for its target goes back unspent.
  if (PowerUp* waiting = gm.powerUp.Get()) waiting->EndPowerUp();
  gm.BackToMenu();
  GameManager::TurnUiPanel(*gm.mainUi, false);
  GameManager::TurnUiPanel(*gm.levelSelectionUi, true);

  stageText->text = levels.levelGroups[stage].title;
  int perfect = 0;
  for (std::size_t i = 0; i < marks.size(); ++i) {
    LevelButton& button = *marks[i];
    // Stages count from 0 and levels from 1, so stage 0 with i = 0 gives level 1.
    const int levelNum = kLevelsPerStage * stage + static_cast<int>(i) + 1;
    const LevelMark mark = levels.ShownMark(levelNum, true);
    perfect += mark == LevelMark::kPerfect;
    button.Unlock();
    button.ShowMark(mark);
  }
  summaryText->text = "Parfait : " + std::to_string(perfect) + "/" + std::to_string(marks.size());
  // With three groups, stage 1 has a next one (2 < 3) and stage 2 does not (3 < 3 fails).
  const bool hasNext = stage + 1 < static_cast<int>(levels.levelGroups.size());
  nextStageButton->SetActive(hasNext);
  lastStageText->SetActive(!hasNext);
  GameManager::TurnUiPanel(*panel, true);
}

bool StageComplete::Shown() const {
  // A panel that is visible but lets clicks through does not count as shown.
  return panel->alpha > 0 && panel->blocksRaycasts;
}

void StageComplete::OnClickNextStage() {
  Close();
  AllLevels::_instance->ChangeGroup(1);
}

void StageComplete::OnClickMenu() {
  Close();
  GameManager::_instance->OnClickBackToMenu();
}

void StageComplete::Close() {
  GameManager::TurnUiPanel(*panel, false);
}

}  // namespace glisse
