// The platform's floor for the desktop figures: an SDL window and renderer like the game's,
// presenting nearly empty frames. Prints the same JSON as `glisse --bench-frames`:
//   {"frames": N, "firstPresentClockNs": T, "medianFrameMs": M, "maxFrameMs": X,
//    "renderer": "software"}
// T is the monotonic clock just after the first present (see desktop_figures). With
// --idle S it presents instead at 60 frames a second, as the game's frame loop does, for a
// second and then S more, and prints the processor time of those S seconds:
//   {"seconds": S, "idleCpuPercent": P}
// With --text 1 every frame after the first also shows the main menu's lines of text, at
// about their sizes on the menu, rasterised (once, after the first frame) by the game's own
// text library (engine::FontLibrary, started as the game starts it): the floor of a first
// menu that prints text, without anything else of the game.
//
//   empty_window [--frames N] [--size WxH] [--idle S] [--text 1]
#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "engine/sdl/renderer_choice.h"
#include "engine/sdl/sdl_fonts.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
  int frames = 300;
  int width = 540;
  int height = 960;
  int idleSeconds = 0;
  bool text = false;
};

bool Parse(int argc, char** argv, Options& options) {
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--frames") == 0) {
      options.frames = std::atoi(argv[i + 1]);
    } else if (std::strcmp(argv[i], "--idle") == 0) {
      options.idleSeconds = std::atoi(argv[i + 1]);
      if (options.idleSeconds <= 0) return false;
    } else if (std::strcmp(argv[i], "--text") == 0) {
      options.text = std::strcmp(argv[i + 1], "1") == 0;
    } else if (std::strcmp(argv[i], "--size") == 0) {
      if (std::sscanf(argv[i + 1], "%dx%d", &options.width, &options.height) != 2) return false;
    } else {
      return false;
    }
  }
  return argc % 2 == 1 && options.frames > 0 && options.width > 0 && options.height > 0;
}

// Set for an OpenGL renderer without vertical sync: as the game does, each frame is waited
// for once presented, so that the time of a frame is the time it takes to draw.
void (*finishFrame)() = nullptr;

// The main menu's lines of text at about their pixel sizes in a 540 x 960 view.
struct MenuLine {
  const char* text;
  int pixels;
  bool bold;
};
constexpr MenuLine kMenuLines[] = {
    {"Faites glisser les lettres, formez le mot", 23, true},
    {"Jouer", 40, true},
    {"0", 28, true},
    {"00:09:59", 30, true},
    {"Cadeau", 20, true},
    {"Son", 18, false},
    {"Sans pub", 18, false},
    {"Facebook", 18, false},
};

// The lines drawn on every frame after the first, one under the other.
std::vector<SDL_Texture*> lines;

void MakeLines(SDL_Renderer* renderer, const engine::FontLibrary& fonts) {
  for (const MenuLine& line : kMenuLines) {
    SDL_Surface* drawn =
        fonts.Render(line.text, line.pixels, line.bold, 0, engine::TextAlign::kCenter);
    if (!drawn) continue;
    lines.push_back(SDL_CreateTextureFromSurface(renderer, drawn));
    SDL_FreeSurface(drawn);
  }
}

// One frame: a cleared screen with one filled rectangle, so the renderer has work to flush,
// and the menu's lines when there are some.
void PaintFrame(SDL_Renderer* renderer, int frame, const Options& options) {
  SDL_SetRenderDrawColor(renderer, 32, 52, 92, 255);
  SDL_RenderClear(renderer);
  SDL_SetRenderDrawColor(renderer, 250, 160, 40, 255);
  const SDL_Rect box{frame % (options.width / 2), options.height / 3, options.width / 2, 90};
  SDL_RenderFillRect(renderer, &box);
  int y = 40;
  for (SDL_Texture* line : lines) {
    SDL_Rect place{20, y, 0, 0};
    SDL_QueryTexture(line, nullptr, nullptr, &place.w, &place.h);
    SDL_RenderCopy(renderer, line, nullptr, &place);
    y += place.h + 20;
  }
  SDL_RenderPresent(renderer);
  if (finishFrame) finishFrame();
}

double ProcessorSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Frames at 60 a second for `seconds`, each followed by a sleep to the next frame's time.
void PresentPaced(SDL_Renderer* renderer, double seconds, int& frame, const Options& options) {
  const Uint64 ticksPerSecond = SDL_GetPerformanceFrequency();
  const Uint64 end = SDL_GetPerformanceCounter() + static_cast<Uint64>(seconds * ticksPerSecond);
  for (Uint64 start; (start = SDL_GetPerformanceCounter()) < end;) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    PaintFrame(renderer, ++frame, options);
    const double left = 1.0 / 60 - static_cast<double>(SDL_GetPerformanceCounter() - start) /
                                       static_cast<double>(ticksPerSecond);
    if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000));
  }
}

// The --idle run: a second to settle, then the measured seconds.
void PrintIdle(SDL_Renderer* renderer, const Options& options) {
  int frame = 0;
  PresentPaced(renderer, 1, frame, options);
  const double before = ProcessorSeconds();
  const Clock::time_point start = Clock::now();
  PresentPaced(renderer, options.idleSeconds, frame, options);
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  std::printf("{\"seconds\":%g,\"idleCpuPercent\":%g}\n", wall,
              100 * (ProcessorSeconds() - before) / wall);
}

// The timed run: `options.frames` frames after the first, as fast as they come.
void PrintFrames(SDL_Renderer* renderer, const SDL_RendererInfo& info,
                 Clock::time_point firstPresent, const Options& options) {
  std::vector<double> frameMs;
  for (int frame = 1; frame <= options.frames; ++frame) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    const Clock::time_point start = Clock::now();
    PaintFrame(renderer, frame, options);
    frameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  const double maxMs = *std::max_element(frameMs.begin(), frameMs.end());
  auto middle = frameMs.begin() + static_cast<std::ptrdiff_t>(frameMs.size() / 2);
  std::nth_element(frameMs.begin(), middle, frameMs.end());
  std::printf(
      "{\"frames\":%d,\"firstPresentClockNs\":%lld,\"medianFrameMs\":%g,\"maxFrameMs\":%g,"
      "\"renderer\":\"%s\"}\n",
      options.frames,
      static_cast<long long>(
          std::chrono::duration_cast<std::chrono::nanoseconds>(firstPresent.time_since_epoch())
              .count()),
      *middle, maxMs, info.name ? info.name : "");
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!Parse(argc, argv, options)) {
    std::fprintf(stderr, "usage: empty_window [--frames N] [--size WxH] [--idle S] [--text 1]\n");
    return 2;
  }
  // As the game does: the software renderer's frame reaches the window without OpenGL.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "empty_window: cannot start SDL video: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("empty", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.width, options.height, SDL_WINDOW_ALLOW_HIGHDPI);
  // The same choice as the game, made the same way.
  SDL_Renderer* renderer = window ? engine::CreateGameRenderer(window) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "empty_window: cannot draw: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  if (info.name && std::strncmp(info.name, "opengl", 6) == 0 &&
      !(info.flags & SDL_RENDERER_PRESENTVSYNC)) {
    finishFrame = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
  }

  std::optional<engine::FontLibrary> fonts;
  if (options.text) fonts.emplace();

  PaintFrame(renderer, 0, options);
  const Clock::time_point firstPresent = Clock::now();
  if (fonts) MakeLines(renderer, *fonts);
  if (options.idleSeconds > 0) {
    PrintIdle(renderer, options);
  } else {
    PrintFrames(renderer, info, firstPresent, options);
  }
  for (SDL_Texture* line : lines)
    SDL_DestroyTexture(line);
  fonts.reset();
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
