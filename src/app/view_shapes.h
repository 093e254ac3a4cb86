// The shapes of view the game's screens are laid out for: upright, from the tall phone
// (9:19.5) to the squarer tablet (3:4), as height over width. A wider view would push the
// level grid and the level buttons past the screen's edges; a taller one is letterboxed by
// the camera.
#pragma once

namespace glisse {

inline constexpr float kTallestViewShape = 19.5f / 9;
inline constexpr float kSquarestViewShape = 4.0f / 3;

}  // namespace glisse
