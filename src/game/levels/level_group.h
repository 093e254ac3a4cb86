// One stage of the game as the scene describes it: title, price and floor colours.
#pragma once

#include <string>

#include "engine/math.h"

namespace glisse {

struct LevelGroup {
  int id = 0;
  std::string title;
  // Coins to open the stage; 0 means the stage is never locked.
  int unlockPrice = 0;
  // Floor colours of the stage's boards: even row + column takes c1, odd takes c2.
  engine::Color c1, c2;
};

}  // namespace glisse
