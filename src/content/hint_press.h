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
  // The board a kept press is for, and whether the board was seen at rest in an earlier
  // frame: by then the aids have looked at the position the slide left, whichever of the
  // two updates first.
  engine::Handle<Level> waitingBoard_;
  bool restSeen_ = false;
};

}  // namespace glisse
