// The coin wallet, the power-up buttons and the message toast, in the real game scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "game/aids/move_history.h"
#include "game/economy/timed_reward_timer.h"
#include "game/levels/level_marks.h"
#include "game_harness.h"

namespace glisse::test {
namespace {

constexpr engine::Color kSelectedTint{1, 0.92156863f, 0.015686275f, 1};

TEST(CoinText, ShortensLargeBalancesToThreeDigits) {
  const std::pair<long long, const char*> cases[] = {
      {0, "0"},
      {9999, "9999"},
      {10000, "10.0K"},
      {99999, "99.9K"},
      {100000, "100K"},
      {123456, "123K"},
      {1234567, "1.23M"},
      {12345678, "12.3M"},
      {1000000000, "1.00B"},
      {-500, "-500"},
      {1234567890123LL, "1.23T"},
      {1234567890123456789LL, "1.23Qi"},
  };
  for (const auto& [num, text] : cases)
    EXPECT_EQ(CurrencyManager::GetSuffix(num), text) << num;
}

TEST(Wallet, ShowsAndStoresEveryChange) {
  GameHarness game;
  CurrencyManager& wallet = game.Wallet();
  EXPECT_EQ(wallet.coins, 0);
  EXPECT_EQ(game.TextAt(kCoinsText), "0");
  wallet.AddCoins(9999);
  EXPECT_EQ(game.TextAt(kCoinsText), "9999");
  wallet.AddCoins(1);
  EXPECT_EQ(game.TextAt(kCoinsText), "10.0K");
  EXPECT_EQ(game.Prefs().GetInt("COINS"), 10000);
  wallet.AddCoins(-10000);
  EXPECT_EQ(game.TextAt(kCoinsText), "0");
  EXPECT_EQ(game.Prefs().GetInt("COINS", -1), 0);
}

TEST(Wallet, CountsEveryCoinAndStopsAtTheLimitsOfTheStoredInteger) {
  const struct {
    int balance;
    int change;
    int expected;
    const char* shown;
  } cases[] = {
      {16'777'217, 100, 16'777'317, "16.7M"},  // past the last whole number a float holds
      {1'000'000'001, 100, 1'000'000'101, "1.00B"}, {2'147'483'600, 100, INT_MAX, "2.14B"},
      {INT_MAX, INT_MAX, INT_MAX, "2.14B"},         {INT_MIN + 10, -100, INT_MIN, "-2147483648"},
  };
  GameHarness game;
  CurrencyManager& wallet = game.Wallet();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.balance) + " + " + std::to_string(c.change));
    wallet.AddCoins(-wallet.coins);
    wallet.AddCoins(c.balance);
    wallet.AddCoins(c.change);
    EXPECT_EQ(wallet.coins, c.expected);
    EXPECT_EQ(game.Prefs().GetInt("COINS"), c.expected);
    EXPECT_EQ(game.TextAt(kCoinsText), c.shown);
  }
}

// A hand-edited or foreign save: each value outside what the game can reach reads as the
// nearest one it can, and the next claim or purchase stays in range.
TEST(StoredValues, OutOfRangeReadAsTheNearestSoundValue) {
  TempDataDir dir;
  {
    engine::Prefs save(dir.path());
    save.SetInt(AllLevels::StageKey(0), -3);
    save.SetInt(AllLevels::StageKey(1), 99);
    save.SetInt("POWERUP_BOMB", INT_MAX);
    save.SetInt("POWERUP_SHUFFLE", -7);
    save.SetInt(TimedRewardTimer::kIndexKey, INT_MAX);
    save.SetInt("COINS", 1000);
  }
  GameHarness game(dir.path());
  game.OpenStage(0);
  auto locked = [](const LevelButton& button) { return button.locked->activeSelf(); };
  EXPECT_FALSE(locked(*game.Levels().levelButtons[0])) << "level 1 stays playable";
  EXPECT_TRUE(locked(*game.Levels().levelButtons[1]));
  game.OpenStage(1);
  EXPECT_FALSE(locked(*game.Levels().levelButtons.back())) << "all 26 levels done, no more";

  game.OpenStage(0);
  game.LaunchLevel(0);
  EXPECT_EQ(game.TextAt(std::string(kShuffleButton) + "/Badge/Count"), "0");
  game.Gm().boosterShop->SetEnabled(true);
  game.Get(kBoosterShop).SetActive(true);
  game.Click("Canvas/BoosterShop/Card/BuyBomb");
  EXPECT_EQ(game.Prefs().GetInt("POWERUP_BOMB"), INT_MAX);

  TimedRewardTimer& timer =
      *game.Get("Canvas/MenuUi/MainUi/TimedRewardPanel").GetComponent<TimedRewardTimer>();
  timer.Claim();
  EXPECT_EQ(game.Prefs().GetInt(TimedRewardTimer::kIndexKey), INT_MAX);
}

