/*
 * Checks the command line in two ways: in process, by handing argument lists to ParseAppOptions
 * and RunCommandLine, and from outside, by starting the built executable through a shell. The
 * parser's failures are an empty optional plus an error text, while RunCommandLine turns the same
 * input into an exit code and text on one of two streams. The last test needs a POSIX shell and a
 * writable temporary directory, and judges the run by its exit status and the header of the PNG it
 * leaves behind.
 */
#include "app/app_options.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <tuple>

#include <unistd.h>

#include "app/command_line.h"

namespace glisse {
namespace {

TEST(AppOptionsTest, ReadsEveryOption) {
  std::string error;
  std::optional<AppOptions> options =
      ParseAppOptions({"--data-dir", "/tmp/save", "--size", "1080x2340", "--fullscreen",
                       "--screenshot", "shot.png", "--frames", "5"},
                      error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->dataDir, "/tmp/save");
  EXPECT_EQ(options->width, 1080);
  EXPECT_EQ(options->height, 2340);
  EXPECT_TRUE(options->fullscreen);
  EXPECT_EQ(options->screenshotPath, "shot.png");
  EXPECT_EQ(options->frames, 5);
  EXPECT_FALSE(options->help);
}

TEST(AppOptionsTest, TakesTheLargestDisplayEitherWayRound) {
  // The limit holds for the long and the short side separately, so both orientations of the
  // largest size pass. One pixel more on either side is refused in the table of bad command lines
  // below.
  for (const auto& [size, width, height] :
       {std::tuple{"4320x7680", 4320, 7680}, std::tuple{"7680x4320", 7680, 4320}}) {
    std::string error;
    const std::optional<AppOptions> options = ParseAppOptions({"--size", size}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->width, width);
    EXPECT_EQ(options->height, height);
  }
}

TEST(AppOptionsTest, DefaultsWithoutOptions) {
  std::string error;
  std::optional<AppOptions> options = ParseAppOptions({}, error);
  ASSERT_TRUE(options);
  EXPECT_EQ(options->dataDir, "");
  EXPECT_EQ(options->width, 540);
  EXPECT_EQ(options->height, 960);
  EXPECT_FALSE(options->fullscreen);
  EXPECT_EQ(options->screenshotPath, "");
  // An absent frame count stays distinct from any number, since 0 is itself refused as a value.
  EXPECT_FALSE(options->frames.has_value());
}

TEST(AppOptionsTest, BadCommandLinesExitWithUsage) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // Each message is only a fragment that must occur in the error output, so "--size wants" matches
  // whatever explanation follows. Values such as "12abc" and "540x960x2" begin with a valid part,
  // so they are refused only if the whole text is checked.
  const Case cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"plai"}, "unknown option 'plai'"},
      {{"--data-dir"}, "--data-dir needs a value"},
      {{"--data-dir", ""}, "--data-dir needs a directory"},
      {{"--screenshot"}, "--screenshot needs a value"},
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "0"}, "--frames wants"},
      {{"--frames", "-3"}, "--frames wants"},
      {{"--frames", "12abc"}, "--frames wants"},
      {{"--size", "540"}, "--size wants"},
      {{"--size", "540x"}, "--size wants"},
      {{"--size", "x960"}, "--size wants"},
      {{"--size", "10x960"}, "--size wants"},
      {{"--size", "540x99999"}, "--size wants"},
      {{"--size", "8192x8192"}, "no larger than a display shows (7680x4320, either way round)"},
      {{"--size", "4321x7680"}, "--size wants"},
      {{"--size", "4320x7681"}, "--size wants"},
      {{"--size", "540x960", "--size", "720x960"}, "--size is given more than once"},
      {{"--data-dir", "a", "--data-dir", "b"}, "--data-dir is given more than once"},
      {{"--size", "540x960x2"}, "--size wants"},
      {{"--fullscreen", "--size"}, "--size needs a value"},
  };
  for (const Case& c : cases) {
    // Fresh streams for each case, so text from an earlier one can neither satisfy the search nor
    // spoil the check for empty output.
    std::ostringstream out, err;
    EXPECT_EQ(RunCommandLine(c.args, out, err), 2) << c.args[0];
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("Usage: glisse"), std::string::npos);
  }
}

