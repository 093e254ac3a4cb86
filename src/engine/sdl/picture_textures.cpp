#include "engine/sdl/picture_textures.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/sdl/turned_pixels.h"

namespace engine {
namespace {

// The format SDL itself scales in; blits from it to the window are its fastest.
constexpr Uint32 kCopyFormat = SDL_PIXELFORMAT_ARGB8888;
// Larger copies are not made (a picture zoomed far past the screen is scaled when drawn).
constexpr long kMaxCopyPixels = 2048L * 2048L;
constexpr std::uint64_t kCopyFramesKept = 60;
// Smaller see-through fills are left to SDL.
constexpr long kMinFillTexturePixels = 128L * 128L;
// Pictures this large or larger turn from frame to frame from a half-size copy: read across
// its rows at an angle, a full-size one (the win screen's rays: 1.3 MB) misses the cache on
// nearly every pixel, more than half of the turn's time. The glows that turn are soft
// enough that the coarser sampling does not show while they move.
constexpr long kCoarseTurnPixels = 256L * 256L;
// An opaque box narrower or lower than this is blended with the rest rather than drawn on
// its own.
constexpr int kMinSolidSide = 8;
// Worker threads making ahead the copies of the pictures a frame hides (the main menu's
// first frame, beneath the veil it fades in from: its backdrop, rays and title blocks).
constexpr int kMostPreparers = 2;

using SurfacePtr = PictureTextures::SurfacePtr;

// The parts of `outer` above, below, left and right of `hole` (some of them empty).
std::array<SDL_Rect, 4> BandsAround(const SDL_Rect& outer, const SDL_Rect& hole) {
  SDL_Rect cut{};
  if (!SDL_IntersectRect(&outer, &hole, &cut)) cut = {outer.x, outer.y, 0, 0};
  const int right = outer.x + outer.w, bottom = outer.y + outer.h;
  return {SDL_Rect{outer.x, outer.y, outer.w, cut.y - outer.y},
          SDL_Rect{outer.x, cut.y + cut.h, outer.w, bottom - cut.y - cut.h},
          SDL_Rect{outer.x, cut.y, cut.x - outer.x, cut.h},
          SDL_Rect{cut.x + cut.w, cut.y, right - cut.x - cut.w, cut.h}};
}

bool IsOpaque(const ImageData& image) {
  for (std::size_t i = 3; i < image.rgba.size(); i += 4) {
    if (image.rgba[i] != 255) return false;
  }
  return true;
}

bool Drawable(const ImageData& image) {
  return image.width > 0 && image.height > 0 &&
         image.rgba.size() == static_cast<std::size_t>(image.width) * image.height * 4;
}

// Whether a copy is made at this size.
bool CopySize(const PicturePose& pose) {
  return pose.width > 0 && pose.height > 0 &&
         static_cast<long>(pose.width) * pose.height <= kMaxCopyPixels;
}

// `sized` mirrored, then turned a quarter counter-clockwise (on screen) `pose.quarterTurns`
// times: only pixels moved, none blended.
SurfacePtr Turn(const SDL_Surface& sized, const PicturePose& pose) {
  const int w = sized.w, h = sized.h;
  const bool sideways = pose.quarterTurns % 2 == 1;
  SurfacePtr turned(
      SDL_CreateRGBSurfaceWithFormat(0, sideways ? h : w, sideways ? w : h, 32, kCopyFormat));
  if (!turned) return nullptr;
  const int inStride = sized.pitch / 4, outStride = turned->pitch / 4;
  const auto* in = static_cast<const Uint32*>(sized.pixels);
  auto* out = static_cast<Uint32*>(turned->pixels);
  for (int oy = 0; oy < turned->h; ++oy) {
    for (int ox = 0; ox < turned->w; ++ox) {
      int x = ox, y = oy;  // where the output pixel comes from, before the turn
      switch (pose.quarterTurns) {
        case 1:
          x = w - 1 - oy, y = ox;
          break;
        case 2:
          x = w - 1 - ox, y = h - 1 - oy;
          break;
        case 3:
          x = oy, y = h - 1 - ox;
          break;
        default:
          break;
      }
      if (pose.flipX) x = w - 1 - x;
      if (pose.flipY) y = h - 1 - y;
      out[oy * outStride + ox] = in[y * inStride + x];
    }
  }
  return turned;
}

// Multiplies every pixel by the tint as SDL's blits do (c * tint / 255, in integers).
void TintPixels(SDL_Surface& surface, const PictureTint& tint) {
  if (tint == PictureTint{}) return;
  for (int y = 0; y < surface.h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface.pixels) + y * surface.pitch);
    for (int x = 0; x < surface.w; ++x) {
      const Uint32 p = row[x];
      const Uint32 a = (p >> 24) * tint.a / 255, r = ((p >> 16) & 0xFF) * tint.r / 255,
                   g = ((p >> 8) & 0xFF) * tint.g / 255, b = (p & 0xFF) * tint.b / 255;
      row[x] = a << 24 | r << 16 | g << 8 | b;
    }
  }
}

