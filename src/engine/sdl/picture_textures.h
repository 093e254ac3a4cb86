// The textures the SDL backend draws pictures with. Each picture gets one texture of its
// own pixels, made on first use and dropped once the picture is gone. With the software
// renderer, a picture drawn at one pixel size (and quarter-turn, and flip) again and again
// also gets a copy made at that size, so that drawing it is a plain 1:1 blit instead of a
// rescale into a scratch surface on every frame.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/render.h"

namespace engine {

// How a picture lands on the output: its size in whole pixels before turning, the number
// of quarter-turns counter-clockwise on screen, and mirroring (applied before the turn).
struct PicturePose {
  int width = 0;
  int height = 0;
  int quarterTurns = 0;  // 0 to 3
  bool flipX = false;
  bool flipY = false;
  auto operator<=>(const PicturePose&) const = default;
};

class PictureTextures {
 public:
  struct TextureDeleter {
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
  };
  using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;
  using LogSink = std::function<void(const std::string&)>;

  // `prescale` turns the sized copies on (worth it for the software renderer only).
  PictureTextures(SDL_Renderer* renderer, bool prescale, LogSink log);

  struct Source {
    SDL_Texture* texture = nullptr;  // null when the picture cannot be drawn
    bool opaque = false;             // every pixel fully opaque
  };
  // The texture of the picture's own pixels.
  Source Original(const std::shared_ptr<const ImageData>& image);
  // A texture already in `pose`, to draw 1:1; null while the pose has not come up twice
  // (a size that changes every frame, as in a zoom, is not worth a copy).
  SDL_Texture* Posed(const std::shared_ptr<const ImageData>& image, const PicturePose& pose,
                     std::uint64_t frame);
  // Drops the textures of pictures that are gone and the copies not used for a while.
  void EvictUnused(std::uint64_t frame);

 private:
  struct Original_ {
    std::weak_ptr<const ImageData> image;
    TexturePtr texture;
    bool opaque = false;
  };
  struct Copy {
    std::weak_ptr<const ImageData> image;
    TexturePtr texture;  // null until the pose came up twice
    std::uint64_t lastUsedFrame = 0;
  };
  using CopyKey = std::tuple<const ImageData*, PicturePose>;

  TexturePtr MakeCopy(const ImageData& image, const PicturePose& pose);

  SDL_Renderer* renderer_;
  bool prescale_;
  LogSink log_;
  std::map<const ImageData*, Original_> originals_;
  std::map<CopyKey, Copy> copies_;
};

}  // namespace engine
