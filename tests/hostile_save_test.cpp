// A save edited by hand, damaged or written elsewhere: whatever the stored values hold (out of
// range, of another type), the game starts on it and shows only what it can reach. A save that
// can no longer be written is told to the player.
#include <gtest/gtest.h>

#include <charconv>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/text_storage.h"
#include "game/economy/currency_manager.h"
#include "game/levels/all_levels.h"
#include "game_harness.h"

namespace glisse::test {
namespace {

std::optional<int> WholeNumber(const std::string& text) {
  int n = 0;
  auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (failure != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return n;
}

// Every key the game reads, all holding the same value.
std::string SaveWithEveryKeyHolding(const std::string& type, const std::string& value) {
  std::vector<std::string> keys = {"COINS",          "POWERUP_BOMB",    "POWERUP_SHUFFLE",
                                   "POWERUP_FINISH", "TIMED_REWARD_ID", "TIMED_REWARD_TIME",
                                   "SOUND",          "HELP_SHOWN_BOMB", "REMOVE_ADS",
                                   "LEVEL_MARK_1",   "LEVEL_MARK_2",    "LEVEL_MARK_27"};
  for (int stage = 0; stage < kStageCount; ++stage)
    keys.push_back(AllLevels::StageKey(stage));
  std::string text = "glisse-prefs 1\n";
  for (const std::string& key : keys)
    text += type + "\t" + key + "\t" + value + "\n";
  return text;
}

TEST(HostileSave, AnyStoredValueShowsOnlyWhatTheGameCanReach) {
  const std::vector<std::pair<std::string, std::string>> values = {
      {"int", "-2147483648"}, {"int", "2147483647"}, {"int", "-1"},
      {"int", "27"},          {"text", ""},          {"text", "9999-99-99T99:99:99"},
      {"float", "nan"},       {"float", "-inf"},     {"float", "1e38"}};
  for (const auto& [type, value] : values) {
    SCOPED_TRACE(type + " " + value);
    const std::string saved = SaveWithEveryKeyHolding(type, value);
    GameHarness game([saved] {
      return std::make_unique<engine::Prefs>(std::make_unique<fuzz::TextStorage>(saved),
                                             [](const std::string&) {});
    });
    for (int stage = 0; stage < kStageCount; ++stage) {
      game.OpenStage(stage);
      const std::string progress = game.Levels().progressText->text;
      EXPECT_EQ(progress.find('-'), std::string::npos) << progress;
    }
    game.OpenStage(0);
    game.LaunchLevel(0);
    for (const char* path : {kBombButton, kShuffleButton, kFinishButton}) {
      const std::optional<int> count = WholeNumber(game.TextAt(std::string(path) + "/Badge/Count"));
      ASSERT_TRUE(count.has_value());
      EXPECT_GE(*count, 0) << path;
      game.Click(path);
      game.Wait(1);
    }
    EXPECT_EQ(game.TextAt(kCoinsText), CurrencyManager::GetSuffix(game.Wallet().coins));
  }
}

// A full disk: the player is told once when saving starts to fail, and again only after
// writing has worked in between.
TEST(UnwritableSave, ThePlayerIsToldOnceWhenSavingStartsToFail) {
  constexpr const char* kTold = "Sauvegarde impossible : disque plein ou protégé";
  fuzz::TextStorage* storage = nullptr;
  GameHarness game([&storage] {
    auto owned = std::make_unique<fuzz::TextStorage>("glisse-prefs 1\nint\tPOWERUP_FINISH\t5\n");
    storage = owned.get();
    return std::make_unique<engine::Prefs>(std::move(owned), [](const std::string&) {});
  });
  game.OpenStage(0);
  game.LaunchLevel(0);
  game.Wait(3);
  EXPECT_NE(game.Toast().prevText, kTold);
  storage->SetWritable(false);
  game.Click(kFinishButton);  // spends a power-up and wins: both are saved
  game.Frames(2);
  EXPECT_EQ(game.Toast().prevText, kTold);
  game.Wait(5);
  EXPECT_NE(game.Toast().prevText, kTold) << "said once, not on every failed write";

  storage->SetWritable(true);
  game.Click(kWinNext);
  game.Wait(2);
  storage->SetWritable(false);
  game.Click(kFinishButton);
  game.Frames(2);
  EXPECT_EQ(game.Toast().prevText, kTold) << "failing again after a good write";
}

}  // namespace
}  // namespace glisse::test