// The longest run of rows that are opaque all across, as a box as wide as the picture.
template <typename Opaque>
SDL_Rect OpaqueRows(int width, int height, Opaque opaque) {
  SDL_Rect best{};
  int runStart = 0;
  for (int y = 0; y <= height; ++y) {
    bool rowOpaque = y < height;
    for (int x = 0; rowOpaque && x < width; ++x)
      rowOpaque = opaque(x, y);
    if (rowOpaque) continue;
    if (y - runStart > best.h) best = {0, runStart, width, y - runStart};
    runStart = y + 1;
  }
  return best;
}

// A box of the picture's pixels that are all opaque: the opaque run of its middle row,
// as many rows up and down as stay opaque across it (a panel's face inside its rounded
// corners and shadow). Empty if the middle pixel is not opaque.
template <typename Opaque>
SDL_Rect MiddleOpaqueBox(int width, int height, Opaque opaque) {
  const int middle = height / 2;
  int left = width / 2, right = left + 1;  // [left, right)
  if (width <= 0 || height <= 0 || !opaque(left, middle)) return {};
  while (left > 0 && opaque(left - 1, middle))
    --left;
  while (right < width && opaque(right, middle))
    ++right;
  auto rowOpaque = [&](int y) {
    for (int x = left; x < right; ++x) {
      if (!opaque(x, y)) return false;
    }
    return true;
  };
  int top = middle, bottom = middle + 1;
  while (top > 0 && rowOpaque(top - 1))
    --top;
  while (bottom < height && rowOpaque(bottom))
    ++bottom;
  return {left, top, right - left, bottom - top};
}

SDL_Rect OpaqueBox(const ImageData& image) {
  return MiddleOpaqueBox(image.width, image.height, [&image](int x, int y) {
    return image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3] == 255;
  });
}

// The larger of the two boxes above, in an ARGB8888 surface.
SDL_Rect SolidBox(const SDL_Surface& surface) {
  auto opaque = [&surface](int x, int y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface.pixels) +
                                                      y * surface.pitch);
    return row[x] >> 24 == 255;
  };
  const SDL_Rect rows = OpaqueRows(surface.w, surface.h, opaque);
  const SDL_Rect middle = MiddleOpaqueBox(surface.w, surface.h, opaque);
  return static_cast<long>(rows.w) * rows.h >= static_cast<long>(middle.w) * middle.h ? rows
                                                                                      : middle;
}

// The distance from the picture's centre to the far corner of its farthest visible pixel.
float FarthestVisible(const ImageData& image) {
  float farthest = 0;  // squared
  for (int y = 0; y < image.height; ++y) {
    const float dy = std::abs(y + 0.5f - image.height / 2.0f) + 0.5f;
    for (int x = 0; x < image.width; ++x) {
      if (image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3] == 0) continue;
      const float dx = std::abs(x + 0.5f - image.width / 2.0f) + 0.5f;
      farthest = std::max(farthest, dx * dx + dy * dy);
    }
  }
  return std::sqrt(farthest);
}

