// How well each level was won, kept per level: the mark a win earns, the marks and the
// stage progress on the level grid, and saves written before marks existed.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "game/levels/level_marks.h"
#include "game/levels/level_par.h"
#include "game_harness.h"

namespace glisse::test {
namespace {

// Level 1 ("UNE") in its par of 3 moves: N left, U down, E left spells it down column 1.
void SolveLevel1AtPar(GameHarness& game) {
  game.DragBlock(2, 3, 0, -1);
  game.DragBlock(4, 1, -1, 0);
  game.DragBlock(1, 2, 0, -1);
}

LevelMark ShownMark(LevelButton& button) {
  if (button.perfectMark->activeSelf()) return LevelMark::kPerfect;
  return button.doneMark->activeSelf() ? LevelMark::kDone : LevelMark::kNone;
}

TEST(LevelMarks, AWinIsParfaitOnlyAtParWithoutHelp) {
  const LevelPar proved{12, ParProof::kProved};
  const LevelPar bestKnown{20, ParProof::kBestKnown};
  struct Case {
    BoardScore score;
    std::optional<LevelPar> par;
    LevelMark expected;
  } const cases[] = {
      {{12, false}, proved, LevelMark::kPerfect},    {{13, false}, proved, LevelMark::kDone},
      {{12, true}, proved, LevelMark::kDone},         // a hint or the finish power-up
      {{18, false}, bestKnown, LevelMark::kPerfect},  // better than the best known
      {{0, false}, std::nullopt, LevelMark::kDone},   // a level no slides win: finished
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MarkForWin(c.score, c.par), c.expected) << c.score.moves << " " << c.score.helped;
  }
}

TEST(LevelMarks, StoredMarksOnlyGetBetterAndReadBackInRange) {
  engine::Prefs prefs;
  EXPECT_EQ(StoredMark(prefs, 5), LevelMark::kNone);
  KeepBetterMark(prefs, 5, LevelMark::kPerfect);
  KeepBetterMark(prefs, 5, LevelMark::kDone);
  EXPECT_EQ(prefs.GetInt("LEVEL_MARK_5"), 2);
  prefs.SetInt(LevelMarkKey(6), 9);
  prefs.SetInt(LevelMarkKey(7), -3);
  EXPECT_EQ(StoredMark(prefs, 6), LevelMark::kPerfect);
  EXPECT_EQ(StoredMark(prefs, 7), LevelMark::kNone);
}

TEST(LevelMarks, MarksAndProgressSurviveARestart) {
  TempDataDir dir;
  GameHarness game(dir.path());
  game.OpenStage(0);
  game.LaunchLevel(0);
  SolveLevel1AtPar(game);  // unhelped
  ASSERT_TRUE(GameHarness::Shown(*game.Gm().winPanel));
  game.Click(kWinNext);
  game.Wait(2);
  game.Click(kFinishButton);  // level 2 finished by the power-up
  ASSERT_TRUE(GameHarness::Shown(*game.Gm().winPanel));
  EXPECT_EQ(StoredMark(game.Prefs(), 1), LevelMark::kPerfect);
  EXPECT_EQ(StoredMark(game.Prefs(), 2), LevelMark::kDone);

  game.Restart();
  game.OpenStage(0);
  AllLevels& levels = game.Levels();
  EXPECT_EQ(ShownMark(*levels.levelButtons[0]), LevelMark::kPerfect);
  EXPECT_EQ(ShownMark(*levels.levelButtons[1]), LevelMark::kDone);
  EXPECT_EQ(ShownMark(*levels.levelButtons[2]), LevelMark::kNone);  // next to play
  EXPECT_EQ(levels.progressText->text, "2/26");

  // Help used on a level still counts after a restart, not on another level; a helped win
  // never takes a parfait away.
  game.LaunchLevel(1);
  game.Gm().NoteHelpUsed();  // as a hint does
  game.Click(kRestartButton);
  EXPECT_TRUE(game.Gm().helpUsed);
  game.Click(kPauseButton);
  game.Click(kPauseMenuButton);
  game.LaunchLevel(0);
  EXPECT_FALSE(game.Gm().helpUsed);
  game.Gm().NoteHelpUsed();
  game.SolveLevel1();
  ASSERT_TRUE(GameHarness::Shown(*game.Gm().winPanel));
  EXPECT_EQ(StoredMark(game.Prefs(), 1), LevelMark::kPerfect);
}

TEST(LevelMarks, AWinInMoreMovesThanParIsReussi) {
  GameHarness game;
  game.OpenStage(0);
  game.LaunchLevel(0);
  game.SolveLevel1();  // 4 moves; par is 3
  ASSERT_TRUE(GameHarness::Shown(*game.Gm().winPanel));
  EXPECT_EQ(StoredMark(game.Prefs(), 1), LevelMark::kDone);
}

TEST(LevelMarks, ASaveFromBeforeMarksLoadsAsBeforeWithItsLevelsShownWon) {
  TempDataDir dir;
  std::ofstream(dir.path() / "prefs.txt") << "glisse-prefs 1\n"
                                          << "int\tLEVELGROUP_UNLOCKED_0\t5\n"
                                          << "int\tCOINS\t450\n";
  GameHarness game(dir.path());
  game.OpenStage(0);
  AllLevels& levels = game.Levels();
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(ShownMark(*levels.levelButtons[i]), LevelMark::kDone) << i;
  EXPECT_TRUE(levels.levelButtons[5]->unlocked->activeSelf());
  EXPECT_EQ(ShownMark(*levels.levelButtons[5]), LevelMark::kNone);
  EXPECT_TRUE(levels.levelButtons[6]->locked->activeSelf());
  EXPECT_EQ(levels.progressText->text, "5/26");
  EXPECT_EQ(game.Wallet().coins, 450);
  std::ifstream saved(dir.path() / "prefs.txt");
  const std::string text((std::istreambuf_iterator<char>(saved)), {});
  EXPECT_EQ(text.find("LEVEL_MARK_"), std::string::npos) << "showing marks writes nothing";
}

TEST(LevelMarks, LockedStageShowsNoProgressAndTheEndArrowsCannotBePressed) {
  GameHarness game;
  game.OpenStage(0);
  AllLevels& levels = game.Levels();
  EXPECT_EQ(levels.progressText->text, "0/26");
  EXPECT_FALSE(levels.previousStage->IsInteractable());
  EXPECT_TRUE(levels.nextStage->IsInteractable());
  game.OpenStage(3);
  EXPECT_EQ(levels.progressText->text, "") << "locked";
  EXPECT_FALSE(levels.progressPlate->ActiveInHierarchy()) << "no empty plate";
  EXPECT_TRUE(levels.previousStage->IsInteractable());
  EXPECT_FALSE(levels.nextStage->IsInteractable());
  game.OpenStage(0);
  EXPECT_TRUE(levels.progressPlate->ActiveInHierarchy());
}

TEST(LevelMarks, TappingALockedLevelSaysWhy) {
  GameHarness game;
  game.OpenStage(0);
  game.Click(*game.Levels().levelButtons[3]->locked);
  EXPECT_FALSE(game.Active(kGameUi));
  EXPECT_EQ(game.Toast().prevText, "Niveau verrouillé : gagnez d'abord le précédent");
}

}  // namespace
}  // namespace glisse::test
