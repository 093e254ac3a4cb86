// When a game refused at start-up also says why in a message box: only to a player on a real
// display with no terminal to read the line on, never to a scripted or headless run, which a
// box waiting for a click would hold up.
#include "app/refusal_box.h"

#include <gtest/gtest.h>

#include <string>

namespace glisse {
namespace {

TEST(RefusalBox, ShownOnlyToAPlayerWithADisplayAndNoTerminal) {
  AppOptions played;
  AppOptions screenshot;
  screenshot.screenshotPath = "x.png";
  AppOptions framed;
  framed.frames = 5;
  AppOptions benchFrames;
  benchFrames.benchFrames = 10;
  AppOptions benchStartup;
  benchStartup.benchStartup = true;
  AppOptions benchIdle;
  benchIdle.benchIdleSeconds = 3;
  const struct {
    const char* what;
    const AppOptions& options;
    RefusalViewer viewer;
    bool shown;
  } cases[] = {
      {"started from the desktop's icon", played, {"", false}, true},
      {"a named real driver", played, {"x11", false}, true},
      {"started from a terminal", played, {"", true}, false},
      {"offscreen", played, {"offscreen", false}, false},
      {"dummy, in capitals", played, {"DUMMY", false}, false},
      {"a screenshot", screenshot, {"", false}, false},
      {"a frame budget", framed, {"", false}, false},
      {"--bench-frames", benchFrames, {"", false}, false},
      {"--bench-startup", benchStartup, {"", false}, false},
      {"--bench-idle", benchIdle, {"", false}, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ShowsRefusalBox(c.options, c.viewer), c.shown) << c.what;
}

}  // namespace
}  // namespace glisse