// The picture at the pose's size, mirrored and turned, and tinted, in ARGB8888: the steps
// of SDL's own scaled blit (the picture stretched with the linear filter), so that a copy
// draws the same pixels the scaled blit would. Null, with the reason in `error`, when SDL
// cannot. Touches nothing but its own surfaces: any thread may pose a picture.
SurfacePtr Posed(const ImageData& image, const PicturePose& pose, const PictureTint& tint,
                 std::string& error) {
  if (!Drawable(image)) return nullptr;
  SurfacePtr source(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()),
                                                       image.width, image.height, 32,
                                                       image.width * 4, SDL_PIXELFORMAT_RGBA32));
  SurfacePtr sized(source ? SDL_ConvertSurfaceFormat(source.get(), kCopyFormat, 0) : nullptr);
  if (sized && (sized->w != pose.width || sized->h != pose.height)) {
    SurfacePtr stretched(
        SDL_CreateRGBSurfaceWithFormat(0, pose.width, pose.height, 32, kCopyFormat));
    if (stretched && SDL_SoftStretchLinear(sized.get(), nullptr, stretched.get(), nullptr) != 0) {
      stretched.reset();
    }
    sized = std::move(stretched);
  }
  const bool upright = pose.quarterTurns == 0 && !pose.flipX && !pose.flipY;
  SurfacePtr posed = !sized || upright ? std::move(sized) : Turn(*sized, pose);
  if (!posed) {
    error = "cannot size " + image.name + ": " + SDL_GetError();
    return nullptr;
  }
  TintPixels(*posed, tint);
  return posed;
}

}  // namespace

PictureTextures::PictureTextures(SDL_Renderer* renderer, bool prescale, Uint32 outputFormat,
                                 LogSink log)
    : renderer_(renderer), prescale_(prescale), outputFormat_(outputFormat), log_(std::move(log)) {}

PictureTextures::Source PictureTextures::Original(const std::shared_ptr<const ImageData>& image) {
  auto found = originals_.find(image.get());
  // A live picture at a cached address is the picture that was cached there.
  if (found != originals_.end() && !found->second.image.expired()) {
    return found->second.source;
  }
  if (!Drawable(*image)) return {};
  TexturePtr texture(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       image->width, image->height));
  if (!texture) {
    log_("cannot make a texture for " + image->name + ": " + SDL_GetError());
    return {};
  }
  SDL_UpdateTexture(texture.get(), nullptr, image->rgba.data(), image->width * 4);
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  const Source source{texture.get(), IsOpaque(*image), OpaqueBox(*image)};
  originals_[image.get()] = OwnTexture{image, std::move(texture), source, std::nullopt};
  return source;
}

float PictureTextures::Reach(const std::shared_ptr<const ImageData>& image) {
  if (!Original(image).texture) return 0;
  std::optional<float>& reach = originals_.at(image.get()).reach;
  if (!reach) reach = FarthestVisible(*image);
  return *reach;
}

bool PictureTextures::DrawCopy(const std::shared_ptr<const ImageData>& image,
                               const PicturePose& pose, const PictureTint& tint,
                               const SDL_Rect& box, std::uint64_t frame) {
  if (!prescale_ || !CopySize(pose)) return false;
  Copy& copy = copies_[{image.get(), pose, tint}];
  if (!CameAgain(copy, image, frame)) return false;
  if (!copy.tried) {
    const PreparedPtr prepared =
        Take(copy.ahead, [&] { return PrepareCopy(*image, pose, tint, outputFormat_); });
    copy.textures = MakeCopy(*prepared, image->name);
    copy.tried = true;
  }
  const CopyTextures& made = copy.textures;
  if (!made.blended && !made.solid) return false;
  auto part = [&](SDL_Texture* texture, const SDL_Rect& from, SDL_Point at) {
    if (from.w <= 0 || from.h <= 0) return;
    const SDL_Rect to{box.x + at.x, box.y + at.y, from.w, from.h};
    SDL_RenderCopy(renderer_, texture, &from, &to);
  };
  if (made.blended) {
    for (const SDL_Rect& band :
         BandsAround({0, 0, box.w, box.h}, made.solid ? made.box : SDL_Rect{}))
      part(made.blended.get(), band, {band.x, band.y});
  }
  if (made.solid) part(made.solid.get(), {0, 0, made.box.w, made.box.h}, {made.box.x, made.box.y});
  return true;
}

template <typename Entry>
bool PictureTextures::CameAgain(Entry& entry, const std::shared_ptr<const ImageData>& image,
                                std::uint64_t frame) {
  if (entry.image.expired()) {
    // First time drawn this way (or another picture now lives at this address).
    entry = Entry{};
    entry.image = image;
    entry.lastUsedFrame = frame;
    return false;
  }
  const bool cameAgain = entry.tried || frame - entry.lastUsedFrame <= 1;
  entry.lastUsedFrame = frame;
  return cameAgain;
}

