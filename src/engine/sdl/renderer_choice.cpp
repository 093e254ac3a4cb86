/*
 * Picks between SDL's accelerated and software renderers by ruling out OpenGL that would draw on
 * the processor. Two checks serve this: a look at the device folder before anything opens, and a
 * look at the driver's own name once a renderer exists. A driver named by hint skips both.
 */
#include "engine/sdl/renderer_choice.h"

#include <SDL.h>

#include <array>
#include <filesystem>
#include <string_view>

namespace engine {
namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

#ifdef __linux__
constexpr bool kLinux = true;
#else
constexpr bool kLinux = false;
#endif

// The driver behind the current OpenGL context, or "" for a renderer of another kind.
std::string_view GlDriverName(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 ||
      !std::string_view(info.name).starts_with("opengl"))
    return "";
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

}  // namespace

// A match anywhere in the name counts, since drivers add details around it. An empty name matches
// nothing, so a renderer that is not OpenGL is kept.
bool RasterisesOnProcessor(std::string_view glRenderer) {
  constexpr std::array<std::string_view, 5> kSoftwareDrivers = {
      "llvmpipe", "softpipe", "swrast", "SwiftShader", "Software Rasterizer"};
  for (std::string_view driver : kSoftwareDrivers) {
    if (glRenderer.find(driver) != std::string_view::npos) return true;
  }
  return false;
}

bool HasGraphicsDevice(const std::filesystem::path& devices) {
  std::error_code error;
  // With the error code, a missing dri folder gives an empty loop instead of an exception, and the
  // NVIDIA check below still runs.
  for (const auto& entry : std::filesystem::directory_iterator(devices / "dri", error)) {
    if (entry.path().filename().string().starts_with("renderD")) return true;
  }
  return std::filesystem::exists(devices / "nvidia0", error);
}

SDL_Renderer* CreateGameRenderer(SDL_Window* window) {
  const bool named = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
  if (kLinux && !named && !HasGraphicsDevice("/dev"))
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (renderer && !named && RasterisesOnProcessor(GlDriverName(renderer))) {
    // SDL allows one renderer per window, so this one must go before the software one can be
    // created.
    SDL_DestroyRenderer(renderer);
    renderer = nullptr;
  }
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  return renderer;
}

}  // namespace engine
