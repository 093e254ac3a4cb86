// The SDL backend under the software renderer, which draws pictures from copies made at the
// size, turn and tint they are drawn with: a frame drawn from the copies looks as SDL drew
// it from the pictures themselves, and nothing hidden behind an opaque picture is lost.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/sdl/sdl_backend.h"
#include "png_surface.h"

namespace engine {
namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Shot = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A picture with a colour gradient across and an alpha gradient down (opaque if asked).
std::shared_ptr<ImageData> Gradient(int width, int height, bool opaque) {
  auto image = std::make_shared<ImageData>();
  image->name = "gradient";
  image->width = width;
  image->height = height;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const auto across = static_cast<std::uint8_t>(255 * x / (width - 1));
      const auto down = static_cast<std::uint8_t>(opaque ? 255 : 255 * y / (height - 1));
      image->rgba.insert(image->rgba.end(), {across, static_cast<std::uint8_t>(255 - across),
                                             static_cast<std::uint8_t>(x % 7 * 30), down});
    }
  }
  return image;
}

// A large see-through picture that changes slowly from pixel to pixel, as a glow does:
// colour across, alpha down.
std::shared_ptr<ImageData> Smooth(int side) {
  auto image = std::make_shared<ImageData>();
  image->name = "smooth";
  image->width = image->height = side;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const auto across = static_cast<std::uint8_t>(255 * x / (side - 1));
      const auto down = static_cast<std::uint8_t>(55 + 200 * y / (side - 1));
      image->rgba.insert(image->rgba.end(), {across, static_cast<std::uint8_t>(255 - across),
                                             static_cast<std::uint8_t>(128), down});
    }
  }
  return image;
}

DrawCommand Sprite(std::shared_ptr<ImageData> image, Vec2 center, Vec2 size, float rotation = 0,
                   Color color = Color::White()) {
  DrawCommand command;
  command.image = std::move(image);
  command.center = center;
  command.size = size;
  command.rotation = rotation;
  command.color = color;
  return command;
}

DrawCommand Rect(Vec2 center, Vec2 size, Color color) {
  DrawCommand command;
  command.kind = DrawCommand::Kind::kRect;
  command.center = center;
  command.size = size;
  command.color = color;
  return command;
}

// The picture `save` writes to a PNG file, read back in RGBA.
Shot ReadBack(const std::function<bool(const std::string&, std::string&)>& save) {
  static int saved = 0;
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() /
      ("glisse-soft-" + std::to_string(getpid()) + "-" + std::to_string(saved++) + ".png");
  std::string error;
  EXPECT_TRUE(save(path.string(), error)) << error;
  Shot shot(LoadPngSurface(path.string()));
  std::filesystem::remove(path);
  return shot;
}

class SdlSoftwareDrawingTest : public ::testing::Test {
 protected:
  static SdlBackendConfig Config() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SdlBackendConfig config;
    config.viewSize = {200, 100};
    config.fitToDesktop = false;
    config.log = [](const std::string&) {};
    return config;
  }
  ~SdlSoftwareDrawingTest() override { SDL_SetHint(SDL_HINT_RENDER_DRIVER, nullptr); }

  // The view as the backend paints `list` now, read back in RGBA.
  Shot Take(const DrawList& list) {
    return ReadBack([&](const std::string& path, std::string& error) {
      return backend.SaveScreenshot(list, path, error);
    });
  }
  static const std::uint8_t* At(const Shot& shot, int x, int y) {
    return static_cast<const std::uint8_t*>(shot->pixels) + y * shot->pitch + x * 4;
  }
  // Pixels whose colour differs by more than `tolerance` in some channel.
  static int Differing(const Shot& a, const Shot& b, int tolerance) {
    int count = 0;
    for (int y = 0; y < a->h; ++y) {
      for (int x = 0; x < a->w; ++x) {
        for (int c = 0; c < 3; ++c) {
          if (std::abs(At(a, x, y)[c] - At(b, x, y)[c]) > tolerance) {
            ++count;
            break;
          }
        }
      }
    }
    return count;
  }

  SdlBackend backend{Config()};
};

