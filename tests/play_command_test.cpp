#include "app/play_command.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "engine/prefs.h"
#include "game/board/board_rules.h"
#include "game/board/code_grid.h"
#include "game/economy/date_time_text.h"
#include "game/economy/timed_reward_timer.h"
#include "game/levels/catalogue.h"
#include "game/solver/solver.h"
#include "game_harness.h"

namespace glisse {
namespace {

struct PlayRun {
  int status = 0;
  std::string out;
  std::string err;
};

PlayRun Play(const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  const int status = RunPlayCommand(args, out, err);
  return {status, out.str(), err.str()};
}

PlayRun PlayLevel(int level, const std::string& moves, const std::string& dataDir = "") {
  std::vector<std::string> args{"--level", std::to_string(level), "--moves", moves, "--json"};
  if (!dataDir.empty()) args.insert(args.end(), {"--data-dir", dataDir});
  return Play(args);
}

bool Won(const PlayRun& run) {
  return run.out.find("\"won\":true") != std::string::npos;
}

// The "board" rows of a play report.
std::vector<std::string> BoardRows(const std::string& report) {
  std::smatch board;
  std::regex_search(report, board, std::regex("\"board\":\\[((\"[^\"]*\",?)*)\\]"));
  std::vector<std::string> rows;
  const std::string list = board[1];
  const std::regex quoted("\"([^\"]*)\"");
  for (auto it = std::sregex_iterator(list.begin(), list.end(), quoted);
       it != std::sregex_iterator(); ++it) {
    rows.push_back((*it)[1]);
  }
  return rows;
}

std::string Joined(const std::vector<SolverMove>& moves) {
  std::string text;
  for (const SolverMove& move : moves)
    text += MoveText(move) + " ";
  return text;
}

// A drag that leaves a block where it stands (its neighbour that way is taken), which
// makes the game run its solution check.
std::optional<SolverMove> StopDrag(const CodeGrid& grid) {
  for (int r = 0; r < grid.Size(); ++r) {
    for (int c = 0; c < grid.Size(); ++c) {
      const std::string_view code = grid.CurrentValue(r, c);
      if (!IsLetter(code) && code != kBlank) continue;
      for (const Direction d : {kLeft, kRight, kDown, kUp}) {
        if (DecideSlideStep(grid, r, c, d, 0).kind == SlideDecision::Kind::kStop) {
          return SolverMove{{r, c}, d};
        }
      }
    }
  }
  return std::nullopt;
}

TEST(PlayCommandTest, ReportsTheWholeRunOfLevelOne) {
  const PlayRun run = PlayLevel(1, "2,3L 4,1D 1,2L");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out,
            "{\"level\":1,\"word\":\"UNE\",\"size\":6,"
            "\"board\":[\"xxxxxx\",\"x....x\",\"xU...x\",\"xN...x\",\"xE...x\",\"xxxxxx\"],"
            "\"moves\":["
            "{\"move\":\"2,3L\",\"from\":[2,3],\"to\":[2,1],\"teleported\":false},"
            "{\"move\":\"4,1D\",\"from\":[4,1],\"to\":[3,1],\"teleported\":false},"
            "{\"move\":\"1,2L\",\"from\":[1,2],\"to\":[1,1],\"teleported\":false}],"
            "\"won\":true,\"coins\":100,\"progress\":1,"
            "\"moveCount\":3,\"par\":3,\"parProved\":true,\"deadEnd\":false,\"hint\":null}\n");
}

TEST(PlayCommandTest, RefusesBadInputWithAMessageAndNothingElse) {
  struct BadCase {
    std::vector<std::string> args;
    std::string message;
  };
  const BadCase cases[] = {
      {{"--json"}, "--level N"},
      {{"--level", "0", "--json"}, "unknown level \"0\""},
      {{"--level", "105", "--json"}, "unknown level \"105\""},
      {{"--level", "two", "--json"}, "unknown level \"two\""},
      {{"--level", "--json"}, "--level needs a value"},
      {{"--level", "1", "--data-dir", "--json"}, "--data-dir needs a value"},
      {{"--level", "1", "--speed", "2"}, "unknown argument \"--speed\""},
      {{"--level", "1", "--moves", "2,3L", "--moves", "4,1D"}, "--moves is given more than once"},
      {{"--level", "1", "--level", "2"}, "--level is given more than once"},
      {{"--level", "1", "--moves", "2,3X"}, "move 1 (\"2,3X\") is not of the form r,cD"},
      {{"--level", "1", "--moves", "2,3L 4;1D"}, "move 2 (\"4;1D\")"},
      {{"--level", "1", "--moves", "2,3"}, "is not of the form"},
      {{"--level", "1", "--moves", "-1,3L"}, "is not of the form"},
      {{"--level", "1", "--moves", "2,3LL"}, "is not of the form"},
      // A wall, a free floor cell, a cell off the board, and the cell a block has just left.
      {{"--level", "1", "--moves", "0,0R"}, "move 1 (\"0,0R\") names row 0, column 0"},
      {{"--level", "1", "--moves", "3,3U"}, "where no block stands"},
      {{"--level", "1", "--moves", "6,1D"}, "where no block stands"},
      {{"--level", "1", "--moves", "2,3L 2,3L"}, "move 2 (\"2,3L\") names row 2, column 3"},
  };
  for (const BadCase& bad : cases) {
    SCOPED_TRACE(::testing::PrintToString(bad.args));
    const PlayRun run = Play(bad.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(bad.message), std::string::npos) << run.err;
  }
}

TEST(PlayCommandTest, PlaysALockedLevelFromTheCommandLine) {
  // Level 30 is the 4th of stage 2, which a fresh game has not opened.
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(RunCommandLine({"play", "--level", "30", "--moves", "1,2U", "--json"}, out, err), 0);
  EXPECT_NE(out.str().find("\"won\":true,\"coins\":100,\"progress\":4,"), std::string::npos)
      << out.str() << err.str();
}

TEST(PlayCommandTest, MovesABlankBlock) {
  // Level 11 ("BOOM"): the blank in the bottom left corner climbs until the O above stops it.
  const PlayRun run = PlayLevel(11, "1,1U");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("{\"move\":\"1,1U\",\"from\":[1,1],\"to\":[3,1],\"teleported\":false}"),
            std::string::npos)
      << run.out;
  const std::vector<std::string> rows = BoardRows(run.out);
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[2], "x-...x");
  EXPECT_EQ(rows[4], "x..BOx");
}

