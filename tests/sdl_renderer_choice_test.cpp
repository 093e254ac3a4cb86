// The game's renderer: OpenGL on a graphics card, SDL's software renderer where OpenGL
// would rasterise on the processor anyway, and whatever the player names in
// SDL_RENDER_DRIVER.
#include "engine/sdl/renderer_choice.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace engine {
namespace {

TEST(SdlRendererChoiceTest, OnlyDriversThatRasteriseOnTheProcessorCountAsSoftware) {
  struct Case {
    const char* glRenderer;
    bool onProcessor;
  };
  const Case cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Google SwiftShader", true},
      {"Mesa X11 Software Rasterizer", true},
      {"Mesa DRI Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 6800 (navi21, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},  // LLVM, a card
      {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
      {"", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RasterisesOnProcessor(c.glRenderer), c.onProcessor) << c.glRenderer;
}

TEST(SdlRendererChoiceTest, AGraphicsDeviceIsARenderNodeOrAnNvidiaCard) {
  struct Case {
    std::vector<std::string> files;
    bool device;
  };
  const Case cases[] = {
      {{}, false},
      {{"dri/card0"}, false},  // a display controller alone draws nothing
      {{"dri/card0", "dri/renderD128"}, true},
      {{"nvidia0", "nvidiactl"}, true},
      {{"null", "tty0"}, false},
  };
  for (const Case& c : cases) {
    const std::filesystem::path devices =
        std::filesystem::temp_directory_path() / ("glisse-devices-" + std::to_string(getpid()));
    for (const std::string& file : c.files) {
      std::filesystem::create_directories((devices / file).parent_path());
      std::ofstream(devices / file).put('\n');
    }
    EXPECT_EQ(HasGraphicsDevice(devices), c.device) << ::testing::PrintToString(c.files);
    std::filesystem::remove_all(devices);
  }
}

// A window in SDL's window-less video driver and the renderer each way of choosing gives.
class SdlRendererChoiceWindow : public ::testing::Test {
 protected:
  SdlRendererChoiceWindow() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, nullptr);
    SDL_Init(SDL_INIT_VIDEO);
  }
  ~SdlRendererChoiceWindow() override {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, nullptr);
    SDL_Quit();
  }
  // The name of the renderer `create` gives a fresh window, "" when none opens.
  template <typename Create>
  static std::string RendererName(Create create) {
    SDL_Window* window = SDL_CreateWindow("choice", 0, 0, 64, 64, 0);
    if (!window) return "";
    SDL_Renderer* renderer = create(window);
    SDL_RendererInfo info{};
    const std::string name = renderer && SDL_GetRendererInfo(renderer, &info) == 0 ? info.name : "";
    if (renderer) SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    return name;
  }
  // The OpenGL driver's own name, "" without OpenGL.
  static std::string GlDriver() {
    std::string driver;
    RendererName([&driver](SDL_Window* window) {
      SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
      using GetString = const unsigned char* (*)(unsigned);
      auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
      const unsigned char* name = renderer && getString ? getString(0x1F01) : nullptr;
      if (name) driver = reinterpret_cast<const char*>(name);
      return renderer;
    });
    return driver;
  }
};

TEST_F(SdlRendererChoiceWindow, SoftwareWhereOpenGLWouldDrawOnTheProcessorAndTheNamedOneKept) {
  const std::string driver = GlDriver();
  if (driver.empty()) GTEST_SKIP() << "no OpenGL here";
  const std::string chosen = RendererName(CreateGameRenderer);
  EXPECT_EQ(chosen == "software", RasterisesOnProcessor(driver)) << driver << ": " << chosen;

  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
  EXPECT_EQ(RendererName(CreateGameRenderer), "opengl") << "the player's choice stands";
}

}  // namespace
}  // namespace engine
