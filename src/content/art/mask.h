// A coverage map (0..1 per pixel) placed on a canvas's pixel grid, and its soft blur.
#pragma once

#include <vector>

namespace glisse::art {

struct Mask {
  int left = 0, top = 0;  // where pixel (0, 0) of the mask lies on the canvas
  int width = 0, height = 0;
  std::vector<float> coverage;

  float At(int x, int y) const { return coverage[static_cast<std::size_t>(y) * width + x]; }
};

// Three box blurs in a row, close to a Gaussian of standard deviation `sigma` pixels.
void Blur(Mask& mask, float sigma);

}  // namespace glisse::art
