// The free timed reward: the stored moment's text, the countdown text, and the panel in
// the real game scene driven with a controllable device clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/scenes.h"
#include "engine/headless/headless_runner.h"
#include "engine/prefs.h"
#include "engine/ui.h"
#include "game/economy/currency_manager.h"
#include "game/economy/date_time_text.h"
#include "game/economy/message_handler.h"
#include "game/economy/timed_reward_timer.h"
#include "game/economy/timed_rewards_interface.h"
#include "game_harness.h"

namespace glisse {
namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

// ---- The stored moment and the countdown text --------------------------------------------

TEST(MomentText, RoundTripsExactly) {
  for (const char* text : {"2024-03-05T14:07:09.1234567+01:00", "1999-12-31T23:59:59.9999999-03:30",
                           "2024-02-29T00:00:00.0000000+00:00", "1700-01-01T00:00:00.0000001-14:00",
                           "2200-12-31T23:59:59.9999999+14:00"}) {
    const auto moment = ParseMoment(text);
    ASSERT_TRUE(moment) << text;
    EXPECT_EQ(FormatMoment(*moment), text);
  }
}

TEST(MomentText, WritesLocalTimeWithItsOffset) {
  // 02:00:00 UTC on 1 January 2024 is still New Year's Eve at UTC-05:30.
  engine::LocalDateTime moment;
  moment.instant = sys_days{2024y / January / 1} + 2h + Ticks{1234567} + 50ns;
  moment.utcOffset = -(5h + 30min);
  EXPECT_EQ(FormatMoment(moment), "2023-12-31T20:30:00.1234567-05:30");

  const auto read = ParseMoment("2023-12-31T20:30:00.1234567-05:30");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->instant, sys_days{2024y / January / 1} + 2h + Ticks{1234567});
  EXPECT_EQ(read->utcOffset, -(5h + 30min));
}

TEST(MomentText, RefusesAnythingButTheExactForm) {
  for (const char* text : {
           "",
           "garbage",
           "2024-03-05T14:07:09.123456+01:00",    // six fractional digits
           "2024-03-05T14:07:09.12345678+01:00",  // eight
           "2024-03-05 14:07:09.1234567+01:00",   // space for the T
           "2024-03-05T14:07:09,1234567+01:00",   // decimal comma
           "2024-03-05T14:07:09.1234567",         // no offset
           "2024-03-05T14:07:09.1234567Z",        // UTC letter
           "2024-03-05T14:07:09.1234567 01:00",   // no sign
           "2024-03-05T14:07:09.1234567+0100",    // offset without colon
           "2024-02-30T00:00:00.0000000+00:00",   // no such day
           "2023-02-29T00:00:00.0000000+00:00",   // not a leap year
           "2024-13-01T00:00:00.0000000+00:00",   // month 13
           "2024-00-01T00:00:00.0000000+00:00",   // month 0
           "2024-03-05T24:00:00.0000000+00:00",   // hour 24
           "2024-03-05T14:60:00.0000000+00:00",   // minute 60
           "2024-03-05T14:07:60.0000000+00:00",   // second 60
           "2024-03-05T14:07:09.1234567+14:01",   // offset beyond 14 hours
           "2024-03-05T14:07:09.1234567+01:60",   // offset minutes 60
           "0000-03-05T14:07:09.1234567+01:00",   // year 0
           "0001-01-01T00:00:00.0000000+00:00",   // before the device clock's range
           "9999-12-31T23:59:59.9999999+00:00",   // after it
           "05/03/2024 14:07:09 +01:00",          // a device-language form
           "2024-03-05T14:07:09.12a4567+01:00",   // a letter among the digits
           "2024-03-05T14:07:09.1234567+01:00 ",  // trailing space
       }) {
    EXPECT_FALSE(ParseMoment(text)) << '"' << text << '"';
  }
}

