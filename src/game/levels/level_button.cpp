/*
 * Switches a button between its locked and playable looks as AllLevels::UnlockLevels decides, and
 * turns a press into a catalogue index.
 */
#include "game/levels/level_button.h"

#include <string>

#include "game/economy/message_handler.h"
#include "game/flow/game_manager.h"
#include "game/levels/all_levels.h"
#include "game/levels/catalogue.h"

namespace glisse {

void LevelButton::Start() {
  levelText->text = std::to_string(level + 1);
}

void LevelButton::Lock() {
  locked->SetActive(true);
  unlocked->SetActive(false);
  // The same buttons serve every stage, so a mark left from the stage shown before must be
  // cleared.
  ShowMark(LevelMark::kNone);
}

void LevelButton::ShowMark(LevelMark mark) {
  doneMark->SetActive(mark == LevelMark::kDone);
  perfectMark->SetActive(mark == LevelMark::kPerfect);
}

void LevelButton::Unlock() {
  locked->SetActive(false);
  unlocked->SetActive(true);
}

void LevelButton::OnClickButton() {
  GameManager::_instance->FadeScreen();
  GameManager::_instance->StartGame();
  // Position 4 in stage index 2 gives 4 + 52 = 56, counted from 0, which is level 57.
  AllLevels::_instance->CreateNewLevel(level + kLevelsPerStage * group);
}

void LevelButton::OnClickLocked() {
  MessageHandler::_instance->ShowMessage("Niveau verrouillé : gagnez d'abord le précédent", 2,
                                         engine::Color::White());
}

}  // namespace glisse
