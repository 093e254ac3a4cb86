// The in-game hint, measured. First its latency cold: the analysis of a position the hint
// knows nothing about, from the start of every catalogue level and from positions reached by
// random play on each (p50, p95, max, and how often the answer is a proved shortest move).
// Then the frame time of the headless game while the hint's worker searches, against frames
// with no search. Then what a player waits for in play: the real game brought to each of
// those positions in real time, the hint pressed as the block rests, and from there what is
// left to wait for a player who thinks 0, 0.5, 1 or 2 s first. Last, the hints as players
// use them: from each of those positions, ask for a hint, play it, ask again, to the win (the
// latency of every hint after the first, how many are proved, the moves to the win against
// par), with the game's plans or, for comparison, with every position analysed afresh.
//   hint_bench [--level N] [--press] [--follow planned|fresh]   (--press, --follow: that
//   figure alone)
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "content/scenes.h"
#include "engine/engine.h"
#include "engine/headless/headless_runner.h"
#include "game/aids/hint_plan.h"
#include "game/aids/move_history.h"
#include "game/aids/move_list.h"
#include "game/aids/player_aids.h"
#include "game/aids/position_analysis.h"
#include "game/board/board_rules.h"
#include "game/board/code_grid.h"
#include "game/board/level.h"
#include "game/board/tile.h"
#include "game/flow/game_manager.h"
#include "game/letters/letter.h"
#include "game/levels/all_levels.h"
#include "game/levels/catalogue.h"
#include "game/levels/level_button.h"
#include "game/levels/level_par.h"
#include "headless_game.h"