TEST(SpanText, ShowsEveryPartWithTwoDigits) {
  const struct {
    Ticks span;
    const char* text;
  } cases[] = {
      {0s, "00:00:00"},
      {59s, "00:00:59"},
      {1h + 5min + 9s, "01:05:09"},
      {23h + 59min + 59s + 9999999 * Ticks{1}, "23:59:59"},  // whole seconds only
      {days{1}, "01 days 00:00:00"},
      {days{1} + 2h + 3min + 4s, "01 days 02:03:04"},
      {days{123} + 5s, "123 days 00:00:05"},
      {-5s, "00:00:00"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatSpan(c.span), c.text);
}

// ---- The panel in the game scene -----------------------------------------------------------

constexpr const char* kPanel = "Canvas/MenuUi/MainUi/TimedRewardPanel";
constexpr const char* kClaimButton = "Canvas/MenuUi/MainUi/TimedRewardPanel/ClaimButton";
constexpr const char* kCloseReward = "Canvas/RewardPanel/Card/CloseButton";

// The game scene built directly, so a test can set the timer's scene data before the first
// frame; each run is a fresh start of the game on the given saved data.
class RewardScene {
 public:
  explicit RewardScene(const std::filesystem::path& dataDir,
                       engine::LocalDateTime now = DefaultNow()) {
    runner_ = std::make_unique<engine::HeadlessRunner>(dataDir);
    runner_->Backend().Device().SetNow(now);
    RegisterScenes(Engine());
    Engine().LoadScene(kGameScene);
  }

  static engine::LocalDateTime DefaultNow() {
    return {sys_days{2024y / July / 1} + 12h, 2h};  // noon UTC, two hours ahead
  }

  engine::Engine& Engine() { return runner_->GetEngine(); }
  engine::HeadlessRunner& Runner() { return *runner_; }
  engine::Prefs& Prefs() { return runner_->GetPrefs(); }
  engine::Object& Get(const std::string& path) {
    engine::Object* object = Engine().Find(path);
    if (!object) throw std::runtime_error("missing object " + path);
    return *object;
  }
  TimedRewardTimer& Timer() { return *Get(kPanel).GetComponent<TimedRewardTimer>(); }
  TimedRewardsInterface& Panel() { return *Get(kPanel).GetComponent<TimedRewardsInterface>(); }
  engine::Button& Claim() { return *Panel().buttonClaim; }
  std::string Info() { return Panel().textInfo->text; }
  engine::CanvasGroup& RewardPanel() { return *Panel().panelReward; }
  float Coins() { return CurrencyManager::_instance->coins; }
  std::string Toast() { return MessageHandler::_instance->messageText->text; }

  void Frames(int count, float dt) { runner_->RunFrames(count, dt); }
  void Press(const std::string& path) { runner_->Click(runner_->ScreenOfUi(Get(path))); }

 private:
  std::unique_ptr<engine::HeadlessRunner> runner_;
};

class TimedRewardPanel : public testing::Test {
 protected:
  test::TempDataDir dir_;
};

TEST_F(TimedRewardPanel, FirstStartCountsDownTheFirstWaitAndTurnsOnAtZero) {
  RewardScene scene(dir_.path());
  // Frame 1 starts the timer; frame 2 loads the 600 s wait and ticks it for the first time.
  scene.Frames(2, 60);
  EXPECT_EQ(scene.Info(), "00:09:00");
  EXPECT_FALSE(scene.Claim().interactable);
  const auto stored = ParseMoment(scene.Prefs().GetString(TimedRewardTimer::kMomentKey));
  ASSERT_TRUE(stored) << "the wait's start is stored and readable";
  EXPECT_EQ(stored->instant, RewardScene::DefaultNow().instant + 60s);  // the first frame's moment
  EXPECT_EQ(stored->utcOffset, 2h);

  scene.Frames(8, 60);
  EXPECT_EQ(scene.Info(), "00:01:00");
  EXPECT_FALSE(scene.Claim().interactable);
  EXPECT_FALSE(scene.Timer().IsClaimable());

  scene.Frames(1, 60);
  EXPECT_EQ(scene.Timer().RemainingTime(), Ticks::zero());
  EXPECT_TRUE(scene.Claim().interactable);
  EXPECT_EQ(scene.Info(), "Reward Ready!");
  scene.Frames(3, 60);
  EXPECT_EQ(scene.Info(), "Reward Ready!") << "the text stays once the wait is over";
}

TEST_F(TimedRewardPanel, ARestartResumesTheWaitCountingTheTimeTheGameWasClosed) {
  std::string storedStart;
  engine::LocalDateTime closedAt;
  {
    RewardScene first(dir_.path());
    first.Frames(1 + 20 * 60, 1.0f / 60);  // about 20 s of play
    storedStart = first.Prefs().GetString(TimedRewardTimer::kMomentKey);
    closedAt = first.Runner().Backend().Device().Now();
  }
  engine::LocalDateTime reopenedAt = closedAt;
  reopenedAt.instant += 5min;
  {
    RewardScene second(dir_.path(), reopenedAt);
    second.Frames(2, 1.0f / 60);

    EXPECT_EQ(second.Prefs().GetString(TimedRewardTimer::kMomentKey), storedStart)
        << "the same wait goes on";
    const double left = duration<double>(second.Timer().RemainingTime()).count();
    EXPECT_NEAR(left, 600 - 20 - 300, 0.1);
    EXPECT_EQ(second.Info(), "00:04:39");
    EXPECT_FALSE(second.Claim().interactable);
  }

  // Long enough closed, the reward is ready at once on the next start.
  reopenedAt.instant += 10min;
  RewardScene third(dir_.path(), reopenedAt);
  third.Frames(2, 1.0f / 60);
  EXPECT_TRUE(third.Claim().interactable);
  EXPECT_EQ(third.Info(), "Reward Ready!");
}

TEST_F(TimedRewardPanel, TimeInTheBackgroundCounts) {
  RewardScene scene(dir_.path());
  scene.Frames(2, 1);
  const Ticks before = scene.Timer().RemainingTime();
  scene.Runner().Backend().Background();
  scene.Frames(1, 1);
  scene.Runner().Backend().Device().Advance(2min);
  scene.Runner().Backend().Foreground();
  scene.Frames(1, 1);
  // Two frames of a second each and the two minutes away; on coming back the clock reads
  // the device's time, which already holds that frame.
  const double dropped = duration<double>(before - scene.Timer().RemainingTime()).count();
  EXPECT_NEAR(dropped, 2 + 120, 1.0 + 1e-6);
}

// Runs until the first reward is ready.
void WaitForReward(RewardScene& scene) {
  scene.Frames(2, 60);
  scene.Frames(9, 60);
  ASSERT_TRUE(scene.Claim().interactable);
}

TEST_F(TimedRewardPanel, AClaimPaysShowsAndAnnouncesTheReward) {
  const struct {
    const char* unit;
    int amount;
    float coinsAdded;
    const char* toast;
  } cases[] = {
      {"COINS", 50, 50, "vous avez 50 pièces!"},
      {"GEMS", 5, 0, "vous avez 5 pièces!"},  // shown and announced, not paid
      {"COINS", 0, 0, "vous avez pièces!"},
      {"coins", 70, 0, "vous avez 70 pièces!"},  // the unit is matched exactly
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.unit) + " " + std::to_string(c.amount));
    test::TempDataDir dir;
    RewardScene scene(dir.path());
    // A claim at index 0 pays the reward at index 1.
    scene.Timer().rewards = {{"COINS", 999, {}}, {c.unit, c.amount, {}}};
    WaitForReward(scene);
    const float coinsBefore = scene.Coins();

    scene.Press(kClaimButton);
    EXPECT_EQ(scene.Coins(), coinsBefore + c.coinsAdded);
    EXPECT_EQ(scene.Panel().textReward->text, std::to_string(c.amount));
    EXPECT_EQ(scene.RewardPanel().alpha, 1);
    EXPECT_TRUE(scene.RewardPanel().interactable);
    EXPECT_EQ(scene.Toast(), c.toast);
    const engine::Color toastColor = MessageHandler::_instance->messageText->color;
    EXPECT_EQ((engine::Color{toastColor.r, toastColor.g, toastColor.b, 1}),
              (engine::Color{0, 1, 0, 1}));
    EXPECT_EQ(scene.Prefs().GetInt(TimedRewardTimer::kIndexKey), 1);
    EXPECT_FALSE(scene.Claim().interactable);
  }
}

