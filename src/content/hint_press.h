// The hint button's press. The hint is about a board at rest: pressed while a block slides
// (or the board slides in, or the shuffled letters glide), it is kept and answered once the
// board rests as a KeptPress; pressed while the bomb waits for its cell, the message line
// says why nothing happens.
#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "game/flow/kept_press.h"

namespace glisse {

class PlayerAids;

class HintPress : public engine::Component {
 public:
  engine::Handle<PlayerAids> aids;

  void OnClick();
  void Update() override;

 private:
  KeptPress kept_;
};

}  // namespace glisse
