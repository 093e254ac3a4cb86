// The desktop figures of whole processes, the game beside an empty SDL window (the
// platform's floor) started the same way on the same machine: start to first frame
// presented (the game's backdrop), start to the main menu presented, start to exit after
// the menu's first frame (the empty window's one frame; beside it the same window showing the
// main menu's lines of text, the floor of a menu that prints text), peak memory, the median
// and slowest frame of a running level and of every screen, and the processor time of the
// idle main menu. Each is taken with an audio device and without one. Prints Markdown tables
// with the goals and exits 1 when the game misses one of them.
//
//   desktop_figures [--runs R] [--frames N] [--idle S] [--glisse PATH] [--empty PATH]
//
// Both programs default to the ones beside this tool. Run it with the video driver to
// measure (SDL_VIDEODRIVER=offscreen, or x11 under Xvfb). Start-up, exit, memory and the
// idle menu are taken with the renderer a player gets (the game's choice, see
// engine/sdl/renderer_choice.h, unless SDL_RENDER_DRIVER names one); frames and the idle menu
// again with the software renderer.
// Vertical sync is off unless SDL_RENDER_VSYNC says otherwise. The audio device is SDL's disk
// driver writing to /dev/null (a device that takes the sound at its own pace, as a sound card
// does); no device is ALSA with an empty configuration, which fails as on a machine without a sound
// card.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The goals: start-up and exit within 1.2 times the empty window's, peak memory within the
// empty window's plus 20 MiB, every frame's median under 4 ms, the idle menu under a tenth
// of one core.
constexpr double kStartupFactor = 1.2;
constexpr double kExtraMemoryMib = 20;
constexpr double kFrameGoalMs = 4;
constexpr double kIdleGoalPercent = 10;

// The renderer a player gets: the game's own choice unless the caller named one.
std::string playerRenderer;

// Runs what follows with `name` as SDL's renderer ("" for SDL's own choice).
void UseRenderer(const std::string& name) {
  if (name.empty()) {
    unsetenv("SDL_RENDER_DRIVER");
  } else {
    setenv("SDL_RENDER_DRIVER", name.c_str(), 1);
  }
}

struct Options {
  int runs = 9;
  int frames = 300;
  int idleSeconds = 3;
  std::string glisse;
  std::string empty;
};

// What one process printed, how long it lived and the most memory it held.
struct Process {
  std::string printed;
  double launchedNs = 0;
  double exitMs = 0;
  double peakMib = 0;
};

std::optional<double> Field(const std::string& json, const std::string& name) {
  const std::string key = "\"" + name + "\":";
  const std::size_t at = json.find(key);
  if (at == std::string::npos) return std::nullopt;
  return std::strtod(json.c_str() + at + key.size(), nullptr);
}

double NowNs() {
  return static_cast<double>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
          .count());
}

// Starts the program and waits for it: its output, the time from just before the start
// to its exit, and the peak resident memory the kernel reports for it.
std::optional<Process> Run(const std::vector<std::string>& command) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (const std::string& word : command)
    argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);

  Process process;
  process.launchedNs = NowNs();
  pid_t child = 0;
  const int failed = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeEnds[1]);
  if (failed != 0) {
    close(pipeEnds[0]);
    std::fprintf(stderr, "desktop_figures: cannot start %s: %s\n", argv[0], std::strerror(failed));
    return std::nullopt;
  }
  char buffer[4096];
  for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
    process.printed.append(buffer, static_cast<std::size_t>(n));
  close(pipeEnds[0]);
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  process.exitMs = (NowNs() - process.launchedNs) / 1e6;
  process.peakMib = static_cast<double>(usage.ru_maxrss) / 1024;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "desktop_figures: %s failed (status %d): %s\n", argv[0], status,
                 process.printed.c_str());
    return std::nullopt;
  }
  return process;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Named figures of one program, one value per run.
using Figures = std::map<std::string, std::vector<double>>;

