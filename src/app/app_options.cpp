/*
 * Turns the words after the program name into an AppOptions, or into one error sentence, and holds
 * the usage text. ParseAppOptions walks the words once; an option that takes a value pulls in the
 * next word too, and ParseInt and ParseSize turn texts into numbers. Range checks happen at each
 * option, while the one rule that spans two options waits until the loop is done. The first
 * failure ends the parse with nothing returned, so a caller does not see half-filled options.
 */
#include "app/app_options.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "app/repeated_option.h"
#include "game/levels/catalogue.h"

namespace glisse {
namespace {

constexpr int kMinViewSide = 64;
// The largest displays made (8K, 7680x4320) show the view whole in either orientation; a
// larger one would only cost memory (two 8192x8192 frames take well over a gigabyte).
constexpr int kMaxViewLongSide = 7680;
constexpr int kMaxViewShortSide = 4320;
// Icons from a small window icon up to the largest an app store asks for.
constexpr int kMinIconPixels = 16;
constexpr int kMaxIconPixels = 1024;

// Accepts a text only when all of it is one decimal number that fits an int. from_chars skips no
// blanks and takes no plus sign, and it reports an empty or overflowing text as a failure; for
// "12a" it succeeds but stops at the 'a', which the comparison with the end catches. A minus sign
// is allowed, so callers check the range themselves.
std::optional<int> ParseInt(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [stop, failure] = std::from_chars(text.data(), end, value);
  if (failure != std::errc() || stop != end) return std::nullopt;
  return value;
}

// Splits at the first 'x', so "540x960" gives 540 and 960, while "1x2x3" leaves "2x3" as the
// height, which ParseInt refuses. The options change only when both sides pass.
bool ParseSize(const std::string& text, AppOptions& options) {
  std::size_t cross = text.find('x');
  if (cross == std::string::npos) return false;
  std::optional<int> width = ParseInt(text.substr(0, cross));
  std::optional<int> height = ParseInt(text.substr(cross + 1));
  // The limits look at the shorter and the longer side, not at width and height, so 4320x7680
  // passes just as 7680x4320 does, while 5000x5000 fails because its shorter side is above 4320.
  // The null tests come first because the rest dereferences both numbers.
  if (!width || !height || std::min(*width, *height) < kMinViewSide ||
      std::max(*width, *height) > kMaxViewLongSide ||
      std::min(*width, *height) > kMaxViewShortSide) {
    return false;
  }
  options.width = *width;
  options.height = *height;
  return true;
}

}  // namespace

std::optional<AppOptions> ParseAppOptions(const std::vector<std::string>& args,
                                          std::string& error) {
  AppOptions options;
  // Shared by the NoteOptionOnce calls of this parse; the check after the loop also asks it
  // whether --icon-size was given.
  std::set<std::string> given;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& option = args[i];
    // Fetches the value of the option at hand and moves i onto it, so the loop's own step then
    // lands on the next option. The next word is taken whatever it looks like: after --data-dir,
    // "--fullscreen" would be the directory name. A null result ends the parse. The pointer leads
    // into args and is good only as long as args is.
    auto value = [&]() -> const std::string* {
      if (i + 1 >= args.size()) {
        error = option + " needs a value";
        return nullptr;
      }
      if (!NoteOptionOnce(given, option, error)) return nullptr;
      return &args[++i];
    };
    // Parsing goes on after this, so a bad option later in the line still wins over the help.
    if (option == "--help" || option == "-h") {
      options.help = true;
    } else if (option == "--fullscreen") {
      options.fullscreen = true;
    } else if (option == "--data-dir") {
      const std::string* dir = value();
      if (!dir) return std::nullopt;
      if (dir->empty()) {
        error = "--data-dir needs a directory";
        return std::nullopt;
      }
      options.dataDir = *dir;
    } else if (option == "--size") {
      const std::string* size = value();
      if (!size) return std::nullopt;
      if (!ParseSize(*size, options)) {
        error = "--size wants WIDTHxHEIGHT, each side at least " + std::to_string(kMinViewSide) +
                " pixels and no larger than a display shows (" + std::to_string(kMaxViewLongSide) +
                "x" + std::to_string(kMaxViewShortSide) + ", either way round), not '" + *size +
                "'";
        return std::nullopt;
      }
    } else if (option == "--screenshot") {
      const std::string* path = value();
      if (!path) return std::nullopt;
      if (path->empty()) {
        error = "--screenshot needs a file name";
        return std::nullopt;
      }
      options.screenshotPath = *path;
    } else if (option == "--frames") {
      const std::string* count = value();
      if (!count) return std::nullopt;
      options.frames = ParseInt(*count);
      if (!options.frames || *options.frames < 1) {
        error = "--frames wants a whole number of frames above zero, not '" + *count + "'";
        return std::nullopt;
      }
    } else if (option == "--write-icon") {
      const std::string* path = value();
      if (!path) return std::nullopt;
      if (path->empty()) {
        error = "--write-icon needs a file name";
        return std::nullopt;
      }
      options.iconPath = *path;
    } else if (option == "--icon-size") {
      const std::string* pixels = value();
      if (!pixels) return std::nullopt;
      const std::optional<int> side = ParseInt(*pixels);
      if (!side || *side < kMinIconPixels || *side > kMaxIconPixels) {
        error = "--icon-size wants a side in pixels from " + std::to_string(kMinIconPixels) +
                " to " + std::to_string(kMaxIconPixels) + ", not '" + *pixels + "'";
        return std::nullopt;
      }
      options.iconPixels = *side;
    } else if (option == "--bench-frames") {
      const std::string* count = value();
      if (!count) return std::nullopt;
      options.benchFrames = ParseInt(*count);
      if (!options.benchFrames || *options.benchFrames < 1) {
        error = "--bench-frames wants a whole number of frames above zero, not '" + *count + "'";
        return std::nullopt;
      }
    } else if (option == "--bench-startup") {
      // This option takes no value, so it does not go through value() and has to note itself.
      if (!NoteOptionOnce(given, option, error)) return std::nullopt;
      options.benchStartup = true;
    } else if (option == "--bench-idle") {
      const std::string* seconds = value();
      if (!seconds) return std::nullopt;
      options.benchIdleSeconds = ParseInt(*seconds);
      if (!options.benchIdleSeconds || *options.benchIdleSeconds < 1 ||
          *options.benchIdleSeconds > 3600) {
        error = "--bench-idle wants whole seconds from 1 to 3600, not '" + *seconds + "'";
        return std::nullopt;
      }
    } else if (option == "--bench-level") {
      const std::string* number = value();
      if (!number) return std::nullopt;
      // Worked out from the catalogue's sizes, so the check and its message follow when those
      // change.
      constexpr int kLastLevel = kLevelsPerStage * kStageCount;
      std::optional<int> level = ParseInt(*number);
      if (!level || *level < 1 || *level > kLastLevel) {
        error = "--bench-level wants a level from 1 to " + std::to_string(kLastLevel) + ", not '" +
                *number + "'";
        return std::nullopt;
      }
      options.benchLevel = *level;
    } else {
      error = "unknown option '" + option + "'";
      return std::nullopt;
    }
  }
  // Asked only after the loop so that the two options may come in either order. iconPixels cannot
  // answer it, because its default of 128 looks the same as a given 128.
  if (given.count("--icon-size") && options.iconPath.empty()) {
    error = "--icon-size goes with --write-icon";
    return std::nullopt;
  }
  return options;
}