TEST_F(SdlSoftwareDrawingTest, CopiesDrawWhatSdlDrewFromThePictures) {
  const auto see_through = Gradient(40, 20, false);
  const auto opaque = Gradient(30, 30, true);
  // Opaque inside a see-through frame, as a panel is: its face is copied, the frame blended.
  const auto framed = Gradient(40, 30, true);
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 40; ++x) {
      if (x < 3 || y < 3 || x > 36 || y > 26) framed->rgba[(y * 40 + x) * 4 + 3] = 100;
    }
  }
  const DrawList list = {
      Rect({100, 50}, {180, 80}, {0.2f, 0.3f, 0.6f, 1}),
      Sprite(framed, {100, 50}, {80, 60}, 0, {0.9f, 1, 0.8f, 1}),
      // Scaled up and down, tinted, faded, turned by quarters and mirrored.
      Sprite(see_through, {50, 50}, {70, 35}, 0, {1, 0.8f, 0.6f, 0.9f}),
      Sprite(see_through, {120, 30}, {-26, 13}),
      Sprite(opaque, {160, 60}, {45, 45}, 90, {0.9f, 0.9f, 1, 1}),
      Sprite(opaque, {110, 75}, {20, -30}, -90),
      Sprite(see_through, {150, 20}, {30, 15}, 180),
  };
  // The first time a picture is drawn some way, SDL scales, turns and tints it; the second
  // time (here in the same frame), it comes from a copy made that way.
  const Shot bySdl = Take(list);
  const Shot fromCopies = Take(list);
  ASSERT_TRUE(bySdl && fromCopies);
  // Tints are baked into the copies, so blending rounds a little differently; nothing moves.
  EXPECT_EQ(Differing(bySdl, fromCopies, 3), 0);

  backend.Present(list, Color::Black());
  backend.Present(list, Color::Black());
  const Shot later = Take(list);
  ASSERT_TRUE(later);
  EXPECT_EQ(Differing(fromCopies, later, 0), 0) << "frames from the copies keep their look";
}

TEST_F(SdlSoftwareDrawingTest, PicturesTurnedByAnyAngleLandWhereSdlTurnsThem) {
  const auto see_through = Gradient(40, 20, false);
  const auto opaque = Gradient(30, 30, true);
  const DrawList list = {
      Rect({100, 50}, {180, 80}, {0.2f, 0.3f, 0.6f, 1}),
      Sprite(see_through, {50, 50}, {70, 35}, 30, {1, 0.8f, 0.6f, 0.9f}),
      Sprite(opaque, {150, 45}, {45, 45}, -17),
      Sprite(see_through, {110, 70}, {-30, 15}, 200),
  };
  // Drawn by SDL first, then from a copy turned as each frame comes (roughly while the
  // turn may still be moving, smoothly once it held still).
  const Shot bySdl = Take(list);
  const Shot rough = Take(list);
  const Shot smooth = Take(list);
  ASSERT_TRUE(bySdl && rough && smooth);
  // Only pixels along the pictures' edges may differ much (SDL darkens them): a picture
  // turned the other way, or off by a pixel, differs over much more.
  const int edges = 2 * ((70 + 35) * 2 + 45 * 4 + (30 + 15) * 2);
  EXPECT_LT(Differing(bySdl, smooth, 40), edges);
  EXPECT_LT(Differing(bySdl, rough, 40), edges);
  EXPECT_EQ(Differing(smooth, Take(list), 0), 0) << "a turn held still keeps its look";
}

TEST_F(SdlSoftwareDrawingTest, ALargePictureTurningEveryFrameLandsWhereSdlTurnsIt) {
  // Larger than the view, so its edges lie outside: every pixel should match SDL's.
  const auto large = Smooth(300);
  // A panel drawn over it, opaque but for its top and bottom rows: what it hides is left
  // out of the turn, what shows through its edges is not.
  const auto panel = Gradient(60, 40, true);
  for (int y : {0, 1, 2, 37, 38, 39}) {
    for (int x = 0; x < 60; ++x)
      panel->rgba[(y * 60 + x) * 4 + 3] = y % 2 ? 0 : 120;
  }
  for (const float degrees : {10.0f, 11.5f, 12.25f, 200.0f}) {
    const DrawList list = {
        Rect({100, 50}, {200, 100}, {0.2f, 0.3f, 0.6f, 1}),
        Sprite(large, {95, 55}, {310, 290}, degrees, {1, 0.9f, 0.7f, 0.9f}),
        Sprite(panel, {110, 45}, {-90, 61}),
    };
    const Shot bySdl = Take(list);
    const Shot turning = Take(list);  // from a coarser copy while it moves
    ASSERT_TRUE(bySdl && turning);
    EXPECT_EQ(Differing(bySdl, turning, 6), 0) << degrees << " degrees";
  }
}