TEST_F(TimedRewardPanel, AfterAClaimTheNextWaitRunsAndThePanelCloses) {
  RewardScene scene(dir_.path());
  WaitForReward(scene);
  const float coinsBefore = scene.Coins();
  scene.Press(kClaimButton);
  EXPECT_EQ(scene.Coins(), coinsBefore + 100) << "the second reward of the scene";
  // The wait after a claim at index 0 is the first interval again.
  EXPECT_NEAR(duration<double>(scene.Timer().RemainingTime()).count(), 600, 0.1);
  EXPECT_EQ(scene.Info().substr(0, 5), "00:09");

  scene.Press(kCloseReward);
  EXPECT_EQ(scene.RewardPanel().alpha, 0);
  EXPECT_FALSE(scene.RewardPanel().blocksRaycasts);
}

TEST_F(TimedRewardPanel, TwoQuickPressesClaimOnce) {
  RewardScene scene(dir_.path());
  WaitForReward(scene);
  const float coinsBefore = scene.Coins();
  scene.Claim().Click();
  scene.Claim().Click();
  scene.Press(kClaimButton);
  EXPECT_EQ(scene.Coins(), coinsBefore + 100);
  EXPECT_EQ(scene.Prefs().GetInt(TimedRewardTimer::kIndexKey), 1);
}

