// Plays the real game headlessly: boots scene 0, waits for the game scene, and drives it
// with pointer clicks on its widgets and drags on its blocks, at fixed frame times.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>

#include "content/scenes.h"
#include "engine/headless/headless_runner.h"
#include "engine/object.h"
#include "engine/ui.h"
#include "game/board/level.h"
#include "game/board/tile.h"
#include "game/economy/currency_manager.h"
#include "game/economy/message_handler.h"
#include "game/economy/power_up.h"
#include "game/flow/game_manager.h"
#include "game/letters/letter.h"
#include "game/levels/all_levels.h"
#include "game/levels/catalogue.h"
#include "game/levels/level_button.h"

namespace glisse::test {

// A fresh folder for one test's saved data, removed afterwards.
class TempDataDir {
 public:
  TempDataDir() {
    std::random_device seed;
    path_ = std::filesystem::temp_directory_path() /
            ("glisse-test-" + std::to_string(::getpid()) + "-" + std::to_string(seed()));
    std::filesystem::create_directories(path_);
  }
  ~TempDataDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Paths of the widgets the tests press.
inline constexpr const char* kPlayButton = "Canvas/MenuUi/MainUi/PlayButton";
inline constexpr const char* kSelection = "Canvas/MenuUi/LevelSelectionUi";
inline constexpr const char* kNextStage = "Canvas/MenuUi/LevelSelectionUi/NextStage";
inline constexpr const char* kPreviousStage = "Canvas/MenuUi/LevelSelectionUi/PreviousStage";
inline constexpr const char* kStageLock = "Canvas/MenuUi/LevelSelectionUi/StageLock";
inline constexpr const char* kBuyStage = "Canvas/MenuUi/LevelSelectionUi/StageLock/BuyButton";
inline constexpr const char* kGameUi = "Canvas/GameUi";
inline constexpr const char* kPauseButton = "Canvas/GameUi/PauseButton";
inline constexpr const char* kRestartButton = "Canvas/GameUi/RestartButton";
inline constexpr const char* kBombButton = "Canvas/GameUi/PowerUps/Bomb";
inline constexpr const char* kShuffleButton = "Canvas/GameUi/PowerUps/Shuffle";
inline constexpr const char* kFinishButton = "Canvas/GameUi/PowerUps/Finish";
inline constexpr const char* kResumeButton = "Canvas/PauseMenu/Card/ResumeButton";
inline constexpr const char* kPauseMenuButton = "Canvas/PauseMenu/Card/MenuButton";
inline constexpr const char* kWinNext = "Canvas/WinPanel/Card/NextButton";
inline constexpr const char* kWinMenu = "Canvas/WinPanel/Card/MenuButton";
inline constexpr const char* kWinChest = "Canvas/WinPanel/Card/WinChest";
inline constexpr const char* kWonBefore = "Canvas/WinPanel/Card/WonBefore";
inline constexpr const char* kStageComplete = "Canvas/StageComplete";
inline constexpr const char* kCoinShop = "Canvas/CoinShopUi";
inline constexpr const char* kBoosterShop = "Canvas/BoosterShop";
inline constexpr const char* kCoinsText = "Canvas/CoinBar/Plate/CoinsText";
inline constexpr const char* kToastText = "Canvas/MessageToast/Backing/Text";

class GameHarness {
 public:
  // Saved data kept in memory, or in `dataDir` when one is given.
  explicit GameHarness(std::filesystem::path dataDir = {}) : dataDir_(std::move(dataDir)) {
    Boot();
  }
  // Saved data in the store `makePrefs` gives, at every start.
  explicit GameHarness(std::function<std::unique_ptr<engine::Prefs>()> makePrefs)
      : makePrefs_(std::move(makePrefs)) {
    Boot();
  }

  engine::HeadlessRunner& Runner() { return *runner_; }
  engine::Engine& Engine() { return runner_->GetEngine(); }
  engine::Prefs& Prefs() { return runner_->GetPrefs(); }
  GameManager& Gm() { return *GameManager::_instance; }
  AllLevels& Levels() { return *AllLevels::_instance; }
  CurrencyManager& Wallet() { return *CurrencyManager::_instance; }
  MessageHandler& Toast() { return *MessageHandler::_instance; }
  Level& Board() { return *Levels().currentLevel; }

  // Quits and starts the game again on the same saved data.
  void Restart() {
    runner_.reset();
    Boot();
  }

  void Frames(int count) { runner_->RunFrames(count); }
  void Wait(float seconds) {
    Frames(static_cast<int>(seconds / engine::HeadlessRunner::kFrameTime) + 1);
  }

