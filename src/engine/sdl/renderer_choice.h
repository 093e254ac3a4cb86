// The renderer the game draws with, chosen the same way by everything that opens a game
// window (the game, and the empty window its start-up is measured against).
#pragma once

#include <filesystem>
#include <string_view>

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

// SDL's first accelerated renderer, with vertical sync where it has it; SDL's software
// renderer when nothing accelerated opens, or when the accelerated one is OpenGL drawing on
// the processor (Mesa's llvmpipe on a machine without a graphics card): the software
// renderer then draws the same frames for a fraction of the processor time (the idle main
// menu about 7% of a core, against 40 to 50%). On Linux without any graphics device (see
// HasGraphicsDevice) OpenGL could only draw on the processor, so it is not even tried:
// opening it costs tens of milliseconds of start-up (Mesa loading LLVM). A renderer named
// in SDL_RENDER_DRIVER is kept whatever it is. Null when nothing opens (SDL_GetError says
// why).
SDL_Renderer* CreateGameRenderer(SDL_Window* window);

// True when the device folder `devices` (/dev) holds a graphics device that OpenGL could
// draw with: a render node of a kernel graphics driver (dri/renderD*) or an NVIDIA card.
bool HasGraphicsDevice(const std::filesystem::path& devices);

// True for the name an OpenGL driver gives itself (GL_RENDERER) when it rasterises on the
// processor.
bool RasterisesOnProcessor(std::string_view glRenderer);

}  // namespace engine
