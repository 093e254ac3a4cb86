// Launching any level of the catalogue straight away, as a level button does but without
// the selection screen: for tools that need a given board on screen.
#pragma once

namespace glisse {

// Leaves the current board (if any) for the menu, then starts level `levelNumber`
// (1-based over the whole catalogue) in its stage the way its level button does (fade,
// game screen, board), whether or not the level is unlocked. Needs the game scene up.
void LaunchLevelDirectly(int levelNumber);

}  // namespace glisse