// The figures a run printed and its own whole-process ones.
bool Collect(const std::optional<Process>& process, const std::vector<std::string>& fields,
             Figures& into) {
  if (!process) return false;
  for (const std::string& name : fields) {
    const std::optional<double> value = Field(process->printed, name);
    if (!value) {
      std::fprintf(stderr, "desktop_figures: no \"%s\" in %s\n", name.c_str(),
                   process->printed.c_str());
      return false;
    }
    // A moment on the monotonic clock becomes milliseconds since the start.
    const bool moment = name.ends_with("ClockNs");
    into[name].push_back(moment ? (*value - process->launchedNs) / 1e6 : *value);
  }
  into["exitMs"].push_back(process->exitMs);
  into["peakMib"].push_back(process->peakMib);
  return true;
}

// `runs` fresh starts of each program, the two taking turns so that a machine getting
// busier or quieter weighs on both alike.
// `gameOnly`: figures that only the game prints.
bool InTurns(const std::vector<std::string>& empty, const std::vector<std::string>& game,
             const std::vector<std::string>& fields, int runs, Figures& emptyFigures,
             Figures& gameFigures, const std::vector<std::string>& gameOnly = {}) {
  std::vector<std::string> gameFields = fields;
  gameFields.insert(gameFields.end(), gameOnly.begin(), gameOnly.end());
  for (int i = 0; i < runs; ++i) {
    if (!Collect(Run(empty), fields, emptyFigures) || !Collect(Run(game), gameFields, gameFigures))
      return false;
  }
  return true;
}

struct Screen {
  std::string name;
  double medianMs = 0, maxMs = 0;
};

// Every screen's frames, from one walk through the game (see `glisse screenshots`).
std::optional<std::vector<Screen>> ScreenFrames(const Options& options, const fs::path& scratch,
                                                double& peakMib) {
  const std::optional<Process> walk =
      Run({options.glisse, "screenshots", "--out", (scratch / "shots").string(), "--view", "9x16",
           "--time-frames", std::to_string(options.frames / 2)});
  if (!walk) return std::nullopt;
  peakMib = walk->peakMib;
  std::vector<Screen> screens;
  std::size_t at = 0;
  for (std::size_t end; (end = walk->printed.find('\n', at)) != std::string::npos; at = end + 1) {
    const std::string line = walk->printed.substr(at, end - at);
    const std::size_t name = line.find("{\"screen\":\"");
    if (name == std::string::npos) continue;
    const std::size_t from = name + 11;
    screens.push_back({line.substr(from, line.find('"', from) - from),
                       Field(line, "medianFrameMs").value_or(1e9),
                       Field(line, "maxFrameMs").value_or(1e9)});
  }
  if (screens.empty()) return std::nullopt;
  return screens;
}

std::string RendererName() {
  return playerRenderer.empty() ? "the game's choice" : playerRenderer;
}

const char* Verdict(bool met) {
  return met ? "met" : "**missed**";
}

// One table: every figure with and beside the empty window's, for one audio set-up.
class Table {
 public:
  void Row(const std::string& figure, double game, double empty, const std::string& unit,
           const std::string& goal, bool met) {
    // A figure without a goal of its own has no verdict.
    std::printf("| %s | %.*f %s | %.*f %s | %s | %s |\n", figure.c_str(), Digits(game), game,
                unit.c_str(), Digits(empty), empty, unit.c_str(), goal.c_str(),
                goal == "—" ? "—" : Verdict(met));
    allMet_ = allMet_ && met;
  }
  void Ratio(const std::string& figure, double game, double empty) {
    char goal[64];
    std::snprintf(goal, sizeof goal, "≤ %.1f ms (%.1f×)", kStartupFactor * empty, kStartupFactor);
    Row(figure, game, empty, "ms", goal, game <= kStartupFactor * empty);
  }
  void Memory(const std::string& figure, double game, double empty) {
    char goal[64];
    std::snprintf(goal, sizeof goal, "≤ %.1f MiB (+%.0f)", empty + kExtraMemoryMib,
                  kExtraMemoryMib);
    Row(figure, game, empty, "MiB", goal, game <= empty + kExtraMemoryMib);
  }
  void Frame(const std::string& figure, double gameMedian, double gameMax, double emptyMedian,
             double emptyMax) {
    std::printf(
        "| %s | %.2f ms (slowest %.1f) | %.2f ms (slowest %.1f) | median < %.0f ms | %s |\n",
        figure.c_str(), gameMedian, gameMax, emptyMedian, emptyMax, kFrameGoalMs,
        Verdict(gameMedian < kFrameGoalMs));
    allMet_ = allMet_ && gameMedian < kFrameGoalMs;
  }
  bool AllMet() const { return allMet_; }

