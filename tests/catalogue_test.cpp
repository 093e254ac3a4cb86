/*
 * Checks the level catalogue as data, without running the game. Levels are addressed by a number
 * counted from 1 across the stages; one helper turns that number into a record, and another parses
 * the record's board text into a CodeGrid for the tests to inspect. Some tests walk the whole
 * catalogue for general rules, while others pin particular levels, pad positions in the numbering
 * and totals, so changing a board can mean changing expectations here too. The tests share no
 * mutable state and can run in any order.
 */
#include "game/levels/catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/board/board_rules.h"
#include "game/board/code_grid.h"

namespace glisse {
namespace {

constexpr int kLevelCount = kLevelsPerStage * kStageCount;

// Level number n (from 1) of the whole catalogue.
const CatalogueEntry& LevelEntry(int n) {
  // Level 87 has index 86: 86 / 26 = 3 and 86 % 26 = 8, the ninth entry of the last stage. n must
  // lie in 1..kLevelCount, because an unknown stage is empty and the subscript would then have
  // nothing to refer to.
  const int index = n - 1;
  return CatalogueStage(index / kLevelsPerStage)[static_cast<std::size_t>(index % kLevelsPerStage)];
}

CodeGrid LevelGrid(int n) {
  CodeGridResult result = CodeGrid::FromRows(SplitBoardRows(LevelEntry(n).board));
  // A fatal ASSERT cannot be used in a function that returns a value, so the failure is recorded
  // with the level number before the grid is taken out.
  if (!result.grid) ADD_FAILURE() << "level " << n << ": " << result.error;
  return std::move(result.grid).value();
}

// Takes a copy to sort. Comparing two sorted lists ignores order but still counts repeated
// letters.
std::vector<std::string> Sorted(std::vector<std::string> codes) {
  std::sort(codes.begin(), codes.end());
  return codes;
}

TEST(Catalogue, HoldsFourStagesOf26Levels) {
  for (int stage = 0; stage < kStageCount; ++stage) {
    EXPECT_EQ(CatalogueStage(stage).size(), 26u) << stage;
  }
  // The stages just outside both ends of the range give an empty result, which callers can test
  // for.
  EXPECT_TRUE(CatalogueStage(-1).empty());
  EXPECT_TRUE(CatalogueStage(kStageCount).empty());
  EXPECT_EQ(LevelEntry(1).word, "UNE");
  // Levels 26 and 27 lie on either side of a stage boundary, so 27 must be the first entry of
  // stage 1.
  EXPECT_EQ(LevelEntry(27).word, "TRISTE");
  EXPECT_EQ(CatalogueStage(1).front().word, "TRISTE");
  EXPECT_EQ(LevelEntry(87).word, "TERMINAL");
  EXPECT_EQ(LevelEntry(104).word, "SAVON");
  EXPECT_EQ(CatalogueStage(3).back().word, "SAVON");
}

// A stage written with a level left out is refused when the game is compiled (the stage
// arrays are checked with this); the real stages pass.
TEST(Catalogue, AStageWithALevelLeftOutIsCaught) {
  constexpr CatalogueEntry kLevel{"UNE", "xxxxxx/xU...x/x....x/x..N.x/x.E..x/xxxxxx", "", 1};
  // Two initialisers for three elements leave the last one value-initialised, which is just what a
  // forgotten level looks like to the compiler.
  constexpr CatalogueEntry kShortStage[3] = {kLevel, kLevel};
  static_assert(!EveryEntryFilled(kShortStage));
  constexpr CatalogueEntry kNoBoard[2] = {kLevel, {"UNE", "", "", 1}};
  static_assert(!EveryEntryFilled(kNoBoard));
  for (int stage = 0; stage < kStageCount; ++stage)
    EXPECT_TRUE(EveryEntryFilled(CatalogueStage(stage))) << stage;
  constexpr CatalogueEntry kFullStage[2] = {kLevel, kLevel};
  EXPECT_TRUE(EveryEntryFilled(kFullStage));
}

TEST(Catalogue, EveryBoardIsASquareWithAWallRingHoldingItsWordsLetters) {
  for (int n = 1; n <= kLevelCount; ++n) {
    const CodeGrid grid = LevelGrid(n);
    EXPECT_GE(grid.Size(), 5) << n;
    EXPECT_LE(grid.Size(), 10) << n;
    EXPECT_TRUE(grid.WallRingIntact()) << "level " << n;
    std::vector<std::string> expected = *SplitCharacters(LevelEntry(n).word);
    if (n == 93) expected.push_back("O");  // GALLON is played with one spare "O"
    // Where the letters lie does not matter here, but their number does: GALLON needs both of its
    // L blocks as well as the spare.
    EXPECT_EQ(Sorted(grid.LetterCodes()), Sorted(expected)) << "level " << n;
  }
}

TEST(Catalogue, PadsAndBlankBlocks) {
  const std::set<int> pairs = {22, 55, 59, 60, 61, 64, 80, 96};
  // These boards have an opening pad with no closing partner, so they count 1 and 0 below.
  const std::set<int> lonePads = {19, 97};
  int boardsWithBlanks = 0;
  for (int n = 1; n <= kLevelCount; ++n) {
    const CodeGrid grid = LevelGrid(n);
    const int opens = pairs.contains(n) || lonePads.contains(n) ? 1 : 0;
    const int closes = pairs.contains(n) ? 1 : 0;
    EXPECT_EQ(grid.PadCount(kPadOpen), opens) << "level " << n;
    EXPECT_EQ(grid.PadCount(kPadClose), closes) << "level " << n;
    // Counts boards, not blocks: level 60 adds one here despite its 16 blanks.
    if (grid.BlankCount() > 0) ++boardsWithBlanks;
  }
  EXPECT_EQ(boardsWithBlanks, 24);
  EXPECT_EQ(LevelGrid(13).BlankCount(), 1);
  EXPECT_EQ(LevelGrid(60).BlankCount(), 16);
  EXPECT_EQ(LevelGrid(87).BlankCount(), 1);
}

TEST(Catalogue, Level1PlacesItsThreeLetters) {
  const CodeGrid grid = LevelGrid(1);
  ASSERT_EQ(grid.Size(), 6);
  // Rows count from the bottom, while the text is written from the top. In the six-row text of
  // kLevel above, U is on text row 1, so r = 5 - 1 = 4. The loops leave out the wall ring.
  for (int r = 1; r < 5; ++r) {
    for (int c = 1; c < 5; ++c) {
      std::string_view expected = kFloor;
      if (r == 4 && c == 1) expected = "U";
      if (r == 2 && c == 3) expected = "N";
      if (r == 1 && c == 2) expected = "E";
      EXPECT_EQ(grid.CurrentValue(r, c), expected) << r << "," << c;
      // The cell under a letter is plain floor, held apart from the block now standing on it.
      EXPECT_EQ(grid.DefaultValue(r, c), kFloor) << r << "," << c;
    }
  }
}

TEST(Catalogue, KeepsTheBoardQuirks) {
  // Level 27's top row has nine characters on an eight-row board; the ninth is not read.
  const std::vector<std::string> rows27 = SplitBoardRows(LevelEntry(27).board);
  ASSERT_EQ(rows27.size(), 8u);
  EXPECT_EQ(rows27.front(), "xxxxxxxxx");
  EXPECT_EQ(LevelGrid(27).TopDownRows().front(), "xxxxxxxx");

  // Level 75's capital "X" is a letter block, not a wall.
  const CodeGrid grid75 = LevelGrid(75);
  EXPECT_EQ(grid75.CurrentValue(5, 2), "X");
  EXPECT_EQ(grid75.DefaultValue(5, 2), kFloor);

  // Level 87 is a square 10 x 10 board.
  EXPECT_EQ(SplitBoardRows(LevelEntry(87).board).size(), 10u);
  EXPECT_EQ(LevelGrid(87).Size(), 10);
}

TEST(Catalogue, RepeatedLevelsAreEqualRecords) {
  const std::pair<int, int> twins[] = {{11, 89}, {16, 94}, {22, 64}, {67, 68}};
  for (const auto& [a, b] : twins) {
    EXPECT_EQ(LevelEntry(a).word, LevelEntry(b).word) << a << " " << b;
    EXPECT_EQ(LevelEntry(a).board, LevelEntry(b).board) << a << " " << b;
  }
}

TEST(Catalogue, MessagesAndScales) {
  for (int n = 1; n <= kLevelCount; ++n) {
    EXPECT_EQ(LevelEntry(n).message, n == 1 ? " " : "") << n;
    float scale = 1.0f;
    if (n == 22 || n == 64 || n == 100) scale = 1.15f;
    if (n == 32) scale = 1.2f;
    if (n == 53) scale = 1.12f;
    // Exact comparison of floats works because the values are expected to come from the same
    // literals, with no arithmetic in between.
    EXPECT_EQ(LevelEntry(n).scale, scale) << n;
  }
}

TEST(SplitBoardRows, SplitsOnSlashes) {
  EXPECT_EQ(SplitBoardRows("xxx/xÉx/xxx"), (std::vector<std::string>{"xxx", "xÉx", "xxx"}));
  EXPECT_EQ(SplitBoardRows("xxx"), (std::vector<std::string>{"xxx"}));
}

}  // namespace
}  // namespace glisse
