// The desktop benchmark hook and the icon writer, run in the real SDL backend offscreen.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/app_options.h"
#include "app/command_line.h"
#include "game_harness.h"
#include "png_surface.h"

namespace glisse {
namespace {

TEST(BenchFramesTest, LaunchesTheLevelAndPrintsItsFigures) {
  std::ostringstream out, err;
  ASSERT_EQ(RunCommandLine({"--bench-frames", "5", "--bench-level", "22"}, out, err), 0)
      << err.str();
  const std::string json = out.str();
  // A find result of 0 means the output starts with this text, so nothing may be printed ahead of
  // the object, and level, frames and firstPresentClockNs keep this order.
  EXPECT_EQ(json.find("{\"level\":22,\"frames\":5,\"firstPresentClockNs\":"), 0u) << json;
  EXPECT_NE(json.find("\"medianFrameMs\":"), std::string::npos) << json;
  EXPECT_NE(json.find("\"maxFrameMs\":"), std::string::npos) << json;
  EXPECT_EQ(json.back(), '\n');
}

// The window shows the backdrop before the first scene is built, then the main menu.
TEST(BenchFramesTest, StartupPrintsWhenTheBackdropAndThenTheMenuWerePresented) {
  std::ostringstream out, err;
  ASSERT_EQ(RunCommandLine({"--bench-startup"}, out, err), 0) << err.str();
  // Both stay 0 if the output doesn't match; a count of 2 from sscanf needs the two keys spelled
  // and ordered as in the format.
  long long first = 0, menu = 0;
  ASSERT_EQ(
      std::sscanf(out.str().c_str(), "{\"firstPresentClockNs\":%lld,\"menuPresentClockNs\":%lld}",
                  &first, &menu),
      2)
      << out.str();
  EXPECT_LT(first, menu);
}

TEST(BenchFramesTest, RefusesBadValues) {
  // The level cases sit just outside the range: 0 and 105 are refused here, while 104 is accepted
  // below. A number followed by other text, as in 3x, is refused too, and so is --icon-size
  // without --write-icon.
  const std::vector<std::vector<std::string>> cases = {
      {"--bench-frames", "0"},
      {"--bench-frames", "many"},
      {"--bench-frames"},
      {"--bench-level", "0"},
      {"--bench-level", "105"},
      {"--bench-level", "3x"},
      {"--write-icon", ""},
      {"--bench-idle", "0"},
      {"--bench-idle", "soon"},
      {"--write-icon", "i.png", "--icon-size", "8"},
      {"--write-icon", "i.png", "--icon-size", "big"},
      {"--icon-size", "64"},
  };
  for (const auto& args : cases) {
    // A fresh string for each case, so a message left by an earlier one can't satisfy the check
    // that this refusal explains itself.
    std::string error;
    EXPECT_FALSE(ParseAppOptions(args, error)) << ::testing::PrintToString(args);
    EXPECT_NE(error, "") << ::testing::PrintToString(args);
  }
  std::string error;
  const auto options = ParseAppOptions({"--bench-frames", "9", "--bench-level", "104"}, error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->benchFrames, 9);
  EXPECT_EQ(options->benchLevel, 104);
}

// The icon is the game's letter block: drawn (many colours), opaque in the middle, and drawn
// at the size asked for.
TEST(WriteIconTest, WritesTheLetterBlockAsPngAtEachSize) {
  test::TempDataDir dir;
  // The three runs write to the same path, so each must replace the icon before it: a leftover 128
  // pixel file would fail the size check for 192.
  const std::string file = (dir.path() / "glisse.png").string();
  const struct {
    std::vector<std::string> args;
    int side;
  } cases[] = {{{"--write-icon", file}, 128},
               {{"--write-icon", file, "--icon-size", "192"}, 192},
               {{"--write-icon", file, "--icon-size", "512"}, 512}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.side);
    std::ostringstream out, err;
    ASSERT_EQ(RunCommandLine(c.args, out, err), 0) << err.str();
    SDL_Surface* icon = LoadPngSurface(file);
    ASSERT_NE(icon, nullptr) << SDL_GetError();
    EXPECT_EQ(icon->w, c.side);
    EXPECT_EQ(icon->h, c.side);
    std::set<std::uint32_t> colours;
    const auto* pixels = static_cast<const std::uint8_t*>(icon->pixels);
    // Rows are reached through pitch, as SDL may pad them beyond the 4 bytes per pixel that the
    // width needs.
    for (int y = 0; y < icon->h; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(pixels + y * icon->pitch);
      colours.insert(row, row + icon->w);
    }
    EXPECT_GT(colours.size(), 8u);
    const std::uint8_t* middle = pixels + (icon->h / 2) * icon->pitch;
    // Byte 3 of a pixel is read as its alpha: at side 128 this is row 64, byte 64 * 4 + 3 = 259 of
    // that row.
    EXPECT_EQ(middle[(icon->w / 2) * 4 + 3], 255);
    SDL_FreeSurface(icon);
  }
}

}  // namespace
}  // namespace glisse