 private:
  static int Digits(double value) { return value < 10 ? 2 : 1; }
  bool allMet_ = true;
};

// Every figure under one audio set-up; false when a program failed.
bool Measure(const Options& options, const fs::path& scratch, Table& table) {
  const std::string size = "540x960";
  const std::string frames = std::to_string(options.frames);
  const std::string idle = std::to_string(options.idleSeconds);
  const std::string data = (scratch / "data").string();
  const int fewer = std::max(1, options.runs / 3);
  const std::vector<std::string> emptyIdling{options.empty, "--idle", idle, "--size", size};
  const std::vector<std::string> gameIdling{options.glisse, "--bench-idle", idle, "--size", size};
  Figures emptyStart, gameStart, emptyIdle, gameIdle, textStart, plainStart;
  UseRenderer(playerRenderer);
  // A player's start: the saved game read from its folder, one frame, exit. Then the floor
  // of a menu that prints text: the empty window showing the menu's lines in its one frame.
  if (!InTurns({options.empty, "--frames", "1", "--size", size},
               {options.glisse, "--bench-startup", "--size", size, "--data-dir", data},
               {"firstPresentClockNs"}, options.runs, emptyStart, gameStart,
               {"menuPresentClockNs"}) ||
      !InTurns({options.empty, "--frames", "1", "--size", size},
               {options.empty, "--frames", "1", "--size", size, "--text", "1"},
               {"firstPresentClockNs"}, options.runs, plainStart, textStart) ||
      !InTurns(emptyIdling, gameIdling, {"idleCpuPercent"}, fewer, emptyIdle, gameIdle)) {
    return false;
  }
  Figures emptyLevel, gameLevel, emptySoftIdle, gameSoftIdle;
  UseRenderer("software");
  if (!InTurns({options.empty, "--frames", frames, "--size", size},
               {options.glisse, "--bench-frames", frames, "--bench-level", "8", "--size", size},
               {"medianFrameMs", "maxFrameMs"}, fewer, emptyLevel, gameLevel) ||
      !InTurns(emptyIdling, gameIdling, {"idleCpuPercent"}, fewer, emptySoftIdle, gameSoftIdle)) {
    return false;
  }
  double walkPeakMib = 0;
  const std::optional<std::vector<Screen>> screens = ScreenFrames(options, scratch, walkPeakMib);
  if (!screens) return false;

  auto median = [](Figures& figures, const char* name) { return Median(figures[name]); };
  std::printf("| Figure | Glisse | Empty window | Goal | Verdict |\n|---|---|---|---|---|\n");
  table.Ratio("Start to first frame presented", median(gameStart, "firstPresentClockNs"),
              median(emptyStart, "firstPresentClockNs"));
  table.Row("Start to the main menu presented", median(gameStart, "menuPresentClockNs"),
            median(emptyStart, "firstPresentClockNs"), "ms", "—", true);
  table.Ratio("Start to exit after the menu's first frame", median(gameStart, "exitMs"),
              median(emptyStart, "exitMs"));
  table.Row("Start to exit, the empty window's frame showing the menu's text",
            median(gameStart, "exitMs"), median(textStart, "exitMs"), "ms", "—", true);
  table.Memory("Peak memory, one frame", median(gameStart, "peakMib"),
               median(emptyStart, "peakMib"));
  table.Row("Peak memory, " + frames + " frames of level 8 (software)",
            median(gameLevel, "peakMib"), median(emptyLevel, "peakMib"), "MiB", "—", true);
  table.Row("Peak memory, every screen in turn (software)", walkPeakMib,
            median(emptyLevel, "peakMib"), "MiB", "—", true);
  const double emptyMedian = median(emptyLevel, "medianFrameMs");
  const double emptyMax = median(emptyLevel, "maxFrameMs");
  table.Frame("Frame, level 8 running (software)", median(gameLevel, "medianFrameMs"),
              median(gameLevel, "maxFrameMs"), emptyMedian, emptyMax);
  for (const Screen& screen : *screens)
    table.Frame("Frame, screen " + screen.name + " (software)", screen.medianMs, screen.maxMs,
                emptyMedian, emptyMax);
  char goal[32];
  std::snprintf(goal, sizeof goal, "< %.0f%% of a core", kIdleGoalPercent);
  const double softIdle = median(gameSoftIdle, "idleCpuPercent");
  table.Row("Idle main menu, processor (software)", softIdle,
            median(emptySoftIdle, "idleCpuPercent"), "%", goal, softIdle < kIdleGoalPercent);
  const double playerIdle = median(gameIdle, "idleCpuPercent");
  table.Row("Idle main menu, processor (" + RendererName() + ")", playerIdle,
            median(emptyIdle, "idleCpuPercent"), "%", goal, playerIdle < kIdleGoalPercent);
  return true;
}

