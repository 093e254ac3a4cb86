#include "content/escape_key.h"

#include "content/ui_kit.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/object.h"
#include "game/flow/game_manager.h"

namespace glisse {

namespace {

bool CloseOpenShop(GameManager& gm) {
  for (engine::Canvas* shop : {gm.coinShopUi.Get(), gm.boosterShop.Get()}) {
    if (shop && ui::CanvasPanelShown(*shop)) {
      ui::ShowCanvasPanel(*shop, false);
      return true;
    }
  }
  return false;
}

// In a level: Escape pauses, and resumes again; a won level waits for its panel's buttons.
void EscapeInLevel(GameManager& gm) {
  if (ui::GroupPanelShown(*gm.pauseMenu)) {
    gm.Resume();
  } else if (!ui::GroupPanelShown(*gm.winPanel)) {
    gm.PauseGame();
  }
}

}  // namespace

void EscapeKey::Update() {
  if (!GetEngine().GetInput().KeyPressedThisFrame(engine::Key::kEscape)) return;
  GameManager* gm = GameManager::_instance;
  if (!gm || CloseOpenShop(*gm)) return;
  if (boardKeys && boardKeys->PutDown()) return;
  if (gm->gameUi->ActiveInHierarchy()) {
    EscapeInLevel(*gm);
  } else if (ui::GroupPanelShown(*gm->levelSelectionUi)) {
    gm->OnClickBackToMenu();
  }
}

}  // namespace glisse