TEST_F(TimedRewardPanel, PastTheEndOfTheListsTheLastWaitAndRewardRepeat) {
  RewardScene scene(dir_.path());
  scene.Timer().intervals = {60, 120};
  scene.Timer().rewards = {{"COINS", 10, {}}, {"COINS", 20, {}}};
  scene.Frames(2, 60);
  ASSERT_TRUE(scene.Claim().interactable);

  // Claims at index 0, 1, 2 and 3: each pays the last reward; the waits are 60 s, then 120 s.
  const double waits[] = {60, 120, 120, 120};
  for (int claim = 0; claim < 4; ++claim) {
    SCOPED_TRACE("claim at index " + std::to_string(claim));
    const float coinsBefore = scene.Coins();
    scene.Claim().Click();
    EXPECT_EQ(scene.Coins(), coinsBefore + 20);
    EXPECT_EQ(scene.Panel().textReward->text, "20");
    EXPECT_EQ(scene.Prefs().GetInt(TimedRewardTimer::kIndexKey), claim + 1);
    EXPECT_NEAR(duration<double>(scene.Timer().RemainingTime()).count(), waits[claim], 1e-6);
    scene.Frames(static_cast<int>(waits[claim] / 60) + 1, 60);
    ASSERT_TRUE(scene.Claim().interactable);
  }
}

TEST_F(TimedRewardPanel, AStoredIndexPastTheListsStartsWithTheLastWait) {
  {
    engine::Prefs prefs(dir_.path());
    prefs.SetInt(TimedRewardTimer::kIndexKey, 40);
  }
  RewardScene scene(dir_.path());
  scene.Frames(2, 60);
  EXPECT_EQ(scene.Info(), "05:59:00");  // the last wait, 6 hours, one frame in
}

TEST_F(TimedRewardPanel, AnUnreadableStoredMomentStartsAFreshWaitAndIsReportedOnce) {
  {
    engine::Prefs prefs(dir_.path());
    prefs.SetString(TimedRewardTimer::kMomentKey, "01/07/2024 12:00:00");
  }
  RewardScene scene(dir_.path());
  scene.Frames(2, 60);
  EXPECT_EQ(scene.Info(), "00:09:00");
  EXPECT_TRUE(ParseMoment(scene.Prefs().GetString(TimedRewardTimer::kMomentKey)))
      << "a readable moment replaces the damaged one";
  scene.Runner().Backend().Background();
  scene.Runner().Backend().Foreground();
  scene.Frames(10, 60);
  EXPECT_TRUE(scene.Claim().interactable) << "the fresh wait runs out as usual";

  const auto& lines = scene.Engine().GetLog().Lines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& line) {
                            return line.find("TIMED_REWARD_TIME") != std::string::npos;
                          }),
            1);
}

