#include "game/economy/ads.h"

#include "engine/engine.h"
#include "engine/prefs.h"
#include "game/economy/message_handler.h"

namespace glisse {

void Ads::Update() {
  // The frame that would pass the period restarts from 0; its frame time is dropped.
  const float t = timer + GetEngine().GetTime().deltaTime;
  timer = t > timeToShowAds ? 0 : t;
}

void Ads::RemoveAds() {
  GetEngine().GetPrefs().SetInt(kRemoveAdsKey, 1);
  MessageHandler::_instance->ShowMessage("ADS Removed", 1.5f, engine::Color{0, 1, 0, 1});
}

void Ads::OnClickCoinReward() {}

}  // namespace glisse
