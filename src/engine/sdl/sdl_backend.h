// The real platform: an SDL2 window showing the game's fixed-aspect view letterboxed at the
// window's pixel density, mouse, touch and keyboard, SDL_ttf text, sound through our own mixer on
// an SDL audio device.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/backend.h"
#include "engine/sdl/frame_damage.h"
#include "engine/sdl/kept_layer.h"
#include "engine/sdl/letterbox.h"
#include "engine/sdl/sdl_audio.h"
#include "engine/sdl/sdl_fonts.h"
#include "engine/sdl/sdl_platform.h"
#include "engine/work_ahead.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_Surface;
union SDL_Event;

namespace engine {

class PictureTextures;

struct SdlBackendConfig {
  Vec2 viewSize{540, 960};  // the game's view in pixels; the window starts at this shape
  Vec2 windowSize{0, 0};    // the first window's size, the view letterboxed in it; 0: the view's
  bool fullscreen = false;  // desktop fullscreen; F11 toggles it
  // Shrink the first window to fit the desktop. Off, the window is exactly the view's size
  // (screenshots at a known size).
  bool fitToDesktop = true;
  std::string title = "Glisse";
  // Where the backend reports trouble it survives (no sound device, refused address).
  std::function<void(const std::string&)> log;
  // Paint every frame whole, even with the software renderer, which keeps the last frame
  // and otherwise paints only what changed since (to compare the two).
  bool paintWhole = false;
};

class SdlBackend : public Backend {
 public:
  // Opens the window; throws std::runtime_error when there is no video at all.
  explicit SdlBackend(SdlBackendConfig config);
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  Vec2 ScreenSize() const override { return config_.viewSize; }
  Vec2 LargestViewSize() const override { return largestView_; }
  void PollEvents(std::vector<PlatformEvent>& events) override;
  void Present(const DrawList& drawList, Color background) override;
  std::size_t HiddenByCover(const DrawList& drawList) override;
  void CountHiddenAsDrawn(const DrawList& drawList, const std::vector<std::size_t>& late) override;
  AudioOutput& Audio() override { return *audio_; }
  Platform& GetPlatform() override { return *platform_; }

  // True when presenting already waits for the display at no more than this rate, so the
  // frame loop need not sleep on top of it.
  bool PacedByDisplay(int targetFrameRate) const;
  // Paints the draw list once more and writes the view (at the window's pixel density) to
  // a PNG file. Returns false with the reason in `error`.
  bool SaveScreenshot(const DrawList& drawList, const std::string& path, std::string& error);
  // Writes the view as last presented to a PNG file, without painting it again: only the
  // software renderer keeps it (in the window's surface). False with the reason otherwise.
  bool SavePresentedFrame(const std::string& path, std::string& error);
  // Waits until the frames presented so far are drawn. An OpenGL renderer draws after
  // Present returns; the software renderer has drawn by then. Present itself waits so when
  // vertical sync does not hold it back, so that queued frames never pile up.
  void FinishFrame();

 private:
  struct Session {
    Session();
    ~Session();
  };
  struct WindowDeleter {
    void operator()(SDL_Window* window) const;
  };
  struct RendererDeleter {
    void operator()(SDL_Renderer* renderer) const;
  };
  struct TextureDeleter {
    void operator()(SDL_Texture* texture) const;
  };
  using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;
  // Text is cached by what it says and how it is laid out (its size in pixels per em, and
  // the box it is shrunk to fit); colour is applied when drawn.
  struct TextKey {
    std::string text;
    int size = 0;
    bool bold = false;
    bool wrap = false;
    TextAlign align = TextAlign::kCenter;
    int boxWidth = 0, boxHeight = 0;
    auto operator<=>(const TextKey&) const = default;
  };
  // Texts a frame hides, printed ahead by a worker thread for the frame that shows them.
  using TextPrinters = WorkAhead<std::shared_ptr<SDL_Surface>>;
  struct TextTexture {
    TexturePtr texture;
    int width = 0, height = 0;
    std::uint64_t lastUsedFrame = 0;
    std::shared_ptr<TextPrinters> printers;  // while printed ahead, as their job `job`
    std::size_t job = 0;
  };

