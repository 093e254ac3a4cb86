#include "engine/sdl/sdl_backend.h"

#include "engine/sdl/picture_textures.h"
#include "engine/sdl/png_file.h"
#include "engine/sdl/renderer_choice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace engine {
namespace {

// The bars around the view when the window's shape differs from the game's.
constexpr SDL_Color kBarColor{12, 12, 16, 255};
constexpr int kMinTextPixels = 6;
constexpr std::uint64_t kFramesBetweenEvictions = 60;
constexpr std::uint64_t kTextFramesKept = 120;  // a text not drawn for this long is dropped

Uint8 Channel(float value) {
  return static_cast<Uint8>(std::lround(Clamp01(value) * 255));
}

SdlBackendConfig WithDefaultLog(SdlBackendConfig config) {
  if (!config.log) {
    config.log = [](const std::string& line) { std::cerr << "glisse: " << line << "\n"; };
  }
  return config;
}

// The window starts at the size asked for (the view's when none is), shrunk to fit the
// desktop when it is larger.
SDL_Point InitialWindowSize(Vec2 asked, bool fitToDesktop) {
  float width = asked.x, height = asked.y;
  SDL_Rect usable;
  if (fitToDesktop && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    float shrink = std::min({1.0f, usable.w * 0.95f / width, usable.h * 0.95f / height});
    width *= shrink;
    height *= shrink;
  }
  return {std::max(1, static_cast<int>(width)), std::max(1, static_cast<int>(height))};
}

// The view grown to fill the desktop of the first display, never smaller than itself.
Vec2 LargestOnDesktop(Vec2 view) {
  SDL_DisplayMode desktop;
  if (SDL_GetDesktopDisplayMode(0, &desktop) != 0 || desktop.w <= 0 || desktop.h <= 0) return view;
  return view * std::max(1.0f, std::min(desktop.w / view.x, desktop.h / view.y));
}

// The view's rectangle in whole output pixels.
SDL_Rect ViewRect(const ViewFit& fit) {
  Vec2 size = fit.SizeInOutput();
  return {static_cast<int>(std::lround(fit.offset.x)), static_cast<int>(std::lround(fit.offset.y)),
          static_cast<int>(std::lround(size.x)), static_cast<int>(std::lround(size.y))};
}

// A whole number of quarter-turns (0 to 3), or nothing for any other angle.
std::optional<int> QuarterTurns(float degrees) {
  const float turns = degrees / 90;
  const float whole = std::round(turns);
  if (std::abs(turns - whole) > 1e-4f) return std::nullopt;
  return (static_cast<int>(whole) % 4 + 4) % 4;
}

Vec2 Abs(Vec2 v) {
  return {std::abs(v.x), std::abs(v.y)};
}

// A picture's length in whole output pixels: rounded on its own, so that a moving picture
// keeps its size, and up, so that pictures laid edge to edge (the board's cells) leave no gap
// between them. A length this close above a whole number is that number.
int WholePixels(float length) {
  constexpr float kWhole = 0.01f;
  return static_cast<int>(std::ceil(length - kWhole));
}

// The whole output pixels a box of `size` centred on `center` covers once turned.
SDL_Rect PixelBox(Vec2 center, Vec2 size, int quarterTurns) {
  if (quarterTurns % 2 == 1) size = {size.y, size.x};
  const int w = WholePixels(size.x);
  const int h = WholePixels(size.y);
  return {static_cast<int>(std::lround(center.x - w / 2.0f)),
          static_cast<int>(std::lround(center.y - h / 2.0f)), w, h};
}

// The whole pixels holding `box` turned `degrees` counter-clockwise on screen about
// `pivot`, grown by `margin` on every side.
SDL_Rect TurnedBounds(const SDL_FRect& box, SDL_FPoint pivot, float degrees, int margin) {
  const float radians = degrees * std::numbers::pi_v<float> / 180;
  const float c = std::cos(radians), s = std::sin(radians);
  float left = pivot.x, right = pivot.x, top = pivot.y, bottom = pivot.y;
  for (const SDL_FPoint corner :
       {SDL_FPoint{box.x, box.y}, SDL_FPoint{box.x + box.w, box.y},
        SDL_FPoint{box.x, box.y + box.h}, SDL_FPoint{box.x + box.w, box.y + box.h}}) {
    // y runs down on screen, so a counter-clockwise turn is (x c + y s, -x s + y c).
    const float dx = corner.x - pivot.x, dy = corner.y - pivot.y;
    const float x = pivot.x + dx * c + dy * s, y = pivot.y - dx * s + dy * c;
    left = std::min(left, x), right = std::max(right, x);
    top = std::min(top, y), bottom = std::max(bottom, y);
  }
  const int x0 = static_cast<int>(std::floor(left)) - margin;
  const int y0 = static_cast<int>(std::floor(top)) - margin;
  return {x0, y0, static_cast<int>(std::ceil(right)) + margin - x0,
          static_cast<int>(std::ceil(bottom)) + margin - y0};
}

// False when nothing of the command, at any angle, can land inside the view.
bool Reaches(const DrawCommand& command, const ViewFit& fit) {
  const Vec2 center = fit.ViewToOutput(command.center);
  const Vec2 size = Abs(command.size) * fit.scale;
  const float reach = command.rotation == 0 ? 0 : std::hypot(size.x, size.y) / 2;
  const Vec2 half{std::max(size.x / 2, reach), std::max(size.y / 2, reach)};
  const SDL_Rect view = ViewRect(fit);
  return center.x + half.x > view.x && center.x - half.x < view.x + view.w &&
         center.y + half.y > view.y && center.y - half.y < view.y + view.h;
}

// Colour and alpha multiply the texture; a fully opaque picture drawn at full alpha is
// copied rather than blended.
void Tint(SDL_Texture* texture, Color color, bool opaque) {
  const Uint8 alpha = Channel(color.a);
  SDL_SetTextureColorMod(texture, Channel(color.r), Channel(color.g), Channel(color.b));
  SDL_SetTextureAlphaMod(texture, alpha);
  SDL_SetTextureBlendMode(texture,
                          opaque && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

PictureTint TintOf(const DrawCommand& command) {
  return {Channel(command.color.r), Channel(command.color.g), Channel(command.color.b),
          Channel(command.color.a)};
}

// A picture's size in whole output pixels, mirrored as drawn and turned by `quarterTurns`.
PicturePose PoseOf(const DrawCommand& command, const ViewFit& fit, int quarterTurns) {
  const Vec2 size = Abs(command.size) * fit.scale;
  return {WholePixels(size.x), WholePixels(size.y), quarterTurns, command.size.x < 0,
          command.size.y < 0};
}

// The hidden picture a sprite command would draw, if it draws one inside the view.
void AddHidden(const DrawCommand& command, const ViewFit& fit,
               std::vector<PictureTextures::Hidden>& pictures) {
  if (command.kind != DrawCommand::Kind::kSprite || !command.image || !Reaches(command, fit))
    return;
  const std::optional<int> turns = QuarterTurns(command.rotation);
  pictures.push_back(
      {command.image, PoseOf(command, fit, turns.value_or(0)), TintOf(command), !turns});
}

std::optional<Key> KeyOf(SDL_Keycode code, Uint16 modifiers) {
  switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return Key::kEscape;
    case SDLK_F11:
      return Key::kF11;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::kEnter;
    case SDLK_SPACE:
      return Key::kSpace;
    case SDLK_TAB:
      return (modifiers & KMOD_SHIFT) != 0 ? Key::kBackTab : Key::kTab;
    case SDLK_BACKSPACE:
      return Key::kBackspace;
    case SDLK_LEFT:
      return Key::kLeft;
    case SDLK_RIGHT:
      return Key::kRight;
    case SDLK_UP:
      return Key::kUp;
    case SDLK_DOWN:
      return Key::kDown;
    case SDLK_z:
      if ((modifiers & (KMOD_CTRL | KMOD_GUI)) != 0) return Key::kUndo;
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

// A 32×32 icon: a rounded golden letter block with a white glide mark across it.
std::vector<std::uint32_t> IconPixels(const SDL_PixelFormat& format) {
  constexpr int kSize = 32;
  std::vector<std::uint32_t> pixels(kSize * kSize, SDL_MapRGBA(&format, 0, 0, 0, 0));
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      float dx = std::max({0.0f, 6.0f - x, x - 25.0f});
      float dy = std::max({0.0f, 6.0f - y, y - 25.0f});
      if (dx * dx + dy * dy > 36) continue;  // outside the rounded corners
      bool border = x < 2 || y < 2 || x > 29 || y > 29 || dx * dx + dy * dy > 20;
      bool mark = std::abs((x - 16) - (16 - y) / 2) < 2 && x > 7 && x < 25;
      Uint8 r = 250, g = 196, b = 40;
      if (border) r = 176, g = 118, b = 18;
      if (mark) r = g = b = 255;
      pixels[y * kSize + x] = SDL_MapRGBA(&format, r, g, b, 255);
    }
  }
  return pixels;
}

}  // namespace

std::shared_ptr<SDL_Surface> SdlBackend::PrintToFit(const FontLibrary& fonts, const TextKey& key) {
  // Shrink step by step until the text fits its box (or reaches the smallest size).
  int size = key.size;
  for (;;) {
    std::shared_ptr<SDL_Surface> surface(
        fonts.Render(key.text, size, key.bold, key.wrap ? key.boxWidth : 0, key.align),
        SDL_FreeSurface);
    if (!surface) return nullptr;
    const bool fits = surface->w <= key.boxWidth && surface->h <= key.boxHeight;
    if (fits || size <= kMinTextPixels) return surface;
    const float ratio = std::min(static_cast<float>(key.boxWidth) / surface->w,
                                 static_cast<float>(key.boxHeight) / surface->h);
    size = std::max(kMinTextPixels, std::min(size - 1, static_cast<int>(size * ratio)));
  }
}

SdlBackend::Session::Session() {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // one touch is one pointer, not two
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // The software renderer's frame goes to the window by the video driver's own means (X11
  // shared memory) rather than through an OpenGL texture: a frame took 16 ms that way
  // under Xvfb, 0.6 ms this way. The environment may still say otherwise.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    throw std::runtime_error(std::string("cannot start SDL video: ") + SDL_GetError());
  }
}

