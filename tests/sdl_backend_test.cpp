#include "engine/sdl/sdl_backend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "png_surface.h"

namespace engine {
namespace {

TEST(ViewFitTest, LetterboxesAndFlipsY) {
  struct Case {
    Vec2 output;
    Vec2 outputPoint;
    Vec2 viewPoint;
  };
  // A 540×960 view in windows of other shapes: bars left and right, or above and below.
  const Case cases[] = {
      {{540, 960}, {0, 0}, {0, 960}},          // same size: only y flips
      {{540, 960}, {540, 960}, {540, 0}},      //
      {{1080, 1920}, {540, 960}, {270, 480}},  // high density: twice the pixels
      {{1920, 960}, {690, 960}, {0, 0}},       // wide: bars of 690 on each side
      {{1920, 960}, {1230, 0}, {540, 960}},    //
      {{540, 1920}, {270, 480}, {270, 960}},   // tall: bars of 480 above and below
      {{540, 1920}, {0, 1440}, {0, 0}},        //
      {{1920, 960}, {100, 480}, {-590, 480}},  // in a bar: outside the view
  };
  for (const Case& c : cases) {
    ViewFit fit = ViewFit::Fit({540, 960}, c.output);
    Vec2 view = fit.OutputToView(c.outputPoint);
    EXPECT_NEAR(view.x, c.viewPoint.x, 1e-3) << c.output.x << "x" << c.output.y;
    EXPECT_NEAR(view.y, c.viewPoint.y, 1e-3) << c.output.x << "x" << c.output.y;
    Vec2 back = fit.ViewToOutput(view);
    EXPECT_NEAR(back.x, c.outputPoint.x, 1e-3);
    EXPECT_NEAR(back.y, c.outputPoint.y, 1e-3);
  }
}

// A real window in SDL's window-less video driver, the size of its 200×100 view.
class SdlBackendTest : public ::testing::Test {
 protected:
  static SdlBackendConfig Config() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    SdlBackendConfig config;
    config.viewSize = {200, 100};
    config.fitToDesktop = false;
    config.log = [](const std::string&) {};
    return config;
  }
  std::vector<PlatformEvent> Poll() {
    std::vector<PlatformEvent> events;
    backend.PollEvents(events);
    return events;
  }
  static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }
  static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    event.button.which = which;
    return event;
  }
  static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
  }
  static SDL_Event Window(SDL_WindowEventID what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
  }
  static SDL_Event KeyDown(SDL_Keycode key, Uint16 modifiers = KMOD_NONE) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.keysym.mod = modifiers;
    return event;
  }

  SdlBackend backend{Config()};
};

using Kind = PlatformEvent::Kind;

TEST_F(SdlBackendTest, MouseAndTouchAreOnePointerWithYUp) {
  Poll();  // whatever the window said when it opened
  Push(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
  Push(Mouse(SDL_MOUSEBUTTONDOWN, 50, 50, SDL_TOUCH_MOUSEID));  // SDL's copy of a touch
  Push(Mouse(SDL_MOUSEBUTTONUP, 30, 0));
  Push(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
  Push(Finger(SDL_FINGERDOWN, 2, 0.1f, 0.1f));  // a second finger is ignored
  Push(Finger(SDL_FINGERMOTION, 2, 0.2f, 0.2f));
  Push(Finger(SDL_FINGERMOTION, 1, 0.25f, 0.75f));
  Push(Finger(SDL_FINGERUP, 1, 1, 1));
  Push(Finger(SDL_FINGERDOWN, 2, 0, 0));  // after the first lifts, a new touch counts
  std::vector<PlatformEvent> events = Poll();
  struct Expected {
    Kind kind;
    Vec2 position;
  };
  const Expected expected[] = {
      {Kind::kPointerDown, {10, 80}},  {Kind::kPointerUp, {30, 100}},
      {Kind::kPointerDown, {100, 50}}, {Kind::kPointerMove, {50, 25}},
      {Kind::kPointerUp, {200, 0}},    {Kind::kPointerDown, {0, 100}},
  };
  ASSERT_EQ(events.size(), std::size(expected));
  for (std::size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i].kind, expected[i].kind) << i;
    EXPECT_NEAR(events[i].position.x, expected[i].position.x, 0.01) << i;
    EXPECT_NEAR(events[i].position.y, expected[i].position.y, 0.01) << i;
  }
}