TEST_F(SdlSoftwareDrawingTest, ADimmedScreenIsLeftOutOnlyWherePanelsCoverItWhole) {
  const auto backdrop = Gradient(200, 100, true);
  // A panel opaque but for its top and bottom rows and a see-through copy of it, which
  // covers nothing whole: the shade beneath it is painted all over.
  auto panel = [](std::uint8_t faceAlpha) {
    auto image = Gradient(60, 40, true);
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 60; ++x)
        image->rgba[(y * 60 + x) * 4 + 3] = y < 3 || y > 36 ? 90 : faceAlpha;
    }
    return image;
  };
  auto scene = [&](std::shared_ptr<ImageData> over) {
    return DrawList{Sprite(backdrop, {100, 50}, {200, 100}),
                    Rect({100, 50}, {200, 100}, {0, 0, 0, 0.6f}),
                    Sprite(std::move(over), {90.3f, 45}, {-110, 71})};
  };
  const DrawList covered = scene(panel(255)), dimmedAll = scene(panel(254));
  for (int time = 0; time < 2; ++time) {  // drawn by SDL, then from copies
    const Shot shot = Take(covered);
    const Shot reference = Take(dimmedAll);
    ASSERT_TRUE(shot && reference);
    EXPECT_EQ(Differing(shot, reference, 3), 0) << "time " << time;
  }
}

TEST_F(SdlSoftwareDrawingTest, OnlyAnOpaquePictureOverTheWholeViewHidesWhatIsBeneath) {
  const auto opaque = Gradient(20, 10, true);
  const auto see_through = Gradient(20, 10, false);
  const DrawCommand red = Rect({100, 50}, {200, 100}, {1, 0, 0, 1});
  struct Case {
    const char* what;
    DrawCommand over;
    bool redShows;
  };
  const Case cases[] = {
      {"opaque, whole view", Sprite(opaque, {100, 50}, {200, 100}), false},
      {"opaque, faded", Sprite(opaque, {100, 50}, {200, 100}, 0, {1, 1, 1, 0.5f}), true},
      {"see-through", Sprite(see_through, {100, 50}, {200, 100}), true},
      {"opaque, short of the top row", Sprite(opaque, {100, 49.5f}, {200, 99}), true},
      {"opaque rectangle, whole view", Rect({100, 50}, {200, 100}, {0, 1, 0, 1}), false},
      {"rectangle, faded", Rect({100, 50}, {200, 100}, {0, 1, 0, 0.5f}), true},
  };
  for (const Case& c : cases) {
    for (int time = 0; time < 3; ++time) {  // drawn by SDL, then from copies
      Take({cases[0].over});                // no red left over from the frame before
      const Shot shot = Take({red, c.over});
      ASSERT_TRUE(shot);
      // The top row at the left: the opaque gradient is green there, never red.
      const std::uint8_t* corner = At(shot, 0, 0);
      EXPECT_EQ(corner[0] > 100, c.redShows) << c.what << ", time " << time;
    }
  }
}

// The view as `backend` last presented it, read back in RGBA.
Shot Presented(SdlBackend& backend) {
  return ReadBack([&](const std::string& path, std::string& error) {
    return backend.SavePresentedFrame(path, error);
  });
}

DrawCommand Text(const std::string& text, Vec2 center) {
  DrawCommand command;
  command.kind = DrawCommand::Kind::kText;
  command.text = text;
  command.center = center;
  command.size = {90, 30};
  command.fontSize = 22;
  command.color = {0.1f, 0.1f, 0.1f, 1};
  return command;
}

