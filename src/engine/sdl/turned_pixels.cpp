#include "engine/sdl/turned_pixels.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr std::uint32_t kLowMask = 0x00FF00FF;  // the blue and red bytes of ARGB
// A pixel fades out over this much past the picture's edge.
constexpr float kEdge = 1;

// a + (b - a) * weight / 256, on all four bytes at once (two per 32-bit lane).
std::uint32_t Mix(std::uint32_t a, std::uint32_t b, std::uint32_t weight) {
  const std::uint32_t keep = 256 - weight;
  const std::uint32_t low = (((a & kLowMask) * keep + (b & kLowMask) * weight) >> 8) & kLowMask;
  const std::uint32_t high =
      (((a >> 8) & kLowMask) * keep + ((b >> 8) & kLowMask) * weight) & ~kLowMask;
  return low | high;
}

// Narrows the columns [first, last] of a row to those where a + x * step lies in
// [low, high].
void KeepWithin(float a, float step, float low, float high, float& first, float& last) {
  if (std::abs(step) < 1e-6f) {
    if (a < low || a > high) first = 1, last = 0;
    return;
  }
  float from = (low - a) / step, to = (high - a) / step;
  if (from > to) std::swap(from, to);
  first = std::max(first, from);
  last = std::min(last, to);
}

float Radians(float degrees) {
  return degrees * std::numbers::pi_v<float> / 180;
}

std::int32_t Fixed(float value) {  // 16.16
  return static_cast<std::int32_t>(value * 65536);
}

}  // namespace

