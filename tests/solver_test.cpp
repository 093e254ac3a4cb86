#include "game/solver/solver.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/json_out.h"
#include "app/solve_commands.h"
#include "game/board/board_rules.h"
#include "game/board/code_grid.h"
#include "game/levels/catalogue.h"
#include "game/solver/beam_search.h"
#include "game/solver/search.h"

namespace glisse {
namespace {

CodeGrid Grid(const std::string& board) {
  CodeGridResult read = CodeGrid::FromRows(SplitBoardRows(board));
  if (!read.grid) ADD_FAILURE() << read.error;
  return std::move(read.grid).value();
}

std::vector<std::string> Letters(const std::string& word) {
  return SplitCharacters(word).value();
}

// Plays `moves` as the game does, checking the word whenever a slide ends (at a stop or on
// the partner pad), and tells whether the win is reported exactly at the end. No move at
// all wins only on a board that reads the word from the start.
::testing::AssertionResult WinsAtTheEnd(CodeGrid grid, const std::vector<std::string>& word,
                                        const SolveResult& result) {
  if (result.moves.empty() && !IsSolved(grid, word)) {
    return ::testing::AssertionFailure() << "no move, and the word does not read";
  }
  for (std::size_t i = 0; i < result.moves.size(); ++i) {
    const SolverMove& move = result.moves[i];
    if (!IsLetter(grid.CurrentValue(move.from.row, move.from.column)) &&
        grid.CurrentValue(move.from.row, move.from.column) != kBlank) {
      return ::testing::AssertionFailure() << "move " << i + 1 << " names a cell with no block";
    }
    Cell at = move.from;
    bool teleported = false;
    for (int steps = 0; !teleported; ++steps) {
      const SlideDecision decision =
          DecideSlideStep(grid, at.row, at.column, move.direction, steps);
      if (decision.kind == SlideDecision::Kind::kStop) break;
      MoveBlockCode(grid, at, decision.target);
      at = decision.target;
      teleported = decision.kind == SlideDecision::Kind::kTeleport;
    }
    if (at == move.from && !teleported) {
      return ::testing::AssertionFailure() << "move " << i + 1 << " moves nothing";
    }
    const bool won = IsSolved(grid, word);
    const bool last = i + 1 == result.moves.size();
    if (won != last) {
      return ::testing::AssertionFailure()
             << "the win comes " << (won ? "at" : "not at") << " move " << i + 1;
    }
  }
  return ::testing::AssertionSuccess();
}

struct KnownBoard {
  const char* name;
  const char* board;
  const char* word;
  int moves;
};

TEST(SolverTest, FindsTheFewestMovesOnTypedBoards) {
  const KnownBoard boards[] = {
      {"one slide", "xxxxx/x.A.x/x..Bx/x..Cx/xxxxx", "ABC", 1},
      {"already spelled", "xxxxx/xA..x/xB..x/xC..x/xxxxx", "ABC", 0},
      // Either A can go on top: equal letters are interchangeable.
      {"equal letters", "xxxxx/xA..x/x...x/x..Ax/xxxxx", "AA", 2},
      // A slides onto "]" and comes out on "[" beside B: the word reads as it lands.
      {"teleport", "xxxxxx/x[Bxxx/xxxxxx/xA.]xx/xxxxxx/xxxxxx", "AB", 1},
      // A lone pad is floor: A crosses it and stops at the wall, above B.
      {"lone pad", "xxxxxx/xA.[.x/xxxxBx/xxxxxx/xxxxxx/xxxxxx", "AB", 1},
      // A stops on the blank block, then B stops against A.
      {"stopped by blocks", "xxxxxx/xA...x/x....x/x...Bx/x-...x/xxxxxx", "AB", 2},
  };
  for (const KnownBoard& known : boards) {
    SCOPED_TRACE(known.name);
    const CodeGrid grid = Grid(known.board);
    const SolveResult result = SolveBoard(grid, Letters(known.word));
    ASSERT_EQ(result.status, SolveStatus::kSolved);
    EXPECT_EQ(result.lowerBound, known.moves);
    EXPECT_EQ(result.moves.size(), static_cast<std::size_t>(known.moves));
    EXPECT_TRUE(WinsAtTheEnd(grid, Letters(known.word), result));
  }
}

// The fewest moves by plain breadth-first search over whole boards, with the game's own win
// rule (the word is checked whenever a slide ends); -1 when no sequence of moves wins.
int BreadthFirstMinimum(const CodeGrid& start, const std::vector<std::string>& word) {
  if (IsSolved(start, word)) return 0;
  const auto key = [](const CodeGrid& grid) {
    std::string text;
    for (const std::string& row : grid.TopDownRows())
      text += row + "/";
    return text;
  };
  std::set<std::string> seen{key(start)};
  std::vector<CodeGrid> layer{start};
  for (int depth = 1; !layer.empty(); ++depth) {
    std::vector<CodeGrid> next;
    for (const CodeGrid& grid : layer) {
      for (int r = 0; r < grid.Size(); ++r) {
        for (int c = 0; c < grid.Size(); ++c) {
          const std::string_view code = grid.CurrentValue(r, c);
          if (!IsLetter(code) && code != kBlank) continue;
          for (const Direction d : {kLeft, kRight, kDown, kUp}) {
            CodeGrid child = grid;
            Cell at{r, c};
            bool teleported = false;
            for (int steps = 0; !teleported; ++steps) {
              const SlideDecision decision = DecideSlideStep(child, at.row, at.column, d, steps);
              if (decision.kind == SlideDecision::Kind::kStop) break;
              MoveBlockCode(child, at, decision.target);
              at = decision.target;
              teleported = decision.kind == SlideDecision::Kind::kTeleport;
            }
            if (at == Cell{r, c} && !teleported) continue;
            if (IsSolved(child, word)) return depth;
            if (seen.insert(key(child)).second) next.push_back(std::move(child));
          }
        }
      }
    }
    layer = std::move(next);
  }
  return -1;
}

TEST(SolverTest, AgreesWithBreadthFirstSearchOnSmallBoards) {
  const std::pair<const char*, const char*> boards[] = {
      // Many blank blocks: the solver keeps them as a mask of open cells.
      {"xxxxxx/x-A--x/x.-..x/xB..-x/x..-.x/xxxxxx", "AB"},
      {"xxxxxx/x-A--x/x.-..x/xB..-x/x..-.x/xxxxxx", "BA"},
      {"xxxxxx/xA..]x/x.x..x/x[.B.x/xA...x/xxxxxx", "AAB"},
      {"xxxxxxx/x..C..x/x.A.x.x/x-...Bx/x..x..x/x.-...x/xxxxxxx", "ABC"},
      {"xxxxxxx/x..C..x/x.A.x.x/x-...Bx/x..x..x/x.-...x/xxxxxxx", "CAB"},
      {"xxxxxxx/xB.]..x/x..x..x/x.A..-x/x[...Ax/x..B..x/xxxxxxx", "ABBA"},
      {"xxxxxx/xBA..x/xx-xxx/xxxxxx/xxxxxx/xxxxxx", "AB"},
  };
  for (const auto& [board, text] : boards) {
    SCOPED_TRACE(std::string(board) + " " + text);
    const CodeGrid grid = Grid(board);
    const std::vector<std::string> word = Letters(text);
    const int minimum = BreadthFirstMinimum(grid, word);
    const SolveResult result = SolveBoard(grid, word);
    if (minimum < 0) {
      EXPECT_EQ(result.status, SolveStatus::kUnsolvable);
      continue;
    }
    ASSERT_EQ(result.status, SolveStatus::kSolved);
    EXPECT_EQ(result.lowerBound, minimum);
    EXPECT_EQ(result.moves.size(), static_cast<std::size_t>(minimum));
    EXPECT_TRUE(WinsAtTheEnd(grid, word, result));
  }
}

TEST(SolverTest, ProvesUnsolvableBoardsBySearchingEverything) {
  // Every letter can reach its place on some run, and the search back from a run's solved
  // position outgrows what it may hold before the run counts as open: the search goes
  // through every position reachable and never reads ABC.
  const SolveResult room =
      SolveBoard(Grid("xxxxxx/x.xxxx/x..xAx/xx...x/x.CxBx/xxxxxx"), Letters("ABC"));
  EXPECT_EQ(room.status, SolveStatus::kUnsolvable);
  EXPECT_GT(room.statesStored, 1u);
  EXPECT_TRUE(room.moves.empty());
  // B and A can never pass each other in the corridor, and the word needs A left of B: the
  // search back from each of its runs dies out without meeting the start.
  const SolveResult corridor =
      SolveBoard(Grid("xxxxxx/xBA..x/xxxxxx/xxxxxx/xxxxxx/xxxxxx"), Letters("AB"));
  EXPECT_EQ(corridor.status, SolveStatus::kUnsolvable);
  EXPECT_TRUE(corridor.moves.empty());
  // A walled-in letter is out of reach from the start.
  const SolveResult walled =
      SolveBoard(Grid("xxxxxx/xAx..x/xxx..x/x..B.x/x....x/xxxxxx"), Letters("AB"));
  EXPECT_EQ(walled.status, SolveStatus::kUnsolvable);
}

TEST(SolverTest, CatalogueLevelsSolveAndReplayAsWins) {
  for (const int level : {1, 55, 87}) {
    SCOPED_TRACE(level);
    const CatalogueEntry& entry = CatalogueStage(
        (level - 1) / kLevelsPerStage)[static_cast<std::size_t>((level - 1) % kLevelsPerStage)];
    const CodeGrid grid = Grid(std::string(entry.board));
    const std::vector<std::string> word = Letters(std::string(entry.word));
    const SolveResult result = SolveBoard(grid, word);
    ASSERT_EQ(result.status, SolveStatus::kSolved);
    EXPECT_EQ(result.moves.size(), static_cast<std::size_t>(result.lowerBound));
    EXPECT_TRUE(WinsAtTheEnd(grid, word, result));
  }
}

TEST(SolverTest, SpentBudgetGivesABoundAndTheBestSolutionFound) {
  const CatalogueEntry& entry = CatalogueStage(2)[3];  // level 56, 34 moves
  const CodeGrid grid = Grid(std::string(entry.board));
  const std::vector<std::string> word = Letters(std::string(entry.word));
  const SolveResult result = SolveBoard(grid, word, SearchBudget{400000, 0});
  ASSERT_EQ(result.status, SolveStatus::kBudgetExhausted);
  EXPECT_LE(result.statesStored, 400000u);
  EXPECT_GT(result.lowerBound, 0);
  EXPECT_LE(result.lowerBound, 34);
  ASSERT_FALSE(result.moves.empty());
  EXPECT_GE(result.moves.size(), static_cast<std::size_t>(result.lowerBound));
  EXPECT_TRUE(WinsAtTheEnd(grid, word, result));
}

// Beams from a level's start, with or without the solution a weighted A* finds first: what
// they return is never longer, replays to a win at its last move only, and stays within the
// positions allowed. Level 60's sixteen blank blocks give it many solved positions.
TEST(SolverTest, BeamsShortenAFoundSolutionWithinTheirPositions) {
  enum Length { kShorter, kTheSame, kAnyLength };
  const struct {
    const char* name;
    int level;
    bool given;  // the weighted A*'s solution
    std::uint64_t positions;
    bool asShortAsTheBound;
    Length length;
  } cases[] = {
      {"room for wide beams", 56, true, 1'500'000, false, kShorter},
      {"no solution known: beams forwards, then back", 56, false, 1'500'000, false, kShorter},
      {"too few positions for a beam to end", 56, true, 2'000, false, kTheSame},
      {"the solution given is as short as the bound", 56, true, 1'500'000, true, kTheSame},
      {"many solved positions", 60, false, 1'000'000, false, kAnyLength},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    const CatalogueEntry& entry = CatalogueStage(
        (test.level - 1) /
        kLevelsPerStage)[static_cast<std::size_t>((test.level - 1) % kLevelsPerStage)];
    const CodeGrid grid = Grid(std::string(entry.board));
    const std::vector<std::string> word = Letters(std::string(entry.word));
    solver::SearchLimits weighted;
    weighted.maxStates = 1'000'000;
    const SolveResult first = solver::Search(grid, word, weighted, {}, 3).Run();
    ASSERT_FALSE(first.moves.empty());
    solver::SearchLimits limits;
    limits.maxStates = test.positions;
    const solver::BeamResult beams = solver::ShortenByBeams(
        grid, word, test.given ? first.moves : std::vector<SolverMove>{},
        test.asShortAsTheBound ? static_cast<int>(first.moves.size()) : 0, limits);
    EXPECT_LE(beams.positions, test.positions);
    SolveResult replayed;
    replayed.moves = beams.moves;
    EXPECT_TRUE(WinsAtTheEnd(grid, word, replayed));
    if (test.length == kShorter) {
      EXPECT_LT(beams.moves.size(), first.moves.size());
    } else if (test.length == kTheSame) {
      EXPECT_EQ(beams.moves, first.moves);
    }
  }
}

TEST(SolverTest, MoveTextNamesCellAndDirection) {
  EXPECT_EQ(MoveText({{2, 3}, kLeft}), "2,3L");
  EXPECT_EQ(MoveText({{0, 10}, kUp}), "0,10U");
  EXPECT_EQ(MoveText({{7, 1}, kDown}), "7,1D");
  EXPECT_EQ(MoveText({{1, 1}, kRight}), "1,1R");
}

struct CommandRun {
  int status;
  std::string out;
  std::string err;
};

CommandRun Solve(const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  const int status = RunSolveCommand(args, out, err);
  return {status, out.str(), err.str()};
}

TEST(SolveCommandTest, RefusesBadInputWithExitTwo) {
  const std::string good = "xxxxx/x.A.x/x..Bx/x..Cx/xxxxx";
  const std::vector<std::vector<std::string>> cases = {
      {"--board", "xxxxx/x.A.x/x..Bxx/x..Cx/xxxxx", "--word", "ABC"},  // rows of different lengths
      {"--board", "xxxxx/x.A.x/x..B/x..Cx/xxxxx", "--word", "ABC"},    // a short row
      {"--board", "xxxxx/x.A.x/...Bx/x..Cx/xxxxx", "--word", "ABC"},   // a broken ring
      {"--board", "xxxxx/x[A[x/x..Bx/x..Cx/xxxxx", "--word", "ABC"},   // two pads of a kind
      {"--board", "xxxxx/x.A\xffx/x..Bx/x..Cx/xxxxx", "--word", "ABC"},  // invalid UTF-8
      {"--board", std::string(17 * 18 - 1, 'x'), "--word", "ABC"},
      {"--board", good, "--word", ""},
      {"--board", good, "--word", "AB\xc3"},
      {"--board", good, "--word", "A.C"},
      {"--board", good, "--word", "ABCD"},  // D has no block
      {"--board", good},
      {"--level", "105"},
      {"--level", "two"},
      {"--level", "3", "--board", good},
      {"--level"},
      {"--level", "3", "--max-seconds", "soon"},
      {"--level", "3", "--max-megabytes", "0"},
      {"--level", "3", "--max-megabytes", "lots"},
      {"--level", "3", "--max-seconds", "nan"},
      {"--level", "3", "--max-seconds", "inf"},
      {"--level", "3", "--max-seconds", "-1"},
      {"--level", "3", "--max-seconds", "1e999"},
      {"--level", "3", "--level", "4"},
      {"--level", "3", "--max-states", "10", "--max-states", "20"},
      {"--frobnicate"},
      {},
  };
  for (const auto& args : cases) {
    const CommandRun run = Solve(args);
    std::string shown;
    for (const std::string& arg : args)
      shown += arg + " ";
    SCOPED_TRACE(shown);
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.out.empty());
    EXPECT_NE(run.err.find("glisse solve: "), std::string::npos);
  }
}

TEST(SolveCommandTest, SeventeenSquareRowsAreRefusedAsTooLarge) {
  std::string board(17, 'x');
  for (int i = 1; i < 17; ++i)
    board += "/" + std::string(17, 'x');
  const CommandRun run = Solve({"--board", board, "--word", "A"});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("at most 16"), std::string::npos);
}

TEST(SolveCommandTest, PrintsTheSolutionAsTextAndJson) {
  const CommandRun text = Solve({"--level", "1"});
  EXPECT_EQ(text.status, 0);
  EXPECT_NE(text.out.find("Shortest solution: 3 moves"), std::string::npos);
  EXPECT_NE(text.out.find("1. 2,3L"), std::string::npos);

  const CommandRun json =
      Solve({"--board", "xxxxxx/x[Bxxx/xxxxxx/xA.]xx/xxxxxx/xxxxxx", "--word", "AB", "--json"});
  EXPECT_EQ(json.status, 0);
  EXPECT_EQ(
      json.out.rfind("{\"word\":\"AB\",\"size\":6,\"notes\":[],\"status\":\"solved\",\"moves\":1,"
                     "\"lowerBound\":1,\"solution\":[\"2,1R\"],",
                     0),
      0u)
      << json.out;
  EXPECT_EQ(json.out.back(), '\n');

  const CommandRun unsolvable = Solve({"--level", "35", "--json"});
  EXPECT_NE(unsolvable.out.find("\"status\":\"unsolvable\",\"moves\":\"unsolvable\""),
            std::string::npos);
}

TEST(SolveCommandTest, LevelsCommandRefusesBadArguments) {
  const std::vector<std::vector<std::string>> cases = {
      {"--fast"}, {"--jobs", "0"}, {"--jobs", "65"}, {"--jobs", "two"}, {"--jobs", "-1"}};
  for (const auto& args : cases) {
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunLevelsCommand(args, out, err), 2) << args.back();
    EXPECT_TRUE(out.str().empty());
    const bool said = err.str().find("unknown argument") != std::string::npos ||
                      err.str().find("--jobs takes a whole number") != std::string::npos;
    EXPECT_TRUE(said) << err.str();
  }
}

TEST(JsonOutTest, EscapesAndSeparates) {
  std::ostringstream out;
  JsonOut json(out);
  json.BeginObject();
  json.Key("text");
  json.String("a \"quote\", a \\ and a\nline\x01 É");
  json.Key("list");
  json.BeginArray();
  json.Integer(-3);
  json.Bool(true);
  json.BeginObject();
  json.EndObject();
  json.Number(0.5);
  json.EndArray();
  json.EndObject();
  EXPECT_EQ(
      out.str(),
      "{\"text\":\"a \\\"quote\\\", a \\\\ and a\\nline\\u0001 É\",\"list\":[-3,true,{},0.5]}");
}

}  // namespace
}  // namespace glisse
