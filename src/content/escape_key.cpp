#include "content/escape_key.h"

#include "content/ui_kit.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/prefs.h"
#include "game/economy/power_up.h"
#include "game/flow/game_manager.h"
#include "game/levels/all_levels.h"
#include "game/levels/stage_complete.h"

namespace glisse {

namespace {

bool CloseOpenShop(GameManager& gm) {
  engine::Canvas* shop = gm.OpenShop();
  if (shop) ui::ShowCanvasPanel(*shop, false);
  return shop;
}

// In a level: Escape pauses, and resumes again; a waiting bomb is cancelled first, as a second
// press on its button does. A won level waits for its panel's buttons.
void EscapeInLevel(GameManager& gm) {
  if (ui::GroupPanelShown(*gm.pauseMenu)) {
    gm.Resume();
  } else if (gm.BombWaits()) {
    gm.powerUp->EndPowerUp();
  } else if (!ui::GroupPanelShown(*gm.winPanel)) {
    gm.PauseGame();
  }
}

// A panel over the menu that Escape closes: the quit question, the stage-complete screen
// (back on the finished stage's levels) or the free reward's panel.
bool CloseMenuPanel(engine::CanvasGroup* quitConfirm, engine::CanvasGroup* rewardPanel) {
  for (engine::CanvasGroup* panel : {quitConfirm, rewardPanel}) {
    if (panel && ui::GroupPanelShown(*panel)) {
      GameManager::TurnUiPanel(*panel, false);
      return true;
    }
  }
  StageComplete* stageComplete =
      AllLevels::_instance ? AllLevels::_instance->stageComplete.Get() : nullptr;
  if (stageComplete && stageComplete->Shown()) {
    stageComplete->Close();
    return true;
  }
  return false;
}

}  // namespace

// The question tells whether the progress is kept: not where the storage refuses it (a
// browser's private window, a full disk) or nothing is stored at all.
void EscapeKey::AskToQuit() {
  engine::Object& card = *quitConfirm->GetObject().FindChild("Card");
  card.FindChild("Info")->GetComponent<engine::Text>()->text =
      GetEngine().GetPrefs().SavesChanges() ? "Votre progression est enregistrée."
                                            : "Votre progression n'a pas pu être enregistrée.";
  GameManager::TurnUiPanel(*quitConfirm, true);
  engine::Object* stay = card.FindChild("StayButton");
  if (menuFocus && stay) menuFocus->Focus(*stay->GetComponent<engine::Button>());
}

void EscapeKey::Update() {
  if (!GetEngine().GetInput().KeyPressedThisFrame(engine::Key::kEscape)) return;
  GameManager* gm = GameManager::_instance;
  if (!gm || CloseOpenShop(*gm)) return;
  if (boardKeys && boardKeys->PutDown()) return;
  if (gm->gameUi->ActiveInHierarchy()) {
    EscapeInLevel(*gm);
  } else if (CloseMenuPanel(quitConfirm.Get(), rewardPanel.Get())) {
    return;
  } else if (ui::GroupPanelShown(*gm->levelSelectionUi)) {
    gm->OnClickBackToMenu();
  } else if (quitConfirm) {
    AskToQuit();
  }
}

}  // namespace glisse