SdlBackend::Session::~Session() {
  // Not SDL_Quit: that would close the audio device here and wait for it, where a worker
  // closes it without holding up the exit (see AudioDevice).
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlBackend::WindowDeleter::operator()(SDL_Window* window) const {
  SDL_DestroyWindow(window);
}
void SdlBackend::RendererDeleter::operator()(SDL_Renderer* renderer) const {
  SDL_DestroyRenderer(renderer);
}
void SdlBackend::TextureDeleter::operator()(SDL_Texture* texture) const {
  SDL_DestroyTexture(texture);
}

SdlBackend::SdlBackend(SdlBackendConfig config)
    : config_(WithDefaultLog(std::move(config))), largestView_(LargestOnDesktop(config_.viewSize)) {
  const bool windowGiven = config_.windowSize.x > 0 && config_.windowSize.y > 0;
  SDL_Point size =
      InitialWindowSize(windowGiven ? config_.windowSize : config_.viewSize, config_.fitToDesktop);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (config_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_.reset(SDL_CreateWindow(config_.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                 SDL_WINDOWPOS_CENTERED, size.x, size.y, flags));
  if (!window_) throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());
  // Small enough to tuck away, never so small that the view disappears.
  float minimumScale = std::min(1.0f, 160 / std::max(config_.viewSize.x, config_.viewSize.y));
  SDL_SetWindowMinimumSize(window_.get(),
                           std::max(1, static_cast<int>(config_.viewSize.x * minimumScale)),
                           std::max(1, static_cast<int>(config_.viewSize.y * minimumScale)));
  SetWindowIcon();
  CreateRenderer();
  // On a high-density screen each window point holds several output pixels.
  int points = 0, pixels = 0, unused = 0;
  SDL_GetWindowSize(window_.get(), &points, &unused);
  SDL_GetRendererOutputSize(renderer_.get(), &pixels, &unused);
  if (points > 0 && pixels > points)
    largestView_ = largestView_ * (static_cast<float>(pixels) / points);
  fonts_ = std::make_unique<FontLibrary>();
  platform_ = std::make_unique<SdlPlatform>(*fonts_, config_.log);
  audio_ = std::make_unique<SdlAudio>(config_.log);
}

SdlBackend::~SdlBackend() = default;

void SdlBackend::CreateRenderer() {
  renderer_.reset(CreateGameRenderer(window_.get()));
  if (!renderer_) throw std::runtime_error(std::string("cannot draw: ") + SDL_GetError());
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_.get(), &info) == 0) {
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (std::string_view(info.name).starts_with("opengl"))
      glFinish_ = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
  }
  // Only the software renderer pays for scaling on every draw.
  pictures_ = std::make_unique<PictureTextures>(
      renderer_.get(), software_, SDL_GetWindowPixelFormat(window_.get()), config_.log);
  SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
  const std::uint8_t white[4] = {255, 255, 255, 255};
  whitePixel_.reset(
      SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1));
  if (whitePixel_) {
    SDL_UpdateTexture(whitePixel_.get(), nullptr, white, 4);
    SDL_SetTextureBlendMode(whitePixel_.get(), SDL_BLENDMODE_BLEND);
  }
}