class PowerUps : public ::testing::Test {
 protected:
  void SetUp() override {
    game.OpenStage(0);
    game.LaunchLevel(0);
  }
  PowerUp& Button(const char* path) { return *game.Get(path).GetComponent<PowerUp>(); }
  std::string Count(const char* path) { return game.TextAt(std::string(path) + "/Badge/Count"); }
  engine::Color Tint(const char* path) {
    return game.Get(path).GetComponent<engine::Image>()->color;
  }

  GameHarness game;
};

TEST_F(PowerUps, FreshInstallGivesOneUseOfEach) {
  for (const char* path : {kBombButton, kShuffleButton, kFinishButton})
    EXPECT_EQ(Count(path), "1");
}

TEST_F(PowerUps, BombSelectedTwiceGivesItsUseBack) {
  GameManager& gm = game.Gm();
  game.Click(kBombButton);
  EXPECT_EQ(Count(kBombButton), "0");
  EXPECT_EQ(game.Prefs().GetInt("POWERUP_BOMB", 1), 1) << "spent only on a cell";
  EXPECT_EQ(game.Toast().prevText, "Cliquez sur une tuile pour la détruire");
  EXPECT_FALSE(gm.canMove);
  EXPECT_EQ(gm.powerUp.Get(), &Button(kBombButton));
  EXPECT_EQ(Tint(kBombButton), kSelectedTint);

  game.Click(kBombButton);
  EXPECT_EQ(Count(kBombButton), "1");
  EXPECT_EQ(Tint(kBombButton), engine::Color::White());
  EXPECT_TRUE(gm.canMove);
  EXPECT_FALSE(gm.powerUp);
}

TEST_F(PowerUps, BombTurnsTheTappedCellIntoAWallAndReshapesItsNeighbours) {
  Level& board = game.Board();
  Tile& target = *board.tileMap[3][1];  // free floor on level 1, by the left wall
  Tile& below = *board.tileMap[2][1];   // walled on its left, soon above too: a corner
  const engine::Sprite before = below.GetComponent<engine::SpriteRenderer>()->sprite;
  game.Click(kBombButton);
  game.Runner().ClickWorld(target.GetObject().WorldPosition());
  game.Frames(1);
  EXPECT_EQ(target.defaultValue, "x");
  EXPECT_EQ(target.currentValue, "x");
  EXPECT_FALSE(target.GetObject().activeSelf()) << "a wall cell shows no floor";
  EXPECT_FALSE(below.GetComponent<engine::SpriteRenderer>()->sprite == before)
      << "the cell under the new wall gets corner art";
  EXPECT_TRUE(game.Gm().canMove);
  EXPECT_FALSE(game.Gm().powerUp);
  EXPECT_EQ(Count(kBombButton), "0");
  EXPECT_EQ(game.Prefs().GetInt("POWERUP_BOMB"), 0);
}

// The use of a selected bomb is spent only on the cell it destroys: quitting the game or the
// reload after a stage's last level, with the bomb still waiting, keeps it.
TEST(Bomb, AWaitingBombKeepsItsUseWhenTheGameQuitsOrReloads) {
  TempDataDir dir;
  GameHarness game(dir.path());
  const std::string count = std::string(kBombButton) + "/Badge/Count";
  game.OpenStage(0);
  game.LaunchLevel(0);
  game.Click(kBombButton);
  EXPECT_EQ(game.TextAt(count), "0") << "the use about to be spent";
  game.Restart();
  EXPECT_EQ(game.Prefs().GetInt("POWERUP_BOMB", 1), 1);
  game.OpenStage(0);
  game.LaunchLevel(0);
  EXPECT_EQ(game.TextAt(count), "1");
  game.Click(kPauseButton);
  game.Click(kPauseMenuButton);

  game.SeedProgress(0, 25);
  game.OpenStage(0);
  game.LaunchLevel(25);
  game.Click(kBombButton);
  game.Click(kFinishButton);
  game.Click(kWinNext);  // past the stage's last level: the stage-complete screen
  game.Frames(3);
  EXPECT_FALSE(game.Gm().powerUp);
  EXPECT_EQ(game.Prefs().GetInt("POWERUP_BOMB", 1), 1);
  game.OpenStage(0);
  game.LaunchLevel(0);
  EXPECT_EQ(game.TextAt(count), "1");
}

