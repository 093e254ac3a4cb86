// The hint button's press. The hint is about a board at rest: pressed while a block slides
// (or the board slides in, or the shuffled letters glide), it is kept and answered as soon
// as the board has come to rest; pressed while the bomb waits for its cell, the message line
// says why nothing happens.
#pragma once

#include "engine/component.h"
#include "engine/handle.h"

namespace glisse {

class Level;
class PlayerAids;

class HintPress : public engine::Component {
 public:
  engine::Handle<PlayerAids> aids;

  void OnClick();
  void Update() override;

 private:
  // The board a kept press is for.
  engine::Handle<Level> waitingBoard_;
};

}  // namespace glisse