void SdlBackend::SetWindowIcon() {
  SDL_PixelFormat* format = SDL_AllocFormat(SDL_PIXELFORMAT_RGBA32);
  if (!format) return;
  std::vector<std::uint32_t> pixels = IconPixels(*format);
  SDL_FreeFormat(format);
  SDL_Surface* icon =
      SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), 32, 32, 32, 32 * 4, SDL_PIXELFORMAT_RGBA32);
  if (!icon) return;
  SDL_SetWindowIcon(window_.get(), icon);
  SDL_FreeSurface(icon);
}

bool SdlBackend::PacedByDisplay(int targetFrameRate) const {
  if (!vsync_ || targetFrameRate <= 0) return false;
  SDL_DisplayMode mode;
  int display = SDL_GetWindowDisplayIndex(window_.get());
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return false;
  return mode.refresh_rate > 0 && mode.refresh_rate <= targetFrameRate + 1;
}

// --- Input ------------------------------------------------------------------------------

ViewFit SdlBackend::CurrentFit() const {
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
  return ViewFit::Fit(config_.viewSize, {static_cast<float>(width), static_cast<float>(height)});
}

Vec2 SdlBackend::WindowToView(float windowX, float windowY) const {
  // Mouse positions come in window points; the renderer's output may have more pixels.
  int pointsW = 1, pointsH = 1, pixelsW = 1, pixelsH = 1;
  SDL_GetWindowSize(window_.get(), &pointsW, &pointsH);
  SDL_GetRendererOutputSize(renderer_.get(), &pixelsW, &pixelsH);
  Vec2 output{windowX * pixelsW / std::max(pointsW, 1), windowY * pixelsH / std::max(pointsH, 1)};
  return CurrentFit().OutputToView(output);
}

Vec2 SdlBackend::NormalisedToView(float x, float y) const {
  int pixelsW = 1, pixelsH = 1;
  SDL_GetRendererOutputSize(renderer_.get(), &pixelsW, &pixelsH);
  return CurrentFit().OutputToView({x * pixelsW, y * pixelsH});
}

void SdlBackend::SetBackground(bool background, std::vector<PlatformEvent>& events) {
  if (background == backgrounded_) return;
  backgrounded_ = background;
  PlatformEvent event;
  event.kind = background ? PlatformEvent::Kind::kBackground : PlatformEvent::Kind::kForeground;
  events.push_back(event);
}

