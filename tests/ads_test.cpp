// The ad timer's wrap and the remove-ads button.
#include <gtest/gtest.h>

#include "engine/headless/headless_runner.h"
#include "game/economy/ads.h"
#include "game_harness.h"

namespace glisse {
namespace {

TEST(Ads, TheTimerWrapsToZeroDroppingTheFrameThatWouldPassThePeriod) {
  engine::HeadlessRunner runner;
  auto& ads = runner.GetEngine().CreateObject("Ads").AddComponent<Ads>();
  // The 21 frames of 10 add up to 210. One more would make 220, past the period, so the next frame
  // leaves 0, not the 10 left over.
  runner.RunFrames(21, 10);
  EXPECT_EQ(ads.ElapsedTime(), 210) << "exactly the period does not wrap";
  runner.RunFrame(10);
  EXPECT_EQ(ads.ElapsedTime(), 0);
  runner.RunFrame(10);
  EXPECT_EQ(ads.ElapsedTime(), 10);

  // At half scale a frame of 10 adds 5, which takes the timer from 10 to 15.
  runner.GetEngine().GetTime().timeScale = 0.5f;
  runner.RunFrame(10);
  EXPECT_EQ(ads.ElapsedTime(), 15) << "game time, not real time";
}

TEST(Ads, RemoveAdsIsStoredAndConfirmedOnce) {
  test::GameHarness game;
  constexpr const char* kButton = "Canvas/MenuUi/MainUi/RemoveAdsButton";
  game.Click(kButton);
  EXPECT_EQ(game.Prefs().GetInt(Ads::kRemoveAdsKey), 1);
  EXPECT_EQ(game.TextAt(test::kToastText), "ADS Removed");
  // Alpha is replaced by 1 before comparing, so the check holds whatever the toast's opacity is at
  // this moment.
  const engine::Color shown = game.Toast().messageText->color;
  EXPECT_EQ((engine::Color{shown.r, shown.g, shown.b, 1}), (engine::Color{0, 1, 0, 1}));

  // Emptied by hand, because a second showing would write the same words and could not be told
  // from the first.
  game.Toast().messageText->text = "";  // a repeat while on screen must not show it again
  game.Click(kButton);
  EXPECT_EQ(game.Prefs().GetInt(Ads::kRemoveAdsKey), 1);
  EXPECT_EQ(game.TextAt(test::kToastText), "");
}

}  // namespace
}  // namespace glisse
