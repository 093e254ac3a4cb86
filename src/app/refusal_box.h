// A start-up refusal said in a message box as well as on the terminal: a player who started
// the game from the desktop's icon has no terminal, and would see nothing happen.
#pragma once

#include <string>
#include <string_view>

#include "app/app_options.h"

namespace glisse {

// The box's title and text when the save folder belongs to a game still running.
inline constexpr const char* kRefusalBoxTitle = "Glisse";
inline constexpr const char* kSaveInUseBoxText = "Glisse est déjà ouvert.";

// Where a start-up refusal is shown besides the terminal line.
struct RefusalViewer {
  std::string_view videoDriver;  // SDL_VIDEODRIVER, empty when unset
  bool stderrIsTerminal = false;
};

// True for a game played as usual (no screenshot, benchmark or frame budget), on a real
// display (not SDL's offscreen or dummy driver), whose terminal line nobody reads (standard
// error is not a terminal). Scripted and headless runs never get a box that waits for a
// click.
bool ShowsRefusalBox(const AppOptions& options, const RefusalViewer& viewer);

// The viewer of this process: its environment and its standard error.
RefusalViewer ThisProcessViewer();

}  // namespace glisse