// Level 22 has a pair of pads. A pad takes taps once a block has left it; bombed, its
// picture goes with its cell, and its partner, alone now, is crossed like floor.
TEST(Bomb, BombingAFreePadTakesItsPictureAway) {
  GameHarness game;
  game.SeedProgress(0, 21);
  game.OpenStage(0);
  game.LaunchLevel(21);
  Level& board = game.Board();
  const auto padPictures = [&board] {
    std::vector<engine::Vec3> at;
    for (const auto& child : board.GetObject().children()) {
      if (child->name() == "Teleport" && !child->IsMarkedForDestruction()) {
        at.push_back(child->WorldPosition());
      }
    }
    return at;
  };
  ASSERT_EQ(padPictures().size(), 2u);
  Tile& pad = *board.tileMap[2][5];
  Tile& partner = *board.tileMap[4][1];
  ASSERT_EQ(pad.defaultValue, "[");
  // Drags far enough for the drag to count on a board of small cells.
  const auto slide = [&game](int row, int column, int rowStep, int columnStep) {
    Letter* block = game.BlockAt(row, column);
    ASSERT_NE(block, nullptr) << row << "," << column;
    const engine::Vec3 from = block->GetObject().WorldPosition();
    game.Runner().DragWorld(from, from + engine::Vec3{columnStep * 1.3f, rowStep * 1.3f, 0});
    game.Wait(2);
  };
  slide(2, 7, 0, -1);  // R onto "[" and out on "]"
  ASSERT_NE(game.BlockAt(4, 1), nullptr);
  game.Click(kBombButton);
  game.Runner().ClickWorld(pad.GetObject().WorldPosition());
  game.Frames(1);
  ASSERT_EQ(pad.defaultValue, "x");
  const std::vector<engine::Vec3> left = padPictures();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0], partner.GetObject().WorldPosition()) << "the partner's picture stays";
  slide(4, 1, 0, 1);   // R off the partner, to the right wall
  slide(4, 8, 0, -1);  // and back across it, to the left wall
  EXPECT_NE(game.BlockAt(4, 1), nullptr);
}

// Bombs have left no free cell: a shuffle has nowhere to send a letter, spends nothing and
// says so.
TEST(Shuffle, WithNoFreeCellItSpendsNothingAndSaysSo) {
  TempDataDir dir;
  engine::Prefs(dir.path()).SetInt("POWERUP_BOMB", 20);
  GameHarness game(dir.path());
  game.OpenStage(0);
  game.LaunchLevel(0);
  Level& board = game.Board();
  for (int r = 1; r < board.rowCount - 1; ++r) {
    for (int c = 1; c < board.rowCount - 1; ++c) {
      Tile& cell = *board.tileMap[r][c];
      if (cell.currentValue != ".") continue;
      game.Click(kBombButton);
      game.Runner().ClickWorld(cell.GetObject().WorldPosition());
      ASSERT_EQ(cell.currentValue, "x") << r << "," << c;
    }
  }
  game.Wait(2.5f);  // the bomb's hint has gone
  const std::vector<Cell> before = {{game.Board().letters[0]->x, game.Board().letters[0]->y}};
  game.Click(kShuffleButton);
  EXPECT_EQ(game.Prefs().GetInt("POWERUP_SHUFFLE", 1), 1);
  EXPECT_EQ(game.TextAt(std::string(kShuffleButton) + "/Badge/Count"), "1");
  EXPECT_EQ(game.Toast().prevText, "Aucune case libre pour mélanger");
  EXPECT_EQ(game.Engine().Find("PowerUpEffect"), nullptr) << "no shuffle burst";
  EXPECT_TRUE(game.Gm().canMove);
  EXPECT_EQ((Cell{game.Board().letters[0]->x, game.Board().letters[0]->y}), before[0]);
}

// Pushes the block on 1,2 of the first level to the right and runs the frame that starts its
// slide; true when the block slides then.
bool SlideABlock(GameHarness& game) {
  game.BlockAt(1, 2)->Push(kRight);
  game.Runner().RunFrame(1.0f / 60);
  return game.Board().GateHeld();
}

// A shuffle pressed while a block slides would move the sliding block, whose slide then
// carried on from its new cell and was recorded from its old one. The press is kept until
// the board rests: nothing is spent while the block moves, then one shuffle plays, however
// many presses, with every block on its cell.
TEST_F(PowerUps, AShufflePressedWhileABlockSlidesPlaysOnceTheBoardRests) {
  Button(kShuffleButton).AddQuantity(1);
  ASSERT_TRUE(SlideABlock(game)) << "the block slides";
  game.Click(kShuffleButton);
  game.Click(kShuffleButton);
  ASSERT_TRUE(game.Board().GateHeld()) << "still sliding";
  EXPECT_EQ(Count(kShuffleButton), "2") << "nothing spent while the block slides";
  game.Wait(2);
  EXPECT_EQ(Count(kShuffleButton), "1");
  EXPECT_EQ(game.Prefs().GetInt("POWERUP_SHUFFLE", 0), 1);
  EXPECT_FALSE(MoveHistory::Of(game.Board())->CanUndo()) << "the shuffle dropped the slide";
  EXPECT_TRUE(game.Gm().canMove);
  for (const auto& child : game.Board().GetObject().children()) {
    const Letter* block = child->GetComponent<Letter>();
    if (!block) continue;
    const engine::Vec3 cell = game.Board().tileMap[block->x][block->y]->GetObject().WorldPosition();
    EXPECT_NEAR(child->WorldPosition().x, cell.x, 1e-4);
    EXPECT_NEAR(child->WorldPosition().y, cell.y, 1e-4);
  }
}