// A window resized or switched to fullscreen (F11) under a button or finger held down lays
// the view out again: what was pressed is no longer under the pointer, and letting go then
// slid the held block the way the new layout put the pointer. A window minimised or left
// for another meanwhile misses the release: coming back, the mere motion of the mouse slid
// blocks. Each time the press ends pressing nothing, its release is ignored, and the next
// press counts.
TEST_F(SdlBackendTest, APressHeldWhileTheWindowChangesOrGoesPressesNothing) {
  for (const SDL_WindowEventID change :
       {SDL_WINDOWEVENT_SIZE_CHANGED, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED}) {
    SCOPED_TRACE(change);
    Poll();
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
    Push(Window(change));
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 150;
    motion.motion.y = 20;
    Push(motion);
    Push(Mouse(SDL_MOUSEBUTTONUP, 150, 20));
    Push(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    Push(Window(change));
    Push(Finger(SDL_FINGERMOTION, 1, 0.9f, 0.5f));
    Push(Finger(SDL_FINGERUP, 1, 0.9f, 0.5f));
    Push(Window(change));  // nothing held: nothing to call off
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 30, 0));
    Push(Mouse(SDL_MOUSEBUTTONUP, 30, 0));
    std::vector<PlatformEvent> events = Poll();
    std::erase_if(events, [](const PlatformEvent& event) {
      return event.kind == Kind::kBackground || event.kind == Kind::kForeground;
    });
    const Kind expected[] = {Kind::kPointerDown, Kind::kPointerCancel, Kind::kPointerMove,
                             Kind::kPointerDown, Kind::kPointerCancel, Kind::kPointerDown,
                             Kind::kPointerUp};
    ASSERT_EQ(events.size(), std::size(expected));
    for (std::size_t i = 0; i < events.size(); ++i)
      EXPECT_EQ(events[i].kind, expected[i]) << i;
    EXPECT_NEAR(events[1].position.x, 10, 0.01) << "called off where it was held";
    EXPECT_NEAR(events[4].position.x, 100, 0.01);
    Push(Window(SDL_WINDOWEVENT_RESTORED));
  }
}

TEST_F(SdlBackendTest, KeysQuitAndBackgroundChanges) {
  Poll();
  Push(KeyDown(SDLK_SPACE));
  Push(KeyDown(SDLK_a));  // not one the game listens to
  Push(KeyDown(SDLK_RETURN));
  Push(KeyDown(SDLK_ESCAPE));
  Push(KeyDown(SDLK_z));  // a plain Z is no shortcut
  Push(KeyDown(SDLK_z, KMOD_LCTRL));
  Push(KeyDown(SDLK_BACKSPACE));
  Push(KeyDown(SDLK_TAB));
  Push(KeyDown(SDLK_TAB, KMOD_LSHIFT));
  Push(KeyDown(SDLK_LEFT));
  Push(KeyDown(SDLK_RIGHT));
  Push(KeyDown(SDLK_UP));
  Push(KeyDown(SDLK_DOWN));
  Push(Window(SDL_WINDOWEVENT_MINIMIZED));
  SDL_Event willBackground{};
  willBackground.type = SDL_APP_WILLENTERBACKGROUND;  // the same change, reported twice
  Push(willBackground);
  Push(Window(SDL_WINDOWEVENT_RESTORED));
  Push(Window(SDL_WINDOWEVENT_RESTORED));  // also sent after un-maximising
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  std::vector<PlatformEvent> events = Poll();
  ASSERT_EQ(events.size(), 14u);
  const Key expectedKeys[] = {Key::kSpace,     Key::kEnter, Key::kEscape,  Key::kUndo,
                              Key::kBackspace, Key::kTab,   Key::kBackTab, Key::kLeft,
                              Key::kRight,     Key::kUp,    Key::kDown};
  for (std::size_t i = 0; i < std::size(expectedKeys); ++i) {
    EXPECT_EQ(events[i].kind, Kind::kKeyDown) << i;
    EXPECT_EQ(events[i].key, expectedKeys[i]) << i;
  }
  EXPECT_EQ(events[11].kind, Kind::kBackground);
  EXPECT_EQ(events[12].kind, Kind::kForeground);
  EXPECT_EQ(events[13].kind, Kind::kQuit);
}

struct Rgb {
  int r, g, b;
};

