// The solver's own board against the board rules, its bound against exhaustive search, and
// its budgets.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "game/aids/move_list.h"
#include "game/board/board_rules.h"
#include "game/board/code_grid.h"
#include "game/levels/catalogue.h"
#include "game/levels/level_par.h"
#include "game/solver/block_layout.h"
#include "game/solver/closed_runs.h"
#include "game/solver/goal_perimeter.h"
#include "game/solver/reverse_slide.h"
#include "game/solver/slide_board.h"
#include "game/solver/solver.h"
#include "game/solver/word_bound.h"

namespace glisse {
namespace {

using solver::CellId;

constexpr Direction kMoves[] = {kLeft, kRight, kDown, kUp};

// Unoptimised and sanitizer builds search many times slower: they check fewer boards.
#ifdef NDEBUG
constexpr int kRandomBoards = 60;
#else
constexpr int kRandomBoards = 24;
#endif

std::string Key(const CodeGrid& grid) {
  std::string text;
  for (const std::string& row : grid.TopDownRows())
    text += row + "/";
  return text;
}

// A move played by the board rules: where the block ends, and whether anything happened.
struct Played {
  CodeGrid grid;
  Cell end;
  bool teleported = false;
};

Played Play(const CodeGrid& start, Cell from, Direction d) {
  Played played{start, from};
  for (int steps = 0; !played.teleported; ++steps) {
    const SlideDecision decision =
        DecideSlideStep(played.grid, played.end.row, played.end.column, d, steps);
    if (decision.kind == SlideDecision::Kind::kStop) break;
    MoveBlockCode(played.grid, played.end, decision.target);
    played.end = decision.target;
    played.teleported = decision.kind == SlideDecision::Kind::kTeleport;
  }
  return played;
}

bool IsBlock(std::string_view code) {
  return IsLetter(code) || code == kBlank;
}

// A random board of side `n` with a wall ring, some inner walls, the word's letters, up to
// `mostBlanks` blank blocks and, now and then, a pair of pads or a lone pad.
CodeGrid RandomBoard(std::mt19937& random, int n, const std::string& letters, int mostBlanks) {
  std::vector<std::string> rows(static_cast<std::size_t>(n), std::string(n, 'x'));
  std::vector<std::pair<int, int>> inner;
  for (int r = 1; r + 1 < n; ++r) {
    for (int c = 1; c + 1 < n; ++c)
      inner.emplace_back(r, c);
  }
  std::shuffle(inner.begin(), inner.end(), random);
  std::string codes = letters + std::string(random() % (mostBlanks + 1), '-');
  switch (random() % 5) {
    case 0:
      codes += "[]";  // a pad pair
      break;
    case 1:
      codes += "]";  // a lone pad
      break;
  }
  codes += std::string(random() % 4, 'x');  // inner walls
  for (std::size_t i = 0; i < inner.size(); ++i) {
    const char code = i < codes.size() ? codes[i] : '.';
    rows[static_cast<std::size_t>(inner[i].first)][static_cast<std::size_t>(inner[i].second)] =
        code;
  }
  return *CodeGrid::FromRows(rows).grid;
}

// Every position reachable from `start`, with its fewest moves to a win (-1: none).
std::map<std::string, std::pair<CodeGrid, int>> Distances(const CodeGrid& start,
                                                          const std::vector<std::string>& word) {
  std::map<std::string, std::pair<CodeGrid, int>> positions{{Key(start), {start, -1}}};
  std::map<std::string, std::vector<std::string>> parents;
  std::vector<std::string> queue{Key(start)};
  for (std::size_t head = 0; head < queue.size(); ++head) {
    const CodeGrid grid = positions.at(queue[head]).first;
    for (int r = 0; r < grid.Size(); ++r) {
      for (int c = 0; c < grid.Size(); ++c) {
        if (!IsBlock(grid.CurrentValue(r, c))) continue;
        for (const Direction d : kMoves) {
          const Played played = Play(grid, {r, c}, d);
          if (played.end == Cell{r, c} && !played.teleported) continue;
          const std::string key = Key(played.grid);
          parents[key].push_back(queue[head]);
          if (positions.emplace(key, std::pair{played.grid, -1}).second) queue.push_back(key);
        }
      }
    }
  }
  // Backwards from the won positions. A won start needs no move.
  std::vector<std::string> layer;
  for (auto& [key, position] : positions) {
    if (IsSolved(position.first, word)) {
      position.second = 0;
      layer.push_back(key);
    }
  }
  for (int depth = 1; !layer.empty(); ++depth) {
    std::vector<std::string> next;
    for (const std::string& key : layer) {
      for (const std::string& parent : parents[key]) {
        int& distance = positions.at(parent).second;
        if (distance >= 0) continue;
        distance = depth;
        next.push_back(parent);
      }
    }
    layer = std::move(next);
  }
  return positions;
}

// The bound of positions reachable from one start, the runs it never completes left out as
// the search leaves them out.
class Bound {
 public:
  Bound(const CodeGrid& start, const std::vector<std::string>& word)
      : board_(start),
        layout_(start, word),
        bound_(board_, layout_, static_cast<int>(word.size())) {
    const std::vector<CellId> key = layout_.Start();
    bound_.Evaluate(key.data());
    bound_.DropRuns(solver::RunsNeverCompleted(board_, layout_, bound_, key.data()));
  }