// The finish pressed while a block slides wins the level once the board rests, as a help.
TEST_F(PowerUps, AFinishPressedWhileABlockSlidesWinsOnceTheBoardRests) {
  ASSERT_TRUE(SlideABlock(game)) << "the block slides";
  game.Click(kFinishButton);
  EXPECT_EQ(Count(kFinishButton), "1") << "nothing spent while the block slides";
  game.Wait(2);
  EXPECT_TRUE(GameHarness::Shown(*game.Gm().winPanel));
  EXPECT_EQ(game.Prefs().GetInt("POWERUP_FINISH", 1), 0);
  EXPECT_EQ(StoredMark(game.Prefs(), 1), LevelMark::kDone) << "a helped win";
}

// A press kept for the board at rest waits out the pause (nothing changes behind the pause
// panel) and goes with its board: it never acts on the next board the player opens.
TEST(KeptPowerUpPress, WaitsOutThePauseAndGoesWithItsBoard) {
  for (const char* path : {kShuffleButton, kFinishButton}) {
    SCOPED_TRACE(path);
    GameHarness game;
    const std::string count = std::string(path) + "/Badge/Count";
    const auto pressWhileSlidingThenPause = [&] {
      game.OpenStage(0);
      game.LaunchLevel(0);
      ASSERT_TRUE(SlideABlock(game)) << "the block slides";
      game.Click(path);
      game.Click(kPauseButton);
      game.Wait(2);
      EXPECT_FALSE(game.Board().GateHeld()) << "the slide ended under the pause panel";
      EXPECT_EQ(game.TextAt(count), "1");
    };
    pressWhileSlidingThenPause();
    game.Click(kPauseMenuButton);
    game.LaunchLevel(0);
    game.Wait(2);
    EXPECT_EQ(game.TextAt(count), "1") << "nothing on the new board";
    EXPECT_FALSE(GameHarness::Shown(*game.Gm().winPanel));

    game.Click(kPauseButton);
    game.Click(kPauseMenuButton);
    pressWhileSlidingThenPause();
    game.Click(kResumeButton);
    game.Wait(1);
    EXPECT_EQ(game.TextAt(count), "0") << "played once the game resumed";
  }
}

// A kept press waits as well while a shop is open over the level: a kept finish won the level
// under the booster shop opened meanwhile, its win panel behind the shop. Nothing plays under
// the shop; the press plays once the shop is closed.
TEST(KeptPowerUpPress, WaitsWhileTheShopIsOpen) {
  const struct {
    const char* button;
    std::function<bool(GameHarness&)> played;
  } presses[] = {
      {"Canvas/GameUi/HintButton", [](GameHarness& game) { return game.Gm().helpUsed; }},
      {kShuffleButton,
       [](GameHarness& game) { return game.Prefs().GetInt("POWERUP_SHUFFLE", 1) == 0; }},
      {kFinishButton, [](GameHarness& game) { return GameHarness::Shown(*game.Gm().winPanel); }},
  };
  for (const auto& press : presses) {
    SCOPED_TRACE(press.button);
    GameHarness game;
    game.OpenStage(0);
    game.LaunchLevel(0);
    ASSERT_TRUE(SlideABlock(game)) << "the block slides";
    game.Click(press.button);
    game.Click("Canvas/GameUi/SpecialOffer1");
    ASSERT_TRUE(game.Active(kBoosterShop));
    game.Wait(2);
    ASSERT_FALSE(game.Board().GateHeld()) << "the slide ended under the shop";
    EXPECT_FALSE(press.played(game)) << "nothing happens under the shop";
    EXPECT_FALSE(GameHarness::Shown(*game.Gm().winPanel));
    game.Click("Canvas/BoosterShop/Card/CloseButton");
    game.Wait(1);
    EXPECT_TRUE(press.played(game)) << "played once the shop closed";
  }
}

// A bomb selected while a block slides was left waiting with the gate open once the slide
// stopped: blocks could be dragged with the bomb selected. Like the shuffle, the bomb is
// selected only with the board at rest.
TEST_F(PowerUps, BombIsRefusedWhileABlockSlides) {
  ASSERT_TRUE(SlideABlock(game)) << "the block slides";
  game.Click(kBombButton);
  EXPECT_FALSE(game.Gm().powerUp);
  EXPECT_EQ(Count(kBombButton), "1");
  EXPECT_EQ(Tint(kBombButton), engine::Color::White());
  game.Wait(2);
  EXPECT_FALSE(game.Gm().powerUp) << "the refused press selects nothing later";
  EXPECT_TRUE(game.Gm().canMove);

  game.Click(kBombButton);
  EXPECT_EQ(game.Gm().powerUp.Get(), &Button(kBombButton)) << "at rest, the bomb waits";
  EXPECT_FALSE(game.Gm().canMove);
}

