// Turning a picture by any angle, for the software renderer: SDL's own way rescales,
// rotates and blends through fresh surfaces on every draw. Here the picture, already at its
// size and tint, is sampled into a box that holds it turned: bilinearly for a picture that
// holds still, from the nearest pixel (three times faster) for one turning from frame to
// frame, where the difference does not show.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>

namespace engine {

struct TurnSource {
  struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
  };
  // The picture in ARGB8888 with a one-pixel border that repeats the edge colours, fully
  // transparent: samples that reach past the picture fade out instead of darkening.
  std::unique_ptr<SDL_Surface, SurfaceDeleter> padded;
  int width = 0, height = 0;  // the picture's own size, in its pixels
  int scale = 1;              // output pixels a picture's pixel spans, across and down
  // How far from the picture's centre its visible pixels reach, in output pixels: a round
  // picture's box stays small at any angle.
  float reach = 0;
};

// The picture (ARGB8888) made ready to turn, each of its pixels drawn `scale` output
// pixels wide and high; `padded` is null when SDL has no memory.
TurnSource MakeTurnSource(const SDL_Surface& picture, int scale = 1);

// The box (in whole output pixels) that holds the picture turned by `degrees` about the
// output point (`centerX`, `centerY`).
SDL_Rect TurnedBox(const TurnSource& source, float degrees, float centerX, float centerY);

// Fills the ARGB8888 pixels of `box` (at `out`, rows `pitch` bytes apart) with the picture
// turned `degrees` counter-clockwise on screen about the output point (`centerX`,
// `centerY`). Pixels the picture does not cover are transparent.
void TurnPixels(const TurnSource& source, float degrees, float centerX, float centerY,
                const SDL_Rect& box, bool smooth, std::uint32_t* out, int pitch);

// Blends the picture turned as TurnPixels does, from the nearest pixels, straight onto
// `frame` (32-bit, red in bits 16 to 23) inside `clip`, except inside `hidden` (which
// something drawn later covers): one pass, and nothing done where the picture is
// transparent. False, drawing nothing, for a frame of another format.
bool BlendTurned(const TurnSource& source, float degrees, float centerX, float centerY,
                 const SDL_Rect& clip, const SDL_Rect& hidden, SDL_Surface& frame);

}  // namespace engine
