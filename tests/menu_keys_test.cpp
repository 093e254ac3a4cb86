// The game without a pointer: Tab and the arrow keys move a visible focus between the
// buttons a pointer could press, Enter and Space press the focused one, and Escape on the
// main menu asks whether to quit. Played through the real scene.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/ui_focus.h"
#include "game/levels/level_marks.h"
#include "game/levels/stage_complete.h"
#include "game_harness.h"

namespace glisse::test {
namespace {

constexpr const char* kQuitConfirm = "Canvas/QuitConfirm";
constexpr const char* kFocusRing = "Canvas/FocusRing";

class MenuKeys : public ::testing::Test {
 protected:
  void Press(engine::Key key) {
    game.Runner().Backend().KeyDown(key);
    game.Frames(2);
  }
  engine::FocusNavigator& Focus() {
    return *game.Get("Canvas").GetComponent<engine::FocusNavigator>();
  }
  engine::Object* Focused() {
    engine::Button* button = Focus().Focused();
    return button ? &button->GetObject() : nullptr;
  }
  // Tabs until `target` has the focus; false when a whole round of the buttons misses it.
  bool TabTo(const engine::Object& target) {
    for (int i = 0; i < 40 && Focused() != &target; ++i)
      Press(engine::Key::kTab);
    return Focused() == &target && Focus().RingShown();
  }
  const engine::CanvasGroup& QuitPanel() {
    return *game.Get(kQuitConfirm).GetComponent<engine::CanvasGroup>();
  }