// With the bomb waiting and the gate open again (the game paused and resumed), a block could
// slide and the bomb take the cell it had just left: the bomb cleared the moves, but the
// slide was recorded as it stopped, so undo was offered after the bomb and did nothing. The
// bomb takes a cell only with the board at rest.
TEST_F(PowerUps, TheWaitingBombTakesNoCellWhileABlockSlides) {
  game.Click(kBombButton);
  game.Click(kPauseButton);
  game.Click(kResumeButton);
  ASSERT_TRUE(game.Gm().canMove) << "resumed, the gate is open with the bomb waiting";
  Letter& block = *game.BlockAt(1, 2);
  Tile& left = *game.Board().tileMap[1][2];
  const engine::Vec3 leftAt = left.GetObject().WorldPosition();
  block.Push(kRight);
  while (game.Board().GateHeld() &&
         block.GetObject().WorldPosition().x - leftAt.x < game.Board().size) {
    game.Frames(1);
  }
  ASSERT_TRUE(game.Board().GateHeld()) << "the block still slides, clear of the cell it left";
  game.Runner().ClickWorld(leftAt);
  EXPECT_EQ(left.defaultValue, ".") << "no cell taken while the block slides";
  EXPECT_TRUE(game.Gm().BombWaits());
  game.Wait(2);
  ASSERT_EQ((Cell{block.x, block.y}), (Cell{1, 4}));
  game.Runner().ClickWorld(leftAt);
  EXPECT_EQ(left.defaultValue, "x") << "at rest, the bomb takes the cell";
  EXPECT_FALSE(MoveHistory::Of(game.Board())->CanUndo()) << "and the slide is past undoing";
}

TEST_F(PowerUps, ShuffleWhileTheBombWaitsLeavesTheBombSelected) {
  GameManager& gm = game.Gm();
  game.Click(kBombButton);
  game.Click(kShuffleButton);
  EXPECT_EQ(Count(kShuffleButton), "0");
  EXPECT_FALSE(gm.canMove);
  game.Wait(3);
  EXPECT_TRUE(gm.canMove) << "the shuffle glides reopen the gate";
  EXPECT_EQ(gm.powerUp.Get(), &Button(kBombButton));

  // Won with the finish while the bomb waits: the bomb is still selected on the next board.
  // (Now and then the shuffle spells the word: the finish then shows it for a beat first.)
  game.Click(kFinishButton);
  game.Wait(1);
  game.Click(kWinNext);
  game.Wait(2);
  EXPECT_EQ(game.Board().levelNum, 2);
  EXPECT_EQ(gm.powerUp.Get(), &Button(kBombButton));
}

TEST_F(PowerUps, FinishWinsAndAnEmptyButtonOpensTheBoosterShop) {
  game.Click(kFinishButton);
  EXPECT_EQ(Count(kFinishButton), "0");
  EXPECT_TRUE(GameHarness::Shown(*game.Gm().winPanel));
  EXPECT_EQ(game.Wallet().coins, 100);
  game.Click(kWinNext);
  game.Wait(2);

  game.Click(kFinishButton);
  EXPECT_EQ(Count(kFinishButton), "0") << "never below 0";
  EXPECT_TRUE(game.Gm().boosterShop->enabled());
  EXPECT_TRUE(game.Active(kBoosterShop));
  EXPECT_FALSE(GameHarness::Shown(*game.Gm().winPanel));
}

// The word made, in the beat before the win panel covers the buttons: the level is over, and
// a power-up pressed then spends nothing and leaves the word on the board.
TEST(PowerUpsAfterTheWord, SpendNothingInTheBeatBeforeTheWinPanel) {
  for (const char* path : {kBombButton, kShuffleButton, kFinishButton}) {
    SCOPED_TRACE(path);
    GameHarness game;
    game.OpenStage(0);
    game.LaunchLevel(0);
    game.MakeLevel1Word();
    game.Frames(12);
    ASSERT_TRUE(game.Board().IsSolved());
    ASSERT_FALSE(GameHarness::Shown(*game.Gm().winPanel)) << "still in the beat";
    game.Click(path);
    game.Wait(2);
    EXPECT_TRUE(GameHarness::Shown(*game.Gm().winPanel));
    EXPECT_TRUE(game.Board().IsSolved());
    EXPECT_FALSE(game.Gm().powerUp);
    EXPECT_EQ(game.TextAt(std::string(path) + "/Badge/Count"), "1");
    for (const char* kind : {"POWERUP_BOMB", "POWERUP_SHUFFLE", "POWERUP_FINISH"})
      EXPECT_EQ(game.Prefs().GetInt(kind, 1), 1) << kind;
  }
}