TEST(PlayCommandTest, ReportsATeleportAndShowsTheFreedPad) {
  // Level 59: the O enters the "[" beside it and comes out on "]", where its slide ends.
  const PlayRun run = PlayLevel(59, "1,3R 1,1R");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("{\"move\":\"1,3R\",\"from\":[1,3],\"to\":[1,6],\"teleported\":true}"),
            std::string::npos)
      << run.out;
  // The Y then crosses the freed "[" (its partner is taken) and stops against the O.
  EXPECT_NE(run.out.find("{\"move\":\"1,1R\",\"from\":[1,1],\"to\":[1,5],\"teleported\":false}"),
            std::string::npos)
      << run.out;
  EXPECT_EQ(BoardRows(run.out)[6], "x...[YOx");
}

TEST(PlayCommandTest, UndoesMovesAndReportsTheHintAndTheCount) {
  // Level 1: U right, taken back, then N left: two moves made, one undone.
  const PlayRun run = PlayLevel(1, "4,1R undo 2,3L");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("{\"move\":\"undo\",\"from\":[4,4],\"to\":[4,1],\"teleported\":false}"),
            std::string::npos)
      << run.out;
  EXPECT_EQ(BoardRows(run.out)[1], "xU...x");
  // From there the shortest solution is U down, then E left: two moves.
  const SolveResult rest =
      SolveBoard(*CodeGrid::FromRows(BoardRows(run.out)).grid, {"U", "N", "E"});
  ASSERT_EQ(rest.moves.size(), 2u);
  EXPECT_NE(run.out.find("\"moveCount\":1,\"par\":3,\"parProved\":true,\"deadEnd\":false,"
                         "\"hint\":{\"move\":\"" +
                         MoveText(rest.moves[0]) + "\",\"proved\":true,\"solutionLength\":2}}"),
            std::string::npos)
      << run.out;

  const PlayRun nothing = PlayLevel(1, "4,1R undo undo");
  EXPECT_EQ(nothing.status, 2);
  EXPECT_EQ(nothing.out, "");
  EXPECT_NE(nothing.err.find("move 3 (\"undo\") has no move to take back"), std::string::npos);
  // Level 35 cannot be won by sliding: its start is a dead end with no hint.
  EXPECT_NE(PlayLevel(35, "").out.find("\"par\":null,\"parProved\":false,\"deadEnd\":true,"
                                       "\"hint\":null"),
            std::string::npos);
}

TEST(PlayCommandTest, KeepsTheSavedGameOnlyInTheDataDirectory) {
  const std::string solution = "2,3L 4,1D 1,2L";
  // Without a data directory nothing is kept: every run is a first win.
  EXPECT_NE(PlayLevel(1, solution).out.find("\"coins\":100,"), std::string::npos);
  EXPECT_NE(PlayLevel(1, solution).out.find("\"coins\":100,"), std::string::npos);

  test::TempDataDir dir;
  const std::string path = dir.path().string();
  EXPECT_NE(PlayLevel(1, solution, path).out.find("\"coins\":100,\"progress\":1,"),
            std::string::npos);
  // The second win of the same level pays nothing: the first was saved.
  const PlayRun again = PlayLevel(1, solution, path);
  EXPECT_TRUE(Won(again)) << again.out;
  EXPECT_NE(again.out.find("\"coins\":100,\"progress\":1,"), std::string::npos) << again.out;
}

