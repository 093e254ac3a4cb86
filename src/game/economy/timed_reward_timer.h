// The countdown behind the free timed reward: a local clock, the time left, the index of
// the next reward and whether it can be claimed. The wait survives restarts through the
// preferences "TIMED_REWARD_ID" and "TIMED_REWARD_TIME" (the moment the wait began).
//
// The timer advances only when Tick() is called (the panel does it once per frame).
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/render.h"
#include "engine/routine.h"
#include "engine/services.h"
#include "game/economy/date_time_text.h"

namespace glisse {

struct TimedReward {
  std::string unit;  // "COINS" pays coins; any other unit is only shown
  int amount = 0;
  engine::Sprite sprite;
};

// Callbacks by subscription id; unsubscribing an unknown id does nothing.
template <class... Args>
class Notification {
 public:
  using Callback = std::function<void(Args...)>;
  int Subscribe(Callback callback) {
    subscribers_.emplace_back(++lastId_, std::move(callback));
    return lastId_;
  }
  void Unsubscribe(int id) {
    std::erase_if(subscribers_, [id](const auto& s) { return s.first == id; });
  }
  // A copy, so a callback may subscribe or unsubscribe while it runs.
  void Notify(Args... args) const {
    const auto subscribers = subscribers_;
    for (const auto& [id, callback] : subscribers)
      callback(args...);
  }

 private:
  std::vector<std::pair<int, Callback>> subscribers_;
  int lastId_ = 0;
};

class TimedRewardTimer : public engine::Component {
 public:
  static constexpr const char* kIndexKey = "TIMED_REWARD_ID";
  static constexpr const char* kMomentKey = "TIMED_REWARD_TIME";

  // Set in the scene: the wait in seconds before reward index i, and the rewards. Past the
  // end of either list its last entry repeats.
  std::vector<float> intervals;
  std::vector<TimedReward> rewards;

  // Reported one frame after the start: (error, error text).
  Notification<bool, const std::string&> initialized;
  // Reported whenever a check finds the wait over.
  Notification<> claimable;

  void Start() override;
  void OnApplicationPause(bool paused) override;

  // Advances the clock by the frame's unscaled time and, while waiting, counts it down.
  void Tick();
  // Takes the reward: restarts the wait and moves on to the next index.
  void Claim();

  Ticks RemainingTime() const { return remaining_; }
  std::string RemainingTimeText() const { return FormatSpan(remaining_); }
  int RewardIndex() const { return index_; }
  const TimedReward& GetReward(int index) const;
  bool IsClaimable() const { return claimable_; }

 private:
  engine::Routine InitializeNextFrame();
  Ticks Interval(int index) const;
  void Load();
  void Check();
  void StoreWaitStart();

  engine::LocalDateTime clock_;
  Ticks remaining_{};
  int index_ = 0;
  bool claimable_ = false;
  bool initialized_ = false;
  bool reportedUnreadableMoment_ = false;
};

}  // namespace glisse