// Level 1 played at par, the last block let go of as its slide begins: the word is made a
// few frames later.
void StartTheWinningSlideOfLevel1AtPar(GameHarness& game) {
  game.OpenStage(0);
  game.LaunchLevel(0);
  game.DragBlock(2, 3, 0, -1);
  game.DragBlock(4, 1, -1, 0);
  const engine::Vec3 from = game.BlockAt(1, 2)->GetObject().WorldPosition();
  game.Runner().DragWorld(from, {from.x - game.Board().size, from.y, from.z});
}

// The finish pressed while the winning slide still moves won the level at once and spent a
// use, and the slide's stop then won it again: the sound played twice and the unhelped
// win lost its "parfait". Like the shuffle, the finish waits for the board to be at rest.
TEST(PowerUpsAfterTheWord, FinishIsRefusedWhileTheWinningSlideMoves) {
  GameHarness game;
  StartTheWinningSlideOfLevel1AtPar(game);
  ASSERT_TRUE(game.Board().GateHeld()) << "the last block slides";
  game.Click(kFinishButton);
  EXPECT_EQ(game.TextAt(std::string(kFinishButton) + "/Badge/Count"), "1");
  game.Wait(2);
  ASSERT_TRUE(GameHarness::Shown(*game.Gm().winPanel));
  EXPECT_EQ(game.Prefs().GetInt("POWERUP_FINISH", 1), 1) << "no use spent";
  EXPECT_EQ(StoredMark(game.Prefs(), 1), LevelMark::kPerfect);
  EXPECT_EQ(game.Wallet().coins, 100);
  int completeSounds = 0;
  for (const auto& play : game.Runner().Backend().Recorder().Plays())
    completeSounds += play.clip == "Sounds/complete";
  EXPECT_EQ(completeSounds, 1);
}

// A bomb pressed while the winning slide still moves is not selected, and takes no cell of
// the won board in the beat before the win panel: its use stays unspent.
TEST(PowerUpsAfterTheWord, ABombPressedAsTheWordIsMadeTakesNoCellOfTheWonBoard) {
  GameHarness game;
  StartTheWinningSlideOfLevel1AtPar(game);
  ASSERT_TRUE(game.Board().GateHeld()) << "the last block slides";
  game.Click(kBombButton);
  EXPECT_FALSE(game.Gm().powerUp);
  game.Frames(12);
  ASSERT_TRUE(game.Board().IsSolved());
  ASSERT_FALSE(GameHarness::Shown(*game.Gm().winPanel)) << "still in the beat";
  Tile& free = *game.Board().tileMap[3][3];
  ASSERT_EQ(free.currentValue, ".");
  game.Runner().ClickWorld(free.GetObject().WorldPosition());
  game.Frames(1);
  EXPECT_EQ(free.currentValue, ".");
  EXPECT_EQ(game.Prefs().GetInt("POWERUP_BOMB", 1), 1);
  EXPECT_EQ(game.TextAt(std::string(kBombButton) + "/Badge/Count"), "1");
}

TEST_F(PowerUps, BoosterShopSellsForExactlyThePriceAndRefusesLess) {
  game.Wallet().AddCoins(249);
  game.Gm().boosterShop->SetEnabled(true);
  game.Get(kBoosterShop).SetActive(true);
  game.Click("Canvas/BoosterShop/Card/BuyFinish");
  EXPECT_EQ(game.Toast().prevText, "Pas assez de pièces");
  EXPECT_EQ(Count(kFinishButton), "1");
  EXPECT_EQ(game.Wallet().coins, 249);

  game.Wallet().AddCoins(1);
  game.Click("Canvas/BoosterShop/Card/BuyFinish");
  EXPECT_EQ(game.Wallet().coins, 0);
  EXPECT_EQ(Count(kFinishButton), "2");
  EXPECT_EQ(game.Prefs().GetInt("POWERUP_FINISH"), 2);
  EXPECT_EQ(game.Toast().prevText, "Powerup acheté");

  game.Wallet().AddCoins(250);
  game.Click("Canvas/BoosterShop/Card/BuyBomb");
  game.Click("Canvas/BoosterShop/Card/BuyShuffle");
  EXPECT_EQ(game.Wallet().coins, 0);
  EXPECT_EQ(Count(kBombButton), "2");
  EXPECT_EQ(Count(kShuffleButton), "2");

  game.Click("Canvas/BoosterShop/Card/CloseButton");
  EXPECT_FALSE(game.Active(kBoosterShop));
}