TurnSource MakeTurnSource(const SDL_Surface& picture, int scale) {
  TurnSource source;
  const int w = picture.w, h = picture.h;
  source.width = w;
  source.height = h;
  source.scale = scale;
  source.padded.reset(
      SDL_CreateRGBSurfaceWithFormat(0, w + 2, h + 2, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!source.padded) return source;
  const int outStride = source.padded->pitch / 4, inStride = picture.pitch / 4;
  const auto* in = static_cast<const std::uint32_t*>(picture.pixels);
  auto* out = static_cast<std::uint32_t*>(source.padded->pixels);
  float farthest = 0;  // squared
  for (int y = 0; y < h + 2; ++y) {
    const int fromY = std::clamp(y - 1, 0, h - 1);
    for (int x = 0; x < w + 2; ++x) {
      const int fromX = std::clamp(x - 1, 0, w - 1);
      const std::uint32_t pixel = in[fromY * inStride + fromX];
      const bool border = x == 0 || y == 0 || x == w + 1 || y == h + 1;
      out[y * outStride + x] = border ? pixel & 0x00FFFFFF : pixel;
      if (border || pixel >> 24 == 0) continue;
      // The pixel's far corner from the centre.
      const float dx = std::abs(x - 0.5f - w / 2.0f) + 0.5f,
                  dy = std::abs(y - 0.5f - h / 2.0f) + 0.5f;
      farthest = std::max(farthest, dx * dx + dy * dy);
    }
  }
  source.reach = std::sqrt(farthest) * static_cast<float>(scale);
  return source;
}

SDL_Rect TurnedBox(const TurnSource& source, float degrees, float centerX, float centerY) {
  const float c = std::abs(std::cos(Radians(degrees))), s = std::abs(std::sin(Radians(degrees)));
  const float w = static_cast<float>(source.width * source.scale),
              h = static_cast<float>(source.height * source.scale);
  const float halfW = std::min((w * c + h * s) / 2, source.reach) + kEdge;
  const float halfH = std::min((w * s + h * c) / 2, source.reach) + kEdge;
  const int left = static_cast<int>(std::floor(centerX - halfW));
  const int top = static_cast<int>(std::floor(centerY - halfH));
  return {left, top, static_cast<int>(std::ceil(centerX + halfW)) - left,
          static_cast<int>(std::ceil(centerY + halfH)) - top};
}

// How the picture's texels run along the rows of the output, for one turn.
struct Turn {
  Turn(const TurnSource& source, float degrees, float centerX, float centerY)
      : c(std::cos(Radians(degrees)) / static_cast<float>(source.scale)),
        s(std::sin(Radians(degrees)) / static_cast<float>(source.scale)),
        centerX(centerX),
        centerY(centerY),
        halfW(source.width / 2.0f + 0.5f),
        halfH(source.height / 2.0f + 0.5f),
        lastU(static_cast<float>(source.padded->w - 1)),
        lastV(static_cast<float>(source.padded->h - 1)),
        reach(source.reach + kEdge) {}

  // The columns [from, to] of output row `y` between `left` and `right` that the picture
  // covers, and the fixed-point texel coordinates of `from`. False when there are none.
  bool Span(int y, int left, int right, int& from, int& to, std::int32_t& u,
            std::int32_t& v) const {
    // An output offset (dx, dy) from the centre, y down, comes from the upright offset
    // (dx c - dy s, dx s + dy c): the inverse of a counter-clockwise turn on screen (c and
    // s shrunk by the scale, to the picture's pixels).
    const float dx = left + 0.5f - centerX, dy = y + 0.5f - centerY;
    const float u0 = dx * c - dy * s + halfW, v0 = dx * s + dy * c + halfH;
    float first = 0, last = static_cast<float>(right - left);
    KeepWithin(u0, c, 0, lastU, first, last);
    KeepWithin(v0, s, 0, lastV, first, last);
    const float across = reach * reach - dy * dy;  // the columns within reach
    if (across < 0) return false;
    KeepWithin(dx, 1, -std::sqrt(across), std::sqrt(across), first, last);
    from = std::max(0, static_cast<int>(std::ceil(first)));
    to = std::min(right - left, static_cast<int>(std::floor(last)));
    u = Fixed(u0 + from * c);
    v = Fixed(v0 + from * s);
    from += left;
    to += left;
    return from <= to;
  }

  float c, s, centerX, centerY, halfW, halfH, lastU, lastV, reach;
};

void TurnPixels(const TurnSource& source, float degrees, float centerX, float centerY,
                const SDL_Rect& box, bool smooth, std::uint32_t* out, int pitch) {
  const Turn turn(source, degrees, centerX, centerY);
  const SDL_Surface& padded = *source.padded;
  const int stride = padded.pitch / 4;
  const auto* in = static_cast<const std::uint32_t*>(padded.pixels);
  // Texel coordinates in the padded picture, where the picture's own pixel centres are
  // 1, 2, ...; bilinear samples need the next texel too.
  const std::int32_t maxU = Fixed(turn.lastU) - 1, maxV = Fixed(turn.lastV) - 1;
  const std::int32_t stepU = Fixed(turn.c), stepV = Fixed(turn.s);
  // Nearest samples round to the texel whose centre is closest.
  const std::int32_t nearest = smooth ? 0 : Fixed(0.5f);
  for (int row = 0; row < box.h; ++row) {
    auto* line =
        reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(out) + row * pitch);
    int from = 0, to = -1;
    std::int32_t u = 0, v = 0;
    if (!turn.Span(box.y + row, box.x, box.x + box.w - 1, from, to, u, v)) {
      std::fill(line, line + box.w, 0u);
      continue;
    }
    from -= box.x;
    to -= box.x;
    std::fill(line, line + from, 0u);
    std::fill(line + to + 1, line + box.w, 0u);
    u += nearest;
    v += nearest;
    for (int x = from; x <= to; ++x, u += stepU, v += stepV) {
      const std::int32_t cu = std::clamp(u, 0, maxU), cv = std::clamp(v, 0, maxV);
      const std::uint32_t* texel = in + (cv >> 16) * stride + (cu >> 16);
      if (!smooth) {
        line[x] = *texel;
        continue;
      }
      const auto fu = static_cast<std::uint32_t>(cu >> 8) & 0xFF;
      const auto fv = static_cast<std::uint32_t>(cv >> 8) & 0xFF;
      line[x] = Mix(Mix(texel[0], texel[1], fu), Mix(texel[stride], texel[stride + 1], fu), fv);
    }
  }
}