TEST_F(SdlSoftwareDrawingTest, FramesPaintedInPartLookLikeFramesPaintedWhole) {
  SdlBackendConfig config = Config();
  config.viewSize = {400, 300};
  SdlBackend inPart(config);
  config.paintWhole = true;
  SdlBackend whole(config);
  const auto backdrop = Gradient(200, 100, true);
  const auto glow = Smooth(300);  // large enough to turn from a coarser copy
  const auto badge = Gradient(24, 24, false);
  const auto panel = Gradient(50, 30, true);
  // One command changes at a time, or several, or none; the list grows and shrinks; things
  // land between whole pixels; a picture turns for a while over others holding still.
  auto frame = [&](float glowTurn, Vec2 badgeAt, const char* word, float shade, bool extra) {
    DrawList list = {
        Sprite(backdrop, {200, 150}, {400, 300}),
        Sprite(badge, badgeAt, {24.6f, 24.6f}),
        Rect({200, 150}, {400, 300}, {0, 0, 0, shade}),
        Sprite(glow, {150.3f, 160.7f}, {270, 270}, glowTurn, {1, 0.9f, 0.6f, 0.9f}),
        Sprite(panel, {152, 150}, {100, 60}),
        Text(word, {330, 250}),
    };
    if (extra) list.insert(list.begin() + 2, Sprite(badge, {370, 20}, {-30, 30}, 90));
    return list;
  };
  // The same under an opaque veil over the whole view.
  auto veiled = [&](DrawList list, Color colour) {
    list.push_back(Rect({200, 150}, {400, 300}, colour));
    return list;
  };
  const Color purple{0.2f, 0.1f, 0.3f, 1};
  const DrawList frames[] = {
      // Plain views: the background alone, then veils of its colour or another.
      {},
      veiled(frame(0, {30, 20}, "Un", 0.5f, false), Color::Black()),
      veiled(frame(0, {30, 20}, "Un", 0.5f, false), purple),
      veiled(frame(0, {30, 20}, "Un", 0.5f, false), purple),
      veiled(frame(0, {30, 20}, "Un", 0.5f, false), Color::Black()),
      frame(0, {30, 20}, "Un", 0.5f, false),
      frame(4, {33.4f, 20}, "Un", 0.5f, false),
      frame(8, {33.4f, 20}, "Deux", 0.5f, false),
      frame(8, {33.4f, 20}, "Deux", 0.5f, false),
      frame(8, {33.4f, 20}, "Deux", 0.5f, false),
      frame(8, {33.4f, 20}, "Deux", 0.6f, false),
      frame(8, {33.4f, 20}, "Deux", 0.6f, true),
      frame(8, {33.4f, 20}, "Deux", 0.6f, true),
      frame(9, {340, 30.5f}, "Deux", 0.6f, false),
      frame(9, {340, 30.5f}, "Deux", 0.6f, false),
      frame(9.5f, {30.5f, 280}, "Deux", 0.6f, false),
      frame(9.5f, {30.5f, 280}, "Deux", 0.6f, false),
      // Turning over what holds still, which changes in turn.
      frame(11, {30.5f, 280}, "Deux", 0.6f, false),
      frame(12, {30.5f, 280}, "Deux", 0.6f, false),
      frame(13, {30.5f, 280}, "Deux", 0.6f, false),
      frame(14, {30.5f, 280}, "Deux", 0.7f, false),
      frame(15, {30.5f, 280}, "Deux", 0.7f, false),
      frame(16, {30.5f, 280}, "Deux", 0.7f, false),
      frame(17, {30.5f, 280}, "Deux", 0.7f, false),
      frame(18, {90, 200}, "Deux", 0.7f, false),
      frame(19, {90, 200}, "Deux", 0.7f, false),
      frame(20, {90, 200}, "Deux", 0.7f, false),
  };
  for (std::size_t i = 0; i < std::size(frames); ++i) {
    inPart.Present(frames[i], Color::Black());
    whole.Present(frames[i], Color::Black());
    const Shot partly = Presented(inPart);
    const Shot painted = Presented(whole);
    ASSERT_TRUE(partly && painted);
    EXPECT_EQ(Differing(partly, painted, 0), 0) << "frame " << i;
  }
}