TEST_F(PowerUps, HoverPanelFollowsThePointer) {
  const std::string hover = std::string(kShuffleButton) + "/Hover";
  game.Runner().Backend().PointerMove(game.Runner().ScreenOfUi(game.Get(kShuffleButton)));
  game.Frames(1);
  EXPECT_TRUE(game.Active(hover));
  game.Runner().Backend().PointerMove({5, 5});
  game.Frames(1);
  EXPECT_FALSE(game.Active(hover));
}

// The golden burst a power-up leaves where it acts: at the world origin for the shuffle, on
// the bombed cell for the bomb.
TEST_F(PowerUps, ShuffleAndBombLeaveTheirEffectWhereTheyAct) {
  const auto effectsAt = [this](engine::Vec3 at) {
    int count = 0;
    for (const auto& root : game.Engine().Roots()) {
      if (root->name() == "PowerUpEffect" && !root->IsMarkedForDestruction() &&
          root->WorldPosition() == at) {
        ++count;
      }
    }
    return count;
  };
  game.Click(kShuffleButton);
  EXPECT_EQ(effectsAt({0, 0, 0}), 1);

  game.Wait(3);
  // Some floor cell the shuffle left free.
  Tile* target = nullptr;
  for (const auto& row : game.Board().tileMap) {
    for (const engine::Handle<Tile>& tile : row) {
      if (tile->currentValue == "." && tile->defaultValue == ".") target = tile.Get();
    }
  }
  ASSERT_NE(target, nullptr);
  const engine::Vec3 cell = target->GetObject().WorldPosition();
  game.Click(kBombButton);
  game.Runner().ClickWorld(cell);
  EXPECT_EQ(effectsAt(cell), 1);
}

// Each power-up button clicks when pressed: a one-shot of its click clip, heard.
TEST_F(PowerUps, EachButtonClicksWhenPressed) {
  engine::RecordingAudio& mixer = game.Runner().Backend().Recorder();
  for (const char* path : {kBombButton, kShuffleButton, kFinishButton}) {
    SCOPED_TRACE(path);
    mixer.ClearPlays();
    game.Click(path);
    const auto& plays = mixer.Plays();
    EXPECT_TRUE(std::ranges::any_of(plays, [](const engine::RecordingAudio::PlayRecord& play) {
      return play.clip == "Sounds/click" && !play.loop && play.volume > 0;
    }));
  }
}

// Every message of the power-ups, the shops and the free reward, as the player gets it: its
// colour while it shows, and how long it stays (about a third of a second to fade in, its
// hold, a third to fade out).
TEST(ToastMessages, EachShowsInItsColourForItsTime) {
  const auto openBoosterShop = [](GameHarness& game, float coins) {
    game.Wallet().AddCoins(coins);
    game.OpenStage(0);
    game.LaunchLevel(0);
    game.Click("Canvas/GameUi/SpecialOffer1");
  };
  const struct {
    std::string text;
    float hold;
    engine::Color colour;
    std::function<void(GameHarness&)> setUp;
    std::string press;
  } cases[] = {
      {"Cliquez sur une tuile pour la détruire",
       2,
       {1, 1, 1, 1},
       [](GameHarness& game) {
         game.OpenStage(0);
         game.LaunchLevel(0);
       },
       kBombButton},
      {"Pas assez de pièces",
       1,
       {1, 0, 0, 1},
       [&](GameHarness& game) { openBoosterShop(game, 0); },
       "Canvas/BoosterShop/Card/BuyBomb"},
      {"Powerup acheté",
       1,
       {0, 1, 0, 1},
       [&](GameHarness& game) { openBoosterShop(game, 500); },
       "Canvas/BoosterShop/Card/BuyBomb"},
      {"Not enough coins",
       1,
       {1, 0, 0, 1},
       [](GameHarness& game) { game.OpenStage(1); },
       kBuyStage},
      {"vous avez 100 pièces!",
       2,
       {0, 1, 0, 1},
       [](GameHarness& game) { game.Runner().RunFrames(11, 60); },
       "Canvas/MenuUi/MainUi/TimedRewardPanel/ClaimButton"},
      {"ADS Removed",
       1.5f,
       {0, 1, 0, 1},
       [](GameHarness&) {},
       "Canvas/MenuUi/MainUi/RemoveAdsButton"},
  };
  constexpr float kFades = 2.0f / 3;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    GameHarness game;
    c.setUp(game);
    engine::Text& text = *game.Toast().messageText;
    ASSERT_EQ(text.color.a, 0) << "no message before the press";
    game.Click(c.press);
    ASSERT_EQ(text.text, c.text);
    float shown = 2 * engine::HeadlessRunner::kFrameTime;  // the frames of the click itself
    for (; text.color.a > 0 && shown < 5; shown += engine::HeadlessRunner::kFrameTime) {
      if (text.color.a >= 1) {
        EXPECT_EQ((engine::Color{text.color.r, text.color.g, text.color.b, 1}), c.colour);
      }
      game.Frames(1);
    }
    EXPECT_NEAR(shown, kFades + c.hold, 0.1f);
  }
}

