// A press on one of the level's buttons (hint, shuffle, finish) that the board could not take
// when it was made, because a block still slid or glided (or the board slid in): it is kept for
// that board and plays once the board rests with the gate open and nothing over the level. The
// pause, a shop and a waiting bomb that keeps the gate shut are waited out; leaving the board
// (the menu, a restart, the next level) or its win drops the press.
#pragma once

#include "engine/handle.h"

namespace glisse {

class Level;

class KeptPress {
 public:
  void Keep(Level& board);
  // True in the one frame the kept press is to play; the press is forgotten then.
  bool Due();

 private:
  engine::Handle<Level> board_;
};

}  // namespace glisse
