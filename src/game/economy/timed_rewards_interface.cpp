/*
 * Connects the reward timer to its panel. OnEnable subscribes to the timer; its initialized notice
 * starts TickTime, which advances the countdown and refreshes the text once per frame. When the
 * wait is over, the claimable notice enables the button, and pressing it runs ClaimReward. Awake
 * must find the timer first, since OnEnable subscribes nothing without it.
 */
#include "game/economy/timed_rewards_interface.h"

#include "engine/object.h"
#include "game/economy/currency_manager.h"
#include "game/economy/message_handler.h"
#include "game/flow/game_manager.h"

namespace glisse {

// An amount below 1 leaves the number out, so the unit text stands alone.
std::string RewardMessage(int amount, const std::string& unitString) {
  if (amount >= 1) return "vous avez " + std::to_string(amount) + " " + unitString + "!";
  return "vous avez " + unitString + "!";
}

void TimedRewardsInterface::Awake() {
  timedRewards = GetComponent<TimedRewardTimer>();
}

void TimedRewardsInterface::OnEnable() {
  if (!timedRewards) return;
  // Notify walks a copy of its list, so a callback unsubscribed during a notification can still
  // run; each one tests the handle before using it.
  engine::Handle<TimedRewardsInterface> self(this);
  claimableSubscription_ = timedRewards->claimable.Subscribe([self] {
    if (self) self->OnCanClaim();
  });
  initializedSubscription_ =
      timedRewards->initialized.Subscribe([self](bool error, const std::string& message) {
        if (self) self->OnInitialize(error, message);
      });
}

void TimedRewardsInterface::OnDisable() {
  if (!timedRewards) return;
  timedRewards->claimable.Unsubscribe(claimableSubscription_);
  timedRewards->initialized.Unsubscribe(initializedSubscription_);
}

void TimedRewardsInterface::Start() {
  engine::Handle<TimedRewardsInterface> self(this);
  // The button stays off until OnCanClaim reports that the wait is over.
  buttonClaim->interactable = false;
  buttonClaim->AddListener([self] {
    if (!self) return;
    // Off first, so a second press before the claim is done finds the button dead.
    self->buttonClaim->interactable = false;
    self->ClaimReward();
  });
  buttonCloseReward->AddListener([self] {
    if (self) GameManager::TurnUiPanel(*self->panelReward, false);
  });
}

void TimedRewardsInterface::OnInitialize(bool error, const std::string& /*errorMessage*/) {
  if (!error) StartRoutine(TickTime());
}

engine::Routine TimedRewardsInterface::TickTime() {
  while (timedRewards) {
    // Tick may call OnCanClaim before it returns, so the text update that follows must not
    // overwrite the ready text.
    timedRewards->Tick();
    UpdateTextInfo();
    co_await engine::NextFrame{};
  }
}

void TimedRewardsInterface::UpdateTextInfo() {
  // At zero or below the text is left alone, which keeps "Reward Ready!" until a claim restarts
  // the wait.
  if (timedRewards->RemainingTime() > Ticks::zero()) {
    textInfo->text = timedRewards->RemainingTimeText();
  }
}

void TimedRewardsInterface::OnCanClaim() {
  buttonClaim->interactable = true;
  textInfo->text = "Reward Ready!";
  engine::Object& buttonObject = buttonClaim->GetObject();
  if (!buttonObject.ActiveInHierarchy()) buttonObject.SetActive(true);
}

void TimedRewardsInterface::ClaimReward() {
  // Claim must run before the reward is looked up, because it moves the index: claiming at index 0
  // shows and pays rewards[1], or the last entry if the list is shorter.
  timedRewards->Claim();
  GameManager::TurnUiPanel(*panelReward, true);
  // The reward shown and paid is the one at the index after the claim.
  const TimedReward& reward = timedRewards->GetReward(timedRewards->RewardIndex());
  imageRewardMessage->sprite = reward.sprite;
  textReward->text = std::to_string(reward.amount);
  if (reward.unit == "COINS") CurrencyManager::_instance->AddCoins(reward.amount);
  MessageHandler::_instance->ShowMessage(RewardMessage(reward.amount, unitString), 2,
                                         engine::Color{0, 1, 0, 1});
}

}  // namespace glisse