void SdlBackend::ToggleFullscreen() {
  bool isFullscreen = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_.get(), isFullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

namespace {

// The window changed size under a button or finger held down (resized, or F11): the view is
// laid out again and what was pressed is no longer under the pointer. Or it was minimised or
// left for another window: the release may never come to it. Either way the press ends
// pressing nothing and its release is ignored (a held block is not slid the way the new
// layout happens to put the pointer, nor by the mouse's mere motion once back).
bool CallsOffThePress(Uint8 windowEvent) {
  return windowEvent == SDL_WINDOWEVENT_SIZE_CHANGED || windowEvent == SDL_WINDOWEVENT_FOCUS_LOST ||
         windowEvent == SDL_WINDOWEVENT_MINIMIZED;
}

}  // namespace

void SdlBackend::CancelPress(std::vector<PlatformEvent>& events) {
  if (!mouseDown_ && !fingerDown_) return;
  mouseDown_ = false;
  fingerDown_ = false;
  PlatformEvent out;
  out.kind = PlatformEvent::Kind::kPointerCancel;
  out.position = heldAt_;
  events.push_back(out);
}

void SdlBackend::TranslateEvent(const SDL_Event& event, std::vector<PlatformEvent>& events) {
  using Kind = PlatformEvent::Kind;
  auto pointer = [this, &events](Kind kind, Vec2 position) {
    PlatformEvent out;
    out.kind = kind;
    out.position = position;
    events.push_back(out);
    heldAt_ = position;
  };
  switch (event.type) {
    case SDL_QUIT:
      events.push_back({Kind::kQuit});
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      SetBackground(true, events);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      SetBackground(false, events);
      break;
    case SDL_WINDOWEVENT:
      // Resized, shown again or uncovered: painted whole and sent whole; a new size also
      // takes a new surface.
      PaintWholeNext(event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED);
      if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) SetBackground(true, events);
      if (event.window.event == SDL_WINDOWEVENT_RESTORED) SetBackground(false, events);
      if (CallsOffThePress(event.window.event)) CancelPress(events);
      break;
    case SDL_KEYDOWN:
      if (event.key.repeat) break;
      if (std::optional<Key> key = KeyOf(event.key.keysym.sym, event.key.keysym.mod)) {
        if (*key == Key::kF11) ToggleFullscreen();
        PlatformEvent out;
        out.kind = Kind::kKeyDown;
        out.key = *key;
        events.push_back(out);
      }
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      pointer(Kind::kPointerMove, WindowToView(event.motion.x, event.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      if (event.type == SDL_MOUSEBUTTONUP && !mouseDown_) break;  // a press called off
      mouseDown_ = event.type == SDL_MOUSEBUTTONDOWN;
      pointer(mouseDown_ ? Kind::kPointerDown : Kind::kPointerUp,
              WindowToView(event.button.x, event.button.y));
      break;
    case SDL_FINGERDOWN:
      // The first finger down is the pointer; others are ignored until it lifts.
      if (fingerDown_) break;
      fingerDown_ = true;
      finger_ = event.tfinger.fingerId;
      pointer(Kind::kPointerDown, NormalisedToView(event.tfinger.x, event.tfinger.y));
      break;
    case SDL_FINGERMOTION:
      if (!fingerDown_ || event.tfinger.fingerId != finger_) break;
      pointer(Kind::kPointerMove, NormalisedToView(event.tfinger.x, event.tfinger.y));
      break;
    case SDL_FINGERUP:
      if (!fingerDown_ || event.tfinger.fingerId != finger_) break;
      fingerDown_ = false;
      pointer(Kind::kPointerUp, NormalisedToView(event.tfinger.x, event.tfinger.y));
      break;
    default:
      break;
  }
}

void SdlBackend::PollEvents(std::vector<PlatformEvent>& events) {
  audio_->Update();
  SDL_Event event;
  while (SDL_PollEvent(&event))
    TranslateEvent(event, events);
}

// --- Drawing ----------------------------------------------------------------------------

void SdlBackend::DrawScaled(SDL_Texture* texture, const DrawCommand& command, const ViewFit& fit) {
  Vec2 center = fit.ViewToOutput(command.center);
  float width = std::abs(command.size.x) * fit.scale;
  float height = std::abs(command.size.y) * fit.scale;
  SDL_FRect destination{center.x - width / 2, center.y - height / 2, width, height};
  int flip = SDL_FLIP_NONE;
  if (command.size.x < 0) flip |= SDL_FLIP_HORIZONTAL;
  if (command.size.y < 0) flip |= SDL_FLIP_VERTICAL;
  if (command.rotation == 0 && flip == SDL_FLIP_NONE) {
    SDL_RenderCopyF(renderer_.get(), texture, nullptr, &destination);
    return;
  }
  // The engine turns counter-clockwise with y up; SDL turns clockwise with y down.
  SDL_RenderCopyExF(renderer_.get(), texture, nullptr, &destination, -command.rotation, nullptr,
                    static_cast<SDL_RendererFlip>(flip));
}

void SdlBackend::DrawSprite(const DrawCommand& command, const ViewFit& fit, const SDL_Rect& area,
                            const SDL_Rect& hidden) {
  const PictureTextures::Source source = pictures_->Original(command.image);
  if (!source.texture || !Reaches(command, fit)) return;
  const std::optional<int> turns = QuarterTurns(command.rotation);
  const Vec2 size = Abs(command.size) * fit.scale;
  const PictureTint tint = TintOf(command);
  const PicturePose pose = PoseOf(command, fit, turns.value_or(0));
  if (!turns) {
    const Vec2 center = fit.ViewToOutput(command.center);
    if (pictures_->DrawTurned(command.image, pose, tint, command.rotation, {center.x, center.y},
                              frame_, software_ ? SDL_GetWindowSurface(window_.get()) : nullptr,
                              area, hidden)) {
      return;
    }
    NoteDrawnBySdl();
    Tint(source.texture, command.color, source.opaque);
    DrawScaled(source.texture, command, fit);
    return;
  }
  const SDL_Rect box = PixelBox(fit.ViewToOutput(command.center), size, *turns);
  if (pictures_->DrawCopy(command.image, pose, tint, box, frame_)) return;
  // Until then SDL scales, turns and mirrors the picture, on the same whole pixels.
  NoteDrawnBySdl();
  Tint(source.texture, command.color, source.opaque);
  const SDL_Rect upright = PixelBox(fit.ViewToOutput(command.center), size, 0);
  int flip = SDL_FLIP_NONE;
  if (pose.flipX) flip |= SDL_FLIP_HORIZONTAL;
  if (pose.flipY) flip |= SDL_FLIP_VERTICAL;
  if (pose.quarterTurns == 0 && flip == SDL_FLIP_NONE) {
    SDL_RenderCopy(renderer_.get(), source.texture, nullptr, &upright);
  } else {
    SDL_RenderCopyEx(renderer_.get(), source.texture, nullptr, &upright, -90.0 * pose.quarterTurns,
                     nullptr, static_cast<SDL_RendererFlip>(flip));
  }
}

void SdlBackend::DrawRect(const DrawCommand& command, const ViewFit& fit, const SDL_Rect& hidden) {
  if (!Reaches(command, fit)) return;
  const std::optional<int> turns = QuarterTurns(command.rotation);
  if (!turns) {
    if (!whitePixel_) return;
    NoteDrawnBySdl();
    Tint(whitePixel_.get(), command.color, false);
    DrawScaled(whitePixel_.get(), command, fit);
    return;
  }
  const SDL_Rect box =
      PixelBox(fit.ViewToOutput(command.center), Abs(command.size) * fit.scale, *turns);
  const Uint8 alpha = Channel(command.color.a);
  const PictureTint color{Channel(command.color.r), Channel(command.color.g),
                          Channel(command.color.b), alpha};
  if (alpha < 255 && pictures_->FillSeeThrough(box, color, frame_, hidden)) return;
  SDL_SetRenderDrawBlendMode(renderer_.get(),
                             alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_.get(), Channel(command.color.r), Channel(command.color.g),
                         Channel(command.color.b), alpha);
  SDL_RenderFillRect(renderer_.get(), &box);
}

SdlBackend::TextKey SdlBackend::TextKeyOf(const DrawCommand& command, float scale) {
  return {command.text,
          std::max(1, static_cast<int>(std::lround(command.fontSize * scale))),
          command.bold,
          command.wrap,
          command.align,
          static_cast<int>(std::lround(command.size.x * scale)),
          static_cast<int>(std::lround(command.size.y * scale))};
}

const SdlBackend::TextTexture* SdlBackend::TextFor(const DrawCommand& command, float scale) {
  const TextKey key = TextKeyOf(command, scale);
  auto found = texts_.find(key);
  if (found != texts_.end() && !found->second.printers) {
    found->second.lastUsedFrame = frame_;
    return &found->second;
  }
  std::shared_ptr<SDL_Surface> surface;
  if (found != texts_.end()) {
    surface = found->second.printers->Result(found->second.job);
    texts_.erase(found);
  } else {
    surface = PrintToFit(*fonts_, key);
  }
  if (!surface) return nullptr;
  TextTexture text;
  text.width = surface->w;
  text.height = surface->h;
  text.lastUsedFrame = frame_;
  text.texture.reset(SDL_CreateTextureFromSurface(renderer_.get(), surface.get()));
  if (!text.texture) return nullptr;
  SDL_SetTextureBlendMode(text.texture.get(), SDL_BLENDMODE_BLEND);
  return &texts_.emplace(key, std::move(text)).first->second;
}

SDL_FRect SdlBackend::TextBox(const DrawCommand& command, const ViewFit& fit,
                              const TextTexture& text) const {
  const Vec2 center = fit.ViewToOutput(command.center);
  const float boxW = command.size.x * fit.scale;
  float x = center.x - text.width / 2.0f;
  if (command.align == TextAlign::kLeft) x = center.x - boxW / 2;
  if (command.align == TextAlign::kRight) x = center.x + boxW / 2 - text.width;
  return {x, center.y - text.height / 2.0f, static_cast<float>(text.width),
          static_cast<float>(text.height)};
}

void SdlBackend::DrawText(const DrawCommand& command, const ViewFit& fit) {
  const TextTexture* text = TextFor(command, fit.scale);
  if (!text) return;
  const SDL_FRect destination = TextBox(command, fit, *text);
  SDL_Texture* texture = text->texture.get();
  Tint(texture, command.color, false);
  if (command.rotation == 0) {
    // On whole pixels: the text's own pixels, neither scaled nor blurred.
    const SDL_Rect box{static_cast<int>(std::lround(destination.x)),
                       static_cast<int>(std::lround(destination.y)), text->width, text->height};
    SDL_RenderCopy(renderer_.get(), texture, nullptr, &box);
    return;
  }
  NoteDrawnBySdl();
  const Vec2 center = fit.ViewToOutput(command.center);
  SDL_FPoint pivot{center.x - destination.x, center.y - destination.y};
  SDL_RenderCopyExF(renderer_.get(), texture, nullptr, &destination, -command.rotation, &pivot,
                    SDL_FLIP_NONE);
}

SDL_Rect SdlBackend::Footprint(const DrawCommand& command, const ViewFit& fit) {
  const Vec2 center = fit.ViewToOutput(command.center);
  SDL_FRect box;
  if (command.kind == DrawCommand::Kind::kText) {
    const TextTexture* text = TextFor(command, fit.scale);
    if (!text) return {};
    box = TextBox(command, fit, *text);
  } else {
    if (command.kind == DrawCommand::Kind::kSprite && !command.image) return {};
    const Vec2 size = Abs(command.size) * fit.scale;
    box = {center.x - size.x / 2, center.y - size.y / 2, size.x, size.y};
  }
  if (QuarterTurns(command.rotation)) return TurnedBounds(box, {center.x, center.y}, 0, 1);
  // A turn by any angle samples a fading edge around the picture, from a copy whose size
  // may be rounded up; a round picture (the rays) stays within its reach.
  SDL_Rect turned = TurnedBounds(box, {center.x, center.y}, command.rotation, 3);
  if (command.kind != DrawCommand::Kind::kSprite) return turned;
  const float scale = std::max(box.w / static_cast<float>(command.image->width),
                               box.h / static_cast<float>(command.image->height));
  const float reach = pictures_->Reach(command.image) * scale;
  const SDL_Rect round = TurnedBounds({center.x - reach, center.y - reach, 2 * reach, 2 * reach},
                                      {center.x, center.y}, 0, 3);
  SDL_IntersectRect(&turned, &round, &turned);
  return turned;
}

std::optional<std::size_t> SdlBackend::LastCover(const DrawList& drawList, const ViewFit& fit) {
  const SDL_Rect view = ViewRect(fit);
  for (std::size_t i = drawList.size(); i-- > 0;) {
    const DrawCommand& command = drawList[i];
    const bool picture = command.kind == DrawCommand::Kind::kSprite && command.image;
    if ((!picture && command.kind != DrawCommand::Kind::kRect) || Channel(command.color.a) != 255) {
      continue;
    }
    const std::optional<int> turns = QuarterTurns(command.rotation);
    if (!turns || (picture && !pictures_->Original(command.image).opaque)) continue;
    const SDL_Rect box =
        PixelBox(fit.ViewToOutput(command.center), Abs(command.size) * fit.scale, *turns);
    if (Holds(box, view)) return i;
  }
  return std::nullopt;
}

std::size_t SdlBackend::HiddenByCover(const DrawList& drawList) {
  return LastCover(drawList, CurrentFit()).value_or(0);
}

void SdlBackend::PrepareHidden(const DrawList& drawList, std::size_t cover, const ViewFit& fit) {
  std::vector<PictureTextures::Hidden> pictures;
  std::vector<TextKey> texts;
  for (std::size_t i = 0; i < cover; ++i) {
    const DrawCommand& command = drawList[i];
    if (command.kind == DrawCommand::Kind::kText) texts.push_back(TextKeyOf(command, fit.scale));
    AddHidden(command, fit, pictures);
  }
  pictures_->PrepareHidden(pictures, frame_);
  hiddenIn_ = frame_;
  PrintAhead(texts);
}

void SdlBackend::CountHiddenAsDrawn(const DrawList& drawList,
                                    const std::vector<std::size_t>& late) {
  // Nothing counts when the frame that hid them painted nothing (nothing had changed).
  if (!hiddenIn_) return;
  const ViewFit fit = CurrentFit();
  std::vector<PictureTextures::Hidden> pictures;
  for (const std::size_t index : late)
    AddHidden(drawList.at(index), fit, pictures);
  pictures_->PrepareHidden(pictures, *hiddenIn_);
}

void SdlBackend::PrintAhead(const std::vector<TextKey>& hidden) {
  // Without a worker, or while the last lot keeps it busy, a text is printed when drawn.
  const int threads = TextPrinters::SpareCores(1);
  const std::shared_ptr<TextPrinters> last = lastPrinters_.lock();
  const bool ask = threads > 0 && !(last && !last->AllStarted());
  std::vector<std::function<std::shared_ptr<SDL_Surface>()>> jobs;
  std::vector<TextTexture*> waiting;  // of each job
  for (const TextKey& key : hidden) {
    if (auto known = texts_.find(key); known != texts_.end()) {
      known->second.lastUsedFrame = frame_;
      continue;
    }
    if (!ask) continue;
    TextTexture& entry = texts_[key];
    entry.lastUsedFrame = frame_;
    jobs.push_back([fonts = fonts_.get(), key] { return PrintToFit(*fonts, key); });
    waiting.push_back(&entry);
  }
  if (jobs.empty()) return;
  auto printers = std::make_shared<TextPrinters>(std::move(jobs), threads);
  for (std::size_t job = 0; job < waiting.size(); ++job) {
    waiting[job]->printers = printers;
    waiting[job]->job = job;
  }
  lastPrinters_ = printers;
}

SDL_Rect SdlBackend::HiddenAfter(const DrawList& drawList, std::size_t index, const ViewFit& fit) {
  SDL_Rect largest{};
  for (std::size_t i = index + 1; i < drawList.size(); ++i) {
    const DrawCommand& command = drawList[i];
    if (command.kind != DrawCommand::Kind::kSprite || !command.image || command.rotation != 0 ||
        Channel(command.color.a) != 255 || !Reaches(command, fit)) {
      continue;
    }
    const PictureTextures::Source source = pictures_->Original(command.image);
    if (!source.texture || source.solid.w <= 0) continue;
    const SDL_Rect box =
        PixelBox(fit.ViewToOutput(command.center), Abs(command.size) * fit.scale, 0);
    // The opaque box, scaled and mirrored as drawn, less a pixel on each side where scaling
    // blends it with its neighbours.
    const float scaleX = static_cast<float>(box.w) / static_cast<float>(command.image->width);
    const float scaleY = static_cast<float>(box.h) / static_cast<float>(command.image->height);
    const SDL_Rect& own = source.solid;
    const int left = command.size.x < 0 ? command.image->width - own.x - own.w : own.x;
    const int top = command.size.y < 0 ? command.image->height - own.y - own.h : own.y;
    const int x0 = box.x + static_cast<int>(std::ceil(left * scaleX)) + 1;
    const int x1 = box.x + static_cast<int>(std::floor((left + own.w) * scaleX)) - 1;
    const int y0 = box.y + static_cast<int>(std::ceil(top * scaleY)) + 1;
    const int y1 = box.y + static_cast<int>(std::floor((top + own.h) * scaleY)) - 1;
    const SDL_Rect solid{x0, y0, x1 - x0, y1 - y0};
    if (solid.w > 0 && solid.h > 0 &&
        static_cast<long>(solid.w) * solid.h > static_cast<long>(largest.w) * largest.h) {
      largest = solid;
    }
  }
  return largest;
}

void SdlBackend::FillBars(const SDL_Rect& view) {
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
  const int right = view.x + view.w, bottom = view.y + view.h;
  const SDL_Rect bars[] = {{0, 0, width, view.y},
                           {0, bottom, width, height - bottom},
                           {0, view.y, view.x, view.h},
                           {right, view.y, width - right, view.h}};
  SDL_SetRenderDrawColor(renderer_.get(), kBarColor.r, kBarColor.g, kBarColor.b, kBarColor.a);
  for (const SDL_Rect& bar : bars) {
    if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(renderer_.get(), &bar);
  }
}

void SdlBackend::NoteDrawnBySdl() {
  if (cutByArea_) cutBySdl_ = true;
}

void SdlBackend::Paint(const DrawList& drawList, Color background, const SDL_Rect& area,
                       const std::vector<SDL_Rect>& footprints) {
  lastBackground_ = background;
  SDL_Renderer* renderer = renderer_.get();
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  ViewFit fit = CurrentFit();
  SDL_Rect view = ViewRect(fit);
  if (SDL_RectEquals(&area, &view)) FillBars(view);
  // What an opaque picture or rectangle over the whole view hides is not painted; what it
  // will want once shown is made ahead.
  const std::optional<std::size_t> cover = LastCover(drawList, fit);
  if (cover) PrepareHidden(drawList, *cover, fit);
  std::size_t start = cover.value_or(0);
  // Painting only what changed, the kept pixels of the commands that did not may stand for
  // them; else those commands are kept once painted.
  SDL_Surface* frame = footprints.empty() ? nullptr : SDL_GetWindowSurface(window_.get());
  const std::size_t kept = frame ? layer_.StandsFor(drawList, area, *frame) : 0;
  if (kept > start) {
    // Those commands are drawn all the same, outside the output, so that their pictures'
    // copies and turns are kept as for a whole frame, ready for when they change.
    const SDL_Rect nowhere{-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer, &nowhere);
    for (std::size_t i = start; i < kept; ++i)
      DrawAt(drawList, i, fit, nowhere);
    SDL_RenderFlush(renderer);
    layer_.Restore(area, *frame);
    start = kept;
  }
  SDL_RenderSetClipRect(renderer, &area);
  if (!cover && start == 0) {
    SDL_SetRenderDrawColor(renderer, Channel(background.r), Channel(background.g),
                           Channel(background.b), 255);
    SDL_RenderFillRect(renderer, &view);
  }
  const std::size_t keepAt = frame ? damage_.Steady() : 0;
  // Every command from there is drawn, also those wholly outside `area` (SDL leaves them
  // out), for the same reason.
  for (std::size_t i = start; i < drawList.size(); ++i) {
    if (i == keepAt && keepAt > start) {
      SDL_RenderFlush(renderer);
      layer_.Keep(drawList, keepAt, area, *frame);
    }
    if (!footprints.empty()) {
      SDL_Rect visible{};
      SDL_IntersectRect(&footprints[i], &view, &visible);
      cutByArea_ = !SDL_RectEmpty(&visible) && !Holds(area, visible);
    }
    DrawAt(drawList, i, fit, area);
  }
  SDL_RenderSetClipRect(renderer, nullptr);
  cutByArea_ = false;
}

void SdlBackend::DrawAt(const DrawList& drawList, std::size_t index, const ViewFit& fit,
                        const SDL_Rect& area) {
  const DrawCommand& command = drawList[index];
  switch (command.kind) {
    case DrawCommand::Kind::kSprite:
      if (command.image) {
        // Only a turn by any angle under the software renderer leaves hidden pixels out.
        const bool turning = software_ && !QuarterTurns(command.rotation);
        DrawSprite(command, fit, area, turning ? HiddenAfter(drawList, index, fit) : SDL_Rect{});
      }
      break;
    case DrawCommand::Kind::kRect:
      // A see-through fill (a dimmed screen) is left out where a panel drawn later covers it.
      DrawRect(command, fit,
               software_ && command.color.a < 1 ? HiddenAfter(drawList, index, fit) : SDL_Rect{});
      break;
    case DrawCommand::Kind::kText:
      DrawText(command, fit);
      break;
  }
}

void SdlBackend::PaintWholeNext(bool surfaceLost) {
  damage_.Forget();
  layer_.Drop();
  if (surfaceLost) plainShown_.reset();
}

std::optional<std::uint32_t> SdlBackend::PlainColour(const DrawList& drawList, Color background,
                                                     std::optional<std::size_t> cover) {
  auto rgb = [](Color colour) {
    return static_cast<std::uint32_t>(Channel(colour.r)) << 16 |
           static_cast<std::uint32_t>(Channel(colour.g)) << 8 | Channel(colour.b);
  };
  if (drawList.empty()) return rgb(background);
  if (cover && *cover + 1 == drawList.size() && drawList[*cover].kind == DrawCommand::Kind::kRect) {
    return rgb(drawList[*cover].color);
  }
  return std::nullopt;
}

void SdlBackend::PaintWhole(const DrawList& drawList, Color background) {
  Paint(drawList, background, ViewRect(CurrentFit()), {});
}

void SdlBackend::EvictUnused() {
  pictures_->EvictUnused(frame_);
  std::erase_if(texts_, [this](const auto& entry) {
    return frame_ - entry.second.lastUsedFrame > kTextFramesKept;
  });
}

void SdlBackend::Present(const DrawList& drawList, Color background) {
  bool painted = true;
  hiddenIn_.reset();
  if (!software_) {
    PaintWhole(drawList, background);
    SDL_RenderPresent(renderer_.get());
  } else {
    // The software renderer's frame stays in the window's surface: only what changed since
    // is painted again, unless the colour behind everything changed.
    if (background != lastBackground_ || cutBySdl_ || config_.paintWhole) PaintWholeNext();
    cutBySdl_ = false;
    const ViewFit fit = CurrentFit();
    // What a cover hides paints nothing (its texts are not even printed for their size):
    // whether it changes or not, the cover's own footprint holds the view.
    const std::optional<std::size_t> cover = LastCover(drawList, fit);
    const std::size_t hidden = cover.value_or(0);
    std::vector<SDL_Rect> footprints(hidden);
    footprints.reserve(drawList.size());
    for (std::size_t i = hidden; i < drawList.size(); ++i)
      footprints.push_back(Footprint(drawList[i], fit));
    const SDL_Rect view = ViewRect(fit);
    const SDL_Rect area = damage_.Update(drawList, footprints, view);
    painted = !SDL_RectEmpty(&area);
    // A view of one colour painted over the same colour (the menu's veil at the start of its
    // fade over the backdrop shown while the game started) would not change a pixel.
    const std::optional<std::uint32_t> plain = PlainColour(drawList, background, cover);
    const bool paints = painted && !(plain && plain == plainShown_);
    if (paints) {
      Paint(drawList, background, area, footprints);
      plainShown_ = plain;
    } else if (painted && cover) {
      PrepareHidden(drawList, *cover, fit);
    }
    // Only the part painted goes to the window (X11 copies the frame to the server on every
    // update: 0.5 ms for a whole one); the window keeps the rest, and shows it again when
    // uncovered, which starts a whole frame.
    SDL_RenderFlush(renderer_.get());
    if (SDL_RectEquals(&area, &view)) {
      SDL_UpdateWindowSurface(window_.get());
    } else if (paints) {
      SDL_UpdateWindowSurfaceRects(window_.get(), &area, 1);
    }
  }
  if (!vsync_) FinishFrame();
  // The copies and texts are kept for the frames that paint: a screen holding still keeps
  // them all, ready for when something moves.
  if (painted && ++frame_ % kFramesBetweenEvictions == 0) EvictUnused();
}

void SdlBackend::FinishFrame() {
  if (glFinish_) glFinish_();
}

bool SdlBackend::SaveScreenshot(const DrawList& drawList, const std::string& path,
                                std::string& error) {
  // What was presented is gone from the back buffer, so paint the frame again first.
  PaintWhole(drawList, lastBackground_);
  PaintWholeNext();
  const bool ok = WriteView(path, error);
  SDL_RenderPresent(renderer_.get());
  return ok;
}

bool SdlBackend::SavePresentedFrame(const std::string& path, std::string& error) {
  if (!software_) {
    error = "only the software renderer keeps the frame it presented";
    return false;
  }
  return WriteView(path, error);
}

bool SdlBackend::WriteView(const std::string& path, std::string& error) {
  SDL_Rect view = ViewRect(CurrentFit());
  if (view.w <= 0 || view.h <= 0) {
    error = "the window has no visible view";
    return false;
  }
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, view.w, view.h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!shot) {
    error = SDL_GetError();
    return false;
  }
  bool ok = SDL_RenderReadPixels(renderer_.get(), &view, SDL_PIXELFORMAT_RGBA32, shot->pixels,
                                 shot->pitch) == 0;
  if (!ok) error = std::string("cannot read the frame back: ") + SDL_GetError();
  ok = ok && WritePng(path, shot->w, shot->h, static_cast<const std::uint8_t*>(shot->pixels),
                      shot->pitch, error);
  SDL_FreeSurface(shot);
  return ok;
}

}  // namespace engine