Rgb PixelAt(SDL_Surface* surface, int x, int y) {
  Uint8 r = 0, g = 0, b = 0;
  const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
  Uint32 pixel = 0;
  std::memcpy(&pixel, row + x * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
  SDL_GetRGB(pixel, surface->format, &r, &g, &b);
  return {r, g, b};
}

void ExpectColor(SDL_Surface* surface, int x, int y, Rgb want) {
  Rgb got = PixelAt(surface, x, y);
  EXPECT_NEAR(got.r, want.r, 8) << "at " << x << "," << y;
  EXPECT_NEAR(got.g, want.g, 8) << "at " << x << "," << y;
  EXPECT_NEAR(got.b, want.b, 8) << "at " << x << "," << y;
}

TEST_F(SdlBackendTest, ScreenshotShowsTheDrawListUprightAndTinted) {
  // A 40×10 picture: left half green, right half white.
  auto picture = std::make_shared<ImageData>();
  picture->width = 40;
  picture->height = 10;
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 40; ++x) {
      Uint8 rb = x < 20 ? 0 : 255;
      picture->rgba.insert(picture->rgba.end(), {rb, 255, rb, 255});
    }
  }
  DrawList list(3);
  list[0].kind = DrawCommand::Kind::kRect;
  list[0].center = {50, 75};  // upper left quarter of the view
  list[0].size = {20, 20};
  list[0].color = {1, 0, 0, 1};
  list[1].image = picture;  // turned a quarter counter-clockwise: its right half points up
  list[1].center = {150, 50};
  list[1].size = {40, 10};
  list[1].rotation = 90;
  list[1].color = {1, 1, 0, 1};             // white becomes yellow; green stays green
  list[2].kind = DrawCommand::Kind::kText;  // far too big for its box: shrunk to fit
  list[2].text = "Niveau 1-1 — É È à ç";
  list[2].center = {100, 15};
  list[2].size = {120, 16};
  list[2].fontSize = 80;
  backend.Present(list, Color::Black());

  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("glisse-shot-" + std::to_string(getpid()) + ".png");
  std::string error;
  ASSERT_TRUE(backend.SaveScreenshot(list, path.string(), error)) << error;
  SDL_Surface* shot = LoadPngSurface(path.string());
  ASSERT_NE(shot, nullptr) << SDL_GetError();
  EXPECT_EQ(shot->w, 200);
  EXPECT_EQ(shot->h, 100);
  ExpectColor(shot, 50, 25, {255, 0, 0});
  ExpectColor(shot, 50, 75, {0, 0, 0});
  ExpectColor(shot, 150, 40, {255, 255, 0});
  ExpectColor(shot, 150, 60, {0, 255, 0});
  ExpectColor(shot, 130, 50, {0, 0, 0});
  int inkInBox = 0, inkOutside = 0;
  for (int y = 70; y < 100; ++y) {
    for (int x = 0; x < 200; ++x) {
      bool lit = PixelAt(shot, x, y).r > 40;
      bool inBox = x >= 40 && x < 160 && y >= 77 && y < 93;
      (inBox ? inkInBox : inkOutside) += lit;
    }
  }
  EXPECT_GT(inkInBox, 20);
  EXPECT_EQ(inkOutside, 0);
  SDL_FreeSurface(shot);
  std::filesystem::remove(path);
}

TEST_F(SdlBackendTest, RasterizedTextHasTheAskedHeight) {
  std::shared_ptr<ImageData> image = backend.GetPlatform().RasterizeText("É", 64, true);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->height, 64);
  EXPECT_GT(image->width, 10);
  ASSERT_EQ(image->rgba.size(), static_cast<std::size_t>(image->width) * 64 * 4);
  int opaque = 0;
  for (std::size_t i = 3; i < image->rgba.size(); i += 4)
    opaque += image->rgba[i] > 128;
  EXPECT_GT(opaque, 100);
}

TEST_F(SdlBackendTest, VoicesFollowTheirOwnSound) {
  auto tone = [] {
    auto clip = std::make_shared<AudioClipData>();
    clip->sampleRate = 22050;
    clip->samples.assign(22050, 1000);  // a second long
    return clip;
  };
  AudioOutput& audio = backend.Audio();
  EXPECT_LT(audio.Play(nullptr, 1, false), 0);
  std::shared_ptr<AudioClipData> first = tone();
  int a = audio.Play(first, 1, false);
  ASSERT_GE(a, 0);
  EXPECT_TRUE(audio.IsPlaying(a));
  audio.Stop(a);
  EXPECT_FALSE(audio.IsPlaying(a));
  // The next sound may take the freed channel; the stopped voice must stay stopped.
  int b = audio.Play(first, 1, true);
  EXPECT_NE(a, b);
  EXPECT_TRUE(audio.IsPlaying(b));
  EXPECT_FALSE(audio.IsPlaying(a));
  audio.Stop(a);
  EXPECT_TRUE(audio.IsPlaying(b));
  // A clip dropped by the game keeps playing until it ends or is stopped.
  first.reset();
  int c = audio.Play(tone(), 0.5f, false);
  EXPECT_TRUE(audio.IsPlaying(b));
  EXPECT_TRUE(audio.IsPlaying(c));
  audio.Stop(b);
  EXPECT_FALSE(audio.IsPlaying(b));
}

}  // namespace
}  // namespace engine
