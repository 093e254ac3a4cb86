// A power-up button: bomb, shuffle or finish, with its stored count of uses.
#pragma once

#include <string>

#include "engine/audio.h"
#include "engine/component.h"
#include "engine/engine.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/ui.h"
#include "game/flow/kept_press.h"

namespace glisse {

class Tile;

class PowerUp : public engine::Component {
 public:
  enum class PowerupType { BOMB = 0, SHUFFLE = 1, FINISH = 2 };

  PowerupType type = PowerupType::BOMB;
  engine::Sound clickClips;

  // Scene wiring for the private parts below.
  PowerUp() = default;
  void SetWidgets(engine::Handle<engine::Text> quantity, engine::Handle<engine::Object> hover,
                  engine::Prefab effectTemplate);

  void Start() override;
  void Update() override;
  void OnPointerEnter() override;
  void OnPointerExit() override;

  void AddQuantity(int n);
  void BuyPowerUp(int price);
  void OnClick();
  void EndPowerUp();
  void BombPowerUp(Tile& t);
  void playAudio();

  int Quantity() const { return usageQuantity; }
  // "POWERUP_BOMB", "POWERUP_SHUFFLE" or "POWERUP_FINISH".
  static std::string PrefKey(PowerupType kind);

 private:
  void SelectPowerUp();
  void SetText();
  void Tint(engine::Color c);

  int usageQuantity = 0;
  engine::Handle<engine::Text> quantityText;
  engine::Handle<engine::Object> hoverOverPanel;
  engine::Prefab effect;
  // A shuffle or finish pressed while a block moved.
  KeptPress kept_;
};

}  // namespace glisse