// The game writes wait starts at or before its clock; one far from it in either direction
// starts a fresh wait, while one merely long past or a little ahead keeps its meaning.
TEST_F(TimedRewardPanel, AStoredMomentFarFromTheClockStartsAFreshWait) {
  const struct {
    const char* moment;
    const char* shown;  // two frames of a minute in
  } cases[] = {
      {"1700-01-01T00:00:00.0000000+00:00", "00:09:00"},
      {"2261-12-31T00:00:00.0000000+00:00", "00:09:00"},
      {"2026-07-01T12:00:00.0000000+00:00", "00:09:00"},  // two years ahead
      {"2024-07-01T13:00:00.0000000+00:00", "01:08:00"},  // an hour ahead
      {"2022-07-01T12:00:00.0000000+00:00", "Reward Ready!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.moment);
    test::TempDataDir dir;
    engine::Prefs(dir.path()).SetString(TimedRewardTimer::kMomentKey, c.moment);
    RewardScene scene(dir.path());
    scene.Frames(2, 60);
    EXPECT_EQ(scene.Info(), c.shown);
  }
}

TEST_F(TimedRewardPanel, APanelSwitchedOffStopsCountingDown) {
  RewardScene scene(dir_.path());
  scene.Frames(2, 60);
  const Ticks before = scene.Timer().RemainingTime();
  scene.Get(kPanel).SetActive(false);
  scene.Frames(20, 60);
  EXPECT_EQ(scene.Timer().RemainingTime(), before);
  EXPECT_FALSE(scene.Claim().interactable);
}

// The wait is real time: a game clock slowed down, or stopped, does not hold it back.
TEST_F(TimedRewardPanel, CountsRealTimeWhateverTheGameTimeScale) {
  for (const float timeScale : {0.0f, 0.25f, 4.0f}) {
    SCOPED_TRACE("time scale " + std::to_string(timeScale));
    test::TempDataDir dir;
    RewardScene scene(dir.path());
    scene.Frames(2, 60);
    const Ticks before = scene.Timer().RemainingTime();
    scene.Engine().GetTime().timeScale = timeScale;
    scene.Frames(3, 60);
    EXPECT_NEAR(duration<double>(before - scene.Timer().RemainingTime()).count(), 180, 1e-6);
    EXPECT_EQ(scene.Info(), "00:06:00");
  }
}

// A ready reward is announced to the panel again after each claim: the claim button comes
// back on, even when its object was switched off meanwhile.
TEST_F(TimedRewardPanel, EachNewReadyRewardTurnsTheClaimButtonBackOn) {
  RewardScene scene(dir_.path());
  scene.Timer().intervals = {60};
  scene.Frames(2, 60);
  ASSERT_TRUE(scene.Claim().interactable);
  engine::Object& button = scene.Claim().GetObject();
  for (const bool switchedOff : {false, true}) {
    SCOPED_TRACE(switchedOff ? "button switched off" : "button left on");
    scene.Claim().Click();
    ASSERT_FALSE(scene.Claim().interactable);
    if (switchedOff) button.SetActive(false);
    scene.Frames(2, 60);
    EXPECT_TRUE(scene.Claim().interactable);
    EXPECT_TRUE(button.ActiveInHierarchy());
    EXPECT_EQ(scene.Info(), "Reward Ready!");
  }
}

// A panel disabled no longer hears the timer, whose countdown its routine still ticks: a
// wait that runs out meanwhile leaves the claim button off.
TEST_F(TimedRewardPanel, ADisabledPanelHearsNothingFromTheTimer) {
  RewardScene scene(dir_.path());
  scene.Frames(2, 60);
  scene.Panel().SetEnabled(false);
  scene.Frames(10, 60);
  ASSERT_TRUE(scene.Timer().IsClaimable()) << "the timer itself found the wait over";
  EXPECT_FALSE(scene.Claim().interactable);
  EXPECT_NE(scene.Info(), "Reward Ready!");
}

}  // namespace
}  // namespace glisse
