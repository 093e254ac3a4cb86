/*
 * Decides whether a start-up refusal also needs a message box, from the run's options and a
 * snapshot of the process's surroundings.
 */
#include "app/refusal_box.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace glisse {
namespace {

// SDL reads its driver name without regard to case.
bool SameName(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    // The cast keeps negative char values out of tolower, where they would be undefined behaviour.
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

bool ShowsRefusalBox(const AppOptions& options, const RefusalViewer& viewer) {
  const bool played = options.screenshotPath.empty() && !options.frames && !options.benchFrames &&
                      !options.benchStartup && !options.benchIdleSeconds;
  const bool realDisplay =
      !SameName(viewer.videoDriver, "offscreen") && !SameName(viewer.videoDriver, "dummy");
  return played && realDisplay && !viewer.stderrIsTerminal;
}

RefusalViewer ThisProcessViewer() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  // The view borrows the environment's own storage, so use it before anything changes that
  // variable.
  return {driver ? driver : "", ::isatty(STDERR_FILENO) == 1};
}

}  // namespace glisse
