// A message in a box of the desktop's own, for what the player must read when the game has
// no window to say it in.
#pragma once

#include <string>

namespace engine {

// Shows `text` under `title` with an OK button and waits for the player to close it. Without
// a desktop to show it on, returns at once.
void ShowErrorBox(const std::string& title, const std::string& text);

}  // namespace engine
