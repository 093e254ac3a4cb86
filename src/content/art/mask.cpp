/*
 * Softens a mask with box averages along its rows and then down its columns, each kept as a
 * running sum so the work per pixel does not grow with the radius. Blur picks the radius and lends
 * scratch buffers that its passes reuse. Samples outside the mask count as zero, so ink near the
 * border fades and its spread is cut off unless the caller leaves an empty margin.
 */
#include "content/art/mask.h"

#include <algorithm>
#include <cmath>

namespace glisse::art {

namespace {

// One box blur of half-width `radius` along each row.
void BoxRows(Mask& mask, int radius, std::vector<float>& line) {
  const float norm = 1.0f / (2 * radius + 1);
  const int w = mask.width;
  line.resize(w);
  for (int y = 0; y < mask.height; ++y) {
    float* row = &mask.coverage[static_cast<std::size_t>(y) * w];
    // The row is overwritten as it is averaged, so the sums read from this copy.
    std::copy(row, row + w, line.begin());
    float sum = 0;
    // Primes the window for x = -1: with radius 2 that is samples 0 and 1, and x = 0 then adds
    // sample 2.
    for (int i = 0; i < std::min(radius, w); ++i)
      sum += line[i];
    for (int x = 0; x < w; ++x) {
      if (x + radius < w) sum += line[x + radius];
      if (x - radius - 1 >= 0) sum -= line[x - radius - 1];
      row[x] = sum * norm;
    }
  }
}

// The same down each column, walking the rows in order so memory is read in sequence.
void BoxColumns(Mask& mask, int radius, std::vector<float>& source, std::vector<float>& sums) {
  const float norm = 1.0f / (2 * radius + 1);
  const int w = mask.width, h = mask.height;
  source = mask.coverage;
  sums.assign(w, 0.0f);
  auto row = [&](int y) { return &source[static_cast<std::size_t>(y) * w]; };
  for (int y = 0; y < std::min(radius, h); ++y) {
    for (int x = 0; x < w; ++x)
      sums[x] += row(y)[x];
  }
  for (int y = 0; y < h; ++y) {
    if (y + radius < h) {
      const float* entering = row(y + radius);
      for (int x = 0; x < w; ++x)
        sums[x] += entering[x];
    }
    if (y - radius - 1 >= 0) {
      const float* leaving = row(y - radius - 1);
      for (int x = 0; x < w; ++x)
        sums[x] -= leaving[x];
    }
    float* out = &mask.coverage[static_cast<std::size_t>(y) * w];
    for (int x = 0; x < w; ++x)
      out[x] = sums[x] * norm;
  }
}

}  // namespace

void Blur(Mask& mask, float sigma) {
  // Three passes of width w give a variance of 3 * (w^2 - 1) / 12.
  const int radius = static_cast<int>(std::lround((std::sqrt(4 * sigma * sigma + 1) - 1) / 2));
  // Sigma 2 gives (sqrt(17) - 1) / 2 = 1.56, so radius 2; below about 0.87 it rounds to 0 and the
  // mask is left alone.
  if (radius < 1) return;
  std::vector<float> line, sums;
  for (int pass = 0; pass < 3; ++pass)
    BoxRows(mask, radius, line);
  for (int pass = 0; pass < 3; ++pass)
    BoxColumns(mask, radius, line, sums);
}

}  // namespace glisse::art