  void CreateRenderer();
  void SetWindowIcon();
  // Paints the draw list inside `area` (output pixels of the view), or whole, with the
  // bars around the view, when `area` is the whole view. `footprints` (one per command, or
  // none when painting whole) tell which commands `area` cuts.
  void Paint(const DrawList& drawList, Color background, const SDL_Rect& area,
             const std::vector<SDL_Rect>& footprints);
  void PaintWhole(const DrawList& drawList, Color background);
  // The one colour (0xRRGGBB) the whole view shows once `drawList` is painted over
  // `background`, if it shows one: nothing drawn, or an opaque rectangle over the whole
  // view drawn last (`cover`).
  static std::optional<std::uint32_t> PlainColour(const DrawList& drawList, Color background,
                                                  std::optional<std::size_t> cover);
  // The window's pixels are not the last frame's, or may not be: the next frame is whole.
  // `surfaceLost`: nor are they known to be of one colour.
  void PaintWholeNext(bool surfaceLost = true);
  // The output pixels a command may paint (a box holding them), empty if none.
  SDL_Rect Footprint(const DrawCommand& command, const ViewFit& fit);
  void FillBars(const SDL_Rect& view);                          // the output around the view
  bool WriteView(const std::string& path, std::string& error);  // the view as it is now
  // Draws command `index` of the list, inside `area` (the clip rectangle).
  void DrawAt(const DrawList& drawList, std::size_t index, const ViewFit& fit,
              const SDL_Rect& area);
  // `area`: the output pixels being painted; `hidden`: those a later draw paints over whole.
  void DrawSprite(const DrawCommand& command, const ViewFit& fit, const SDL_Rect& area,
                  const SDL_Rect& hidden);
  void DrawRect(const DrawCommand& command, const ViewFit& fit, const SDL_Rect& hidden);
  void DrawScaled(SDL_Texture* texture, const DrawCommand& command, const ViewFit& fit);
  void DrawText(const DrawCommand& command, const ViewFit& fit);
  // The last command that paints the whole view opaque (a picture or a rectangle), if any.
  std::optional<std::size_t> LastCover(const DrawList& drawList, const ViewFit& fit);
  // What the commands before `cover` (which hides them) would draw is made ahead for the
  // frame that shows them: their pictures' copies and turns, their texts.
  void PrepareHidden(const DrawList& drawList, std::size_t cover, const ViewFit& fit);
  void PrintAhead(const std::vector<TextKey>& hidden);
  // The largest box of output pixels that an upright picture drawn after command `index`
  // paints opaque all over (a panel over the rays turning behind it); empty if none.
  SDL_Rect HiddenAfter(const DrawList& drawList, std::size_t index, const ViewFit& fit);
  // A picture or text is left to SDL's own scaling or turning.
  void NoteDrawnBySdl();
  static TextKey TextKeyOf(const DrawCommand& command, float scale);
  // The text at its size, or smaller until it fits its box; from any thread.
  static std::shared_ptr<SDL_Surface> PrintToFit(const FontLibrary& fonts, const TextKey& key);
  const TextTexture* TextFor(const DrawCommand& command, float scale);
  // Where a text's own pixels land, before any turn.
  SDL_FRect TextBox(const DrawCommand& command, const ViewFit& fit, const TextTexture& text) const;
  void EvictUnused();
  ViewFit CurrentFit() const;
  Vec2 WindowToView(float windowX, float windowY) const;
  Vec2 NormalisedToView(float x, float y) const;
  void TranslateEvent(const SDL_Event& event, std::vector<PlatformEvent>& events);
  void ToggleFullscreen();
  void SetBackground(bool background, std::vector<PlatformEvent>& events);
  void CancelPress(std::vector<PlatformEvent>& events);

  SdlBackendConfig config_;
  Session session_;
  Vec2 largestView_;
  std::unique_ptr<SDL_Window, WindowDeleter> window_;
  std::unique_ptr<SDL_Renderer, RendererDeleter> renderer_;
  bool vsync_ = false;
  bool software_ = false;         // the software renderer, drawing into the window's surface
  void (*glFinish_)() = nullptr;  // set for OpenGL renderers
  // Made once the window and renderer are open. Their workers load libraries (the text
  // renderer's, the sound drivers'), and the dynamic loader lets one thread load at a time:
  // started before, they held up the video driver loading its own (X11's).
  std::unique_ptr<FontLibrary> fonts_;
  std::unique_ptr<SdlPlatform> platform_;
  std::unique_ptr<SdlAudio> audio_;
  TexturePtr whitePixel_;
  std::unique_ptr<PictureTextures> pictures_;
  std::map<TextKey, TextTexture> texts_;
  std::weak_ptr<TextPrinters> lastPrinters_;  // the lot of hidden texts asked for last
  std::uint64_t frame_ = 0;
  // The frame in which the last Present painted beneath a cover (counting what it hid as
  // drawn), if it did.
  std::optional<std::uint64_t> hiddenIn_;
  // The one colour the window's view shows, while it shows one (software renderer).
  std::optional<std::uint32_t> plainShown_;
  // Under the software renderer, the part of the view that changed since the last frame.
  FrameDamage damage_;
  // The pixels the commands beneath what changes painted, while they hold still.
  KeptLayer layer_;
  // Whether the area painted cuts the command being drawn: SDL's own scaling or turning may
  // then sample its pixels a little differently from a whole frame's, so a command it draws
  // cut makes the next frame whole.
  bool cutByArea_ = false;
  bool cutBySdl_ = false;  // SDL drew a command cut, this frame
  Color lastBackground_ = Color::Black();
  bool backgrounded_ = false;
  bool fingerDown_ = false;
  std::int64_t finger_ = 0;
  bool mouseDown_ = false;
  // Where the pointer last was, in the view.
  Vec2 heldAt_;
};

}  // namespace engine
