#include "game/economy/power_up.h"

#include <climits>

#include "engine/prefs.h"
#include "game/aids/move_history.h"
#include "game/audio/audio_manager.h"
#include "game/board/level.h"
#include "game/board/tile.h"
#include "game/economy/currency_manager.h"
#include "game/economy/message_handler.h"
#include "game/economy/saturating.h"
#include "game/flow/first_help.h"
#include "game/flow/game_manager.h"
#include "game/levels/all_levels.h"

namespace glisse {

namespace {
constexpr engine::Color kRed{1, 0, 0, 1};
constexpr engine::Color kGreen{0, 1, 0, 1};
constexpr engine::Color kWhite{1, 1, 1, 1};
// The tint of a selected power-up button: (255, 235, 4) in 8-bit channels.
constexpr engine::Color kSelectedTint{1, 0.92156863f, 0.015686275f, 1};
constexpr int kFreeUses = 1;

void PlaceEffect(engine::Engine& engine, const engine::Prefab& effect, engine::Vec3 at) {
  engine.Instantiate(effect).SetWorldPosition(at);
}

// The bomb and the shuffle change the board in ways undo cannot restore.
void ForgetMoves(const Level& level) {
  if (MoveHistory* history = MoveHistory::Of(level)) history->Clear();
}
}  // namespace

std::string PowerUp::PrefKey(PowerupType kind) {
  switch (kind) {
    case PowerupType::BOMB:
      return "POWERUP_BOMB";
    case PowerupType::SHUFFLE:
      return "POWERUP_SHUFFLE";
    case PowerupType::FINISH:
      return "POWERUP_FINISH";
  }
  return "POWERUP_";
}

void PowerUp::SetWidgets(engine::Handle<engine::Text> quantity,
                         engine::Handle<engine::Object> hover, engine::Prefab effectTemplate) {
  quantityText = quantity;
  hoverOverPanel = hover;
  effect = std::move(effectTemplate);
}

void PowerUp::Start() {
  usageQuantity = GetEngine().GetPrefs().GetIntInRange(PrefKey(type), kFreeUses, 0, INT_MAX);
  SetText();
}

void PowerUp::Update() {
  if (kept_.Due()) OnClick();
}

void PowerUp::OnPointerEnter() {
  hoverOverPanel->SetActive(true);
}

void PowerUp::OnPointerExit() {
  hoverOverPanel->SetActive(false);
}

void PowerUp::SetText() {
  // A waiting bomb shows the use it is about to spend; the store keeps it until a cell is hit.
  const bool waiting = GameManager::_instance && GameManager::_instance->powerUp == this;
  quantityText->text = std::to_string(usageQuantity - (waiting ? 1 : 0));
}

void PowerUp::AddQuantity(int n) {
  usageQuantity = SaturatingAdd(usageQuantity, n);
  GetEngine().GetPrefs().SetInt(PrefKey(type), usageQuantity);
  SetText();
}

void PowerUp::BuyPowerUp(int price) {
  CurrencyManager& wallet = *CurrencyManager::_instance;
  if (wallet.coins < price) {
    MessageHandler::_instance->ShowMessage("Pas assez de pièces", 1, kRed);
    return;
  }
  wallet.AddCoins(-price);
  AddQuantity(1);
  MessageHandler::_instance->ShowMessage("Powerup acheté", 1, kGreen);
}

void PowerUp::OnClick() {
  GameManager& gm = *GameManager::_instance;
  if (gm.powerUp == this) {
    // A second click cancels the waiting bomb; its use was never spent.
    EndPowerUp();
    return;
  }
  // The word is made: in the beat before the win panel covers the buttons, a power-up would
  // be spent on a level already won.
  if (gm.BoardInPlayWon()) return;
  if (usageQuantity <= 0) {
    gm.boosterShop->SetEnabled(true);
    gm.boosterShop->GetObject().SetActive(true);
    return;
  }
  Level& level = *AllLevels::_instance->currentLevel;
  switch (type) {
    case PowerupType::BOMB:
      // The waiting bomb holds the gate shut, and the sliding block's stop would open it.
      if (level.GateHeld()) break;
      MessageHandler::_instance->ShowMessage("Cliquez sur une tuile pour la détruire", 2, kWhite);
      SelectPowerUp();
      break;
    case PowerupType::SHUFFLE:
      // A block still sliding would be carried off mid-slide and go on from its new cell;
      // the press waits for the board to rest (the slide takes a fraction of a second).
      if (level.GateHeld()) {
        kept_.Keep(level);
        break;
      }
      if (!level.HasFreeCell()) {
        MessageHandler::_instance->ShowMessage("Aucune case libre pour mélanger", 2, kWhite);
        break;
      }
      AddQuantity(-1);
      PlaceEffect(GetEngine(), effect, {0, 0, 0});
      level.ShuffleLetters();
      ForgetMoves(level);
      ShowHelpOnce(GetEngine().GetPrefs(), HelpTopic::kShuffle);
      break;
    case PowerupType::FINISH:
      // The sliding block may be the one that makes the word: its stop wins the level on its
      // own, and winning it here first would spend a use and count as help for nothing. The
      // press waits for the board to rest, and goes with the win.
      if (level.GateHeld()) {
        kept_.Keep(level);
        break;
      }
      AddQuantity(-1);
      gm.NoteHelpUsed();
      gm.WinLevel();
      ShowHelpOnce(GetEngine().GetPrefs(), HelpTopic::kFinish);
      break;
  }
}

void PowerUp::Tint(engine::Color c) {
  GetComponent<engine::Image>()->color = c;
}

void PowerUp::SelectPowerUp() {
  GameManager::_instance->canMove = false;
  GameManager::_instance->powerUp = this;
  Tint(kSelectedTint);
  SetText();
}

void PowerUp::EndPowerUp() {
  GameManager::_instance->OpenGate();
  GameManager::_instance->powerUp = nullptr;
  Tint(kWhite);
  SetText();
}

void PowerUp::BombPowerUp(Tile& t) {
  t.defaultValue = "x";
  t.currentValue = "x";
  // A bombed pad takes its picture with it; its partner, alone now, is plain floor.
  if (t.padPicture) t.padPicture->Destroy();
  AllLevels::_instance->currentLevel->SetAllBoardTiles();
  ForgetMoves(*AllLevels::_instance->currentLevel);
  PlaceEffect(GetEngine(), effect, t.GetObject().WorldPosition());
  EndPowerUp();
  AddQuantity(-1);
  ShowHelpOnce(GetEngine().GetPrefs(), HelpTopic::kBomb);
}

void PowerUp::playAudio() {
  AudioManager::PlayOneShot(GetEngine(), clickClips, GetObject().WorldPosition());
}

}  // namespace glisse
