// The game's flow played through its real screens: menu, stages, levels, winning,
// returning, restarting and the screen after the last level of a stage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/levels/stage_complete.h"
#include "game_harness.h"

namespace glisse::test {
namespace {

// The value kept under this key is how many levels of the stage are done. Tests read it with a
// default of -1, so a missing key cannot pass for a stored 0.
std::string Key(int stage) {
  return AllLevels::StageKey(stage);
}

// Only the exact locked look counts: a button showing both faces, or neither, is not Locked. The
// buttons' own flags are read, so a hidden parent does not change the answer.
bool Locked(LevelButton& button) {
  return button.locked->activeSelf() && !button.unlocked->activeSelf();
}

// The harness gets no folder, so the game starts with no progress and an empty wallet. The steps
// build on each other: the coins, the progress and the closed gate checked later come from the
// clicks before them.
TEST(GameFlow, FirstRunPlaysLevelOneToTheWinAndBackToTheMenu) {
  GameHarness game;
  GameManager& gm = game.Gm();
  EXPECT_EQ(game.Engine().GetTime().targetFrameRate, 30);
  EXPECT_TRUE(GameHarness::Shown(*gm.mainUi));
  EXPECT_FALSE(GameHarness::Shown(*gm.levelSelectionUi));
  EXPECT_FALSE(GameHarness::Shown(*gm.pauseMenu));
  EXPECT_FALSE(GameHarness::Shown(*gm.winPanel));
  EXPECT_FALSE(gm.gameField->activeSelf());
  EXPECT_FALSE(game.Active(kGameUi));
  EXPECT_EQ(game.Engine().Find("GameField")->WorldPosition(), (engine::Vec3{0, 0, 0}));

  game.Click(kPlayButton);
  EXPECT_FALSE(GameHarness::Shown(*gm.mainUi));
  EXPECT_TRUE(GameHarness::Shown(*gm.levelSelectionUi));
  AllLevels& levels = game.Levels();
  EXPECT_EQ(levels.titleText->text, "Le ciel");
  // An assertion that stops the test, because the lines below index up to button 25.
  ASSERT_EQ(levels.levelButtons.size(), 26u);
  EXPECT_FALSE(Locked(*levels.levelButtons[0]));
  for (int i = 1; i < 26; ++i)
    EXPECT_TRUE(Locked(*levels.levelButtons[i])) << i;
  EXPECT_EQ(levels.levelButtons[25]->levelText->text, "26");

  // A locked button cannot be pressed: its locked look takes the press.
  game.Click(levels.levelButtons[3]->GetObject());
  // The click above aims at the whole button, while LaunchLevel aims at its unlocked face. No
  // board may come of it, not even a hidden one.
  EXPECT_FALSE(game.Active(kGameUi));
  EXPECT_FALSE(levels.currentLevel);

  game.LaunchLevel(0);
  EXPECT_TRUE(game.Active(kGameUi));
  EXPECT_FALSE(gm.menuUi->enabled());
  EXPECT_TRUE(gm.gameField->activeSelf());
  EXPECT_EQ(gm.levelText->text, "Niveau 1-1");
  EXPECT_EQ(gm.messageText->text, " ");
  EXPECT_TRUE(gm.tutorial->activeSelf());
  EXPECT_EQ(game.Board().levelNum, 1);

  // Returns two seconds after the last drag, which leaves time for the slide to end and the win
  // panel to open.
  game.SolveLevel1();
  EXPECT_TRUE(GameHarness::Shown(*gm.winPanel));
  EXPECT_TRUE(gm.glowUiEffect->activeSelf());
  EXPECT_TRUE(game.Active(kWinChest));
  EXPECT_FALSE(game.Active(kWonBefore)) << "the chest has the middle of the card";
  EXPECT_FALSE(gm.canMove);
  EXPECT_EQ(game.Wallet().coins, 100);
  EXPECT_EQ(game.TextAt(kCoinsText), "100");
  // One level done is stored as 1, and this is what later opens the button at index 1.
  EXPECT_EQ(game.Prefs().GetInt(Key(0), -1), 1);

  game.Click(kWinNext);
  EXPECT_FALSE(GameHarness::Shown(*gm.winPanel));
  EXPECT_EQ(gm.levelText->text, "Niveau 1-2");
  // The label has already changed by now, but the board is only looked at once the new one has had
  // time to arrive.
  game.Wait(2);
  EXPECT_EQ(game.Board().levelNum, 2);
  EXPECT_FALSE(gm.tutorial->activeSelf());
  EXPECT_TRUE(gm.canMove);

  game.Click(kPauseButton);
  EXPECT_TRUE(GameHarness::Shown(*gm.pauseMenu));
  game.Click(kPauseMenuButton);
  EXPECT_FALSE(GameHarness::Shown(*gm.pauseMenu));
  EXPECT_FALSE(game.Active(kGameUi));
  EXPECT_TRUE(gm.menuUi->enabled());
  EXPECT_FALSE(gm.gameField->activeSelf());
  // Leaving by the pause menu does not reopen the gate that the pause closed. The next launch has
  // to do it, which the end of this test checks.
  EXPECT_FALSE(gm.canMove) << "the gate stays as the pause left it";
  EXPECT_FALSE(levels.currentLevel) << "the board was destroyed";
  EXPECT_TRUE(GameHarness::Shown(*gm.levelSelectionUi));
  // With a progress of 1, index 0 is done and index 1 is the next to play, so index 2 is the first
  // locked button.
  EXPECT_FALSE(Locked(*levels.levelButtons[1]));
  EXPECT_TRUE(Locked(*levels.levelButtons[2]));

  // This launch starts with the gate still closed, so canMove can only be true below if launching
  // a level opens it.
  game.LaunchLevel(1);
  EXPECT_EQ(game.Board().levelNum, 2);
  EXPECT_TRUE(gm.canMove);
}

TEST(GameFlow, StageSelectorStopsAtBothEndsAndShowsEachStage) {
  GameHarness game;
  AllLevels& levels = game.Levels();
  game.Click(kPlayButton);
  // Stage 0 is already the first, so the arrow must leave the id at 0 instead of going to -1 or
  // round to stage 3.
  game.Click(kPreviousStage);
  EXPECT_EQ(levels.currentStageId, 0);
  EXPECT_TRUE(game.Active("Backgrounds/Stage0"));

  game.Click(kNextStage);
  EXPECT_EQ(levels.currentStageId, 1);
  // The indicator of the selected stage is drawn at 1.5 times its size. The one just left must
  // shrink back to 1, or two would look selected.
  EXPECT_EQ(levels.levelIndicators[0]->localScale(), engine::Vec3::One(1));
  EXPECT_EQ(levels.levelIndicators[1]->localScale(), engine::Vec3::One(1.5f));
  EXPECT_EQ(levels.titleText->text, "La nature");
  EXPECT_TRUE(game.Active("Backgrounds/Stage1"));
  EXPECT_FALSE(game.Active("Backgrounds/Stage0"));

  game.OpenStage(3);
  // OpenStage has already reached the last stage, index 3, so this extra press must change
  // nothing.
  game.Click(kNextStage);
  EXPECT_EQ(levels.currentStageId, 3);
  EXPECT_EQ(levels.titleText->text, "Le monde");
}

TEST(GameFlow, LockedStageShowsItsPriceAndIsBoughtOnlyWithEnoughCoins) {
  GameHarness game;
  AllLevels& levels = game.Levels();
  game.OpenStage(1);
  EXPECT_TRUE(game.Active(kStageLock));
  EXPECT_FALSE(levels.gridParent->activeSelf());
  EXPECT_EQ(levels.priceText->text, "300");

  // One coin short of the price of 300, to test the refusal right at its edge.
  game.Wallet().AddCoins(299);
  game.Click(kBuyStage);
  EXPECT_EQ(game.Toast().messageText->text, "Not enough coins");
  EXPECT_TRUE(game.Gm().coinShopUi->enabled());
  EXPECT_TRUE(game.Active(kCoinShop));
  EXPECT_EQ(game.Wallet().coins, 299);
  // A refused purchase must not leave a key behind, since a stored key, even with the value 0, is
  // what shows the stage as open further down.
  EXPECT_FALSE(game.Prefs().HasKey(Key(1)));
  EXPECT_TRUE(game.Active(kStageLock));
  // The refusal opened the coin shop. It is closed before Buy is pressed again, because clicks are
  // real pointer presses and a panel on top could take them.
  game.Click("Canvas/CoinShopUi/Card/CloseButton");
  EXPECT_FALSE(game.Active(kCoinShop));

  // 299 + 1 is exactly 300, so having just the price is enough and the wallet ends at 0.
  game.Wallet().AddCoins(1);
  game.Click(kBuyStage);
  EXPECT_EQ(game.Wallet().coins, 0);
  // Buying stores 0 levels done. The default of -1 tells this apart from no key at all.
  EXPECT_EQ(game.Prefs().GetInt(Key(1), -1), 0);
  EXPECT_FALSE(game.Active(kStageLock));
  EXPECT_TRUE(levels.gridParent->activeSelf());
  EXPECT_FALSE(Locked(*levels.levelButtons[0]));
  EXPECT_TRUE(Locked(*levels.levelButtons[1]));

  game.LaunchLevel(0);
  EXPECT_EQ(game.Gm().levelText->text, "Niveau 2-1");
  // The label counts levels within the stage, but levelNum runs on through all of them: 26 levels
  // in the first stage, so the first of the second is 26 + 1 = 27.
  EXPECT_EQ(game.Board().levelNum, 27);
}

TEST(GameFlow, BuyingAnOpenStageAgainChargesNothingAndKeepsItsProgress) {
  GameHarness game;
  // Written straight to the store before the stage is opened, so the arrow presses that lead there
  // draw it with this progress.
  game.Prefs().SetInt(Key(2), 4);
  game.Wallet().AddCoins(1000);
  game.OpenStage(2);
  // Called directly because the Buy button sits inside the lock panel, which is hidden on an open
  // stage.
  game.Levels().UnlockStage();
  EXPECT_EQ(game.Wallet().coins, 1000);
  // A real purchase stores 0, so running it again here would wipe out the four levels done.
  EXPECT_EQ(game.Prefs().GetInt(Key(2), -1), 4);

  game.OpenStage(0);  // free stage, no key stored
  game.Levels().UnlockStage();
  EXPECT_EQ(game.Wallet().coins, 1000);
  EXPECT_FALSE(game.Prefs().HasKey(Key(0)));
}

TEST(GameFlow, WinningTheLastLevelOfAStageShowsTheStageCompleteScreen) {
  GameHarness game;
  // With 25 levels done, index 25, the 26th level, is the next to play, and winning it is a first
  // win.
  game.SeedProgress(0, 25);
  game.OpenStage(0);
  game.LaunchLevel(25);
  EXPECT_EQ(game.Gm().levelText->text, "Niveau 1-26");
  engine::Object* oldBoard = &game.Board().GetObject();
  game.Gm().RestartStage();  // 26 is not past the stage's end: the level is rebuilt
  EXPECT_EQ(game.Board().levelNum, 26);
  // Compared by address at once, with no frame run in between: the old board is still falling away
  // then, so its memory cannot have been reused for the new one.
  EXPECT_NE(&game.Board().GetObject(), oldBoard);
  game.Wait(2);

  // The Finish power-up wins the level without any word being made, and the win counts like any
  // other: progress goes to 26 and 100 coins are paid.
  game.Click(kFinishButton);
  EXPECT_EQ(game.Prefs().GetInt(Key(0), -1), 26);
  // Taken before Next is pressed, so that a scene load caused by that press would show as a higher
  // count.
  const int loads = game.Engine().SceneLoadCount();
  game.Click(kWinNext);
  game.Frames(3);
  EXPECT_EQ(game.Engine().SceneLoadCount(), loads) << "no reload of the game";
  StageComplete& screen = *game.Levels().stageComplete;
  EXPECT_TRUE(screen.Shown());
  EXPECT_FALSE(game.Active(kGameUi));
  EXPECT_FALSE(game.Levels().currentLevel) << "the board is gone";
  EXPECT_TRUE(GameHarness::Shown(*game.Gm().levelSelectionUi));
  EXPECT_EQ(game.TextAt(std::string(kStageComplete) + "/Card/StageText"), "Le ciel");
  EXPECT_EQ(game.TextAt(std::string(kStageComplete) + "/Card/SummaryText"), "Parfait : 0/26");
  for (const auto& mark : screen.marks)
    EXPECT_TRUE(mark->doneMark->activeSelf());
  EXPECT_FALSE(game.Active(std::string(kStageComplete) + "/Card/LastStageText"));
  EXPECT_EQ(game.Wallet().coins, 100);

  // On to the next stage, which is still locked: its lock panel shows.
  game.Click(std::string(kStageComplete) + "/Card/NextStageButton");
  EXPECT_FALSE(screen.Shown());
  EXPECT_EQ(game.Levels().currentStageId, 1);
  EXPECT_TRUE(game.Active(kStageLock));
  // Moving on only selects the stage. The 100 coins won do not cover its price of 300, and no key
  // may be stored for it.
  EXPECT_FALSE(game.Prefs().HasKey(Key(1))) << "the next stage is not opened";
}

TEST(GameFlow, TheLastStageCompleteLeadsBackToTheMenu) {
  GameHarness game;
  // The stored key both opens the last stage without a purchase and makes its 26th level playable.
  game.Prefs().SetInt(Key(3), 25);
  game.OpenStage(3);
  game.LaunchLevel(25);
  game.Click(kFinishButton);
  game.Click(kWinNext);
  StageComplete& screen = *game.Levels().stageComplete;
  ASSERT_TRUE(screen.Shown());
  EXPECT_EQ(game.TextAt(std::string(kStageComplete) + "/Card/StageText"), "Le monde");
  // There is no stage after index 3, so the next-stage button gives way to the closing text, the
  // reverse of what an earlier stage shows.
  EXPECT_FALSE(game.Active(std::string(kStageComplete) + "/Card/NextStageButton"));
  EXPECT_TRUE(game.Active(std::string(kStageComplete) + "/Card/LastStageText"));
  game.Click(std::string(kStageComplete) + "/Card/MenuButton");
  EXPECT_FALSE(screen.Shown());
  EXPECT_TRUE(GameHarness::Shown(*game.Gm().mainUi));
  EXPECT_FALSE(GameHarness::Shown(*game.Gm().levelSelectionUi));
}

TEST(GameFlow, ProgressCoinsAndPowerUpsSurviveARestart) {
  // Declared before the harness, so it is destroyed after it, and the folder is removed only once
  // the game has shut down.
  TempDataDir dir;
  {
    GameHarness game(dir.path());
    game.OpenStage(0);
    game.LaunchLevel(0);
    game.SolveLevel1();
    game.Click(kWinNext);
    game.Wait(2);
    // Spends one shuffle and leaves the bombs alone, so the badges checked after the restart must
    // differ: 0 for the shuffle and 1 for the bomb.
    game.Click(kShuffleButton);
    game.Wait(2);
    // The old runner is destroyed before the new one boots, so references to game objects taken
    // earlier would dangle. Everything below is fetched again through the harness.
    game.Restart();
    EXPECT_EQ(game.Wallet().coins, 100);
    EXPECT_EQ(game.TextAt(kCoinsText), "100");
    game.OpenStage(0);
    EXPECT_FALSE(Locked(*game.Levels().levelButtons[1]));
    EXPECT_TRUE(Locked(*game.Levels().levelButtons[2]));
    game.LaunchLevel(1);
    EXPECT_EQ(game.TextAt(std::string(kShuffleButton) + "/Badge/Count"), "0");
    EXPECT_EQ(game.TextAt(std::string(kBombButton) + "/Badge/Count"), "1");
  }
}

TEST(GameFlow, BackToMenuWithoutALevelDoesNotFail) {
  GameHarness game;
  game.Gm().BackToMenu();
  // Two frames run so that a failure in work left for a later frame would show here too.
  game.Frames(2);
  EXPECT_TRUE(game.Gm().menuUi->enabled());
  EXPECT_FALSE(game.Active(kGameUi));
  EXPECT_FALSE(game.Levels().currentLevel);
}

TEST(GameFlow, RestartIsRefusedWhileTheGateIsClosed) {
  GameHarness game;
  game.OpenStage(0);
  game.LaunchLevel(0);
  GameManager& gm = game.Gm();
  Level* board = &game.Board();

  game.Click(kPauseButton);
  // Called directly, so the refusal must come from RestartStage itself and not from the pause menu
  // covering the button.
  gm.RestartStage();
  EXPECT_EQ(&game.Board(), board) << "paused";
  game.Click(kResumeButton);
  EXPECT_TRUE(gm.canMove);

  game.Click(kBombButton);  // the waiting bomb closes the gate
  game.Click(kRestartButton);
  EXPECT_EQ(&game.Board(), board) << "bomb waiting";
  // A second press puts the waiting bomb away, so the win below starts without one.
  game.Click(kBombButton);

  gm.WinLevel();
  gm.RestartStage();
  EXPECT_EQ(&game.Board(), board) << "after a win";

  game.Click(kWinMenu);
  game.LaunchLevel(0);
  // The earlier pointer belongs to a board that is gone, so it is taken afresh. Comparing with the
  // old one would prove nothing.
  board = &game.Board();
  game.Click(kRestartButton);
  EXPECT_NE(&game.Board(), board);
  EXPECT_EQ(game.Board().levelNum, 1);
}

// A pause pressed while the winning slide still runs, or in the beat before the win panel,
// is over with the level: the win panel shows alone, and the next level plays at once.
TEST(GameFlow, APauseAsTheWordIsMadeGivesWayToTheWinPanel) {
  // Click runs a hover frame of its own before pressing, so the pause lands slightly later than
  // the number given here.
  for (const int framesBeforePause : {1, 12}) {
    SCOPED_TRACE(framesBeforePause);
    GameHarness game;
    game.OpenStage(0);
    game.LaunchLevel(0);
    game.MakeLevel1Word();
    game.Frames(framesBeforePause);
    game.Click(kPauseButton);
    // Long enough for the slide to end and the win panel to follow, whichever moment the pause
    // came at.
    game.Wait(2);
    GameManager& gm = game.Gm();
    EXPECT_TRUE(GameHarness::Shown(*gm.winPanel));
    EXPECT_FALSE(GameHarness::Shown(*gm.pauseMenu)) << "the pause menu left under the win panel";

    game.Click(kWinNext);
    game.Wait(2);
    EXPECT_EQ(game.Board().levelNum, 2);
    EXPECT_FALSE(GameHarness::Shown(*gm.pauseMenu));
    // The pause closed the gate and Resume was never pressed, so the next level has to open it.
    EXPECT_TRUE(gm.canMove);
  }
}

TEST(GameFlow, WinningTwicePaysOnceAndTheOfferGoesOnlyOnTheFirstWinOfLevelSeven) {
  GameHarness game;
  // Six levels done make index 6, level seven, the next one, so the first WinLevel below counts as
  // new progress.
  game.SeedProgress(0, 6);
  game.OpenStage(0);
  game.LaunchLevel(6);
  GameManager& gm = game.Gm();
  // Drops what was recorded while the level was being opened, so the count at the end covers just
  // the two wins.
  game.Runner().Backend().Recorder().ClearPlays();

  gm.WinLevel();
  EXPECT_EQ(game.Wallet().coins, 100);
  EXPECT_TRUE(gm.winChest->activeSelf());
  EXPECT_FALSE(gm.specialOffer1->activeSelf());
  EXPECT_EQ(game.Prefs().GetInt(Key(0)), 7);

  // Put back by hand to show that the second win leaves the offer alone. A WinLevel that hid it on
  // each win would fail here.
  gm.specialOffer1->SetActive(true);
  gm.WinLevel();
  EXPECT_EQ(game.Wallet().coins, 100);
  // The chest stands for the payment, so the second win has to hide the one shown by the first.
  EXPECT_FALSE(gm.winChest->activeSelf());
  EXPECT_TRUE(gm.specialOffer1->activeSelf());
  EXPECT_TRUE(GameHarness::Shown(*gm.winPanel));
  EXPECT_EQ(game.Runner().Backend().Recorder().Plays().size(), 2u);
}

TEST(GameFlow, AnEarlierLevelWonAgainPaysNothing) {
  GameHarness game;
  game.SeedProgress(0, 10);
  game.OpenStage(0);
  game.LaunchLevel(2);
  game.Gm().WinLevel();
  EXPECT_EQ(game.Wallet().coins, 0);
  // Level 3 is won again with ten levels done. Storing 3 would lock levels the player had already
  // opened.
  EXPECT_EQ(game.Prefs().GetInt(Key(0)), 10);
  EXPECT_FALSE(game.Gm().winChest->activeSelf());
  EXPECT_TRUE(game.Active(kWonBefore)) << "the card says the level was won before";
  EXPECT_TRUE(GameHarness::Shown(*game.Gm().winPanel));
}

// Next on the win panel and Restart both replace the board: the old one falls away and is
// destroyed, so one board stays on the game field, the new level's.
TEST(GameFlow, NextAndRestartLeaveOnlyTheNewBoard) {
  const struct {
    const char* press;
    int levelAfter;
  } cases[] = {{kWinNext, 2}, {kRestartButton, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.press);
    GameHarness game;
    game.OpenStage(0);
    game.LaunchLevel(0);
    // Unlike a raw pointer, a handle can still be tested after its object is destroyed: it then
    // reads as false.
    const engine::Handle<engine::Object> old(&game.Board().GetObject());
    // Next sits on the win panel, so the level must be won first, while Restart is pressed in
    // mid-level. The conversion to std::string makes this compare the text, not two pointers.
    if (c.press == std::string(kWinNext)) game.SolveLevel1();
    game.Click(c.press);
    game.Wait(1.5f);
    EXPECT_FALSE(old) << "the old board is destroyed once it has fallen away";
    std::vector<Level*> boards;
    // Looks through all children of the game field, since currentLevel alone would not reveal an
    // old board left behind.
    for (const auto& child : game.Gm().gameField->children()) {
      if (Level* board = child->GetComponent<Level>()) boards.push_back(board);
    }
    ASSERT_EQ(boards.size(), 1u);
    EXPECT_EQ(boards[0], &game.Board());
    EXPECT_EQ(boards[0]->levelNum, c.levelAfter);
  }
}

// A board takes the floor colours of the stage it was launched from: even cells (row plus
// column) the stage's first colour, odd ones its second.
TEST(GameFlow, BoardsTakeTheFloorColoursOfTheirStage) {
  GameHarness game;
  std::vector<engine::Color> seen;
  for (int stage = 0; stage < kStageCount; ++stage) {
    SCOPED_TRACE("stage " + std::to_string(stage + 1));
    // Storing 0 opens the stage without buying it and makes its first level playable.
    game.SeedProgress(stage, 0);
    game.OpenStage(stage);
    game.LaunchLevel(0);
    const LevelGroup& group = game.Levels().levelGroups[stage];
    const auto floor = [&game](int row, int column) {
      return game.Board().tileMap[row][column]->GetComponent<engine::SpriteRenderer>()->color;
    };
    EXPECT_EQ(floor(1, 1), group.c1);
    EXPECT_EQ(floor(1, 2), group.c2);
    // Cell (2, 2) adds up to 4, so it is even. Colours that changed by column alone would pass the
    // two checks above but give c2 here.
    EXPECT_EQ(floor(2, 2), group.c1);
    for (const engine::Color& other : seen)
      EXPECT_NE(group.c1, other) << "each stage has floors of its own";
    seen.push_back(group.c1);
    // Returns to the stage selector, where the next round's OpenStage needs to press the arrows.
    game.Click(kPauseButton);
    game.Click(kPauseMenuButton);
  }
}

TEST(GameFlow, WordStripShowsTheWordLetterByLetter) {
  GameHarness game;
  GameManager& gm = game.Gm();
  const std::string prefix = GameManager::letterFolderPath;
  struct Case {
    std::string word;
    std::vector<std::string> letters;
  };
  // É takes two bytes in UTF-8 but must fill one slot. The empty word follows a five-letter one,
  // so slots left on from it would show, and of ten letters only the first eight appear.
  const std::vector<Case> cases = {
      {"VÉNUS", {"V", "É", "N", "U", "S"}},
      {"", {}},
      {"ABCDEFGHIJ", {"A", "B", "C", "D", "E", "F", "G", "H"}},
  };
  for (const Case& c : cases) {
    gm.SetLetterImages(c.word);
    for (std::size_t i = 0; i < gm.letterImages.size(); ++i) {
      engine::Image& slot = *gm.letterImages[i];
      ASSERT_EQ(slot.GetObject().activeSelf(), i < c.letters.size()) << c.word << " slot " << i;
      if (i >= c.letters.size()) continue;
      EXPECT_EQ(slot.sprite,
                game.Engine().GetResources().LoadSprite(prefix + c.letters[i] + "_128x128"));
      EXPECT_TRUE(slot.sprite) << c.letters[i];
      EXPECT_EQ(slot.GetObject().Child(0)->GetComponent<engine::Text>()->text, "");
    }
  }

  gm.SetLetterImages("UNE");
  const engine::Sprite before = gm.letterImages[1]->sprite;
  // With sprites off, the letter goes into the slot's text and the picture stays as it was: slot 1
  // keeps the N of UNE while its text reads È.
  gm.useSprites = false;
  gm.SetLetterImages("MÈRE");
  EXPECT_EQ(gm.letterImages[1]->sprite, before);
  EXPECT_EQ(gm.letterImages[1]->GetObject().Child(0)->GetComponent<engine::Text>()->text, "È");
  EXPECT_FALSE(gm.letterImages[4]->GetObject().activeSelf());
}

}  // namespace
}  // namespace glisse::test