PictureTextures::PreparedPtr PictureTextures::PrepareCopy(const ImageData& image,
                                                          const PicturePose& pose,
                                                          const PictureTint& tint,
                                                          Uint32 outputFormat) {
  auto prepared = std::make_shared<Prepared>();
  prepared->posed = Posed(image, pose, tint, prepared->error);
  if (!prepared->posed) return prepared;
  const SDL_Surface& posed = *prepared->posed;
  const SDL_Rect box = SolidBox(posed);
  const bool whole = box.w == posed.w && box.h == posed.h;
  if ((box.w >= kMinSolidSide && box.h >= kMinSolidSide) || whole) {
    SurfacePtr inside(SDL_CreateRGBSurfaceWithFormatFrom(
        static_cast<Uint8*>(posed.pixels) + box.y * posed.pitch + box.x * 4, box.w, box.h, 32,
        posed.pitch, kCopyFormat));
    prepared->solid.reset(inside ? SDL_ConvertSurfaceFormat(inside.get(), outputFormat, 0)
                                 : nullptr);
    prepared->box = box;
  }
  return prepared;
}

PictureTextures::PreparedPtr PictureTextures::PrepareTurn(const ImageData& image,
                                                          const PicturePose& pose,
                                                          const PictureTint& tint) {
  auto prepared = std::make_shared<Prepared>();
  const SurfacePtr posed = Posed(image, pose, tint, prepared->error);
  if (posed) prepared->source = MakeTurnSource(*posed);
  if (static_cast<long>(pose.width) * pose.height >= kCoarseTurnPixels) {
    const PicturePose half{(pose.width + 1) / 2, (pose.height + 1) / 2, 0, pose.flipX, pose.flipY};
    const SurfacePtr small = Posed(image, half, tint, prepared->error);
    if (small) prepared->coarse = MakeTurnSource(*small, 2);
  }
  return prepared;
}

PictureTextures::PreparedPtr PictureTextures::Take(Ahead& ahead,
                                                   const std::function<PreparedPtr()>& prepare) {
  if (!ahead.batch) return prepare();
  PreparedPtr prepared = ahead.batch->Result(ahead.job);
  ahead = {};
  return prepared;
}

PictureTextures::CopyTextures PictureTextures::MakeCopy(const Prepared& prepared,
                                                        const std::string& name) {
  if (!prepared.error.empty()) log_(prepared.error);
  if (!prepared.posed) return {};
  CopyTextures made;
  const bool whole = prepared.box.w == prepared.posed->w && prepared.box.h == prepared.posed->h;
  if (prepared.solid) made.solid = MakeTexture(*prepared.solid, SDL_BLENDMODE_NONE, name);
  if (made.solid) made.box = prepared.box;
  if (!made.solid || !whole) made.blended = MakeTexture(*prepared.posed, SDL_BLENDMODE_BLEND, name);
  return made;
}

PictureTextures::TexturePtr PictureTextures::MakeTexture(SDL_Surface& surface, SDL_BlendMode blend,
                                                         const std::string& name) {
  // SDL's software renderer copies unblended rows whose length is a multiple of 8 bytes
  // with non-temporal SIMD stores, several times slower here than its plain row copy (the
  // frame is read straight back). An odd width keeps such rows off that path; the spare
  // column is never drawn.
  const int width = blend == SDL_BLENDMODE_NONE && surface.w % 2 == 0 ? surface.w + 1 : surface.w;
  TexturePtr texture(SDL_CreateTexture(renderer_, surface.format->format, SDL_TEXTUREACCESS_STATIC,
                                       width, surface.h));
  if (!texture) {
    log_("cannot make a texture for " + name + ": " + SDL_GetError());
    return nullptr;
  }
  const SDL_Rect filled{0, 0, surface.w, surface.h};
  SDL_UpdateTexture(texture.get(), &filled, surface.pixels, surface.pitch);
  SDL_SetTextureBlendMode(texture.get(), blend);
  return texture;
}

