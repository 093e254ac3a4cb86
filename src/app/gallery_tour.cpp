#include "app/gallery_tour.h"

#include <chrono>
#include <stdexcept>
#include <thread>
#include <utility>

#include "app/level_check.h"
#include "app/level_launch.h"
#include "app/scripted_backend.h"
#include "content/scenes.h"
#include "engine/ui.h"
#include "engine/ui_focus.h"
#include "engine/world.h"
#include "game/aids/player_aids.h"
#include "game/board/level.h"
#include "game/board/tile.h"
#include "game/economy/power_up.h"
#include "game/flow/game_manager.h"
#include "game/letters/letter.h"
#include "game/levels/all_levels.h"
#include "game/levels/catalogue.h"
#include "game/levels/level_button.h"
#include "game/levels/stage_complete.h"

namespace glisse {
namespace {

constexpr float kStep = 1.0f / 60;
// Frames of this many seconds pass the timed reward's first wait quickly; the game's own
// countdown still runs every one of them.
constexpr float kLongStep = 20;
constexpr int kMaxLongSteps = 120;
// Long enough for a board's slide-in, a slide across the board or the win panel.
constexpr float kSettle = 2;
constexpr float kPanelSettle = 0.5f;
// Long enough for a message toast to fade away.
constexpr float kToastGone = 3;

// A swipe of this many world units moves a block on any board, small cells or large.
constexpr float kSwipeLength = 1.5f;

// A level of middling size (8 x 8) and one with a pair of teleport pads.
constexpr int kMidSizeLevel = 4;
constexpr int kTeleportLevel = 22;

constexpr const char* kPlayButton = "Canvas/MenuUi/MainUi/PlayButton";
constexpr const char* kClaimButton = "Canvas/MenuUi/MainUi/TimedRewardPanel/ClaimButton";
constexpr const char* kRewardPanel = "Canvas/RewardPanel";
constexpr const char* kRewardClose = "Canvas/RewardPanel/Card/CloseButton";
constexpr const char* kNextStage = "Canvas/MenuUi/LevelSelectionUi/NextStage";
constexpr const char* kPreviousStage = "Canvas/MenuUi/LevelSelectionUi/PreviousStage";
constexpr const char* kStageLock = "Canvas/MenuUi/LevelSelectionUi/StageLock";
constexpr const char* kBuyStage = "Canvas/MenuUi/LevelSelectionUi/StageLock/BuyButton";
constexpr const char* kCoinShop = "Canvas/CoinShopUi";
constexpr const char* kCoinShopClose = "Canvas/CoinShopUi/Card/CloseButton";
constexpr const char* kWinMenu = "Canvas/WinPanel/Card/MenuButton";
constexpr const char* kWinNext = "Canvas/WinPanel/Card/NextButton";
constexpr const char* kStageCompleteMenu = "Canvas/StageComplete/Card/MenuButton";
constexpr const char* kQuitConfirm = "Canvas/QuitConfirm";
constexpr const char* kFinishButton = "Canvas/GameUi/PowerUps/Finish";
constexpr const char* kPauseButton = "Canvas/GameUi/PauseButton";
constexpr const char* kResumeButton = "Canvas/PauseMenu/Card/ResumeButton";
constexpr const char* kBombButton = "Canvas/GameUi/PowerUps/Bomb";
constexpr const char* kSpecialOffer = "Canvas/GameUi/SpecialOffer1";
constexpr const char* kBoosterShop = "Canvas/BoosterShop";
constexpr const char* kBoosterShopClose = "Canvas/BoosterShop/Card/CloseButton";
constexpr const char* kHintButton = "Canvas/GameUi/HintButton";

bool Shown(const engine::CanvasGroup& group) {
  return group.alpha == 1 && group.interactable && group.blocksRaycasts;
}

bool CanvasShown(engine::Object& panel) {
  const engine::Canvas* canvas = panel.GetComponent<engine::Canvas>();
  return panel.ActiveInHierarchy() && canvas && canvas->enabled();
}

}  // namespace

GalleryTour::GalleryTour(engine::Engine& engine, engine::SdlBackend& backend,
                         ScriptedBackend& pointer, GalleryView view, std::filesystem::path outDir,
                         std::function<void(const std::filesystem::path&)> written)
    : engine_(engine),
      backend_(backend),
      pointer_(pointer),
      view_(std::move(view)),
      outDir_(std::move(outDir)),
      written_(std::move(written)) {}

void GalleryTour::Run() {
  Boot();
  MenuAndRewards();
  StageSelection();
  FirstLevel();
  MidPlay();
  TeleportLevel();
  LevelHelps();
  WonAgain();
  StageCompleteScreen();
}

void GalleryTour::Boot() {
  RegisterScenes(engine_);
  engine_.LoadScene(kBootScene);
  for (int frame = 0; frame < 600; ++frame) {
    if (engine_.ActiveSceneIndex() == kGameScene && AllLevels::_instance &&
        GameManager::_instance) {
      break;
    }
    Frames(1, kStep);
  }
  Expect(engine_.ActiveSceneIndex() == kGameScene && AllLevels::_instance,
         "the game scene came up");
  Wait(1);
}

void GalleryTour::MenuAndRewards() {
  Shoot("menu");
  engine::Button* claim = Get(kClaimButton).GetComponent<engine::Button>();
  Expect(claim != nullptr, "the timed reward has a claim button");
  for (int i = 0; i < kMaxLongSteps && !claim->IsInteractable(); ++i)
    Frames(1, kLongStep);
  Frames(1, kStep);
  Expect(claim->IsInteractable(), "the timed reward became ready");
  Shoot("reward-ready");
  Click(claim->GetObject());
  Wait(kPanelSettle);
  const engine::CanvasGroup* rewardPanel = Get(kRewardPanel).GetComponent<engine::CanvasGroup>();
  Expect(rewardPanel && Shown(*rewardPanel), "the reward panel opened");
  Shoot("reward");
  Click(kRewardClose);
  Wait(kToastGone);
}

void GalleryTour::StageSelection() {
  Click(kPlayButton);
  Wait(kPanelSettle);
  Expect(Shown(*GameManager::_instance->levelSelectionUi), "the level selection opened");
  Shoot("levels");
  Click(kNextStage);
  Wait(kPanelSettle);
  Expect(Get(kStageLock).ActiveInHierarchy(), "the second stage shows its lock");
  Shoot("locked-stage");
  // A fresh save cannot pay for the stage, so the game sends the player to the coin shop.
  Click(kBuyStage);
  Wait(kPanelSettle);
  Expect(CanvasShown(Get(kCoinShop)), "the coin shop opened");
  Shoot("coin-shop");
  Click(kCoinShopClose);
  Click(kPreviousStage);
  Wait(kPanelSettle);
}

void GalleryTour::FirstLevel() {
  Expect(AllLevels::_instance->currentStageId == 0, "the first stage is selected");
  Click(*AllLevels::_instance->levelButtons.at(0)->unlocked);
  Wait(kSettle);
  Expect(GameManager::_instance->tutorial->ActiveInHierarchy(), "level 1 shows its tutorial");
  Shoot("level1-tutorial");
  // "UNE": E right, E up, N up, U right spells the word on the top row.
  const bool moved = DragBlock(1, 2, 0, 1) && DragBlock(1, 4, 1, 0) && DragBlock(2, 3, 1, 0) &&
                     DragBlock(4, 1, 0, 1);
  Expect(moved, "the blocks of level 1 are where the solution expects them");
  Wait(kSettle);
  GameManager& gm = *GameManager::_instance;
  Expect(Shown(*gm.winPanel) && gm.winChest->ActiveInHierarchy(),
         "winning level 1 shows the win panel with its chest");
  Shoot("win");
  Click(kWinMenu);
  Wait(kPanelSettle);
  Expect(AllLevels::_instance->levelButtons.at(0)->doneMark->ActiveInHierarchy() ||
             AllLevels::_instance->levelButtons.at(0)->perfectMark->ActiveInHierarchy(),
         "the level selection marks level 1 won");
  Shoot("levels-marks");
  // The keyboard's focus ring, moved on to the second level's button.
  for (int i = 0; i < 5 && !SecondLevelFocused(); ++i)
    Key(engine::Key::kTab);
  Expect(SecondLevelFocused(), "Tab reaches the second level's button");
  Shoot("levels-keyboard");
}

bool GalleryTour::SecondLevelFocused() {
  const auto* focus = Get("Canvas").GetComponent<engine::FocusNavigator>();
  const engine::Button* focused = focus ? focus->Focused() : nullptr;
  return focused && focus->RingShown() &&
         &focused->GetObject() == AllLevels::_instance->levelButtons.at(1)->unlocked.Get();
}

void GalleryTour::MidPlay() {
  LaunchLevelDirectly(kMidSizeLevel);
  Wait(kSettle);
  DragSomeBlock();
  Shoot("mid-play");

  Click(kPauseButton);
  Wait(kPanelSettle);
  Expect(Shown(*GameManager::_instance->pauseMenu), "the pause panel opened");
  Shoot("pause");
  Click(kResumeButton);
  Wait(kPanelSettle);

  Click(kBombButton);
  Wait(kPanelSettle);
  Expect(GameManager::_instance->powerUp.Get() != nullptr, "the bomb is selected");
  Shoot("bomb");
  Click(kBombButton);  // a second press puts the bomb back
  Wait(kSettle);

  Click(kSpecialOffer);
  Wait(kPanelSettle);
  Expect(CanvasShown(Get(kBoosterShop)), "the special offer opened the booster shop");
  Shoot("booster-shop");
  Click(kBoosterShopClose);
  Wait(kPanelSettle);
}

void GalleryTour::TeleportLevel() {
  LaunchLevelDirectly(kTeleportLevel);
  Wait(kSettle);
  Shoot("teleport");
}

// The helps of a level: a hint shown, a dead end made with two bombs, the keyboard's
// focus ring holding a block.
void GalleryTour::LevelHelps() {
  LaunchLevelDirectly(kMidSizeLevel);
  Wait(kToastGone);  // the teleport level's first-time help fades first
  AwaitAnalysis();
  Click(kHintButton);
  Wait(kPanelSettle);
  Expect(PlayerAids::_instance->HintShown(), "the hint shows its arrow");
  Shoot("hint");

  // Level 1: bombs on the two cells beside the U in its corner leave it no way out.
  LaunchLevelDirectly(1);
  Wait(kSettle);
  Get(kBombButton).GetComponent<PowerUp>()->AddQuantity(2);
  for (const auto& [row, column] : {std::pair{4, 2}, std::pair{3, 1}}) {
    Click(kBombButton);
    const engine::Vec3 cell =
        AllLevels::_instance->currentLevel->tileMap[row][column]->GetObject().WorldPosition();
    const engine::Vec2 at = engine_.MainCamera()->WorldToScreenPoint(cell);
    pointer_.PointerMove(at);
    pointer_.PointerDown(at);
    Frames(1, kStep);
    pointer_.PointerUp(at);
    Wait(kPanelSettle);
  }
  AwaitAnalysis();
  Wait(kToastGone);
  Expect(PlayerAids::_instance->DeadEndShown(), "the walled-in U makes a dead end");
  Shoot("dead-end");

  LaunchLevelDirectly(1);
  Wait(kSettle);
  Press(engine::Key::kSpace);  // shows the focus on the first letter
  Press(engine::Key::kRight);  // and moves it to the next block on the right
  Press(engine::Key::kSpace);  // picks that block up
  Wait(kPanelSettle);
  Shoot("keyboard");
  Press(engine::Key::kSpace);
}

// The solver answers on its worker in real time, whatever the frames' fixed step.
void GalleryTour::AwaitAnalysis() {
  for (int i = 0; i < 3000 && !PlayerAids::_instance->Analysis(); ++i) {
    Frames(1, kStep);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  Expect(PlayerAids::_instance->Analysis().has_value(), "the solver answered");
}

void GalleryTour::Press(engine::Key key) {
  pointer_.KeyDown(key);
  Frames(1, kStep);
}

// Level 1, won earlier in the walk, won again with the finish power-up: the win card shows
// no chest this time.
void GalleryTour::WonAgain() {
  LaunchLevelDirectly(1);
  Wait(kSettle);
  Click(kFinishButton);
  Wait(kPanelSettle);
  GameManager& gm = *GameManager::_instance;
  Expect(Shown(*gm.winPanel) && !gm.winChest->ActiveInHierarchy(),
         "winning level 1 again shows the win panel without its chest");
  Shoot("win-again");
}

// The last level of the first stage, played in the solver's shortest solution, then on
// past its win.
void GalleryTour::StageCompleteScreen() {
  Click(kWinMenu);  // off the win panel left by the walk so far
  Wait(kPanelSettle);
  LaunchLevelDirectly(kLevelsPerStage);
  Wait(kSettle);
  const CatalogueEntry& entry = CatalogueStage(0)[kLevelsPerStage - 1];
  const BoardCheck check =
      CheckBoard(SplitBoardRows(entry.board), entry.word, ExtraCharacters::kNoted);
  Expect(check.Playable(), "the last level of the first stage is playable");
  const SolveResult solution = SolveBoard(*check.grid, check.word);
  Expect(solution.status == SolveStatus::kSolved, "the solver solves it");
  for (const SolverMove& move : solution.moves) {
    Expect(DragBlock(move.from.row, move.from.column, move.direction.dx, move.direction.dy),
           "the solution's blocks are where it expects them");
  }
  Wait(kSettle);
  Expect(Shown(*GameManager::_instance->winPanel), "the solution won the level");
  Click(kWinNext);
  Wait(kPanelSettle);
  Expect(AllLevels::_instance->stageComplete->Shown(), "the stage-complete screen opened");
  Shoot("stage-complete");
  Click(kStageCompleteMenu);
  Wait(kPanelSettle);
  Key(engine::Key::kEscape);
  Wait(kPanelSettle);
  const auto* quit = Get(kQuitConfirm).GetComponent<engine::CanvasGroup>();
  Expect(quit && Shown(*quit), "Escape on the main menu asks whether to quit");
  Shoot("quit");
}

void GalleryTour::Key(engine::Key key) {
  pointer_.KeyDown(key);
  Frames(2, kStep);
}

void GalleryTour::Frames(int count, float step) {
  for (int i = 0; i < count; ++i)
    engine_.RunFrame(step);
}

void GalleryTour::Wait(float seconds) {
  Frames(static_cast<int>(seconds / kStep) + 1, kStep);
}

engine::Object& GalleryTour::Get(const std::string& path) {
  engine::Object* object = engine_.Find(path);
  if (!object) throw std::runtime_error("no object at " + path);
  return *object;
}

// A real click at the centre of the widget, after the hover that comes first.
void GalleryTour::Click(const engine::Object& widget) {
  const auto* rect = widget.GetComponent<engine::RectTransform>();
  if (!rect) throw std::runtime_error("'" + widget.name() + "' is not a widget");
  const engine::Vec2 at = rect->ScreenRect().Center();
  pointer_.PointerMove(at);
  Frames(1, kStep);
  pointer_.PointerDown(at);
  Frames(1, kStep);
  pointer_.PointerUp(at);
  Frames(1, kStep);
}

void GalleryTour::Drag(engine::Vec3 fromWorld, engine::Vec3 toWorld) {
  constexpr int kMoves = 8;
  const engine::Camera* camera = engine_.MainCamera();
  if (!camera) throw std::runtime_error("the game scene has no camera");
  const engine::Vec2 from = camera->WorldToScreenPoint(fromWorld);
  const engine::Vec2 to = camera->WorldToScreenPoint(toWorld);
  pointer_.PointerMove(from);
  pointer_.PointerDown(from);
  Frames(1, kStep);
  for (int i = 1; i <= kMoves; ++i) {
    pointer_.PointerMove(from + (to - from) * (static_cast<float>(i) / kMoves));
    Frames(1, kStep);
  }
  pointer_.PointerUp(to);
  Frames(1, kStep);
}

// Swipes the block on (row, column) towards the step and lets the slide run out; false
// when no block stands there.
bool GalleryTour::DragBlock(int row, int column, int rowStep, int columnStep) {
  Level& board = *AllLevels::_instance->currentLevel;
  for (const auto& child : board.GetObject().children()) {
    const Letter* block = child->GetComponent<Letter>();
    if (!block || block->x != row || block->y != column || child->IsMarkedForDestruction()) {
      continue;
    }
    const engine::Vec3 from = child->WorldPosition();
    Drag(from, {from.x + static_cast<float>(columnStep) * kSwipeLength,
                from.y + static_cast<float>(rowStep) * kSwipeLength, from.z});
    Wait(kSettle);
    return true;
  }
  return false;
}

// Slides the first letter block that has a free cell beside it, so the board shows a
// game in progress.
void GalleryTour::DragSomeBlock() {
  constexpr int kSteps[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
  Level& board = *AllLevels::_instance->currentLevel;
  for (const auto& letter : board.letters) {
    for (const auto& step : kSteps) {
      const Tile& next = *board.tileMap[letter->x + step[0]][letter->y + step[1]];
      if (next.currentValue != ".") continue;
      const int row = letter->x, column = letter->y;
      DragBlock(row, column, step[0], step[1]);
      Expect(letter->x != row || letter->y != column, "a swipe moved a block of the level");
      return;
    }
  }
  throw std::runtime_error("no block of level " + std::to_string(board.levelNum) + " can move");
}

void GalleryTour::Expect(bool holds, const std::string& what) {
  if (!holds) throw std::runtime_error("expected that " + what + ", but it did not happen");
}

void GalleryTour::Shoot(const std::string& name) {
  if (timedFrames_ > 0) {
    std::vector<double> ms;
    for (int i = 0; i < timedFrames_; ++i) {
      const auto start = std::chrono::steady_clock::now();
      Frames(1, kStep);
      backend_.FinishFrame();
      ms.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count());
    }
    timed_(name, std::move(ms));
  }
  const std::filesystem::path path = outDir_ / (name + "-" + view_.tag + ".png");
  std::string error;
  if (!backend_.SaveScreenshot(engine_.LastDrawList(), path.string(), error)) {
    throw std::runtime_error(error);
  }
  written_(path);
}

}  // namespace glisse