namespace {

using Clock = std::chrono::steady_clock;
using glisse::Cell;
using glisse::CodeGrid;
using glisse::Direction;
using glisse::PositionAnalysis;

constexpr int kCatalogueSize = glisse::kLevelsPerStage * glisse::kStageCount;
// Positions per level: the start, then after this many random moves from it.
constexpr int kRandomMoves[] = {3, 10, 25};

double Seconds(Clock::time_point from) {
  return std::chrono::duration<double>(Clock::now() - from).count();
}

// `count` moves, each drawn among those that move a block, stopping early at a win (the
// game would show its win panel there); the moves played.
std::vector<glisse::SolverMove> RandomPlay(CodeGrid& grid, const std::vector<std::string>& word,
                                           int count, std::mt19937& random) {
  const Direction directions[] = {glisse::kLeft, glisse::kRight, glisse::kDown, glisse::kUp};
  std::vector<glisse::SolverMove> played;
  while (static_cast<int>(played.size()) < count) {
    std::vector<glisse::SolverMove> moves;
    for (int r = 0; r < grid.Size(); ++r) {
      for (int c = 0; c < grid.Size(); ++c) {
        const std::string_view code = grid.CurrentValue(r, c);
        if (!glisse::IsLetter(code) && code != glisse::kBlank) continue;
        for (const Direction d : directions) {
          CodeGrid trial = grid;
          if (glisse::PlaySolverMove(trial, {{r, c}, d})) moves.push_back({{r, c}, d});
        }
      }
    }
    if (moves.empty()) break;
    played.push_back(
        moves[std::uniform_int_distribution<std::size_t>(0, moves.size() - 1)(random)]);
    glisse::PlaySolverMove(grid, played.back());
    if (glisse::IsSolved(grid, word)) break;
  }
  return played;
}

// NaN (printed "nan") when there is nothing to rank.
double Percentile(std::vector<double> values, double share) {
  if (values.empty()) return std::nan("");
  std::sort(values.begin(), values.end());
  const auto at = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
  return values[at];
}

CodeGrid StartOf(int level) {
  return *CodeGrid::FromRows(glisse::SplitBoardRows(glisse::CatalogueLevel(level).board)).grid;
}

// The moves that lead from the start of `level` to the positions measured besides its start.
std::vector<std::vector<glisse::SolverMove>> RandomLinesOf(int level,
                                                           const std::vector<std::string>& word) {
  std::mt19937 random(static_cast<unsigned>(level));
  std::vector<std::vector<glisse::SolverMove>> lines;
  for (int moves : kRandomMoves) {
    CodeGrid played = StartOf(level);
    lines.push_back(RandomPlay(played, word, moves, random));
  }
  return lines;
}

// The positions measured on `level`: its start, then the ones random play reaches from it.
std::vector<CodeGrid> PositionsOf(int level, const std::vector<std::string>& word) {
  std::vector<CodeGrid> positions{StartOf(level)};
  for (const std::vector<glisse::SolverMove>& line : RandomLinesOf(level, word)) {
    CodeGrid played = StartOf(level);
    for (const glisse::SolverMove& move : line)
      glisse::PlaySolverMove(played, move);
    positions.push_back(played);
  }
  return positions;
}

void HintLatency(int only) {
  std::vector<double> latencies;
  int proved = 0, rough = 0, none = 0, dead = 0, won = 0;
  for (int level = 1; level <= kCatalogueSize; ++level) {
    if (only != 0 && level != only) continue;
    const std::vector<std::string> word =
        *glisse::SplitCharacters(glisse::CatalogueLevel(level).word);
    double worst = 0;
    for (const CodeGrid& position : PositionsOf(level, word)) {
      const Clock::time_point began = Clock::now();
      const PositionAnalysis analysis = glisse::AnalysePosition(position, word);
      const double seconds = Seconds(began);
      latencies.push_back(seconds);
      worst = std::max(worst, seconds);
      if (analysis.verdict == PositionAnalysis::Verdict::kDeadEnd) {
        ++dead;
      } else if (!analysis.hint && analysis.verdict == PositionAnalysis::Verdict::kWinnable) {
        ++won;  // random play ended on the word
      } else if (!analysis.hint) {
        ++none;
      } else if (analysis.proved) {
        ++proved;
      } else {
        ++rough;
      }
    }
    std::printf("level %3d  slowest %6.1f ms\n", level, worst * 1000);
  }
  std::printf("\nhint latency over %zu positions: p50 %.1f ms, p95 %.1f ms, max %.1f ms\n",
              latencies.size(), Percentile(latencies, 0.5) * 1000,
              Percentile(latencies, 0.95) * 1000, Percentile(latencies, 1) * 1000);
  std::printf(
      "answers: %d proved shortest, %d best found in time, %d none found, %d dead ends, %d won "
      "already\n",
      proved, rough, none, dead, won);
}

// Frame times of the headless game on a hard level: frames while nothing is searched, then
// frames while the hint's worker searches the same position again from scratch.
struct FrameFigures {
  double p50 = 0, p95 = 0, max = 0;
  std::size_t frames = 0;
};

FrameFigures Figures(const std::vector<double>& frames) {
  return {Percentile(frames, 0.5), Percentile(frames, 0.95), Percentile(frames, 1), frames.size()};
}

// The first move that takes `board` off the stored solution of `level`.
glisse::SolverMove MoveOffThePlan(const CodeGrid& board, int level) {
  const std::optional<glisse::HintPlan> plan = glisse::CataloguePlan(level);
  for (int r = 0; r < board.Size(); ++r) {
    for (int c = 0; c < board.Size(); ++c) {
      for (const Direction d : {glisse::kLeft, glisse::kRight, glisse::kDown, glisse::kUp}) {
        CodeGrid trial = board;
        if (glisse::PlaySolverMove(trial, {{r, c}, d}) && !plan->AnalysisOf(trial)) {
          return {{r, c}, d};
        }
      }
    }
  }
  std::fprintf(stderr, "every move of level %d stays on its stored solution\n", level);
  std::exit(1);
}

void FrameTimes() {
  constexpr float kFrame = 1.0f / 30.0f;
  // Level 22, BÉARCAMP: the hint's search runs to its deadline there.
  constexpr int kHardLevel = 22;
  engine::HeadlessRunner runner;
  glisse::bench::LaunchLevel(runner, kHardLevel, kFrame, 60);
  glisse::AllLevels& levels = *glisse::AllLevels::_instance;
  glisse::PlayerAids& aids = *glisse::PlayerAids::_instance;
  glisse::MoveHistory& history = *glisse::MoveHistory::Of(*levels.currentLevel);

  const auto timedFrame = [&runner] {
    const Clock::time_point began = Clock::now();
    runner.RunFrame(kFrame);
    return Seconds(began);
  };
  // Let the first search end, then time idle frames.
  while (!aids.Analysis())
    runner.RunFrame(kFrame);
  std::vector<double> idle;
  for (int i = 0; i < 3000; ++i)
    idle.push_back(timedFrame());
  // A move off the level's stored solution (on it the hint answers without a search) starts
  // a new search once the block rests; time frames until it answers.
  glisse::Level& level = *levels.currentLevel;
  const glisse::SolverMove aside = MoveOffThePlan(glisse::CodesOf(level), kHardLevel);
  const engine::Vec3 from = level
                                .tileMap[static_cast<std::size_t>(aside.from.row)]
                                        [static_cast<std::size_t>(aside.from.column)]
                                ->GetObject()
                                .WorldPosition();
  const engine::Vec3 towards{static_cast<float>(aside.direction.dy),
                             static_cast<float>(aside.direction.dx), 0};
  const std::uint64_t before = history.Version();
  runner.DragWorld(from, from + towards * 1.3f, 8, kFrame);
  while (history.Version() == before)
    runner.RunFrame(kFrame);
  runner.RunFrame(kFrame);  // the hint sees the new position
  std::vector<double> searching;
  const Clock::time_point began = Clock::now();
  while (!aids.Analysis())
    searching.push_back(timedFrame());
  const double searchSeconds = Seconds(began);

  const FrameFigures a = Figures(idle);
  const FrameFigures b = Figures(searching);
  std::printf(
      "\nheadless frame, level %d, no search:       p50 %.1f us, p95 %.1f us, max %.1f us (%zu "
      "frames)\n",
      kHardLevel, a.p50 * 1e6, a.p95 * 1e6, a.max * 1e6, a.frames);
  std::printf(
      "headless frame, level %d, hint searching:  p50 %.1f us, p95 %.1f us, max %.1f us (%zu "
      "frames in %.2f s of search)\n",
      kHardLevel, b.p50 * 1e6, b.p95 * 1e6, b.max * 1e6, b.frames, searchSeconds);
}

// How a player's hints are answered: with the game's plans, or every position analysed
// afresh (as the game did before it kept them).
enum class Follow { kPlanned, kFresh };

// A player who gives up after this many hinted moves: the hints went round in circles.
constexpr int kMostFollowedMoves = 250;

struct Followed {
  bool deadEnd = false;  // the word can no longer be made from the position followed
  bool won = false;
  int moves = 0;
  int firstLength = 0;  // the moves the first answer promised
};

struct FollowFigures {
  // The first hint of each position followed, at the levels' starts and elsewhere, then every
  // hint after the first.
  std::vector<double> firstAtStart, firstElsewhere, later;
  int laterProved = 0;
  int startsFollowed = 0, startsWon = 0, startsInPar = 0, startsOverPar = 0;
  int randomFollowed = 0, randomWon = 0, randomMoves = 0, randomPromised = 0;
  int notFollowed = 0;  // dead ends and positions that read the word already
};

// Asks for a hint at every position from `board` on and plays it, to the win.
Followed FollowHints(CodeGrid board, const std::vector<std::string>& word, int level, bool atStart,
                     Follow follow, FollowFigures& figures) {
  glisse::HintPlanner planner;
  planner.Reset(glisse::CataloguePlan(level));
  Followed followed;
  while (followed.moves < kMostFollowedMoves) {
    const Clock::time_point began = Clock::now();
    std::optional<PositionAnalysis> known;
    if (follow == Follow::kPlanned) known = planner.Known(board);
    PositionAnalysis analysis = known ? *known : glisse::AnalysePosition(board, word);
    std::vector<double>& latencies = followed.moves > 0 ? figures.later
                                     : atStart          ? figures.firstAtStart
                                                        : figures.firstElsewhere;
    latencies.push_back(Seconds(began));
    if (follow == Follow::kPlanned) {
      // The worker's search, while the player looks at the hint: it takes over when it does
      // better (the player is taken to play after its deadline, so it always has answered).
      if (known && !known->proved) analysis = glisse::AnalysePosition(board, word);
      planner.Learn(board, word, analysis);
      if (std::optional<PositionAnalysis> planned = planner.Known(board)) analysis = *planned;
    }
    if (followed.moves == 0) {
      followed.deadEnd = analysis.verdict == PositionAnalysis::Verdict::kDeadEnd;
      followed.firstLength = analysis.solutionLength;
    }
    if (followed.moves > 0 && analysis.proved) ++figures.laterProved;
    if (!analysis.hint) break;
    glisse::PlaySolverMove(board, *analysis.hint);
    ++followed.moves;
    if (glisse::IsSolved(board, word)) {
      followed.won = true;
      break;
    }
  }
  return followed;
}

void HintFollowing(int only, Follow follow) {
  FollowFigures figures;
  std::printf("\nhints followed to the win, %s:\n",
              follow == Follow::kPlanned ? "with the plans" : "every position analysed afresh");
  for (int level = 1; level <= kCatalogueSize; ++level) {
    if (only != 0 && level != only) continue;
    const std::vector<std::string> word =
        *glisse::SplitCharacters(glisse::CatalogueLevel(level).word);
    const std::optional<glisse::LevelPar> par = glisse::ParOf(level);
    const std::vector<CodeGrid> positions = PositionsOf(level, word);
    const Clock::time_point began = Clock::now();
    std::string line;
    for (std::size_t at = 0; at < positions.size(); ++at) {
      const CodeGrid& position = positions[at];
      if (!par || glisse::IsSolved(position, word)) {
        ++figures.notFollowed;
        continue;
      }
      const Followed followed = FollowHints(position, word, level, at == 0, follow, figures);
      if (followed.deadEnd) {
        ++figures.notFollowed;
        line += " dead";
        continue;
      }
      // Stuck: no hint found in time, or the hints went round in circles.
      line += " " + std::to_string(followed.moves) + (followed.won ? "" : "(stuck)");
      if (at == 0) {
        ++figures.startsFollowed;
        figures.startsWon += followed.won;
        figures.startsInPar += followed.won && followed.moves == par->moves;
        figures.startsOverPar += followed.moves - par->moves;
      } else {
        ++figures.randomFollowed;
        figures.randomWon += followed.won;
        figures.randomMoves += followed.moves;
        figures.randomPromised += followed.firstLength;
      }
    }
    std::printf("level %3d  par %3s  moves followed:%s  (%.1f s)\n", level,
                par ? std::to_string(par->moves).c_str() : "-", line.c_str(), Seconds(began));
  }
  const auto latency = [](const char* name, const std::vector<double>& values) {
    if (values.empty()) return;
    std::printf("%s over %zu hints: p50 %.3f ms, p95 %.3f ms, max %.3f ms\n", name, values.size(),
                Percentile(values, 0.5) * 1000, Percentile(values, 0.95) * 1000,
                Percentile(values, 1) * 1000);
  };
  latency("first hint at a level's start", figures.firstAtStart);
  latency("first hint at a random position", figures.firstElsewhere);
  latency("every later hint", figures.later);
  std::printf("later hints proved shortest: %d of %zu\n", figures.laterProved,
              figures.later.size());
  std::printf("from the starts: %d of %d won, %d in par, %d moves over par in all\n",
              figures.startsWon, figures.startsFollowed, figures.startsInPar,
              figures.startsOverPar);
  std::printf(
      "from the random positions: %d of %d won, %d moves played against %d the first hints "
      "promised\n",
      figures.randomWon, figures.randomFollowed, figures.randomMoves, figures.randomPromised);
  std::printf("not followed (dead ends, the word read already): %d\n", figures.notFollowed);
}

// What a player waits for in play, from pressing the hint to seeing it: the real game, its
// frames paced to the clock, the board brought to each measured position by the keyboard's
// pushes (the last one, and everything after it, in real time), and the hint pressed as soon
// as the block rests. The hint's worker thinks from the moment the board changes, so a
// player who thinks T seconds before pressing waits what is left after T.
constexpr float kPacedFrame = 1.0f / 60.0f;
constexpr double kThinkingSeconds[] = {0, 0.5, 1, 2};
constexpr std::string_view kSearching = "Recherche d'un indice…";

// One frame of `kPacedFrame`, taking as long on the clock.
void PacedFrame(engine::HeadlessRunner& runner) {
  const Clock::time_point began = Clock::now();
  runner.RunFrame(kPacedFrame);
  std::this_thread::sleep_until(began + std::chrono::duration_cast<Clock::duration>(
                                            std::chrono::duration<double>(kPacedFrame)));
}

glisse::Letter& BlockOn(glisse::Level& level, Cell cell) {
  for (const auto& child : level.GetObject().children()) {
    glisse::Letter* block = child->GetComponent<glisse::Letter>();
    if (block && block->x == cell.row && block->y == cell.column &&
        !child->IsMarkedForDestruction())
      return *block;
  }
  std::fprintf(stderr, "no block on %d,%d of level %d\n", cell.row, cell.column, level.levelNum);
  std::exit(1);
}

// Pushes the block of `move` and runs frames, paced or not, until the move is recorded.
void PlayInScene(engine::HeadlessRunner& runner, const glisse::SolverMove& move, bool paced) {
  glisse::Level& level = *glisse::AllLevels::_instance->currentLevel;
  glisse::MoveHistory& history = *glisse::MoveHistory::Of(level);
  const std::uint64_t before = history.Version();
  BlockOn(level, move.from).Push(move.direction);
  for (int frames = 0; history.Version() == before; ++frames) {
    if (frames > 600) {
      std::fprintf(stderr, "a move of level %d never ended\n", level.levelNum);
      std::exit(1);
    }
    if (paced) {
      PacedFrame(runner);
    } else {
      runner.RunFrame(kPacedFrame);
    }
  }
}

// Presses the hint a frame after the board rests and runs paced frames until the answer
// shows; the seconds from the press.
double PressAndWait(engine::HeadlessRunner& runner) {
  glisse::PlayerAids& aids = *glisse::PlayerAids::_instance;
  PacedFrame(runner);  // the hint sees the position the board rests on
  const Clock::time_point pressed = Clock::now();
  aids.OnClickHint();
  while (aids.statusText->text.empty() || aids.statusText->text == kSearching) {
    if (Seconds(pressed) > 5) {
      std::fprintf(stderr, "no answer after 5 s\n");
      std::exit(1);
    }
    PacedFrame(runner);
  }
  return Seconds(pressed);
}

void PressToAnswer(int only) {
  std::vector<double> atStart, elsewhere;
  for (int level = 1; level <= kCatalogueSize; ++level) {
    if (only != 0 && level != only) continue;
    const std::vector<std::string> word =
        *glisse::SplitCharacters(glisse::CatalogueLevel(level).word);
    engine::HeadlessRunner runner;
    glisse::bench::LaunchLevel(runner, level, kPacedFrame, 60);
    atStart.push_back(PressAndWait(runner));
    double worst = atStart.back();
    for (const std::vector<glisse::SolverMove>& line : RandomLinesOf(level, word)) {
      CodeGrid played = StartOf(level);
      for (const glisse::SolverMove& move : line)
        glisse::PlaySolverMove(played, move);
      if (line.empty() || glisse::IsSolved(played, word)) continue;
      glisse::GameManager::_instance->RestartStage();
      runner.RunFrames(60, kPacedFrame);
      for (std::size_t i = 0; i < line.size(); ++i)
        PlayInScene(runner, line[i], i + 1 == line.size());
      elsewhere.push_back(PressAndWait(runner));
      worst = std::max(worst, elsewhere.back());
    }
    std::printf("level %3d  longest wait %6.1f ms\n", level, worst * 1000);
  }
  std::vector<double> all = atStart;
  all.insert(all.end(), elsewhere.begin(), elsewhere.end());
  std::printf(
      "\npress to answer in play, hint pressed as the block rests (%zu level starts, %zu "
      "random positions):\n",
      atStart.size(), elsewhere.size());
  for (const double thinking : kThinkingSeconds) {
    const auto waits = [thinking](const std::vector<double>& arrivals) {
      std::vector<double> left;
      for (const double arrival : arrivals)
        left.push_back(std::max(0.0, arrival - thinking));
      return left;
    };
    const auto figure = [](const std::vector<double>& values) {
      return std::to_string(Percentile(values, 0.5) * 1000).substr(0, 6) + " / " +
             std::to_string(Percentile(values, 0.95) * 1000).substr(0, 6) + " / " +
             std::to_string(Percentile(values, 1) * 1000).substr(0, 6);
    };
    std::printf("  thinking %.1f s first: p50 / p95 / max %s ms (random positions alone %s ms)\n",
                thinking, figure(waits(all)).c_str(), figure(waits(elsewhere)).c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  int only = 0;
  std::optional<Follow> follow;
  bool press = false;
  bool usable = true;
  for (int i = 1; i < argc; ++i) {
    const std::string_view option = argv[i];
    const std::string_view value = i + 1 < argc ? argv[i + 1] : "";
    if (option == "--level" && std::atoi(value.data()) > 0) {
      only = std::atoi(value.data());
    } else if (option == "--press") {
      press = true;
      continue;
    } else if (option == "--follow" && (value == "planned" || value == "fresh")) {
      follow = value == "planned" ? Follow::kPlanned : Follow::kFresh;
    } else {
      usable = false;
    }
    ++i;
  }
  if (!usable) {
    std::fprintf(stderr, "usage: hint_bench [--level N] [--press] [--follow planned|fresh]\n");
    return 2;
  }
  if (follow) {
    HintFollowing(only, *follow);
    return 0;
  }
  if (press) {
    PressToAnswer(only);
    return 0;
  }
  HintLatency(only);
  FrameTimes();
  PressToAnswer(only);
  HintFollowing(only, Follow::kPlanned);
  return 0;
}