bool PictureTextures::DrawTurned(const std::shared_ptr<const ImageData>& image,
                                 const PicturePose& pose, const PictureTint& tint, float degrees,
                                 SDL_FPoint center, std::uint64_t frame, SDL_Surface* screen,
                                 const SDL_Rect& clip, const SDL_Rect& hidden) {
  if (!prescale_ || !CopySize(pose)) return false;
  Turned& turned = turned_[{image.get(), pose, tint}];
  if (!CameAgain(turned, image, frame)) return false;
  if (!turned.tried) {
    turned.tried = true;
    const PreparedPtr prepared =
        Take(turned.ahead, [&] { return PrepareTurn(*image, pose, tint); });
    if (!MakeTurn(turned, *prepared, pose, image->name)) return false;
  }
  if (!turned.texture) return false;
  // The turn only depends on the angle and where the centre falls inside its pixel.
  const SDL_FPoint moved{center.x - turned.center.x, center.y - turned.center.y};
  const bool still = turned.drawn && degrees == turned.degrees && moved.x == std::round(moved.x) &&
                     moved.y == std::round(moved.y);
  turned.drawn = true;
  turned.degrees = degrees;
  turned.center = center;
  // A turn that changes every frame is blended straight onto the frame, from the nearest
  // pixels; once it holds still, it is sampled smoothly into the texture, once.
  if (!still && screen) {
    SDL_RenderFlush(renderer_);  // what was drawn before lies beneath
    const TurnSource& moving = turned.coarse.padded ? turned.coarse : turned.source;
    if (BlendTurned(moving, degrees, center.x, center.y, clip, hidden, *screen)) {
      turned.box = {};
      return true;
    }
  }
  if (still && turned.box.w > 0 && turned.smooth) {
    turned.box.x += static_cast<int>(moved.x);
    turned.box.y += static_cast<int>(moved.y);
  } else if (!Rotate(turned, still)) {
    return false;
  }
  const SDL_Rect from{0, 0, turned.box.w, turned.box.h};
  SDL_RenderCopy(renderer_, turned.texture.get(), &from, &turned.box);
  return true;
}

bool PictureTextures::MakeTurn(Turned& turned, Prepared& prepared, const PicturePose& pose,
                               const std::string& name) {
  if (!prepared.error.empty()) log_(prepared.error);
  if (!prepared.source.padded) return false;
  // Square, as wide as the copy's diagonal (and its fading edge): it holds any angle.
  const int side = static_cast<int>(std::ceil(std::hypot(pose.width, pose.height))) + 4;
  turned.texture.reset(
      SDL_CreateTexture(renderer_, kCopyFormat, SDL_TEXTUREACCESS_STREAMING, side, side));
  if (!turned.texture) {
    log_("cannot make a texture for " + name + ": " + SDL_GetError());
    return false;
  }
  SDL_SetTextureBlendMode(turned.texture.get(), SDL_BLENDMODE_BLEND);
  turned.source = std::move(prepared.source);
  turned.coarse = std::move(prepared.coarse);
  turned.box = {};
  return true;
}

bool PictureTextures::Rotate(Turned& turned, bool smooth) {
  const SDL_Rect box = TurnedBox(turned.source, turned.degrees, turned.center.x, turned.center.y);
  const SDL_Rect area{0, 0, box.w, box.h};
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(turned.texture.get(), &area, &pixels, &pitch) != 0) return false;
  TurnPixels(turned.source, turned.degrees, turned.center.x, turned.center.y, box, smooth,
             static_cast<std::uint32_t*>(pixels), pitch);
  SDL_UnlockTexture(turned.texture.get());
  turned.smooth = smooth;
  turned.box = box;
  return true;
}