class Toast : public ::testing::Test {
 protected:
  engine::Text& Text() { return *game.Toast().messageText; }
  engine::Image& Backing() { return *game.Toast().backgroundImage; }
  GameHarness game;
};

TEST_F(Toast, StartsTransparentAndIgnoresTheEmptyText) {
  EXPECT_EQ(Text().color.a, 0);
  game.Toast().ShowMessage("", 1, {1, 0, 0, 1});
  game.Frames(2);
  EXPECT_EQ(Text().color.a, 0);
}

TEST_F(Toast, FadesInHoldsAndFadesOutThenAcceptsTheSameTextAgain) {
  MessageHandler& toast = game.Toast();
  toast.ShowMessage("Not enough coins", 1, {1, 0, 0, 1});
  EXPECT_EQ(Text().text, "Not enough coins");
  game.Wait(0.4f);
  EXPECT_GE(Text().color.a, 1);
  EXPECT_EQ(Text().color.r, 1);
  EXPECT_EQ(Text().color.g, 0);
  EXPECT_FLOAT_EQ(Backing().color.a, Text().color.a / 1.2f);

  // The same text while it shows changes nothing.
  toast.ShowMessage("Not enough coins", 1, {0, 1, 0, 1});
  game.Frames(1);
  EXPECT_EQ(Text().color.g, 0);

  game.Wait(1.5f);
  EXPECT_EQ(Text().color, (engine::Color{1, 1, 1, 0}));
  EXPECT_EQ(Backing().color, (engine::Color{0, 0, 0, 0}));
  EXPECT_EQ(toast.prevText, "");

  toast.ShowMessage("Not enough coins", 0, {0, 1, 0, 1});
  game.Frames(1);
  EXPECT_GT(Text().color.a, 0);
  EXPECT_EQ(Text().color.g, 1);
  game.Wait(0.8f);
  EXPECT_EQ(toast.prevText, "") << "a zero hold still fades in and out";
}

// The message shows over the word strip, which fades out under it and back once it goes.
TEST_F(Toast, TheWordStripGivesWayToAMessage) {
  game.OpenStage(0);
  game.LaunchLevel(0);
  const engine::CanvasGroup& strip =
      *game.Get("Canvas/GameUi/WordLetters").GetComponent<engine::CanvasGroup>();
  EXPECT_EQ(strip.alpha, 1);
  game.Toast().ShowMessage("Powerup acheté", 1, {0, 1, 0, 1});
  game.Wait(0.5f);
  EXPECT_EQ(strip.alpha, 0);
  game.Wait(1.5f);
  EXPECT_EQ(strip.alpha, 1);
}

TEST_F(Toast, ADifferentTextTakesOverAtOnce) {
  MessageHandler& toast = game.Toast();
  toast.ShowMessage("Pas assez de pièces", 2, {1, 0, 0, 1});
  game.Wait(0.5f);
  toast.ShowMessage("Powerup acheté", 1, {0, 1, 0, 1});
  EXPECT_EQ(Text().text, "Powerup acheté");
  EXPECT_EQ(toast.prevText, "Powerup acheté");
  game.Frames(1);
  EXPECT_EQ(Text().color.g, 1) << "the newer routine wrote last";
}

// In the booster shop: the bomb bought, then half a second later the finish refused. The
// green message's routine ends while the red one holds, and must leave it alone.
TEST(ToastMessages, AnOlderMessageEndingLeavesTheNewerOneShowing) {
  GameHarness game;
  game.Wallet().AddCoins(100);
  game.OpenStage(0);
  game.LaunchLevel(0);
  game.Click("Canvas/GameUi/SpecialOffer1");
  game.Click("Canvas/BoosterShop/Card/BuyBomb");
  game.Wait(0.5f);
  game.Click("Canvas/BoosterShop/Card/BuyFinish");
  engine::Text& text = *game.Toast().messageText;
  ASSERT_EQ(text.text, "Pas assez de pièces");
  // Fade-in and hold: a third of a second and one second, with the click's own frames.
  float alpha = text.color.a;
  for (float t = 0; t < 1.2f; t += engine::HeadlessRunner::kFrameTime) {
    game.Frames(1);
    ASSERT_GE(text.color.a, std::min(alpha, 1.0f)) << t << " s after the refusal";
    alpha = text.color.a;
    EXPECT_EQ(text.color.r, 1);
    EXPECT_EQ(text.color.g, 0);
    EXPECT_EQ(game.Toast().prevText, "Pas assez de pièces");
  }
  game.Wait(0.5f);
  EXPECT_EQ(text.color.a, 0);
  EXPECT_EQ(game.Toast().prevText, "");
}

}  // namespace
}  // namespace glisse::test
