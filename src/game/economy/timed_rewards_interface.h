// The free timed reward's panel: shows the countdown of the timer on its own object,
// turns the claim button on when the reward is ready, and on a claim pays the reward,
// opens the reward panel and announces it.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/routine.h"
#include "engine/ui.h"
#include "game/economy/timed_reward_timer.h"

namespace glisse {

class TimedRewardsInterface : public engine::Component {
 public:
  engine::Handle<engine::Button> buttonClaim;
  engine::Handle<engine::Text> textInfo;
  engine::Handle<engine::CanvasGroup> panelReward;
  engine::Handle<engine::Text> textReward;
  engine::Handle<engine::Button> buttonCloseReward;
  engine::Handle<engine::Image> imageRewardMessage;
  engine::Handle<TimedRewardTimer> timedRewards;
  std::string unitString = "pièces";

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  void OnInitialize(bool error, const std::string& errorMessage);
  engine::Routine TickTime();
  void UpdateTextInfo();
  void OnCanClaim();
  void ClaimReward();

 private:
  int initializedSubscription_ = 0;
  int claimableSubscription_ = 0;
};

// The claim toast: "vous avez 50 pièces!", or "vous avez pièces!" for an amount below 1.
std::string RewardMessage(int amount, const std::string& unitString);

}  // namespace glisse