  struct Estimates {
    int plain = 0;            // the additive bound
    int refined = 0;          // with what its stoppers, blockers and order of arrival cost
    int withoutArrivals = 0;  // the same without the order of arrival
  };
  // The position's blocks are those of the start, elsewhere.
  Estimates Of(const CodeGrid& grid, const std::vector<std::string>& word) {
    std::vector<CellId> key = solver::BlockLayout(grid, word).Start();
    const int plain = bound_.Evaluate(key.data());
    const int refined = bound_.Refine(key.data(), solver::kHopeless - 1);
    return {plain, refined, bound_.Refine(key.data(), solver::kHopeless - 1, -1)};
  }

 private:
  solver::SlideBoard board_;
  solver::BlockLayout layout_;
  solver::WordBound bound_;
};

TEST(SolverBoardTest, SlidesAsTheBoardRulesDo) {
  std::mt19937 random(15);
  for (int trial = 0; trial < 300; ++trial) {
    const CodeGrid grid = RandomBoard(random, 5 + trial % 4, "ABCA", 2);
    const solver::SlideBoard board(grid);
    solver::BlockedCells blocked = board.WallCells();
    for (int cell = 0; cell < board.CellCount(); ++cell) {
      const Cell at = board.CellOf(cell);
      if (IsBlock(grid.CurrentValue(at.row, at.column))) board.Block(blocked, cell);
    }
    for (int cell = 0; cell < board.CellCount(); ++cell) {
      const Cell at = board.CellOf(cell);
      if (!IsBlock(grid.CurrentValue(at.row, at.column))) continue;
      for (int d = 0; d < 4; ++d) {
        const Played played = Play(grid, board.CellOf(cell), solver::kDirections[d]);
        const solver::SlideEnd end = board.Slide(blocked, cell, d);
        ASSERT_EQ(board.CellOf(end.cell), played.end) << Key(grid) << " cell " << cell;
        ASSERT_EQ(end.teleported, played.teleported) << Key(grid) << " cell " << cell;
      }
    }
  }
}

// Every position reachable from `start`: its bound, plain and refined, is at most its true
// distance and 0 exactly when won; the solver's answer from the start is the exhaustive one,
// a proof of unsolvability included. Counts the positions the refined bound raises, and
// those the order of arrival raises.
struct Checked {
  bool solvable = false;
  int raised = 0;
  int raisedByArrivals = 0;
};
void CheckAgainstExhaustiveSearch(const CodeGrid& start, const std::vector<std::string>& word,
                                  Checked& checked) {
  const auto positions = Distances(start, word);
  Bound bound(start, word);
  for (const auto& [key, position] : positions) {
    const auto& [grid, distance] = position;
    const Bound::Estimates estimate = bound.Of(grid, word);
    ASSERT_LE(estimate.plain, estimate.refined) << key;
    if (distance >= 0) {
      ASSERT_LE(estimate.refined, distance) << key;
    }
    ASSERT_EQ(estimate.refined == 0, IsSolved(grid, word)) << key;
    checked.raised += estimate.refined > estimate.plain;
    checked.raisedByArrivals += estimate.refined > estimate.withoutArrivals;
  }
  const int minimum = positions.at(Key(start)).second;
  const SolveResult result = SolveBoard(start, word);
  checked.solvable = minimum >= 0;
  if (minimum < 0) {
    EXPECT_EQ(result.status, SolveStatus::kUnsolvable);
  } else {
    ASSERT_EQ(result.status, SolveStatus::kSolved);
    EXPECT_EQ(result.lowerBound, minimum);
    EXPECT_EQ(result.moves.size(), static_cast<std::size_t>(minimum));
  }
}

TEST(SolverBoundTest, NeverExceedsTheTrueDistanceAndTheSolverAgreesWithExhaustiveSearch) {
  std::mt19937 random(1015);
  int unsolvable = 0;
  int solvable = 0;
  for (int trial = 0; trial < kRandomBoards; ++trial) {
    // Boards of 5 hold three letters and two blanks at most; boards of 6 two and one.
    const bool small = trial % 2 == 0;
    const std::string letters = !small ? "AB" : trial % 4 == 0 ? "ABA" : "CAB";
    const CodeGrid start = RandomBoard(random, small ? 5 : 6, letters, small ? 2 : 1);
    SCOPED_TRACE(Key(start) + " " + letters);
    Checked checked;
    CheckAgainstExhaustiveSearch(start, *SplitCharacters(letters), checked);
    ++(checked.solvable ? solvable : unsolvable);
  }
  // The boards cover both outcomes.
  EXPECT_GE(unsolvable, 2);
  EXPECT_GT(solvable, kRandomBoards / 3);
}

struct Room {
  const char* board;
  const char* word;
};
// Checks each room, all solvable, against exhaustive search; adds up the positions raised.
Checked CheckRooms(std::initializer_list<Room> rooms) {
  Checked total;
  for (const Room& room : rooms) {
    SCOPED_TRACE(std::string(room.board) + " " + room.word);
    const CodeGrid start = *CodeGrid::FromRows(SplitBoardRows(room.board)).grid;
    Checked checked;
    CheckAgainstExhaustiveSearch(start, *SplitCharacters(room.word), checked);
    EXPECT_TRUE(checked.solvable);
    total.raised += checked.raised;
    total.raisedByArrivals += checked.raisedByArrivals;
  }
  return total;
}

// Open rooms, where a letter in mid-room needs another block to stop it: the bound counts
// bringing that stopper, and stays at most the true distance.
TEST(SolverBoundTest, CountsStoppersInOpenRoomsWithinTheTrueDistance) {
  const Checked checked = CheckRooms({
      {"xxxxxxx/x.....x/x.A...x/x.....x/x...B.x/x.....x/xxxxxxx", "AB"},
      {"xxxxxxx/xA....x/x.....x/x..C..x/x.....x/x....Bx/xxxxxxx", "ABC"},
      {"xxxxxxx/x....Ax/x.....x/x.B...x/x.....x/xA....x/xxxxxxx", "ABA"},
      {"xxxxxx/x.A..x/x....x/x-..Bx/x.C..x/xxxxxx", "CAB"},
      {"xxxxxxx/x[...Bx/x.....x/x..A..x/x.....x/x...]Cx/xxxxxxx", "BAC"},
      {"xxxxxx/xA...x/x.x..x/x..-.x/x...Bx/xxxxxx", "AB"},
      {"xxxxxxx/x.A...x/x.....x/x..B..x/x....Ax/x.....x/xxxxxxx", "AB"},
      {"xxxxxx/x.A..x/x..B.x/x....x/xB..Ax/xxxxxx", "BAB"},
  });
  EXPECT_GT(checked.raised, 0);
}

// Open rooms where every block is one of the word's letters, as on the hardest levels in
// miniature: a letter entering the run in mid-room needs another letter standing beyond it,
// which has to arrive later itself. The order of arrival raises the bound and stays at most
// the true distance, equal letters included.
TEST(SolverBoundTest, TheOrderOfArrivalStaysWithinTheTrueDistanceInOpenRooms) {
  const Checked checked = CheckRooms({
      {"xxxxxx/xC...x/xx..xx/xA.D.x/x.]xBx/xxxxxx", "ABCD"},
      {"xxxxxx/x..DBx/x...Cx/x.A.xx/x..x.x/xxxxxx", "ABCD"},
      {"xxxxxx/xx.A.x/x...xx/xAB..x/xx..Cx/xxxxxx", "ABAC"},
      {"xxxxxx/xA..Bx/x.A.Bx/x....x/xx..xx/xxxxxx", "AABB"},
  });
  EXPECT_GT(checked.raisedByArrivals, 1000);
}

// Blank blocks in the letters' way, many of them on small boards: the bound charges a letter
// for the blanks it must get past, and stays at most the true distance.
TEST(SolverBoundTest, CountsTheBlanksInALettersWayWithinTheTrueDistance) {
  std::mt19937 random(3015);
  const char* kLetters[] = {"AB", "ABA", "CAB"};
  int raised = 0;
  for (int trial = 0; trial < kRandomBoards; ++trial) {
    const std::string letters = kLetters[trial % 3];
    const CodeGrid start = RandomBoard(random, 5, letters, 6 - static_cast<int>(letters.size()));
    SCOPED_TRACE(Key(start) + " " + letters);
    Checked checked;
    CheckAgainstExhaustiveSearch(start, *SplitCharacters(letters), checked);
    raised += checked.raised;
  }
  EXPECT_GT(raised, 0);
}

// A child's bound, worked out from its parent's costs as the search does, is the bound of
// the child itself: on random walks over boards with equal letters (one, two or three
// blocks, more blocks than places), blocks the word lacks, blanks and pads.
TEST(SolverBoundTest, AChildsBoundFromItsParentIsItsOwn) {
  struct Case {
    const char* blocks;
    const char* word;
  };
  const Case cases[] = {
      {"AB", "AB"}, {"ABA", "ABA"}, {"AAAB", "AAB"}, {"AAA", "AAA"}, {"CABD", "CAB"}};
  std::mt19937 random(2015);
  for (int trial = 0; trial < 40; ++trial) {
    const Case& known = cases[trial % std::size(cases)];
    const CodeGrid start = RandomBoard(random, 7, known.blocks, 3);
    const std::vector<std::string> word = *SplitCharacters(known.word);
    SCOPED_TRACE(Key(start) + " " + known.word);
    const solver::SlideBoard board(start);
    const solver::BlockLayout layout(start, word);
    solver::WordBound parentBound(board, layout, static_cast<int>(word.size()));
    solver::WordBound childBound(board, layout, static_cast<int>(word.size()));
    std::vector<CellId> key = layout.Start();
    if (parentBound.Evaluate(key.data()) >= solver::kHopeless) continue;
    childBound.Evaluate(key.data());
    parentBound.DropRunsOutOfReach();
    childBound.DropRunsOutOfReach();
    for (int step = 0; step < 30; ++step) {
      const int h = parentBound.Evaluate(key.data());
      solver::BlockedCells blocked = board.WallCells();
      for (const CellId cell : key)
        board.Block(blocked, cell);
      std::vector<std::vector<CellId>> children;
      for (int slot = 0; slot < layout.SlotCount(); ++slot) {
        for (int d = 0; d < 4; ++d) {
          const solver::SlideEnd end = board.Slide(blocked, key[static_cast<std::size_t>(slot)], d);
          std::vector<CellId> child = key;
          layout.Place(child.data(), slot, end.cell);
          if (child == key) continue;
          ASSERT_EQ(parentBound.ChildBound(child.data(), layout.GroupOfSlot(slot), h),
                    childBound.Evaluate(child.data()));
          children.push_back(child);
        }
      }
      if (children.empty()) break;
      key = children[random() % children.size()];
    }
  }
}

// The stopper work a position shares with its children, and the stop searches remembered
// between positions, give the same bounds as working each position out afresh: on walks
// that mostly follow the lowest refined bound, as a search does, with random steps between,
// over random boards (equal letters, more blocks than places, blocks the word lacks, blanks,
// pads) and catalogue levels with many blanks, triple letters and pads.
TEST(SolverBoundTest, SharedStopperWorkGivesTheBoundsOfFreshWork) {
  struct Walk {
    CodeGrid start;
    std::vector<std::string> word;
    int steps = 0;
  };
  std::vector<Walk> walks;
  const struct {
    const char* blocks;
    const char* word;
  } kCases[] = {{"AB", "AB"},    {"ABC", "ABC"},   {"ABA", "ABA"}, {"AABB", "ABBA"},
                {"AAAB", "AAB"}, {"AAAB", "ABAA"}, {"CABD", "CAB"}};
  std::mt19937 random(3015);
  for (int trial = 0; trial < 100; ++trial) {
    const auto& known = kCases[trial % std::size(kCases)];
    walks.push_back(
        {RandomBoard(random, 6 + trial % 3, known.blocks, 4), *SplitCharacters(known.word), 40});
  }
  for (const int level : {22, 56, 60, 66}) {
    const CatalogueEntry& entry = CatalogueStage(
        (level - 1) / kLevelsPerStage)[static_cast<std::size_t>((level - 1) % kLevelsPerStage)];
    walks.push_back(
        {*CodeGrid::FromRows(SplitBoardRows(entry.board)).grid, *SplitCharacters(entry.word), 60});
  }
  int raised = 0;
  for (const Walk& walk : walks) {
    SCOPED_TRACE(Key(walk.start));
    const solver::SlideBoard board(walk.start);
    const solver::BlockLayout layout(walk.start, walk.word);
    const int length = static_cast<int>(walk.word.size());
    solver::WordBound shared(board, layout, length);
    solver::WordBound fresh(board, layout, length, false);
    std::vector<CellId> key = layout.Start();
    if (shared.Evaluate(key.data()) >= solver::kHopeless) continue;
    fresh.Evaluate(key.data());
    shared.DropRunsOutOfReach();
    fresh.DropRunsOutOfReach();
    for (int step = 0; step < walk.steps; ++step) {
      const int h = shared.Evaluate(key.data());
      ASSERT_EQ(fresh.Evaluate(key.data()), h);
      const int refined = shared.Refine(key.data(), solver::kHopeless - 1);
      ASSERT_EQ(fresh.Refine(key.data(), solver::kHopeless - 1), refined) << "step " << step;
      raised += refined > h;
      solver::BlockedCells blocked = board.WallCells();
      for (const CellId cell : key)
        board.Block(blocked, cell);
      std::vector<CellId> lowest;
      int lowestBound = solver::kHopeless;
      std::vector<std::vector<CellId>> children;
      for (int slot = 0; slot < layout.SlotCount(); ++slot) {
        const int group = layout.GroupOfSlot(slot);
        for (int d = 0; d < 4; ++d) {
          std::vector<CellId> child = key;
          layout.Place(child.data(), slot,
                       board.Slide(blocked, key[static_cast<std::size_t>(slot)], d).cell);
          if (child == key) continue;
          const int childBound = shared.ChildBound(child.data(), group, h);
          if (childBound >= solver::kHopeless) continue;
          for (const int ceiling : {childBound, childBound + 1, solver::kHopeless - 1}) {
            const int childRefined = shared.RefineChild(child.data(), group, ceiling);
            ASSERT_EQ(fresh.RefineChild(child.data(), group, ceiling), childRefined)
                << "step " << step << " slot " << slot << " direction " << d;
            if (ceiling == childBound + 1 && childRefined < lowestBound) {
              lowestBound = childRefined;
              lowest = child;
            }
          }
          children.push_back(child);
        }
      }
      if (children.empty()) break;
      key = random() % 2 == 0 ? children[random() % children.size()] : lowest;
    }
  }
  EXPECT_GT(raised, 20);  // the walks meet positions where the stoppers count
}

// Along a shortest solution of a catalogue level, the moves left are the true distance.
TEST(SolverBoundTest, NeverExceedsTheMovesLeftOnCatalogueSolutions) {
  for (const int level : {12, 17, 45, 87}) {
    SCOPED_TRACE(level);
    const CatalogueEntry& entry = CatalogueStage(
        (level - 1) / kLevelsPerStage)[static_cast<std::size_t>((level - 1) % kLevelsPerStage)];
    CodeGrid grid = *CodeGrid::FromRows(SplitBoardRows(entry.board)).grid;
    const std::vector<std::string> word = *SplitCharacters(entry.word);
    const SolveResult result = SolveBoard(grid, word);
    ASSERT_EQ(result.status, SolveStatus::kSolved);
    Bound bound(grid, word);
    for (std::size_t i = 0; i <= result.moves.size(); ++i) {
      EXPECT_LE(bound.Of(grid, word).refined, static_cast<int>(result.moves.size() - i))
          << "move " << i;
      if (i < result.moves.size())
        grid = Play(grid, result.moves[i].from, result.moves[i].direction).grid;
    }
  }
}

// Along the stored solutions of the two levels whose letters all need helpers to arrive (both
// proved shortest), the moves left are at least the true distance:
// the bound with the order of arrival stays within them, and raises the start's.
TEST(SolverBoundTest, TheOrderOfArrivalStaysWithinTheMovesLeftOnTheHardestLevels) {
  for (const int level : {66, 56}) {
    SCOPED_TRACE(level);
    const CatalogueEntry& entry = CatalogueStage(
        (level - 1) / kLevelsPerStage)[static_cast<std::size_t>((level - 1) % kLevelsPerStage)];
    CodeGrid grid = *CodeGrid::FromRows(SplitBoardRows(entry.board)).grid;
    const std::vector<std::string> word = *SplitCharacters(entry.word);
    const std::vector<SolverMove> moves = *ParseMoveList(ParSolutionOf(level));
    Bound bound(grid, word);
    const Bound::Estimates start = bound.Of(grid, word);
    EXPECT_GT(start.refined, start.withoutArrivals);
    for (std::size_t i = 0; i <= moves.size(); ++i) {
      EXPECT_LE(bound.Of(grid, word).refined, static_cast<int>(moves.size() - i)) << "move " << i;
      if (i < moves.size()) grid = Play(grid, moves[i].from, moves[i].direction).grid;
    }
  }
}

TEST(SolverBudgetTest, StaysWithinItsMemoryAndSaysSo) {
  const CatalogueEntry& entry = CatalogueStage(1)[13];  // level 40, 21 moves at best
  const CodeGrid grid = *CodeGrid::FromRows(SplitBoardRows(entry.board)).grid;
  const std::vector<std::string> word = *SplitCharacters(entry.word);
  SearchBudget budget;
  budget.maxBytes = std::size_t{12} << 20;
  const SolveResult result = SolveBoard(grid, word, budget);
  ASSERT_EQ(result.status, SolveStatus::kBudgetExhausted);
  EXPECT_TRUE(result.outOfMemory);
  EXPECT_LE(result.peakBytes, budget.maxBytes);
  EXPECT_GT(result.lowerBound, 0);
  EXPECT_LE(result.lowerBound, 21);
}

// The cells that send the block on `at` there in direction `d`, by trying every free cell.
std::set<int> OriginsByTrying(const solver::SlideBoard& board, solver::BlockedCells blocked, int at,
                              int d) {
  std::set<int> origins;
  board.Unblock(blocked, at);
  for (int from = 0; from < board.CellCount(); ++from) {
    if (board.IsBlocked(blocked, from) || from == at) continue;
    board.Block(blocked, from);
    if (board.Slide(blocked, from, d).cell == at) origins.insert(from);
    board.Unblock(blocked, from);
  }
  return origins;
}

// Along a random walk from `grid`: for every block and direction, the origins the reverse
// rule names are exactly the cells a forward slide comes from, each named once.
void CheckReverseSlides(const CodeGrid& grid, std::mt19937& random, int steps) {
  const solver::SlideBoard board(grid);
  solver::BlockedCells blocked = board.WallCells();
  std::vector<int> blocks;
  for (int cell = 0; cell < board.CellCount(); ++cell) {
    const Cell at = board.CellOf(cell);
    if (!IsBlock(grid.CurrentValue(at.row, at.column))) continue;
    board.Block(blocked, cell);
    blocks.push_back(cell);
  }
  for (int step = 0; step <= steps; ++step) {
    for (const int at : blocks) {
      for (int d = 0; d < 4; ++d) {
        std::vector<int> named;
        solver::ForEachSlideOrigin(board, blocked, at, d, [&](int from) { named.push_back(from); });
        std::sort(named.begin(), named.end());
        const std::set<int> tried = OriginsByTrying(board, blocked, at, d);
        ASSERT_EQ(named, std::vector<int>(tried.begin(), tried.end()))
            << Key(grid) << " step " << step << " cell " << at << " direction " << d;
      }
    }
    std::size_t moved = random() % blocks.size();
    const int from = blocks[moved];
    blocks[moved] = board.Slide(blocked, from, static_cast<int>(random() % 4)).cell;
    board.Unblock(blocked, from);
    board.Block(blocked, blocks[moved]);
  }
}

TEST(SolverReverseSlideTest, NamesExactlyTheCellsASlideComesFrom) {
  std::mt19937 random(215);
  for (int trial = 0; trial < 200; ++trial) {
    CheckReverseSlides(RandomBoard(random, 5 + trial % 4, "ABCA", 3), random, 10);
    if (HasFailure()) return;
  }
  // Levels with pads, walls inside and many blocks.
  for (const int level : {19, 56, 61, 66}) {
    SCOPED_TRACE(level);
    const CatalogueEntry& entry = CatalogueStage(
        (level - 1) / kLevelsPerStage)[static_cast<std::size_t>((level - 1) % kLevelsPerStage)];
    CheckReverseSlides(*CodeGrid::FromRows(SplitBoardRows(entry.board)).grid, random, 200);
  }
}

// On random small boards, against exhaustive search: a held position's moves to the goal are
// its true distance, and one not held needs at least the perimeter's floor; a perimeter
// that runs out of positions to add holds exactly the positions that can win.
TEST(SolverPerimeterTest, HoldsTrueDistancesAndBoundsTheRest) {
  std::mt19937 random(315);
  int partial = 0;
  for (int trial = 0; trial < kRandomBoards; ++trial) {
    const std::string letters = trial % 3 == 0 ? "ABA" : "CAB";
    const CodeGrid start = RandomBoard(random, 5, letters, trial % 2);
    const std::vector<std::string> word = *SplitCharacters(letters);
    SCOPED_TRACE(Key(start) + " " + letters);
    const auto positions = Distances(start, word);
    const solver::SlideBoard board(start);
    const solver::BlockLayout layout(start, word);
    const solver::WordBound bound(board, layout, static_cast<int>(word.size()));
    for (const std::uint64_t budget : {std::uint64_t{40}, std::uint64_t{1} << 20}) {
      solver::GoalPerimeter perimeter(board, layout);
      perimeter.Start(bound, budget);
      while (perimeter.Grow(0)) {
      }
      const bool complete = perimeter.Floor() == solver::kHopeless;
      partial += complete ? 0 : 1;
      if (budget > 40) {
        EXPECT_TRUE(complete);
      }
      for (const auto& [key, position] : positions) {
        const auto& [grid, distance] = position;
        const std::vector<CellId> cells = solver::BlockLayout(grid, word).Start();
        const int held = perimeter.MovesToGoal(cells.data());
        if (held >= 0) {
          ASSERT_EQ(held, distance) << key;
        } else {
          ASSERT_TRUE(distance < 0 || distance >= perimeter.Floor()) << key;
        }
        if (complete) {
          ASSERT_EQ(held >= 0, distance >= 0) << key;
        }
      }
    }
  }
  EXPECT_GT(partial, kRandomBoards / 2);  // the small budget leaves most perimeters partial
}

// Against exhaustive search: a run said never completed is completed in no position
// reachable from the start, on random boards and open rooms where most runs in mid-room
// have solved positions that no move leads to.
TEST(SolverClosedRunTest, NoReachablePositionCompletesARunSaidNeverCompleted) {
  std::mt19937 random(515);
  std::vector<std::pair<CodeGrid, std::string>> boards;
  for (const auto& [room, word] :
       {std::pair{"xxxxxxx/x.....x/x.A...x/x.....x/x...B.x/x.....x/xxxxxxx", "AB"},
        std::pair{"xxxxxx/xA...x/x....x/x.C..x/x...Bx/xxxxxx", "CAB"},
        std::pair{"xxxxxx/x.A..x/x..B.x/x....x/xB..Ax/xxxxxx", "BAB"}})
    boards.emplace_back(*CodeGrid::FromRows(SplitBoardRows(room)).grid, word);
  for (int trial = 0; trial < kRandomBoards; ++trial) {
    const std::string letters = trial % 2 ? "AB" : "CAB";
    boards.emplace_back(RandomBoard(random, 5 + trial % 2, letters, trial % 2), letters);
  }
  int closed = 0;
  int completed = 0;
  for (const auto& [start, letters] : boards) {
    const std::vector<std::string> word = *SplitCharacters(letters);
    SCOPED_TRACE(Key(start));
    std::vector<std::vector<CellId>> keys;
    for (const auto& [key, position] : Distances(start, word))
      keys.push_back(solver::BlockLayout(position.first, word).Start());
    const solver::SlideBoard board(start);
    const solver::BlockLayout layout(start, word);
    solver::WordBound bound(board, layout, static_cast<int>(word.size()));
    const std::vector<CellId> startKey = layout.Start();
    bound.Evaluate(startKey.data());
    // Whether some reachable position completes each run: the bound of that run alone is 0
    // exactly where the run reads the word.
    std::vector<bool> reached(static_cast<std::size_t>(bound.RunCount()));
    for (int run = 0; run < bound.RunCount(); ++run) {
      solver::WordBound alone(board, layout, static_cast<int>(word.size()));
      alone.Evaluate(startKey.data());
      std::vector<bool> others(reached.size(), true);
      others[static_cast<std::size_t>(run)] = false;
      alone.DropRuns(others);
      reached[static_cast<std::size_t>(run)] = std::any_of(
          keys.begin(), keys.end(),
          [&](const std::vector<CellId>& key) { return alone.Evaluate(key.data()) == 0; });
      completed += reached[static_cast<std::size_t>(run)] ? 1 : 0;
    }
    // Small budgets leave some runs open that a large one closes: both must hold.
    for (const std::uint64_t budget : {std::uint64_t{3}, solver::kClosedRunPositions}) {
      const std::vector<bool> never =
          solver::RunsNeverCompleted(board, layout, bound, startKey.data(), budget);
      ASSERT_EQ(never.size(), reached.size());
      for (std::size_t run = 0; run < never.size(); ++run) {
        ASSERT_FALSE(never[run] && reached[run]) << "run " << run << " budget " << budget;
        closed += never[run] ? 1 : 0;
      }
    }
  }
  // Both kinds of run are common enough for the check to mean something.
  EXPECT_GT(closed, kRandomBoards);
  EXPECT_GT(completed, kRandomBoards);
}

// Level 66, an open 8 x 8 room with a wall notch beside four of its runs: the word can be
// completed on those four only, read either way along a column, so 6 of its 12 runs never.
TEST(SolverClosedRunTest, FindsTheMiddleRunsOfAnOpenRoomNeverCompleted) {
  const CatalogueEntry& entry = CatalogueStage(2)[13];  // level 66
  const CodeGrid grid = *CodeGrid::FromRows(SplitBoardRows(entry.board)).grid;
  const std::vector<std::string> word = *SplitCharacters(entry.word);
  const solver::SlideBoard board(grid);
  const solver::BlockLayout layout(grid, word);
  solver::WordBound bound(board, layout, static_cast<int>(word.size()));
  bound.Evaluate(layout.Start().data());
  ASSERT_EQ(bound.RunCount(), 12);
  const std::vector<bool> never =
      solver::RunsNeverCompleted(board, layout, bound, layout.Start().data());
  EXPECT_EQ(std::count(never.begin(), never.end(), true), 6);
}

// A replay of `moves` by the board rules that wins exactly at the last move.
::testing::AssertionResult WinsAtTheLastMove(CodeGrid grid, const std::vector<std::string>& word,
                                             const std::vector<SolverMove>& moves) {
  for (std::size_t i = 0; i < moves.size(); ++i) {
    grid = Play(grid, moves[i].from, moves[i].direction).grid;
    if (IsSolved(grid, word) != (i + 1 == moves.size()))
      return ::testing::AssertionFailure() << "the win does not come at the end, move " << i + 1;
  }
  return ::testing::AssertionSuccess();
}

// Perimeters of a few positions, a few dozen or every one: the same fewest moves as
// exhaustive search, and solutions that win.
TEST(SolverPerimeterTest, SolvesAsExhaustiveSearchDoes) {
  std::mt19937 random(415);
  for (int trial = 0; trial < kRandomBoards; ++trial) {
    const std::string letters = trial % 3 == 0 ? "ABA" : "CAB";
    const CodeGrid start = RandomBoard(random, 5, letters, 1);
    const std::vector<std::string> word = *SplitCharacters(letters);
    SCOPED_TRACE(Key(start) + " " + letters);
    const int minimum = Distances(start, word).at(Key(start)).second;
    for (const std::uint64_t perimeterStates : {3, 30, 400}) {
      SearchBudget budget;
      budget.perimeterStates = perimeterStates;
      const SolveResult result = SolveBoard(start, word, budget);
      if (minimum < 0) {
        EXPECT_EQ(result.status, SolveStatus::kUnsolvable);
        continue;
      }
      ASSERT_EQ(result.status, SolveStatus::kSolved) << perimeterStates;
      EXPECT_EQ(result.lowerBound, minimum);
      EXPECT_EQ(result.moves.size(), static_cast<std::size_t>(minimum));
      EXPECT_TRUE(WinsAtTheLastMove(start, word, result.moves));
    }
  }
  // A catalogue level whose perimeter goes deep.
  const CatalogueEntry& entry = CatalogueStage(0)[18];  // level 19, 21 moves
  const CodeGrid grid = *CodeGrid::FromRows(SplitBoardRows(entry.board)).grid;
  const std::vector<std::string> word = *SplitCharacters(entry.word);
  SearchBudget budget;
  budget.perimeterStates = 1'000'000;
  const SolveResult result = SolveBoard(grid, word, budget);
  ASSERT_EQ(result.status, SolveStatus::kSolved);
  EXPECT_EQ(result.lowerBound, 21);
  EXPECT_EQ(result.moves.size(), 21u);
  EXPECT_TRUE(WinsAtTheLastMove(grid, word, result.moves));
}

TEST(SolverPerimeterTest, GrowsWithinItsMemory) {
  const CatalogueEntry& entry = CatalogueStage(0)[18];  // level 19, 21 moves
  const CodeGrid grid = *CodeGrid::FromRows(SplitBoardRows(entry.board)).grid;
  const std::vector<std::string> word = *SplitCharacters(entry.word);
  const solver::SlideBoard board(grid);
  const solver::BlockLayout layout(grid, word);
  const solver::WordBound bound(board, layout, static_cast<int>(word.size()));
  solver::GoalPerimeter perimeter(board, layout);
  perimeter.Start(bound, 50'000'000);
  constexpr std::size_t kBytes = std::size_t{6} << 20;
  while (perimeter.Grow(kBytes)) {
  }
  EXPECT_LE(perimeter.Bytes(), kBytes);
  EXPECT_GT(perimeter.Floor(), 8);
  EXPECT_LT(perimeter.Floor(), solver::kHopeless);
  // The search and its perimeter together.
  SearchBudget budget;
  budget.perimeterStates = 10'000'000;
  budget.maxBytes = std::size_t{16} << 20;
  const SolveResult result = SolveBoard(grid, word, budget);
  EXPECT_LE(result.peakBytes, budget.maxBytes);
  EXPECT_LE(result.lowerBound, 21);
}

}  // namespace
}  // namespace glisse
