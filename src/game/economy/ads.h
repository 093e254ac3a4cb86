// The ad timer and the remove-ads choice. The timer repeats every `timeToShowAds` seconds;
// no advert is shown and nothing reads the timer or the stored choice.
#pragma once

#include "engine/component.h"

namespace glisse {

class Ads : public engine::Component {
 public:
  static constexpr const char* kRemoveAdsKey = "REMOVE_ADS";

  float timeToShowAds = 210;

  void Update() override;
  // The remove-ads button: stores the choice and confirms it.
  void RemoveAds();
  // The coin-reward button: no advert to watch, so nothing happens.
  void OnClickCoinReward();

  float ElapsedTime() const { return timer; }

 private:
  float timer = 0;
};

}  // namespace glisse
