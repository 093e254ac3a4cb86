// How the screens sit and answer on a desktop: the board between the word strip and the
// power-up bar on every screen shape, the top row without overlaps, and the Escape key.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/ui.h"
#include "game_harness.h"

namespace glisse {
namespace {

engine::Rect RectOf(engine::Engine& engine, const std::string& path) {
  engine::Object* object = engine.Find(path);
  EXPECT_NE(object, nullptr) << path;
  return object ? object->GetComponent<engine::RectTransform>()->DisplayedRect() : engine::Rect{};
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// The screen rectangle covered by the board's shown cells.
engine::Rect BoardRect(engine::HeadlessRunner& runner, const Level& level) {
  engine::Rect box{{1e9f, 1e9f}, {-1e9f, -1e9f}};
  for (const auto& row : level.tileMap) {
    for (const auto& tile : row) {
      const engine::Object& cell = tile->GetObject();
      if (!cell.ActiveInHierarchy()) continue;
      const float half = level.size / 2;
      const engine::Vec3 p = cell.WorldPosition();
      const engine::Vec2 low = runner.ScreenOfWorld({p.x - half, p.y - half, 0});
      const engine::Vec2 high = runner.ScreenOfWorld({p.x + half, p.y + half, 0});
      box.min = {std::min(box.min.x, low.x), std::min(box.min.y, low.y)};
      box.max = {std::max(box.max.x, high.x), std::max(box.max.y, high.y)};
    }
  }
  return box;
}

// The phone shapes the game is laid out for.
constexpr struct {
  const char* shape;
  engine::Vec2 size;
} kScreens[] = {{"9:16", {540, 960}}, {"9:19.5", {540, 1170}}, {"3:4", {720, 960}}};

// Boots the game on a screen of `size` pixels; false when the game scene does not come up.
bool BootOn(engine::HeadlessRunner& runner, engine::Vec2 size) {
  runner.Backend().SetScreenSize(size);
  RegisterScenes(runner.GetEngine());
  runner.GetEngine().LoadScene(kBootScene);
  if (!runner.RunUntil([] { return AllLevels::_instance && GameManager::_instance; }, 30)) {
    return false;
  }
  runner.RunFrames(2);
  return true;
}

// Launches catalogue level `n` and waits out its slide-in.
void LaunchAndSettle(engine::HeadlessRunner& runner, int n) {
  AllLevels::_instance->SetLevelGroup((n - 1) / kLevelsPerStage);
  GameManager::_instance->StartGame();
  AllLevels::_instance->CreateNewLevel(n - 1);
  runner.RunFrames(150);
}

TEST(ScreenLayout, TheBoardSitsCentredBetweenTheWordStripAndThePowerUps) {
  // The first board, a board of eight rows and the one drawn at the largest scale.
  const int levels[] = {1, 4, 70};
  for (const auto& screen : kScreens) {
    engine::HeadlessRunner runner;
    ASSERT_TRUE(BootOn(runner, screen.size));
    engine::Engine& engine = runner.GetEngine();
    for (int n : levels) {
      SCOPED_TRACE(std::string(screen.shape) + " level " + std::to_string(n));
      LaunchAndSettle(runner, n);
      const engine::Rect board = BoardRect(runner, *AllLevels::_instance->currentLevel);
      const float stripBottom = RectOf(engine, "Canvas/GameUi/WordLetters/Slot0").min.y;
      const float barTop = RectOf(engine, test::kShuffleButton).max.y;
      EXPECT_LT(board.max.y, stripBottom);
      EXPECT_GT(board.min.y, barTop);
      const float gapAbove = stripBottom - board.max.y, gapBelow = board.min.y - barTop;
      EXPECT_NEAR(gapAbove, gapBelow, screen.size.y * 0.08f);
      EXPECT_NEAR(board.Center().x, screen.size.x / 2, 1.0f);
      AllLevels::_instance->currentLevel->GetObject().Destroy();
      runner.RunFrames(1);
    }
    const char* topRow[] = {test::kPauseButton, test::kRestartButton, "Canvas/GameUi/CaptionPlate",
                            "Canvas/CoinBar/Plate"};
    for (std::size_t a = 0; a < std::size(topRow); ++a) {
      for (std::size_t b = a + 1; b < std::size(topRow); ++b) {
        EXPECT_FALSE(Overlap(RectOf(engine, topRow[a]), RectOf(engine, topRow[b])))
            << topRow[a] << " and " << topRow[b] << " on " << screen.shape;
      }
    }
  }
}

// Whether `inner` lies inside `outer` with `margin` pixels to spare on every side.
bool Inside(const engine::Rect& inner, const engine::Rect& outer, float margin) {
  return inner.min.x >= outer.min.x + margin && inner.max.x <= outer.max.x - margin &&
         inner.min.y >= outer.min.y + margin && inner.max.y <= outer.max.y - margin;
}

// On every screen shape: each card holds its buttons clear of its frame, the booster
// shop's names keep clear of their pictures and buy buttons, and neither the message toast
// nor a power-up's hover hint lies over a cell of the board.
TEST(ScreenLayout, CardsHoldTheirWidgetsAndHintsKeepOffTheBoard) {
  const struct {
    std::string card;
    std::vector<std::string> buttons;
  } cards[] = {
      {"Canvas/WinPanel/Card", {test::kWinNext, test::kWinMenu}},
      {"Canvas/PauseMenu/Card",
       {test::kResumeButton, "Canvas/PauseMenu/Card/RestartButton", test::kPauseMenuButton}},
      {"Canvas/StageComplete/Card",
       {"Canvas/StageComplete/Card/NextStageButton", "Canvas/StageComplete/Card/MenuButton"}},
      {"Canvas/QuitConfirm/Card",
       {"Canvas/QuitConfirm/Card/StayButton", "Canvas/QuitConfirm/Card/QuitButton"}},
      {"Canvas/RewardPanel/Card", {"Canvas/RewardPanel/Card/CloseButton"}},
      {test::kStageLock, {test::kBuyStage}},
  };
  for (const auto& screen : kScreens) {
    SCOPED_TRACE(screen.shape);
    engine::HeadlessRunner runner;
    ASSERT_TRUE(BootOn(runner, screen.size));
    engine::Engine& engine = runner.GetEngine();

    for (const auto& [path, buttons] : cards) {
      const engine::Rect card = RectOf(engine, path);
      const float frame = card.Size().y * 0.04f;
      for (const std::string& button : buttons)
        EXPECT_TRUE(Inside(RectOf(engine, button), card, frame)) << button;
    }

    for (const std::string row : {"BuyBomb", "BuyShuffle", "BuyFinish"}) {
      const std::string card = "Canvas/BoosterShop/Card/";
      const engine::Rect name = RectOf(engine, card + row + "Name");
      EXPECT_FALSE(Overlap(name, RectOf(engine, card + row))) << row;
      EXPECT_FALSE(Overlap(name, RectOf(engine, card + row + "Icon"))) << row;
    }

    // The first board, a board of eight rows and the one drawn at the largest scale.
    for (const int n : {1, 4, 70}) {
      SCOPED_TRACE("level " + std::to_string(n));
      LaunchAndSettle(runner, n);
      const engine::Rect board = BoardRect(runner, *AllLevels::_instance->currentLevel);
      EXPECT_FALSE(Overlap(RectOf(engine, "Canvas/MessageToast/Backing"), board));
      for (const std::string button :
           {test::kBombButton, test::kShuffleButton, test::kFinishButton})
        EXPECT_FALSE(Overlap(RectOf(engine, button + "/Hover"), board)) << button;
      AllLevels::_instance->currentLevel->GetObject().Destroy();
      runner.RunFrames(1);
    }
  }
}

// On every screen shape, the helps of the level screen keep clear of what they explain:
// the first level's explanation, the hint line beside the move counter and the power-ups'
// hover hints cover no cell of the board, no control and no count badge.
TEST(ScreenLayout, HelpsCoverNeitherTheBoardNorTheControls) {
  const std::string screenUi = "Canvas/GameUi/";
  const std::string powerUps[] = {test::kBombButton, test::kShuffleButton, test::kFinishButton};
  for (const auto& screen : kScreens) {
    SCOPED_TRACE(screen.shape);
    engine::HeadlessRunner runner;
    ASSERT_TRUE(BootOn(runner, screen.size));
    engine::Engine& engine = runner.GetEngine();
    LaunchAndSettle(runner, 1);
    ASSERT_TRUE(engine.Find(screenUi + "Tutorial/Plate")->ActiveInHierarchy());

    std::vector<std::string> controls = {screenUi + "MoveText",          screenUi + "UndoButton",
                                         screenUi + "HintButton",        screenUi + "SpecialOffer1",
                                         screenUi + "WordLetters/Slot0", screenUi + "CaptionPlate"};
    for (const std::string& button : powerUps) {
      controls.push_back(button);
      controls.push_back(button + "/Badge");
    }
    const engine::Rect board = BoardRect(runner, *AllLevels::_instance->currentLevel);
    const engine::Rect plate = RectOf(engine, screenUi + "Tutorial/Plate");
    EXPECT_FALSE(Overlap(plate, board)) << "the explanation over the board";
    for (const std::string& control : controls)
      EXPECT_FALSE(Overlap(plate, RectOf(engine, control))) << "the explanation over " << control;

    const engine::Rect hintLine = RectOf(engine, screenUi + "AidPlate");
    for (const char* control : {"MoveText", "UndoButton", "HintButton"})
      EXPECT_FALSE(Overlap(hintLine, RectOf(engine, screenUi + control)))
          << "the hint line over " << control;

    for (const std::string& button : powerUps) {
      const engine::Rect hover = RectOf(engine, button + "/Hover");
      EXPECT_FALSE(Overlap(hover, board)) << button;
      for (const std::string& other : powerUps) {
        EXPECT_FALSE(Overlap(hover, RectOf(engine, other + "/Badge"))) << button << " on " << other;
        if (other != button) {
          EXPECT_FALSE(Overlap(hover, RectOf(engine, other))) << button << " on " << other;
        }
      }
    }
  }
}

class EscapeKeyTest : public testing::Test {
 protected:
  void Escape() {
    game_.Runner().Backend().KeyDown(engine::Key::kEscape);
    game_.Frames(2);
  }
  bool Shown(const engine::Handle<engine::CanvasGroup>& panel) {
    return test::GameHarness::Shown(*panel);
  }
  test::GameHarness game_;
};

TEST_F(EscapeKeyTest, GoesBackFromTheLevelSelectionToTheMainMenu) {
  game_.Click(test::kPlayButton);
  Escape();
  EXPECT_TRUE(Shown(game_.Gm().mainUi));
  EXPECT_FALSE(Shown(game_.Gm().levelSelectionUi));
  Escape();  // nothing further back than the main menu
  EXPECT_TRUE(Shown(game_.Gm().mainUi));
}

TEST_F(EscapeKeyTest, PausesAndResumesALevelAndClosesAShopFirst) {
  game_.OpenStage(0);
  game_.LaunchLevel(0);
  Escape();
  EXPECT_TRUE(Shown(game_.Gm().pauseMenu));
  EXPECT_FALSE(game_.Gm().canMove);
  Escape();
  EXPECT_FALSE(Shown(game_.Gm().pauseMenu));
  EXPECT_TRUE(game_.Gm().canMove);

  game_.Click("Canvas/GameUi/SpecialOffer1");
  ASSERT_TRUE(game_.Active(test::kBoosterShop));
  Escape();
  EXPECT_FALSE(game_.Active(test::kBoosterShop));
  EXPECT_FALSE(Shown(game_.Gm().pauseMenu)) << "closing the shop is all one press does";
}

}  // namespace
}  // namespace glisse
