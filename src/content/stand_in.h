// Shows another object in its object's place while its object is switched off: the win
// card's "already won" note where the reward chest stands on a first win.
#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"

namespace glisse {

class StandIn : public engine::Component {
 public:
  engine::Handle<engine::Object> standIn;

  void OnEnable() override { Show(false); }
  void OnDisable() override { Show(true); }

 private:
  void Show(bool on) {
    if (standIn) standIn->SetActive(on);
  }
};

}  // namespace glisse
