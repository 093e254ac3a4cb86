// The in-game hint, measured. First its latency: the analysis the hint button shows, from
// the start of every catalogue level and from positions reached by random play on each
// (p50, p95, max, and how often the answer is a proved shortest move). Then the frame time
// of the headless game while the hint's worker searches, against frames with no search.
//   hint_bench [--level N]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "content/scenes.h"
#include "engine/engine.h"
#include "engine/headless/headless_runner.h"
#include "game/aids/move_history.h"
#include "game/aids/player_aids.h"
#include "game/aids/position_analysis.h"
#include "game/board/board_rules.h"
#include "game/board/code_grid.h"
#include "game/board/level.h"
#include "game/flow/game_manager.h"
#include "game/levels/all_levels.h"
#include "game/levels/catalogue.h"
#include "game/levels/level_button.h"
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

// Plays a whole move as the game does: steps into free cells, teleports after a step onto
// a pad with a free partner, stops before anything else. False when the block cannot go.
bool PlayMove(CodeGrid& grid, Cell from, Direction d) {
  Cell at = from;
  for (int steps = 0;; ++steps) {
    const glisse::SlideDecision next = glisse::DecideSlideStep(grid, at.row, at.column, d, steps);
    if (next.kind == glisse::SlideDecision::Kind::kStop) return steps > 0;
    glisse::MoveBlockCode(grid, at, next.target);
    at = next.target;
    if (next.kind == glisse::SlideDecision::Kind::kTeleport) return true;
  }
}

// `count` moves, each drawn among those that move a block, stopping early at a win (the
// game would show its win panel there).
void RandomPlay(CodeGrid& grid, const std::vector<std::string>& word, int count,
                std::mt19937& random) {
  const Direction directions[] = {glisse::kLeft, glisse::kRight, glisse::kDown, glisse::kUp};
  for (int made = 0; made < count;) {
    std::vector<std::pair<Cell, Direction>> moves;
    for (int r = 0; r < grid.Size(); ++r) {
      for (int c = 0; c < grid.Size(); ++c) {
        const std::string_view code = grid.CurrentValue(r, c);
        if (!glisse::IsLetter(code) && code != glisse::kBlank) continue;
        for (const Direction d : directions) {
          CodeGrid trial = grid;
          if (PlayMove(trial, {r, c}, d)) moves.push_back({{r, c}, d});
        }
      }
    }
    if (moves.empty()) return;
    const auto& [from, d] =
        moves[std::uniform_int_distribution<std::size_t>(0, moves.size() - 1)(random)];
    PlayMove(grid, from, d);
    ++made;
    if (glisse::IsSolved(grid, word)) return;
  }
}

double Percentile(std::vector<double> values, double share) {
  std::sort(values.begin(), values.end());
  const auto at = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
  return values[at];
}

void HintLatency(int only) {
  std::vector<double> latencies;
  int proved = 0, rough = 0, none = 0, dead = 0, won = 0;
  for (int level = 1; level <= kCatalogueSize; ++level) {
    if (only != 0 && level != only) continue;
    const glisse::CatalogueEntry& entry = glisse::CatalogueStage(
        (level - 1) /
        glisse::kLevelsPerStage)[static_cast<std::size_t>((level - 1) % glisse::kLevelsPerStage)];
    const CodeGrid start = *CodeGrid::FromRows(glisse::SplitBoardRows(entry.board)).grid;
    const std::vector<std::string> word = *glisse::SplitCharacters(entry.word);
    std::mt19937 random(static_cast<unsigned>(level));
    std::vector<CodeGrid> positions{start};
    for (int moves : kRandomMoves) {
      CodeGrid played = start;
      RandomPlay(played, word, moves, random);
      positions.push_back(played);
    }
    double worst = 0;
    for (const CodeGrid& position : positions) {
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

void FrameTimes() {
  constexpr float kFrame = 1.0f / 30.0f;
  // Level 22, BÉARCAMP: the hint's search runs to its deadline there.
  constexpr int kHardLevel = 22;
  engine::HeadlessRunner runner;
  glisse::bench::LaunchFirstStageLevel(runner, kHardLevel, kFrame, 60);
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
  // Declaring the position changed starts a new search; time frames until it answers.
  history.Clear();
  runner.RunFrame(kFrame);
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

}  // namespace

int main(int argc, char** argv) {
  int only = 0;
  if (argc == 3 && std::string_view(argv[1]) == "--level") only = std::atoi(argv[2]);
  if (argc != 1 && only == 0) {
    std::fprintf(stderr, "usage: hint_bench [--level N]\n");
    return 2;
  }
  HintLatency(only);
  FrameTimes();
  return 0;
}