bool Parse(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; i += 2) {
    if (i + 1 >= argc) return false;
    const std::string option = argv[i];
    const char* value = argv[i + 1];
    if (option == "--runs") {
      options.runs = std::atoi(value);
    } else if (option == "--frames") {
      options.frames = std::atoi(value);
    } else if (option == "--idle") {
      options.idleSeconds = std::atoi(value);
    } else if (option == "--glisse") {
      options.glisse = value;
    } else if (option == "--empty") {
      options.empty = value;
    } else {
      return false;
    }
  }
  return options.runs > 0 && options.frames > 1 && options.idleSeconds > 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!Parse(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: desktop_figures [--runs R] [--frames N] [--idle S] [--glisse PATH] "
                 "[--empty PATH]\n");
    return 2;
  }
  const fs::path here = fs::read_symlink("/proc/self/exe").parent_path();
  if (options.glisse.empty()) options.glisse = (here / "glisse").string();
  if (options.empty.empty()) options.empty = (here / "empty_window").string();
  if (const char* named = std::getenv("SDL_RENDER_DRIVER")) playerRenderer = named;
  // Frame cost, not the display's pace: no waiting for (or simulating) vertical sync.
  setenv("SDL_RENDER_VSYNC", "0", 0);
  const char* driver = std::getenv("SDL_VIDEODRIVER");

  char pattern[] = "/tmp/desktop-figures-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  const fs::path scratch = pattern;
  const fs::path noDevices = scratch / "no-sound-card.conf";
  std::ofstream(noDevices) << "";

  std::printf(
      "Video driver %s, renderer %s (software where it says so), 540x960; medians of %d "
      "starts (%d for frames and idle), %d frames, %d s idle.\n",
      driver ? driver : "(default)", RendererName().c_str(), options.runs,
      std::max(1, options.runs / 3), options.frames, options.idleSeconds);
  Table table;
  bool measured = true;
  for (const bool device : {true, false}) {
    std::printf("\n**%s**\n\n", device ? "With an audio device (SDL's disk driver to /dev/null)"
                                       : "Without an audio device (ALSA, no sound card)");
    setenv("SDL_AUDIODRIVER", device ? "disk" : "alsa", 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    setenv("ALSA_CONFIG_PATH", noDevices.c_str(), 1);
    if (!device) unsetenv("SDL_DISKAUDIOFILE");
    measured = Measure(options, scratch / (device ? "device" : "none"), table) && measured;
  }
  std::error_code ignored;
  fs::remove_all(scratch, ignored);
  return measured && table.AllMet() ? 0 : 1;
}
