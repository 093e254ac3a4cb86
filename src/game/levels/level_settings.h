// One level of the catalogue, as the board builder reads it.
#pragma once

#include <string>
#include <vector>

namespace glisse {

struct LevelSettings {
  // The target word in capitals ("É" and "È" included), compared letter by letter.
  std::string word;
  // The board text: its rows from the top of the screen down; the row count is the size.
  std::vector<std::string> board;
  // The line shown in the game screen's message line when the level starts.
  std::string message = "";
  // Multiplies the cell size derived from the board size.
  float scale = 1.0f;
};

}  // namespace glisse