bool PictureTextures::FillSeeThrough(const SDL_Rect& box, const PictureTint& color,
                                     std::uint64_t frame, const SDL_Rect& hidden) {
  if (!prescale_ || static_cast<long>(box.w) * box.h < kMinFillTexturePixels ||
      static_cast<long>(box.w) * box.h > kMaxCopyPixels) {
    return false;
  }
  const std::uint32_t rgb = std::uint32_t{color.r} << 16 | std::uint32_t{color.g} << 8 | color.b;
  Fill& fill = fills_[{box.w, box.h, rgb}];
  fill.lastUsedFrame = frame;
  if (!fill.texture) {
    // No alpha channel: SDL fades it by the texture's alpha alone, its quick blend. Filled
    // where it lies, without a surface to copy it from (a dimmed screen's is 2 MB).
    fill.texture.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888,
                                         SDL_TEXTUREACCESS_STREAMING, box.w, box.h));
    void* pixels = nullptr;
    int pitch = 0;
    if (!fill.texture || SDL_LockTexture(fill.texture.get(), nullptr, &pixels, &pitch) != 0) {
      fill.texture.reset();
      return false;
    }
    for (int y = 0; y < box.h; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(pixels) + y * pitch);
      std::fill(row, row + box.w, rgb);
    }
    SDL_UnlockTexture(fill.texture.get());
    SDL_SetTextureBlendMode(fill.texture.get(), SDL_BLENDMODE_BLEND);
  }
  SDL_SetTextureAlphaMod(fill.texture.get(), color.a);
  for (const SDL_Rect& band : BandsAround(box, hidden)) {
    if (band.w <= 0 || band.h <= 0) continue;
    const SDL_Rect from{band.x - box.x, band.y - box.y, band.w, band.h};
    SDL_RenderCopy(renderer_, fill.texture.get(), &from, &band);
  }
  return true;
}

void PictureTextures::PrepareHidden(const std::vector<Hidden>& hidden, std::uint64_t frame) {
  if (!prescale_) return;
  // Without a worker, or while the last lot keeps them busy, the copies are made when drawn.
  const int threads = Preparers::SpareCores(kMostPreparers);
  const std::shared_ptr<Preparers> last = lastPreparers_.lock();
  const bool ask = threads > 0 && !(last && !last->AllStarted());
  std::vector<const Hidden*> largestFirst;
  for (const Hidden& picture : hidden) {
    if (CopySize(picture.pose)) largestFirst.push_back(&picture);
  }
  std::stable_sort(largestFirst.begin(), largestFirst.end(), [](const Hidden* a, const Hidden* b) {
    return static_cast<long>(a->pose.width) * a->pose.height >
           static_cast<long>(b->pose.width) * b->pose.height;
  });
  std::vector<std::function<PreparedPtr()>> jobs;
  std::vector<Ahead*> waiting;  // of each job
  // Counts the entry as drawn in this frame; true when it lacks its copy and no job makes it.
  auto lacking = [&](auto& entry, const Hidden& picture) {
    if (entry.image.expired()) {
      entry = std::decay_t<decltype(entry)>{};
      entry.image = picture.image;
    }
    entry.lastUsedFrame = frame;
    return ask && !entry.tried && !entry.ahead.batch &&
           std::find(waiting.begin(), waiting.end(), &entry.ahead) == waiting.end();
  };
  for (const Hidden* picture : largestFirst) {
    const CopyKey key{picture->image.get(), picture->pose, picture->tint};
    if (picture->turned) {
      Turned& turned = turned_[key];
      if (!lacking(turned, *picture)) continue;
      jobs.push_back([image = picture->image, pose = picture->pose, tint = picture->tint] {
        return PrepareTurn(*image, pose, tint);
      });
      waiting.push_back(&turned.ahead);
    } else {
      Copy& copy = copies_[key];
      if (!lacking(copy, *picture)) continue;
      jobs.push_back([image = picture->image, pose = picture->pose, tint = picture->tint,
                      format = outputFormat_] { return PrepareCopy(*image, pose, tint, format); });
      waiting.push_back(&copy.ahead);
    }
  }
  if (jobs.empty()) return;
  auto batch = std::make_shared<Preparers>(std::move(jobs), threads);
  for (std::size_t job = 0; job < waiting.size(); ++job)
    *waiting[job] = Ahead{batch, job};
  lastPreparers_ = batch;
}

void PictureTextures::EvictUnused(std::uint64_t frame) {
  std::erase_if(originals_, [](const auto& entry) { return entry.second.image.expired(); });
  auto unused = [frame](const auto& entry) {
    return entry.second.image.expired() || frame - entry.second.lastUsedFrame > kCopyFramesKept;
  };
  std::erase_if(copies_, unused);
  std::erase_if(turned_, unused);
  std::erase_if(fills_, [frame](const auto& entry) {
    return frame - entry.second.lastUsedFrame > kCopyFramesKept;
  });
}

}  // namespace engine
