// A monkey player: the real game, headless, played by a script of bytes that says what to do
// and when (taps and drags anywhere, a little beyond the view too, on blocks, cells and
// whatever button shows, drags from a button onto the board and back, a second press in the
// middle of a drag, keys alone, several in a frame or in the frame of a tap, pauses, the app
// going to the background, the clock moving on, set back, jumping years or changing zone,
// the disk full and free again, frames from tiny to long, quitting and starting again on the
// same save, on views of several shapes, from saves that a newer version wrote with keys of
// its own).
// After every frame it checks what must always hold:
//   - the coin balance is never negative and matches the save;
//   - the save written that frame reads back to the same progress, coins, power-up counts
//     and level marks and keeps a newer version's keys, and a start on it shows the same
//     balance and counts;
//   - the blocks of the board in play stand on distinct cells inside the grid that are not
//     walls, each cell's record names the block on it, and the blocks are those the board
//     was built with less the ones bombed;
//   - an undo puts the blocks back exactly where they stood before the move it takes back;
//   - a block at rest stays on its cell while the pause menu, the win panel or a shop
//     covers the board with the move gate shut;
//   - everything drawn has a finite place, size, turn and colour.
// At the script's pauses and at its end it lets the game come to rest and checks that the
// game is not stuck: every button that shows lies inside the view, and with a board in play
// and nothing over it, the move gate is open and every block shows on its cell.
#pragma once

#include <string>
#include <string_view>

namespace glisse::fuzz {

// Plays `script` from the start of a fresh game; it stops taking actions once they have run
// `frameBudget` frames (a start of the game counting as 200), so that a run stays short
// however its bytes repeat the long actions. Returns "" when every check held, else what
// broke first and after how many actions.
std::string RunMonkey(std::string_view script, int frameBudget);

}  // namespace glisse::fuzz
