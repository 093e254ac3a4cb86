/*
 * Swaps stage backgrounds by remembering the one shown, so that a change touches just two objects.
 */
#include "game/levels/background_manager.h"

namespace glisse {

BackgroundManager* BackgroundManager::_instance = nullptr;

void BackgroundManager::Awake() {
  _instance = this;
}

void BackgroundManager::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

void BackgroundManager::SetBg(int id) {
  if (id < 0 || id >= static_cast<int>(backgrounds.size())) return;
  // Off before on, so choosing the same background again leaves it visible.
  if (currentBg) currentBg->SetActive(false);
  currentBg = backgrounds[id];
  currentBg->SetActive(true);
}

}  // namespace glisse