TEST(AppOptionsTest, HelpGoesToStandardOutput) {
  for (const char* flag : {"--help", "-h"}) {
    std::ostringstream out, err;
    // Help comes after a valid option here and still wins: the exit code is 0 and nothing reaches
    // the error stream.
    EXPECT_EQ(RunCommandLine({"--size", "540x960", flag}, out, err), 0);
    EXPECT_NE(out.str().find("Usage: glisse"), std::string::npos);
    EXPECT_NE(out.str().find("--screenshot FILE.png"), std::string::npos);
    EXPECT_EQ(err.str(), "");
  }
}

TEST(AppOptionsTest, SubcommandsReachTheirOwnParsers) {
  // The options of the play session do not apply to the tools, and back.
  std::ostringstream out, err;
  EXPECT_EQ(RunCommandLine({"solve", "--fullscreen"}, out, err), 2);
  // Finding npos means the play session's usage text is absent, so the refusal came from the
  // subcommand's side.
  EXPECT_EQ(err.str().find("Usage: glisse [OPTIONS]"), std::string::npos) << err.str();
}

// The real executable in a window-less video driver: starts the scenes, runs five fixed
// frames and saves the last one at the view's size. A window wider than the screens are laid
// out for keeps an upright view (3:4 at the window's height) in its middle.
TEST(GameExecutableTest, WritesAScreenshotOfTheViewAndExits) {
  namespace fs = std::filesystem;
  struct Case {
    std::string size;
    int width, height;
  };
  // An empty size leaves the option out and gets the default window. 960x540 is wider than 3:4, so
  // the view is 540 * 3 / 4 = 405 wide; 720x960 is exactly 3:4 and keeps its full width.
  for (const Case& c : {Case{"", 540, 960}, Case{"960x540", 405, 540}, Case{"720x960", 720, 960}}) {
    SCOPED_TRACE(c.size);
    // The process id keeps test processes running at the same time apart. The rounds of this loop
    // share the name, so the directory is emptied first; otherwise a screenshot from an earlier
    // round could pass for a new one.
    fs::path dir = fs::temp_directory_path() / ("glisse-smoke-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::path shot = dir / "x.png";
    std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" +
                          std::string(GLISSE_EXECUTABLE) + "' --screenshot '" + shot.string() +
                          "' --frames 5 --data-dir '" + (dir / "data").string() + "'" +
                          (c.size.empty() ? "" : " --size " + c.size) + " 2>'" +
                          (dir / "stderr.txt").string() + "'";
    int status = std::system(command.c_str());
    std::ifstream log(dir / "stderr.txt");
    std::string stderrText((std::istreambuf_iterator<char>(log)), {});
    ASSERT_EQ(status, 0) << stderrText;
    ASSERT_TRUE(fs::exists(shot)) << stderrText;
    std::ifstream png(shot, std::ios::binary);
    // A PNG starts with 8 signature bytes, then the IHDR chunk's 4-byte length and 4-byte type, so
    // width sits at byte 16 and height at byte 20. 24 bytes cover both.
    unsigned char header[24] = {};
    png.read(reinterpret_cast<char*>(header), sizeof header);
    ASSERT_EQ(png.gcount(), 24);
    // The letters follow one non-text signature byte, hence the offset of 1.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(header + 1), 3), "PNG");
    auto bigEndian = [&](int at) {
      // PNG stores the high byte first: 0, 0, 1, 149 gives 256 + 149 = 405.
      return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3];
    };
    EXPECT_EQ(bigEndian(16), c.width);   // IHDR width
    EXPECT_EQ(bigEndian(20), c.height);  // and height
    fs::remove_all(dir);
  }
}

}  // namespace
}  // namespace glisse
