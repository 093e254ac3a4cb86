// A game action reaches the disk whole or not at all: the game is killed at each write of
// a winning run, a reward claim, a stage purchase and a power-up purchase, and the save it
// leaves behind must always be consistent (coins agree with what was won and bought).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>

#include "engine/file_save_storage.h"
#include "engine/prefs.h"
#include "game/economy/timed_reward_timer.h"
#include "game_harness.h"

namespace glisse {
namespace {

using test::GameHarness;

// The save in the data folder, with the process killed just before its `killAt`th write
// lands (the moment a crash hurts most: everything before is on disk, nothing after).
class KilledAtWrite : public engine::FileSaveStorage {
 public:
  KilledAtWrite(const std::filesystem::path& dir, int killAt, int& writes)
      : FileSaveStorage(dir), killAt_(killAt), writes_(writes) {}
  std::string Replace(const std::string& text) override {
    if (++writes_ == killAt_) ::raise(SIGKILL);
    return FileSaveStorage::Replace(text);
  }

 private:
  int killAt_;
  int& writes_;
};

struct Scenario {
  const char* name;
  std::function<void(engine::Prefs&)> seed;  // the save before the run
  std::function<void(GameHarness&)> play;
  // Whether a save left behind is consistent; `finished` is the save of a run not killed.
  std::function<bool(const engine::Prefs& save, const engine::Prefs& finished)> consistent;
};

void PrintTo(const Scenario& scenario, std::ostream* out) {
  *out << scenario.name;
}

int Coins(const engine::Prefs& save) {
  return save.GetInt("COINS");
}

const Scenario kScenarios[] = {
    {"two wins in a row", [](engine::Prefs&) {},
     [](GameHarness& game) {
       game.OpenStage(0);
       game.LaunchLevel(0);
       game.SolveLevel1();
       game.Click(test::kWinNext);
       game.Wait(2);
       game.Click(test::kFinishButton);  // wins level 2 at once
       game.Wait(2);
     },
     [](const engine::Prefs& save, const engine::Prefs&) {
       return Coins(save) == 100 * save.GetInt(AllLevels::StageKey(0));
     }},
    {"a reward claim", [](engine::Prefs&) {},
     [](GameHarness& game) {
       game.Runner().RunFrames(12, 60);  // the first wait is over
       game.Click("Canvas/MenuUi/MainUi/TimedRewardPanel/ClaimButton");
       game.Frames(2);
     },
     [](const engine::Prefs& save, const engine::Prefs& finished) {
       const int claims = save.GetInt(TimedRewardTimer::kIndexKey);
       return claims == 0 ? Coins(save) == 0 : claims == 1 && Coins(save) == Coins(finished);
     }},
    {"a stage purchase", [](engine::Prefs& prefs) { prefs.SetInt("COINS", 1000); },
     [](GameHarness& game) {
       game.OpenStage(1);
       game.Click(test::kBuyStage);
       game.Frames(2);
     },
     [](const engine::Prefs& save, const engine::Prefs&) {
       return Coins(save) == (save.HasKey(AllLevels::StageKey(1)) ? 700 : 1000);
     }},
    {"a power-up purchase", [](engine::Prefs& prefs) { prefs.SetInt("COINS", 1000); },
     [](GameHarness& game) {
       game.OpenStage(0);
       game.LaunchLevel(0);
       game.Gm().boosterShop->SetEnabled(true);
       game.Get(test::kBoosterShop).SetActive(true);
       game.Click("Canvas/BoosterShop/Card/BuyFinish");
       game.Frames(2);
     },
     [](const engine::Prefs& save, const engine::Prefs&) {
       return Coins(save) + 250 * (save.GetInt("POWERUP_FINISH", 1) - 1) == 1000;
     }},
};

class SaveAction : public testing::TestWithParam<Scenario> {
 protected:
  // Seeds a fresh save, plays the scenario killed before write `killAt` (0: never), and
  // returns how many writes the run began.
  int Run(int killAt) {
    std::filesystem::remove_all(dir_.path());
    {
      engine::Prefs seed(dir_.path());
      GetParam().seed(seed);
      seedCoins_ = Coins(seed);
    }
    const pid_t child = ::fork();
    if (child == 0) {
      int writes = 0;
      {
        GameHarness game([&] {
          return std::make_unique<engine::Prefs>(
              std::make_unique<KilledAtWrite>(dir_.path(), killAt, writes));
        });
        GetParam().play(game);
      }
      // The write count goes back as the exit status.
      ::_exit(testing::Test::HasFailure() ? 255 : std::min(writes, 254));
    }
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    if (killAt > 0 && WIFSIGNALED(status)) return killAt;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) < 255) << "the run itself failed";
    return WIFEXITED(status) ? WEXITSTATUS(status) : 0;
  }

  test::TempDataDir dir_;
  int seedCoins_ = 0;
};

TEST_P(SaveAction, AKillAtAnyWriteLeavesAConsistentSave) {
  const int writes = Run(0);
  ASSERT_GT(writes, 0);
  const engine::Prefs finished(dir_.path());
  ASSERT_TRUE(GetParam().consistent(finished, finished));
  ASSERT_NE(Coins(finished), seedCoins_) << "the action did not happen";
  for (int killAt = 1; killAt <= writes; ++killAt) {
    SCOPED_TRACE("killed at write " + std::to_string(killAt) + " of " + std::to_string(writes));
    ASSERT_EQ(Run(killAt), killAt) << "the run was not killed";
    std::vector<std::string> reports;
    const engine::Prefs save(dir_.path(), [&](const std::string& r) { reports.push_back(r); });
    EXPECT_TRUE(reports.empty()) << reports.front();
    EXPECT_TRUE(GetParam().consistent(save, finished))
        << "coins " << Coins(save) << ", stage 0 " << save.GetInt(AllLevels::StageKey(0))
        << ", stage 1 " << save.HasKey(AllLevels::StageKey(1)) << ", claims "
        << save.GetInt(TimedRewardTimer::kIndexKey) << ", finish "
        << save.GetInt("POWERUP_FINISH", 1);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryAction, SaveAction, testing::ValuesIn(kScenarios),
                         [](const testing::TestParamInfo<Scenario>& info) {
                           std::string name;
                           for (const char* c = info.param.name; *c; ++c) {
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           }
                           return name;
                         });

}  // namespace
}  // namespace glisse
