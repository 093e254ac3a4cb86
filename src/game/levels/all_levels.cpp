/*
 * Copies the four catalogue stages into one flat list, offers them through a single grid of 26
 * buttons and builds the board of the level chosen. Awake fills the list, Start creates the
 * buttons and selects stage 0, and from then on SetLevelGroup redresses the same buttons for the
 * stage selected. currentStageId ties this together: position i in stage s is list index 26 * s +
 * i, and the level number is one more. A stage's preference holds its progress, and its mere
 * presence marks a priced stage as open.
 */
#include "game/levels/all_levels.h"

#include <algorithm>

#include "engine/prefs.h"
#include "game/board/level.h"
#include "game/economy/currency_manager.h"
#include "game/economy/message_handler.h"
#include "game/flow/first_help.h"
#include "game/flow/game_manager.h"
#include "game/levels/background_manager.h"
#include "game/levels/catalogue.h"
#include "game/levels/level_button.h"
#include "game/levels/stage_complete.h"

namespace glisse {

AllLevels* AllLevels::_instance = nullptr;
std::vector<LevelSettings> AllLevels::_levels;

namespace {
constexpr float kSelectedIndicatorScale = 1.5f;
constexpr engine::Color kRefusalRed{1, 0, 0, 1};
}  // namespace

std::string AllLevels::StageKey(int stage) {
  return "LEVELGROUP_UNLOCKED_" + std::to_string(stage);
}

void AllLevels::Awake() {
  _instance = this;
  // Each load of the game scene builds the catalogue afresh, so it never holds duplicates.
  _levels = {};
  levelButtons = {};
  // The order of the stages fixes the level numbers: stage index 2 must begin at element 52 for
  // UnlockLevels and CreateNewLevel to find level 53 there.
  AddStage1();
  AddStage2();
  AddStage3();
  AddStage4();
}

void AllLevels::Start() {
  InitLevelGroups();
  SetLevelGroup(0);
}

void AllLevels::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

void AllLevels::AddStage1() {
  AddStage(0);
}
void AllLevels::AddStage2() {
  AddStage(1);
}
void AllLevels::AddStage3() {
  AddStage(2);
}
void AllLevels::AddStage4() {
  AddStage(3);
}

void AllLevels::AddStage(int stage) {
  for (const CatalogueEntry& entry : CatalogueStage(stage)) {
    LevelSettings settings;
    settings.board = SplitBoardRows(entry.board);
    settings.word = std::string(entry.word);
    settings.message = std::string(entry.message);
    settings.scale = entry.scale;
    _levels.push_back(std::move(settings));
  }
}

void AllLevels::InitLevelGroups() {
  for (int i = 0; i < kLevelsPerStage; ++i) {
    engine::Object& object = GetEngine().Instantiate(levelButtonPrefab, gridParent.Get());
    LevelButton* button = object.GetComponent<LevelButton>();
    // LevelButton::Start writes level + 1 on the button, so the position is assigned before
    // activation; the stage follows in UnlockLevels.
    button->level = i;
    object.SetActive(true);
    levelButtons.push_back(button);
  }
}

void AllLevels::SetLevelGroup(int n) {
  // Shrinking comes before growing: when n is already the current stage, as after a purchase, the
  // second call leaves its indicator enlarged.
  levelIndicators[currentStageId]->SetLocalScale(engine::Vec3::One());
  levelIndicators[n]->SetLocalScale(engine::Vec3::One(kSelectedIndicatorScale));
  currentStageId = n;
  titleText->text = levelGroups[n].title;
  previousStage->interactable = n > 0;
  nextStage->interactable = n + 1 < static_cast<int>(levelGroups.size());
  UnlockLevels();
  BackgroundManager::_instance->SetBg(currentStageId);
}

// n is a step, not an index: a step past either end is ignored, and 0 refreshes the current stage.
void AllLevels::ChangeGroup(int n) {
  const int m = currentStageId + n;
  if (m >= 0 && m < static_cast<int>(levelGroups.size())) SetLevelGroup(m);
}

void AllLevels::UnlockLevels() {
  const int s = currentStageId;
  engine::Prefs& prefs = GetEngine().GetPrefs();
  const std::string key = StageKey(s);
  if (!prefs.HasKey(key) && levelGroups[s].unlockPrice != 0) {
    gridParent->SetActive(false);
    stageLock->SetActive(true);
    priceText->text = std::to_string(levelGroups[s].unlockPrice);
    progressText->text = "";
    progressPlate->SetActive(false);
    return;
  }
  progressPlate->SetActive(true);
  stageLock->SetActive(false);
  gridParent->SetActive(true);
  const int progress = prefs.GetIntInRange(key, 0, 0, kLevelsPerStage);
  const int catalogueSize = static_cast<int>(_levels.size());
  // The last stage may be short: 90 levels would leave 90 - 78 = 12 at stage index 3, and a stage
  // past the end gets 0.
  const int stageSize = std::clamp(catalogueSize - kLevelsPerStage * s, 0, kLevelsPerStage);
  progressText->text =
      std::to_string(std::clamp(progress, 0, stageSize)) + "/" + std::to_string(stageSize);
  for (int i = 0; i < static_cast<int>(levelButtons.size()); ++i) {
    LevelButton& button = *levelButtons[i];
    if (kLevelsPerStage * s + i >= catalogueSize) {
      button.GetObject().SetActive(false);
      continue;
    }
    button.GetObject().SetActive(true);
    // With progress 5, buttons 0 to 4 are won, button 5 is the next to play and the rest are
    // locked.
    if (i > progress) {
      button.Lock();
    } else {
      button.group = s;
      button.Unlock();
      button.ShowMark(ShownMark(kLevelsPerStage * s + i + 1, i < progress));
    }
  }
}

LevelMark AllLevels::ShownMark(int levelNum, bool completed) const {
  // A save from before marks were kept knows only that the level was completed.
  const LevelMark stored = StoredMark(GetEngine().GetPrefs(), levelNum);
  return completed ? std::max(stored, LevelMark::kDone) : stored;
}

void AllLevels::UnlockStage() {
  engine::Prefs& prefs = GetEngine().GetPrefs();
  const std::string key = StageKey(currentStageId);
  const int price = levelGroups[currentStageId].unlockPrice;
  // Buying a stage that is already open would charge again and wipe its progress.
  if (prefs.HasKey(key) || price == 0) return;
  if (CurrencyManager::_instance->coins < price) {
    MessageHandler::_instance->ShowMessage("Not enough coins", 1, kRefusalRed);
    GameManager::_instance->coinShopUi->SetEnabled(true);
    GameManager::_instance->coinShopUi->GetObject().SetActive(true);
    return;
  }
  CurrencyManager::_instance->AddCoins(-price);
  // Writing 0 creates the key, and that is what opens the stage; ChangeGroup(0) then replaces the
  // lock with the grid.
  prefs.SetInt(key, 0);
  ChangeGroup(0);
}

// level counts from 0 over the whole catalogue and must belong to currentStageId, which supplies
// the colours and the title: index 52 in stage index 2 gives "Niveau 3-1".
void AllLevels::CreateNewLevel(int level) {
  GameManager& gm = *GameManager::_instance;
  engine::Object& object = GetEngine().Instantiate(levelPrefab, gm.gameField.Get());
  Level* created = object.GetComponent<Level>();
  // A new board starts with no moves; help used on a level still counts after a restart.
  const bool sameLevel = currentLevel && currentLevel->levelNum == level + 1;
  // Relies on sameLevel being worked out while currentLevel is still the previous board; after the
  // assignment below, any level would look like a restart.
  gm.helpUsed = sameLevel && gm.helpUsed;
  created->levelNum = level + 1;
  created->color1 = levelGroups[currentStageId].c1;
  created->color2 = levelGroups[currentStageId].c2;
  currentLevel = created;
  const int levelInStage = created->levelNum - kLevelsPerStage * currentStageId;
  gm.levelText->text =
      "Niveau " + std::to_string(currentStageId + 1) + "-" + std::to_string(levelInStage);
  if (const auto novelty = BoardNovelty(_levels[static_cast<std::size_t>(level)].board)) {
    ShowHelpOnce(GetEngine().GetPrefs(), *novelty);
  }
}

void AllLevels::DoNextLevel(int add) {
  if (!currentLevel) return;
  const int n = currentLevel->levelNum + add;
  // From level 52 in stage index 1, a step of 1 gives 53 - 26 = 27, so the completion screen
  // appears and the finished board stays.
  if (n - kLevelsPerStage * currentStageId > kLevelsPerStage) {
    stageComplete->Show(currentStageId);
    return;
  }
  currentLevel->DestroyBoard();
  CreateNewLevel(n - 1);
}

}  // namespace glisse
