// The command line of the game: options for a play session, and the tool subcommands.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace glisse {

struct AppOptions {
  std::string dataDir;  // empty: the player's default data directory
  int width = 540;      // the game's view in pixels
  int height = 960;
  bool fullscreen = false;
  std::string screenshotPath;  // when set: run `frames` fixed frames, save a PNG, exit
  std::optional<int> frames;   // run this many frames, then exit
  // When set: launch level `benchLevel` at once, time this many frames, print the figures
  // as JSON and exit (saves in memory unless --data-dir is given).
  std::optional<int> benchFrames;
  int benchLevel = 1;
  // Start-up as a player meets it: present the first frame, print when that happened as
  // JSON, and exit.
  bool benchStartup = false;
  // When set: run the real frame loop on the main menu for this many seconds and print the
  // whole process's processor time over them as JSON.
  std::optional<int> benchIdleSeconds;
  std::string iconPath;  // when set: write the desktop icon there and exit
  int iconPixels = 128;  // the icon's side
  bool help = false;
};

// Reads the options after the program name. Returns nothing and sets `error` to a plain
// sentence when an option is unknown, lacks its value or has a bad one.
std::optional<AppOptions> ParseAppOptions(const std::vector<std::string>& args, std::string& error);

void PrintUsage(std::ostream& out);

// Said when the data folder's save belongs to a game still running.
inline constexpr const char* kSaveInUseAdvice =
    "quit the other game first, or give this one a data folder of its own (--data-dir)";

}  // namespace glisse