// Two games on one data folder: while one runs, a second one started on the same folder
// says so and stops, leaving the first one's save alone.
TEST(PlayCommandTest, ASecondGameOnTheSameDataFolderRefusesToRun) {
  test::TempDataDir dir;
  const std::string run = "'" + std::string(GLISSE_EXECUTABLE) + "' play --level 1 --moves " +
                          "'2,3L 4,1D 1,2L' --data-dir '" + dir.path().string() + "' 2>&1";
  {
    engine::Prefs first(dir.path());
    first.SetInt("COINS", 7);
    first.Commit();
    FILE* second = ::popen(run.c_str(), "r");
    ASSERT_NE(second, nullptr);
    std::string said;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, second))
      said += buffer;
    const int status = ::pclose(second);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << said;
    EXPECT_NE(said.find("another game is using the folder"), std::string::npos) << said;
    EXPECT_NE(said.find("quit the other game first"), std::string::npos) << said;
    EXPECT_EQ(said.find("\"won\""), std::string::npos) << said;
  }
  EXPECT_EQ(engine::Prefs(dir.path()).GetInt("COINS"), 7);
  // Once the first game is gone, the folder is free.
  EXPECT_EQ(std::system((run + " >/dev/null").c_str()), 0);
  EXPECT_EQ(engine::Prefs(dir.path()).GetInt("COINS"), 107);
}

// A run on a real save leaves the timed reward's wait as the player's own clock has it: a
// first run starts the wait now, and a wait already running keeps its starting moment.
TEST(PlayCommandTest, KeepsTheTimedRewardOfTheSaveOnTheRealClock) {
  using std::chrono::system_clock;
  const system_clock::time_point before = system_clock::now();
  const std::string started = FormatMoment({before - std::chrono::hours(1), {}});
  for (const bool waitRunning : {false, true}) {
    SCOPED_TRACE(waitRunning ? "a wait already running" : "a fresh save");
    test::TempDataDir dir;
    if (waitRunning) engine::Prefs(dir.path()).SetString(TimedRewardTimer::kMomentKey, started);
    ASSERT_TRUE(Won(PlayLevel(1, "2,3L 4,1D 1,2L", dir.path().string())));

    const std::string stored = engine::Prefs(dir.path()).GetString(TimedRewardTimer::kMomentKey);
    const std::optional<engine::LocalDateTime> moment = ParseMoment(stored);
    ASSERT_TRUE(moment) << stored;
    if (waitRunning) {
      EXPECT_EQ(stored, started);
    } else {
      EXPECT_GE(moment->instant, before - std::chrono::seconds(1)) << stored;
      EXPECT_LE(moment->instant, system_clock::now() + std::chrono::minutes(1)) << stored;
    }
  }
}

// The solver's state budget per level, and how many levels it solves at least within it.
// Unoptimised and sanitizer builds run the game and the search many times slower, so they
// replay fewer levels (teleport wins and blank moves still among them).
#ifdef NDEBUG
constexpr SearchBudget kReplayBudget{200'000, 0};
constexpr int kLevelsSolvedInBudget = 70;
#else
constexpr SearchBudget kReplayBudget{1'000, 0};
constexpr int kLevelsSolvedInBudget = 30;
#endif

// Every catalogue level the solver settles within the budget is won in the real game by
// the solver's moves (a board that reads the word from the start by one stopping drag).
TEST(PlayCommandTest, ReplaysEverySolutionTheSolverFinds) {
  int replayed = 0;
  for (int level = 1; level <= kLevelsPerStage * kStageCount; ++level) {
    const CatalogueEntry& entry =
        CatalogueStage((level - 1) / kLevelsPerStage)[(level - 1) % kLevelsPerStage];
    const CodeGrid grid = *CodeGrid::FromRows(SplitBoardRows(entry.board)).grid;
    const SolveResult result = SolveBoard(grid, *SplitCharacters(entry.word), kReplayBudget);
    if (result.status != SolveStatus::kSolved) continue;
    SCOPED_TRACE("level " + std::to_string(level) + ": " + Joined(result.moves));
    ++replayed;
    std::string moves = Joined(result.moves);
    const PlayRun run = PlayLevel(level, moves);
    ASSERT_EQ(run.status, 0) << run.err;
    if (result.moves.empty()) {
      // The word reads, but no slide has stopped on it yet.
      EXPECT_FALSE(Won(run)) << run.out;
      const std::optional<SolverMove> stop = StopDrag(*CodeGrid::FromRows(BoardRows(run.out)).grid);
      ASSERT_TRUE(stop) << run.out;
      moves += MoveText(*stop);
    }
    const PlayRun won = result.moves.empty() ? PlayLevel(level, moves) : run;
    EXPECT_TRUE(Won(won)) << won.out << won.err;
  }
  EXPECT_GE(replayed, kLevelsSolvedInBudget);
}

}  // namespace
}  // namespace glisse
