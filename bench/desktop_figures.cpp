// The desktop figures: start-up time to the first presented frame, peak memory and the
// median frame time of a running level, for the game beside an empty SDL window (the
// platform's floor), each program started afresh several times. Prints a Markdown table
// with the budgets and exits 1 when the game is over one of them.
//
//   desktop_figures [--runs R] [--frames N] [--level K] [--glisse PATH] [--empty PATH]
//
// Both programs default to the ones beside this tool. Run it with the video driver to
// measure (SDL_VIDEODRIVER=offscreen, or x11 under Xvfb); the software renderer is used
// unless SDL_RENDER_DRIVER says otherwise, and vertical sync is off unless SDL_RENDER_VSYNC
// says otherwise.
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
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The budgets: start-up within 1.5 times the empty window's, peak memory within the empty
// window's plus 60 MB, a frame under 4 ms.
constexpr double kStartupFactor = 1.5;
constexpr double kExtraMemoryMb = 60;
constexpr double kFrameBudgetMs = 4;

struct Run {
  double startupMs = 0;
  double peakMb = 0;
  double frameMs = 0;
};

struct Options {
  int runs = 9;
  int frames = 300;
  int level = 8;
  std::string glisse;
  std::string empty;
};

// A number field of the one-line JSON object a program printed.
std::optional<double> Field(const std::string& json, const std::string& name) {
  const std::string key = "\"" + name + "\":";
  const std::size_t at = json.find(key);
  if (at == std::string::npos) return std::nullopt;
  return std::strtod(json.c_str() + at + key.size(), nullptr);
}

// Starts the program, reads what it prints, and takes its figures: start-up from just
// before the start to its first present (both on the monotonic clock) and the peak
// resident memory the kernel reports for it.
std::optional<Run> Measure(const std::vector<std::string>& command) {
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

  const Clock::time_point launched = Clock::now();
  pid_t child = 0;
  const int failed = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeEnds[1]);
  if (failed != 0) {
    close(pipeEnds[0]);
    std::fprintf(stderr, "desktop_figures: cannot start %s: %s\n", argv[0], std::strerror(failed));
    return std::nullopt;
  }
  std::string printed;
  char buffer[4096];
  for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
    printed.append(buffer, static_cast<std::size_t>(n));
  close(pipeEnds[0]);
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);

  const auto presented = Field(printed, "firstPresentClockNs");
  const auto frame = Field(printed, "medianFrameMs");
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !presented || !frame) {
    std::fprintf(stderr, "desktop_figures: %s failed (status %d): %s\n", argv[0], status,
                 printed.c_str());
    return std::nullopt;
  }
  const double launchedNs = static_cast<double>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(launched.time_since_epoch()).count());
  return Run{(*presented - launchedNs) / 1e6, static_cast<double>(usage.ru_maxrss) / 1024, *frame};
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Figures {
  std::vector<double> startup, peak, frame;
  void Add(const Run& run) {
    startup.push_back(run.startupMs);
    peak.push_back(run.peakMb);
    frame.push_back(run.frameMs);
  }
  Run Medians() const { return Run{Median(startup), Median(peak), Median(frame)}; }
};

// The median of each figure over `runs` fresh starts of each program. The two take turns,
// so a machine that gets busier or quieter meanwhile weighs on both alike.
std::optional<std::pair<Run, Run>> MedianRuns(const std::vector<std::string>& empty,
                                              const std::vector<std::string>& game, int runs) {
  Figures emptyFigures, gameFigures;
  for (int i = 0; i < runs; ++i) {
    const std::optional<Run> emptyRun = Measure(empty);
    const std::optional<Run> gameRun = Measure(game);
    if (!emptyRun || !gameRun) return std::nullopt;
    emptyFigures.Add(*emptyRun);
    gameFigures.Add(*gameRun);
  }
  return std::pair{emptyFigures.Medians(), gameFigures.Medians()};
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
    } else if (option == "--level") {
      options.level = std::atoi(value);
    } else if (option == "--glisse") {
      options.glisse = value;
    } else if (option == "--empty") {
      options.empty = value;
    } else {
      return false;
    }
  }
  return options.runs > 0 && options.frames > 0 && options.level > 0;
}

const char* Verdict(bool within) {
  return within ? "within" : "**over**";
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!Parse(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: desktop_figures [--runs R] [--frames N] [--level K] [--glisse PATH] "
                 "[--empty PATH]\n");
    return 2;
  }
  const fs::path here = fs::read_symlink("/proc/self/exe").parent_path();
  if (options.glisse.empty()) options.glisse = (here / "glisse").string();
  if (options.empty.empty()) options.empty = (here / "empty_window").string();
  setenv("SDL_RENDER_DRIVER", "software", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  // Frame cost, not the display's pace: no waiting for (or simulating) vertical sync.
  setenv("SDL_RENDER_VSYNC", "0", 0);
  const char* driver = std::getenv("SDL_VIDEODRIVER");

  const std::string frames = std::to_string(options.frames);
  const auto medians = MedianRuns({options.empty, "--frames", frames, "--size", "540x960"},
                                  {options.glisse, "--bench-frames", frames, "--bench-level",
                                   std::to_string(options.level), "--size", "540x960"},
                                  options.runs);
  if (!medians) return 1;
  const Run* empty = &medians->first;
  const Run* game = &medians->second;

  const bool startupOk = game->startupMs <= kStartupFactor * empty->startupMs;
  const bool memoryOk = game->peakMb <= empty->peakMb + kExtraMemoryMb;
  const bool frameOk = game->frameMs < kFrameBudgetMs;
  std::printf("Video driver %s, renderer %s, 540x960, level %d, median of %d runs, %d frames.\n\n",
              driver ? driver : "(default)", std::getenv("SDL_RENDER_DRIVER"), options.level,
              options.runs, options.frames);
  std::printf("| Figure | Glisse | Empty window | Budget | Verdict |\n");
  std::printf("|---|---|---|---|---|\n");
  std::printf("| Start to first frame | %.1f ms | %.1f ms | %.1f ms (1.5x) | %s |\n",
              game->startupMs, empty->startupMs, kStartupFactor * empty->startupMs,
              Verdict(startupOk));
  std::printf("| Peak memory (max RSS) | %.1f MB | %.1f MB | %.1f MB (+60 MB) | %s |\n",
              game->peakMb, empty->peakMb, empty->peakMb + kExtraMemoryMb, Verdict(memoryOk));
  std::printf("| Median frame, level running | %.2f ms | %.2f ms | < %.0f ms | %s |\n",
              game->frameMs, empty->frameMs, kFrameBudgetMs, Verdict(frameOk));
  return startupOk && memoryOk && frameOk ? 0 : 1;
}