// The defaults named here are typed by hand: 540x960, level 1 and 128 pixels repeat the initial
// values in AppOptions, so a change there needs one here too.
void PrintUsage(std::ostream& out) {
  out << "Usage: glisse [OPTIONS]\n"
         "       glisse levels [--json | --par-table] [--max-seconds S] [--max-states N]\n"
         "                     [--max-megabytes M] [--jobs J]\n"
         "       glisse solve (--level N | --board ROW/ROW/... --word W) [--json]\n"
         "                    [--max-seconds S] [--max-states N] [--max-megabytes M]\n"
         "       glisse play --level N [--moves \"r,cD r,cD ...\"] [--data-dir DIR] --json\n"
         "       glisse screenshots --out DIR [--data-dir DIR] [--view TAG]\n"
         "\n"
         "Plays Glisse, the sliding-letters word puzzle.\n"
         "\n"
         "Options:\n"
         "  --data-dir DIR         keep the saved game in DIR (default: "
         "$XDG_DATA_HOME/glisse)\n"
         "  --size WxH             size of the window in pixels (default: 540x960); a window\n"
         "                         wider than 3:4 shows the game upright in its middle\n"
         "  --fullscreen           start in fullscreen (F11 switches)\n"
         "  --screenshot FILE.png  run with a fixed 1/60 s step, save the last frame, exit\n"
         "  --frames N             stop after N frames (default with --screenshot: 60)\n"
         "  --bench-frames N       launch a level at once, time N frames, print JSON, exit\n"
         "  --bench-level K        the level --bench-frames runs (default: 1)\n"
         "  --bench-startup        show the main menu once, print when as JSON, exit\n"
         "  --bench-idle S         run the main menu S seconds, print its processor time\n"
         "  --write-icon FILE.png  write the desktop icon and exit\n"
         "  --icon-size N          the icon's side in pixels (default: 128)\n"
         "  --help                 show this help\n"
         "\n"
         "levels and solve give up after --max-seconds S or --max-states N; 0 means no limit.\n"
         "\n"
         "Subcommands:\n"
         "  levels                 check and solve every level of the catalogue\n"
         "  solve                  a shortest solution of one level or board\n"
         "  play                   play a level headless with scripted drags, print the board\n"
         "  screenshots            a picture of every screen, offscreen, at three phone shapes\n";
}

}  // namespace glisse
