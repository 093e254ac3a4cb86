// The textures the SDL backend draws pictures with. Each picture gets one texture of its
// own pixels, made on first use and dropped once the picture is gone. With the software
// renderer, a picture drawn the same way (pixel size, quarter-turn, mirroring and tint)
// again and again also gets a copy made that way, so that drawing it is a plain 1:1 blit
// (row copies where it is opaque) instead of a rescale into a scratch surface and a tinted
// blend on every frame. A picture turned by any other angle is drawn from such a copy,
// upright, turned into a texture of its own whenever the angle changes (see TurnPixels).
// A large picture turning from frame to frame is sampled from a half-size copy: one that
// small stays in the processor's cache while it is read along the turn. The copies and turns
// of pictures a frame hides (beneath an opaque cover) are made ahead by worker threads, for
// the frame that shows them.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "engine/render.h"
#include "engine/sdl/turned_pixels.h"
#include "engine/work_ahead.h"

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

// What the colour and alpha of a draw multiply the picture by, in 8 bits.
struct PictureTint {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  auto operator<=>(const PictureTint&) const = default;
};

class PictureTextures {
 public:
  struct TextureDeleter {
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
  };
  using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;
  struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
  };
  using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
  using LogSink = std::function<void(const std::string&)>;

  // `prescale` turns the copies on (worth it for the software renderer only);
  // `outputFormat` is the pixel format drawn into, which opaque copies take.
  PictureTextures(SDL_Renderer* renderer, bool prescale, Uint32 outputFormat, LogSink log);

  struct Source {
    SDL_Texture* texture = nullptr;  // null when the picture cannot be drawn
    bool opaque = false;             // every pixel fully opaque
    SDL_Rect solid{};                // a box of the picture's pixels all opaque
  };
  // The texture of the picture's own pixels.
  Source Original(const std::shared_ptr<const ImageData>& image);
  // How far from the picture's centre its visible pixels reach, in its own pixels: a round
  // picture turned by any angle stays inside a circle this wide. Found when first asked (only
  // pictures turned by any angle ask), then kept with the picture's texture.
  float Reach(const std::shared_ptr<const ImageData>& image);
  // Draws the picture into `box` (its size in `pose`, turned) from a copy already posed and
  // tinted. False, drawing nothing, while that way of drawing has not come up twice (a size
  // or tint that changes every frame, as in a zoom or a fade, is not worth a copy).
  bool DrawCopy(const std::shared_ptr<const ImageData>& image, const PicturePose& pose,
                const PictureTint& tint, const SDL_Rect& box, std::uint64_t frame);
  // Draws the picture turned `degrees` counter-clockwise on screen about the output point
  // `center`, from an upright copy posed (size, mirroring) and tinted; same terms as
  // DrawCopy (pose.quarterTurns is 0). `screen`, when given, is the surface the renderer
  // draws into, and `clip` its clip rectangle: a turn that changes from frame to frame is
  // blended straight onto it, leaving out the pixels of `hidden` (what a later draw
  // paints over whole).
  bool DrawTurned(const std::shared_ptr<const ImageData>& image, const PicturePose& pose,
                  const PictureTint& tint, float degrees, SDL_FPoint center, std::uint64_t frame,
                  SDL_Surface* screen, const SDL_Rect& clip, const SDL_Rect& hidden);
  // Fills `box` with a see-through colour from an opaque texture of that colour faded by
  // its alpha: SDL blends such a texture over twice as fast as it fills a blended
  // rectangle (a dimmed screen behind a panel took 1.3 ms). Leaves out the pixels of
  // `hidden` (what a later draw paints over whole). False, drawing nothing, for a box too
  // small to be worth a texture or with the copies off.
  bool FillSeeThrough(const SDL_Rect& box, const PictureTint& color, std::uint64_t frame,
                      const SDL_Rect& hidden);
  // A picture a frame would draw but for a cover over it (an opaque picture or rectangle
  // over the whole view): its pose and tint, and whether it is turned by any angle (then
  // pose.quarterTurns is 0), as DrawTurned would be asked, else as DrawCopy.
  struct Hidden {
    std::shared_ptr<const ImageData> image;
    PicturePose pose;
    PictureTint tint;
    bool turned = false;
  };
  // Counts the hidden pictures as drawn in `frame`, and has worker threads make ahead the
  // copies and turns they lack: drawn the same way in the next frame, they are drawn from
  // those (as a picture drawn twice in a row is) without the frame making them. One lot of
  // pictures at a time: while the workers have some left to start, or where there are no
  // workers, the next frame makes what it lacks itself.
  void PrepareHidden(const std::vector<Hidden>& hidden, std::uint64_t frame);
  // Drops the textures of pictures that are gone and the copies not used for a while.
  void EvictUnused(std::uint64_t frame);

 private:
  struct OwnTexture {
    std::weak_ptr<const ImageData> image;
    TexturePtr texture;
    Source source;
    std::optional<float> reach;
  };
  // A posed, tinted copy. The pixels of `box` are all opaque and come from `solid`, in the
  // output's own format, so they are drawn by copying rows (a panel's face); the others are
  // blended from `blended`.
  struct CopyTextures {
    TexturePtr blended;
    TexturePtr solid;
    SDL_Rect box{};
  };
  // The pixels of a copy or of a turn's sources, made on any thread; the textures are made
  // from them on the renderer's.
  struct Prepared {
    SurfacePtr posed;  // a copy: the picture posed and tinted
    SDL_Rect box{};    // its opaque box, and those pixels in the output's format
    SurfacePtr solid;
    TurnSource source;  // a turn: the picture upright at its size and tint
    TurnSource coarse;  // and at half that size, for a large one
    std::string error;  // why SDL could not, if it could not
  };
  using PreparedPtr = std::shared_ptr<Prepared>;
  using Preparers = WorkAhead<PreparedPtr>;
  // A copy or turn being made ahead: job `job` of `batch`.
  struct Ahead {
    std::shared_ptr<Preparers> batch;
    std::size_t job = 0;
  };
  struct Copy {
    std::weak_ptr<const ImageData> image;
    CopyTextures textures;  // empty until the way of drawing came up twice
    std::uint64_t lastUsedFrame = 0;
    bool tried = false;  // made, or SDL could not: then the picture is scaled when drawn
    Ahead ahead;         // while a worker makes it ahead
  };
  // An upright copy to turn, and what it was last turned into.
  struct Turned {
    std::weak_ptr<const ImageData> image;
    TurnSource source;    // empty until wanted twice
    TurnSource coarse;    // a large picture at half size, for turns that change every frame
    TexturePtr texture;   // room for the copy at any angle
    float degrees = 0;    // last turned by, about
    SDL_FPoint center{};  // this output point
    SDL_Rect box{};       // into this box
    bool smooth = false;  // sampled bilinearly
    bool drawn = false;   // at `degrees` and `center`, last time
    std::uint64_t lastUsedFrame = 0;
    bool tried = false;
    Ahead ahead;
  };
  using CopyKey = std::tuple<const ImageData*, PicturePose, PictureTint>;

  // Whether a way of drawing has come up twice in a row: true once (and after) it did.
  template <typename Entry>
  static bool CameAgain(Entry& entry, const std::shared_ptr<const ImageData>& image,
                        std::uint64_t frame);
  // What a copy or a turn needs made, from whatever thread.
  static PreparedPtr PrepareCopy(const ImageData& image, const PicturePose& pose,
                                 const PictureTint& tint, Uint32 outputFormat);
  static PreparedPtr PrepareTurn(const ImageData& image, const PicturePose& pose,
                                 const PictureTint& tint);
  // The result of the job making `ahead`, or of `prepare` there and then when none does.
  static PreparedPtr Take(Ahead& ahead, const std::function<PreparedPtr()>& prepare);
  CopyTextures MakeCopy(const Prepared& prepared, const std::string& name);
  // Makes the turn's sources and the texture it is turned into; false if SDL could not.
  bool MakeTurn(Turned& turned, Prepared& prepared, const PicturePose& pose,
                const std::string& name);
  // Turns the copy into its texture at its angle and centre.
  bool Rotate(Turned& turned, bool smooth);
  TexturePtr MakeTexture(SDL_Surface& surface, SDL_BlendMode blend, const std::string& name);

  SDL_Renderer* renderer_;
  bool prescale_;
  Uint32 outputFormat_;
  LogSink log_;
  std::map<const ImageData*, OwnTexture> originals_;
  std::map<CopyKey, Copy> copies_;
  std::map<CopyKey, Turned> turned_;
  std::weak_ptr<Preparers> lastPreparers_;  // the lot of hidden pictures asked for last
  struct Fill {
    TexturePtr texture;
    std::uint64_t lastUsedFrame = 0;
  };
  // By width, height and colour (0xRRGGBB).
  std::map<std::tuple<int, int, std::uint32_t>, Fill> fills_;
};

}  // namespace engine
