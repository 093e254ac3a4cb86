/*
 * Hands the command line to the code that runs it and passes back its exit status. A first word
 * that names a subcommand takes the words after it; anything else is parsed as play-session
 * options, where a bad one prints the error and the usage to `err` and returns 2.
 */
#include "app/command_line.h"

#include "app/app_options.h"
#include "app/gallery_command.h"
#include "app/icon_command.h"
#include "app/play_command.h"
#include "app/run_game.h"
#include "app/solve_commands.h"

namespace glisse {

int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   Leaving leaving) {
  if (!args.empty() && args[0] == "screenshots") {
    return RunGalleryCommand(std::vector<std::string>(args.begin() + 1, args.end()), out, err);
  }
  if (!args.empty() && args[0] == "play") {
    return RunPlayCommand(std::vector<std::string>(args.begin() + 1, args.end()), out, err);
  }
  if (!args.empty() && (args[0] == "levels" || args[0] == "solve")) {
    std::vector<std::string> rest(args.begin() + 1, args.end());
    return args[0] == "levels" ? RunLevelsCommand(rest, out, err) : RunSolveCommand(rest, out, err);
  }
  std::string error;
  std::optional<AppOptions> options = ParseAppOptions(args, error);
  if (!options) {
    err << "glisse: " << error << "\n\n";
    PrintUsage(err);
    return 2;
  }
  if (options->help) {
    PrintUsage(out);
    return 0;
  }
  // Help has been dealt with above, so it wins over --write-icon, which in turn wins over starting
  // a game.
  if (!options->iconPath.empty()) return WriteIcon(options->iconPath, options->iconPixels, err);
  return RunGame(*options, out, err, leaving);
}

}  // namespace glisse