  GameHarness game;
};

TEST_F(MenuKeys, KeyboardPlayWinsLevelOneFromTheMainMenu) {
  EXPECT_FALSE(game.Active(kFocusRing)) << "no ring before a key is used";
  Press(engine::Key::kTab);
  EXPECT_EQ(Focused(), &game.Get(kPlayButton)) << "the first key shows the first button";
  EXPECT_TRUE(game.Active(kFocusRing));
  Press(engine::Key::kEnter);
  ASSERT_TRUE(GameHarness::Shown(*game.Gm().levelSelectionUi));
  EXPECT_NE(Focused(), nullptr) << "the focus moves on to the new screen";

  // Locked levels and the first stage's previous arrow take the focus only as far as a
  // pointer could press them: the arrow not at all.
  for (const engine::Button* button : Focus().Candidates())
    EXPECT_NE(&button->GetObject(), &game.Get(kPreviousStage));
  ASSERT_TRUE(TabTo(*game.Levels().levelButtons[0]->unlocked));
  Press(engine::Key::kSpace);
  game.Wait(2);
  ASSERT_TRUE(game.Active(kGameUi));
  ASSERT_EQ(game.Board().levelNum, 1);

  // On the board the keys are the board's: the first key shows the focus on the first
  // block (E, bottom row), Space picks it up, an arrow slides it, Space puts it down.
  Press(engine::Key::kLeft);
  Press(engine::Key::kSpace);
  Press(engine::Key::kLeft);  // E to the left wall
  game.Wait(2);
  Press(engine::Key::kSpace);
  Press(engine::Key::kRight);  // the focus to N
  Press(engine::Key::kSpace);
  Press(engine::Key::kLeft);  // N over E
  game.Wait(2);
  Press(engine::Key::kSpace);
  Press(engine::Key::kUp);  // the focus to U
  Press(engine::Key::kSpace);
  Press(engine::Key::kDown);  // U onto N: UNE reads down the column
  game.Wait(3);
  ASSERT_TRUE(GameHarness::Shown(*game.Gm().winPanel));
  EXPECT_EQ(StoredMark(game.Prefs(), 1), LevelMark::kPerfect) << "three moves, par";

  // The win panel's buttons take the keys again.
  ASSERT_TRUE(TabTo(game.Get(kWinMenu)));
  Press(engine::Key::kEnter);
  EXPECT_FALSE(game.Active(kGameUi));
  EXPECT_TRUE(GameHarness::Shown(*game.Gm().levelSelectionUi));
}

TEST_F(MenuKeys, TheArrowsMoveTheFocusToTheNearestButtonThatWay) {
  game.SeedProgress(0, 12);
  game.OpenStage(0);
  AllLevels& levels = game.Levels();
  ASSERT_TRUE(TabTo(*levels.levelButtons[6]->unlocked));  // level 7: row 2, column 2
  Press(engine::Key::kRight);
  EXPECT_EQ(Focused(), &*levels.levelButtons[7]->unlocked);
  Press(engine::Key::kDown);
  EXPECT_EQ(Focused(), &*levels.levelButtons[12]->unlocked);
  Press(engine::Key::kDown);
  EXPECT_EQ(Focused(), &*levels.levelButtons[17]->locked) << "a locked level says why";
  Press(engine::Key::kEnter);
  EXPECT_EQ(game.Toast().prevText, "Niveau verrouillé : gagnez d'abord le précédent");
  // The pointer takes over: the ring goes until the next key.
  game.Runner().Backend().PointerMove({10, 10});
  game.Frames(1);
  EXPECT_FALSE(game.Active(kFocusRing));
}

// Shift+Tab walks the buttons the other way round: each press undoes a Tab, and from the
// first button it wraps to the last.
TEST_F(MenuKeys, ShiftTabMovesTheFocusBackward) {
  game.SeedProgress(0, 12);
  game.OpenStage(0);
  const std::vector<engine::Button*> order = Focus().Candidates();
  ASSERT_GT(order.size(), 3u);
  Press(engine::Key::kTab);  // shows the ring on the first button
  ASSERT_EQ(Focus().Focused(), order.front());
  Press(engine::Key::kBackTab);
  EXPECT_EQ(Focus().Focused(), order.back()) << "from the first button to the last";
  Press(engine::Key::kBackTab);
  EXPECT_EQ(Focus().Focused(), order[order.size() - 2]);
  Press(engine::Key::kTab);
  EXPECT_EQ(Focus().Focused(), order.back());
}

TEST_F(MenuKeys, EscapeOnTheMainMenuAsksWhetherToQuit) {
  Press(engine::Key::kEscape);
  ASSERT_TRUE(GameHarness::Shown(QuitPanel()));
  EXPECT_EQ(Focused(), &game.Get(std::string(kQuitConfirm) + "/Card/StayButton"));
  for (const engine::Button* button : Focus().Candidates())
    EXPECT_NE(&button->GetObject(), &game.Get(kPlayButton)) << "the panel keeps the focus";
  Press(engine::Key::kEnter);  // stay
  EXPECT_FALSE(GameHarness::Shown(QuitPanel()));
  EXPECT_FALSE(game.Engine().QuitRequested());

  Press(engine::Key::kEscape);
  Press(engine::Key::kEscape);  // a second Escape closes the question
  EXPECT_FALSE(GameHarness::Shown(QuitPanel()));
  Press(engine::Key::kEscape);
  Press(engine::Key::kDown);
  EXPECT_EQ(Focused(), &game.Get(std::string(kQuitConfirm) + "/Card/QuitButton"));
  Press(engine::Key::kSpace);
  EXPECT_TRUE(game.Engine().QuitRequested());
}

// A save that refuses every write, as a browser's storage does in a private window.
struct RefusingStorage : engine::SaveStorage {
  ReadResult Read() override { return {}; }
  std::string Replace(const std::string&) override { return "the storage is full"; }
  SetAsideResult SetAside() override { return {false, "cannot"}; }
  std::string Name() const override { return "the refusing save"; }
};

// The question says the progress is saved only when it is: not when the storage refuses it,
// nor when nothing is stored at all.
TEST(QuitQuestion, SaysTheProgressIsSavedOnlyWhenItIs) {
  constexpr const char* kInfo = "Canvas/QuitConfirm/Card/Info";
  const std::string saved = "Votre progression est enregistrée.";
  const std::string unsaved = "Votre progression n'a pas pu être enregistrée.";
  TempDataDir folder;
  const auto refusing = [] {
    return std::make_unique<engine::Prefs>(std::make_unique<RefusingStorage>());
  };
  struct Case {
    const char* save;
    std::function<std::unique_ptr<GameHarness>()> start;
    std::string says;
  };
  const Case cases[] = {
      {"on disk", [&] { return std::make_unique<GameHarness>(folder.path()); }, saved},
      {"refused", [&] { return std::make_unique<GameHarness>(refusing); }, unsaved},
      {"in memory", [] { return std::make_unique<GameHarness>(); }, unsaved},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.save);
    const std::unique_ptr<GameHarness> game = c.start();
    game->Runner().Backend().KeyDown(engine::Key::kEscape);
    game->Frames(2);
    ASSERT_TRUE(
        GameHarness::Shown(*game->Get("Canvas/QuitConfirm").GetComponent<engine::CanvasGroup>()));
    EXPECT_EQ(game->Get(kInfo).GetComponent<engine::Text>()->text, c.says);
  }
}

TEST_F(MenuKeys, EscapeFromTheLevelSelectionGoesBackWithoutAskingToQuit) {
  game.OpenStage(0);
  Press(engine::Key::kEscape);
  EXPECT_TRUE(GameHarness::Shown(*game.Gm().mainUi));
  EXPECT_FALSE(GameHarness::Shown(QuitPanel()));
}

TEST_F(MenuKeys, EscapeClosesTheStageCompleteScreenOnTheFinishedStage) {
  game.SeedProgress(0, 25);
  game.OpenStage(0);
  game.LaunchLevel(25);
  game.Click(kFinishButton);
  game.Click(kWinNext);
  StageComplete& screen = *game.Levels().stageComplete;
  ASSERT_TRUE(screen.Shown());
  Press(engine::Key::kTab);
  EXPECT_EQ(Focused(), &game.Get(std::string(kStageComplete) + "/Card/NextStageButton"));
  Press(engine::Key::kEscape);
  EXPECT_FALSE(screen.Shown());
  EXPECT_TRUE(GameHarness::Shown(*game.Gm().levelSelectionUi));
  EXPECT_EQ(game.Levels().currentStageId, 0);
}

TEST_F(MenuKeys, InALevelTabReachesItsButtonsAndSpacePressesThemNotABlock) {
  game.OpenStage(0);
  game.LaunchLevel(0);
  ASSERT_TRUE(TabTo(game.Get(kPauseButton)));
  Press(engine::Key::kSpace);
  EXPECT_TRUE(GameHarness::Shown(*game.Gm().pauseMenu));
  Press(engine::Key::kEscape);  // resume
  ASSERT_FALSE(GameHarness::Shown(*game.Gm().pauseMenu));
  Press(engine::Key::kLeft);  // back to the board: the arrows hide the ring
  EXPECT_FALSE(game.Active(kFocusRing));
}

// Space and Enter in one frame (a slow frame, or both keys at once) press the focused button
// once: the second finds it covered by the screen the first opened. Pressed twice, a level
// button launched its level twice and left the first board on the field under the second.
TEST_F(MenuKeys, TwoPressKeysInOneFramePressTheFocusedButtonOnce) {
  game.OpenStage(0);
  ASSERT_TRUE(TabTo(*game.Levels().levelButtons[0]->unlocked));
  game.Runner().Backend().KeyDown(engine::Key::kSpace);
  game.Runner().Backend().KeyDown(engine::Key::kEnter);
  game.Wait(2);
  ASSERT_TRUE(game.Active(kGameUi));
  int boards = 0;
  for (const auto& child : game.Gm().gameField->children())
    boards += child->GetComponent<Level>() && !child->IsMarkedForDestruction();
  EXPECT_EQ(boards, 1);
}

}  // namespace
}  // namespace glisse::test