bool BlendTurned(const TurnSource& source, float degrees, float centerX, float centerY,
                 const SDL_Rect& clip, const SDL_Rect& hidden, SDL_Surface& frame) {
  const Uint32 format = frame.format->format;
  if (format != SDL_PIXELFORMAT_RGB888 && format != SDL_PIXELFORMAT_ARGB8888) return false;
  const SDL_Rect box = TurnedBox(source, degrees, centerX, centerY);
  SDL_Rect area;
  const SDL_Rect whole{0, 0, frame.w, frame.h};
  SDL_Rect inside;
  if (!SDL_IntersectRect(&clip, &whole, &inside) || !SDL_IntersectRect(&box, &inside, &area))
    return true;
  const Turn turn(source, degrees, centerX, centerY);
  const SDL_Surface& padded = *source.padded;
  const int stride = padded.pitch / 4;
  const auto* in = static_cast<const std::uint32_t*>(padded.pixels);
  const std::int32_t maxU = Fixed(turn.lastU) - 1, maxV = Fixed(turn.lastV) - 1;
  const std::int32_t stepU = Fixed(turn.c), stepV = Fixed(turn.s), nearest = Fixed(0.5f);
  // As SDL blends a picture with its own alpha onto the frame.
  auto put = [](std::uint32_t& pixel, std::uint32_t texel) {
    const std::uint32_t alpha = texel >> 24;
    if (alpha == 0) return;
    const std::uint32_t d = pixel;
    const std::uint32_t low =
        ((d & kLowMask) + ((((texel & kLowMask) - (d & kLowMask)) * alpha) >> 8)) & kLowMask;
    const std::uint32_t green =
        ((d & 0xFF00) + ((((texel & 0xFF00) - (d & 0xFF00)) * alpha) >> 8)) & 0xFF00;
    pixel = low | green | 0xFF000000;
  };
  auto onPicture = [&](std::int32_t u, std::int32_t v) {
    return u >= 0 && u <= maxU && v >= 0 && v <= maxV;
  };
  auto clamped = [&](std::int32_t u, std::int32_t v) {
    return in[(std::clamp(v, 0, maxV) >> 16) * stride + (std::clamp(u, 0, maxU) >> 16)];
  };
  // Blends columns [from, to] of `line`, the texel coordinates of `from` being (u, v). They
  // run straight along the row, so the few that rounding takes past the picture's edge come
  // first or last: the pixels between are sampled without clamping, a third faster.
  auto blend = [&](std::uint32_t* line, int from, int to, std::int32_t u, std::int32_t v) {
    for (; from <= to && !onPicture(u, v); ++from, u += stepU, v += stepV)
      put(line[from], clamped(u, v));
    std::int32_t endU = u + (to - from) * stepU, endV = v + (to - from) * stepV;
    for (; from <= to && !onPicture(endU, endV); --to, endU -= stepU, endV -= stepV)
      put(line[to], clamped(endU, endV));
    for (int x = from; x <= to; ++x, u += stepU, v += stepV)
      put(line[x], in[(v >> 16) * stride + (u >> 16)]);
  };
  const int hiddenRight = hidden.x + hidden.w - 1;
  for (int y = area.y; y < area.y + area.h; ++y) {
    int from = 0, to = -1;
    std::int32_t u = 0, v = 0;
    if (!turn.Span(y, area.x, area.x + area.w - 1, from, to, u, v)) continue;
    auto* line = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(frame.pixels) +
                                                  y * frame.pitch);
    u += nearest;
    v += nearest;
    if (y < hidden.y || y >= hidden.y + hidden.h || hidden.w <= 0 || hiddenRight < from ||
        hidden.x > to) {
      blend(line, from, to, u, v);
      continue;
    }
    blend(line, from, hidden.x - 1, u, v);
    const int after = std::max(from, hiddenRight + 1);
    blend(line, after, to, u + (after - from) * stepU, v + (after - from) * stepV);
  }
  return true;
}

}  // namespace engine
