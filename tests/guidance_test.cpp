// What the game tells a player who meets something new or presses what cannot be pressed
// yet: first-time explanations, shown once and remembered, and refusal reasons.
#include <gtest/gtest.h>

#include <string>

#include "game/flow/first_help.h"
#include "game_harness.h"

namespace glisse::test {
namespace {

constexpr const char* kClaimButton = "Canvas/MenuUi/MainUi/TimedRewardPanel/ClaimButton";

TEST(FirstHelp, NewKindsOfBoardAreExplainedOnceAcrossRestarts) {
  TempDataDir dir;
  GameHarness game(dir.path());
  game.SeedProgress(0, 25);
  game.OpenStage(0);
  game.LaunchLevel(10);  // level 11, the first with blank blocks
  EXPECT_EQ(game.Toast().prevText, HelpText(HelpTopic::kBlank));
  EXPECT_EQ(game.Prefs().GetInt(HelpKey(HelpTopic::kBlank)), 1);
  game.Wait(6);
  game.Gm().BackToMenu();

  game.Restart();
  game.OpenStage(0);
  game.LaunchLevel(10);
  EXPECT_EQ(game.Toast().prevText, "") << "explained once only";
  game.Gm().BackToMenu();
  game.LaunchLevel(21);  // level 22: a pair of teleport pads
  EXPECT_EQ(game.Toast().prevText, HelpText(HelpTopic::kTeleport));
  game.Wait(6);
  game.Gm().BackToMenu();
  game.LaunchLevel(18);  // level 19: a lone pad is plain floor, and no blank blocks
  EXPECT_EQ(game.Toast().prevText, "");
}

TEST(FirstHelp, APowerUpIsExplainedAfterItsFirstUse) {
  GameHarness game;
  game.OpenStage(0);
  game.LaunchLevel(0);
  game.Wait(5);  // past the board's own message
  game.Click(kShuffleButton);
  EXPECT_EQ(game.Toast().prevText, HelpText(HelpTopic::kShuffle));
  EXPECT_TRUE(game.Prefs().HasKey(HelpKey(HelpTopic::kShuffle)));
  EXPECT_FALSE(game.Prefs().HasKey(HelpKey(HelpTopic::kBomb)));
}

TEST(RefusalReasons, AGiftNotYetReadySaysHowLongIsLeft) {
  GameHarness game;
  game.Wait(1);
  game.Click(kClaimButton);
  const std::string shown = game.Toast().prevText;
  EXPECT_EQ(shown.rfind("Le cadeau n'est pas encore prêt : encore 00:", 0), 0u) << shown;
  EXPECT_EQ(game.Wallet().coins, 0);
}

}  // namespace
}  // namespace glisse::test