TEST_F(SdlSoftwareDrawingTest, WhatAVeilHidesIsDrawnAsOnItsSecondFrameOnceUncovered) {
  SdlBackendConfig config = Config();
  config.paintWhole = true;
  SdlBackend veiled(config);
  SdlBackend plain(config);
  const auto backdrop = Gradient(50, 25, true);
  const auto badge = Gradient(24, 24, false);
  // Scaled, tinted, turned by any angle and by a quarter, mirrored; a text; a veil fading.
  const DrawList shown = {
      Sprite(backdrop, {100, 50}, {200, 100}, 0, {0.9f, 0.8f, 1, 1}),
      Sprite(badge, {40, 50}, {50, 50}, 12, {1, 0.9f, 0.6f, 0.9f}),
      Sprite(badge, {150, 40}, {36, -30}, 90, {0.8f, 1, 1, 0.8f}),
      Text("Un", {140, 70}),
      Rect({100, 50}, {200, 100}, {0.2f, 0.1f, 0.3f, 0.4f}),
  };
  DrawList covered = shown;
  covered.back().color.a = 1;  // the veil as its fade begins, over everything

  veiled.Present(covered, Color::Black());
  const Shot veil = Presented(veiled);
  ASSERT_TRUE(veil);
  for (int y = 0; y < veil->h; ++y) {
    for (int x = 0; x < veil->w; ++x) {
      const std::uint8_t* pixel = At(veil, x, y);
      ASSERT_EQ(std::vector<int>(pixel, pixel + 3), (std::vector<int>{51, 26, 77}))
          << x << "," << y;
    }
  }
  plain.Present(shown, Color::Black());
  const Shot firstShown = Presented(plain);
  // Once the veil thins, the frame is the one a second drawing gives: from copies made while
  // it hid them.
  veiled.Present(shown, Color::Black());
  plain.Present(shown, Color::Black());
  const Shot uncovered = Presented(veiled);
  const Shot secondShown = Presented(plain);
  ASSERT_TRUE(firstShown && uncovered && secondShown);
  EXPECT_GT(Differing(firstShown, secondShown, 0), 0) << "SDL's first drawing differs a little";
  EXPECT_EQ(Differing(uncovered, secondShown, 0), 0);

  // Pictures still being painted when the veiled frame was built reach its commands only
  // after it was presented: counted as drawn hidden then, they are drawn as the others.
  SdlBackend late(config);
  DrawList unfinished = covered;
  unfinished[1].image = nullptr;
  unfinished[2].image = nullptr;
  ASSERT_EQ(late.HiddenByCover(unfinished), 4u);
  late.Present(unfinished, Color::Black());
  late.CountHiddenAsDrawn(covered, {1, 2});
  late.Present(shown, Color::Black());
  const Shot lateShown = Presented(late);
  ASSERT_TRUE(lateShown);
  EXPECT_EQ(Differing(lateShown, secondShown, 0), 0);
}

TEST_F(SdlSoftwareDrawingTest, AWindowGrownToFullScreenIsPaintedWhole) {
  SdlBackendConfig config = Config();
  config.paintWhole = true;
  SdlBackend whole(config);
  const auto backdrop = Gradient(200, 100, true);
  const auto glow = Smooth(80);
  auto frame = [&](float turn) {
    return DrawList{Sprite(backdrop, {100, 50}, {200, 100}),
                    Sprite(glow, {60, 50}, {80, 80}, turn)};
  };
  for (SdlBackend* each : {&backend, &whole}) {
    each->Present(frame(0), Color::Black());
    each->Present(frame(1), Color::Black());
  }
  // F11: the window fills the screen, the view letterboxed in it, bars and all.
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_F11;
  std::vector<PlatformEvent> events;
  for (SdlBackend* each : {&backend, &whole}) {
    ASSERT_EQ(SDL_PushEvent(&key), 1);
    each->PollEvents(events);
  }
  for (int i = 2; i < 5; ++i) {
    backend.Present(frame(static_cast<float>(i)), Color::Black());
    whole.Present(frame(static_cast<float>(i)), Color::Black());
    const Shot partly = Presented(backend);
    const Shot painted = Presented(whole);
    ASSERT_TRUE(partly && painted);
    ASSERT_EQ(partly->w, painted->w);
    EXPECT_EQ(Differing(partly, painted, 0), 0) << "frame " << i;
  }
}

}  // namespace
}  // namespace engine
