/*
 * Runs the screenshots command through its own entry point and checks its exit status, its two
 * output streams and the files it leaves. The long test walks the game once in a single view, then
 * loads each picture back through Read, which reduces a PNG to its size, colour count and raw
 * pixels. Those are enough to tell a blank picture, or a walk that stayed on one screen. The other
 * tests cover the arguments: which views a command line selects, and which command lines are
 * refused.
 */
#include "app/gallery_command.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game_harness.h"
#include "png_surface.h"

namespace glisse {
namespace {

namespace fs = std::filesystem;

// Every screen the walk visits, as its pictures are named.
const std::vector<std::string> kScreens = {
    "menu", "reward-ready", "reward", "levels", "locked-stage", "coin-shop", "level1-tutorial",
    "win",  "mid-play",     "pause",  "bomb",   "booster-shop", "teleport",  "win-again",
};

struct Picture {
  int width = 0, height = 0;
  std::size_t colours = 0;
  std::string pixels;
};

// A file that cannot be loaded gives an empty Picture, so the caller's size checks fail with the
// file's name instead of crashing.
Picture Read(const fs::path& file) {
  Picture picture;
  SDL_Surface* rgba = LoadPngSurface(file);
  if (!rgba) return picture;
  picture.width = rgba->w;
  picture.height = rgba->h;
  std::set<std::uint32_t> colours;
  for (int y = 0; y < rgba->h; ++y) {
    // The pitch is in bytes and may include padding after the row, so it is divided by 4 to step
    // in whole pixels. Only the row's real pixels are kept: 540 across give 2160 bytes.
    const auto* row = static_cast<const std::uint32_t*>(rgba->pixels) + y * rgba->pitch / 4;
    colours.insert(row, row + rgba->w);
    picture.pixels.append(reinterpret_cast<const char*>(row), rgba->w * 4u);
  }
  picture.colours = colours.size();
  SDL_FreeSurface(rgba);
  return picture;
}

// One full walk at the 9:16 view: a picture of every screen, each one really drawn
// (many colours) and each one different from the others (the walk reached a new screen).
TEST(GalleryCommandTest, ShootsEveryScreenOfOneView) {
  test::TempDataDir out;
  test::TempDataDir saves;
  // A subfolder not created here, so the walk starts without a save. A folder already holding
  // prefs.txt is refused.
  const fs::path dataDir = saves.path() / "walk";
  std::ostringstream written, progress;
  const int status = RunGalleryCommand({"--out", out.path().string(), "--data-dir",
                                        dataDir.string(), "--view", "9x16", "--time-frames", "2"},
                                       written, progress);
  ASSERT_EQ(status, 0) << progress.str();

  std::map<std::string, std::string> pixelsByScreen;
  for (const std::string& screen : kScreens) {
    const fs::path file = out.path() / (screen + "-9x16.png");
    EXPECT_NE(written.str().find(file.string() + "\n"), std::string::npos) << file;
    // Matches only up to the median time, since its value changes from run to run.
    EXPECT_NE(written.str().find("{\"screen\":\"" + screen + "\",\"frames\":2,\"medianFrameMs\":"),
              std::string::npos)
        << screen << " has its frames timed";
    const Picture picture = Read(file);
    EXPECT_EQ(picture.width, 540) << file;
    EXPECT_EQ(picture.height, 960) << file;
    EXPECT_GT(picture.colours, 20u) << file << " looks blank";
    // Compares with all the earlier screens, not just the last, so a walk that fell back to an
    // older screen is caught too.
    for (const auto& [other, pixels] : pixelsByScreen) {
      EXPECT_NE(picture.pixels, pixels) << screen << " shows the same picture as " << other;
    }
    pixelsByScreen[screen] = picture.pixels;
  }
  // The walk kept its save where it was told: the first win and the reward were paid.
  std::ifstream prefs(dataDir / "9x16" / "prefs.txt");
  // Each view has its own folder for saves. If the file is missing, the text is empty and the
  // check below fails.
  const std::string saved((std::istreambuf_iterator<char>(prefs)), {});
  EXPECT_NE(saved.find("COINS"), std::string::npos) << saved;
}

// Naming no view selects all three. Repeats are dropped and the order does not follow the
// arguments: 3x4, 9x16, 3x4 gives 9x16, 3x4.
TEST(GalleryCommandTest, TakesEveryViewAskedForEachOnce) {
  const struct {
    std::vector<std::string> args;
    std::vector<std::string> tags;
  } cases[] = {
      {{"--out", "/tmp/x"}, {"9x16", "9x19.5", "3x4"}},
      {{"--out", "/tmp/x", "--view", "3x4"}, {"3x4"}},
      {{"--out", "/tmp/x", "--view", "3x4", "--view", "9x16", "--view", "3x4"}, {"9x16", "3x4"}},
  };
  for (const auto& c : cases) {
    std::string error;
    const std::optional<GalleryOptions> options = ParseGalleryOptions(c.args, error);
    ASSERT_TRUE(options) << error;
    std::vector<std::string> tags;
    for (const GalleryView& view : options->views)
      tags.push_back(view.tag);
    EXPECT_EQ(tags, c.tags) << ::testing::PrintToString(c.args);
  }
}

TEST(GalleryCommandTest, RefusesBadArguments) {
  test::TempDataDir used;
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // command looks at the folder.
  std::ofstream(used.path() / "prefs.txt") << "glisse-prefs 1\n";
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"--out"},
      {"--out", ""},
      {"--out", "/tmp/x", "--view", "16x9"},
      {"--out", "/tmp/x", "--view", "9x16", "--view", "16x9"},
      {"--out", "/tmp/x", "--out", "/tmp/y"},
      {"--out", "/tmp/x", "--colour", "red"},
      {"--out", "/tmp/x", "--time-frames", "0"},
      {"--out", "/tmp/x", "--data-dir", used.path().string()},
  };
  for (const auto& args : cases) {
    std::ostringstream out, err;
    EXPECT_EQ(RunGalleryCommand(args, out, err), 2) << ::testing::PrintToString(args);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find("Usage: glisse screenshots"), std::string::npos);
  }
}

}  // namespace
}  // namespace glisse