  engine::Object& Get(const std::string& path) {
    engine::Object* object = Engine().Find(path);
    if (!object) {
      ADD_FAILURE() << "no object at " << path;
      throw std::runtime_error("missing object " + path);
    }
    return *object;
  }
  bool Active(const std::string& path) { return Get(path).ActiveInHierarchy(); }
  std::string TextAt(const std::string& path) {
    return Get(path).GetComponent<engine::Text>()->text;
  }
  // A panel shown through its canvas group.
  static bool Shown(const engine::CanvasGroup& group) {
    return group.alpha == 1 && group.interactable && group.blocksRaycasts;
  }

  // A real pointer click at the centre of the widget, with the hover that precedes it.
  void Click(const engine::Object& widget) {
    const engine::Vec2 at = runner_->ScreenOfUi(widget);
    runner_->Backend().PointerMove(at);
    runner_->RunFrame();
    runner_->Click(at);
    Frames(1);
  }
  void Click(const std::string& path) { Click(Get(path)); }

  // From the main menu: Play, then the stage selector arrows up to `stage`.
  void OpenStage(int stage) {
    if (!Shown(*Gm().levelSelectionUi)) Click(kPlayButton);
    for (int tries = 0; tries < kStageCount && Levels().currentStageId != stage; ++tries) {
      Click(Levels().currentStageId < stage ? kNextStage : kPreviousStage);
    }
    ASSERT_EQ(Levels().currentStageId, stage) << "the stage arrows did not reach the stage";
  }

  // Stores a stage's progress as earlier play would have, and redraws the level grid.
  void SeedProgress(int stage, int levelsDone) {
    Prefs().SetInt(AllLevels::StageKey(stage), levelsDone);
    Levels().ChangeGroup(0);
  }

  // Presses the level button `index` of the selected stage and waits out the slide-in.
  void LaunchLevel(int index) {
    Click(*Levels().levelButtons[index]->unlocked);
    Wait(2);
  }

  // The block standing on cell (row, column) of the current board, or nullptr.
  Letter* BlockAt(int row, int column) {
    Tile& tile = *Board().tileMap[row][column];
    for (const auto& child : tile.GetObject().parent()->children()) {
      Letter* letter = child->GetComponent<Letter>();
      if (letter && letter->x == row && letter->y == column && !child->IsMarkedForDestruction()) {
        return letter;
      }
    }
    return nullptr;
  }

  // Drags the block on (row, column) one cell's length towards (rowStep, columnStep) and
  // lets the slide run out.
  void DragBlock(int row, int column, int rowStep, int columnStep) {
    Letter* block = BlockAt(row, column);
    ASSERT_NE(block, nullptr) << "no block on " << row << "," << column;
    const engine::Vec3 from = block->GetObject().WorldPosition();
    const engine::Vec3 to{from.x + columnStep * Board().size, from.y + rowStep * Board().size,
                          from.z};
    runner_->DragWorld(from, to);
    Wait(2);
  }

  // Level 1 ("UNE"): E right, E up, N up, U right spells the word on the top row.
  void SolveLevel1() {
    MakeLevel1Word();
    Wait(2);
  }
  // The same moves, the last one let go of as its slide begins: the word is made a few
  // frames later.
  void MakeLevel1Word() {
    DragBlock(1, 2, 0, 1);
    DragBlock(1, 4, 1, 0);
    DragBlock(2, 3, 1, 0);
    Letter* block = BlockAt(4, 1);
    ASSERT_NE(block, nullptr);
    const engine::Vec3 from = block->GetObject().WorldPosition();
    runner_->DragWorld(from, {from.x + Board().size, from.y, from.z});
  }

 private:
  void Boot() {
    if (makePrefs_) {
      runner_ = std::make_unique<engine::HeadlessRunner>(makePrefs_());
    } else {
      runner_ = dataDir_.empty() ? std::make_unique<engine::HeadlessRunner>()
                                 : std::make_unique<engine::HeadlessRunner>(dataDir_);
    }
    RegisterScenes(Engine());
    Engine().LoadScene(kBootScene);
    engine::Engine& engine = Engine();
    const bool up = runner_->RunUntil(
        [&engine] { return engine.ActiveSceneIndex() == kGameScene && AllLevels::_instance; }, 30);
    ASSERT_TRUE(up) << "the game scene did not come up";
    Frames(2);
  }

  std::filesystem::path dataDir_;
  std::function<std::unique_ptr<engine::Prefs>()> makePrefs_;
  std::unique_ptr<engine::HeadlessRunner> runner_;
};

}  // namespace glisse::test
