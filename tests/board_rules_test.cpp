/*
 * Checks the board rules on plain grids of text codes, with no scene or engine running. Boards are
 * written as rows from the top and parsed into a CodeGrid, which keeps two codes per cell: a
 * default one for the ground and a current one for what stands on it. Cells are then addressed by
 * row and column with row 0 at the bottom, so the written order and the row numbers run opposite
 * ways. The tests go from splitting UTF-8 text, through building a grid, to the word check, the
 * pad search and the single slide step. The last ones chain DecideSlideStep and MoveBlockCode on
 * one grid to play out whole slides.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/board/board_rules.h"
#include "game/board/code_grid.h"

namespace glisse {
namespace {

// Text that doesn't parse is reported with the parser's own message, and value() on the empty
// optional then throws, so a test never goes on with a missing grid.
CodeGrid Parse(const std::vector<std::string>& rows) {
  CodeGridResult result = CodeGrid::FromRows(rows);
  if (!result.grid) ADD_FAILURE() << result.error;
  return std::move(result.grid).value();
}

// An empty 6 x 6 board (the size of level 1) with the given codes placed on it.
struct Placement {
  // Counted from the bottom row, unlike the order in which the board text is written.
  Cell cell;
  std::string code;
};
// Only the current code is set, so the ground below stays what the text made it. Placements may
// also land on the wall ring, which some word cases use to reach the edge of the grid.
CodeGrid EmptyBoardWith(const std::vector<Placement>& placements) {
  CodeGrid grid = Parse({"xxxxxx", "x....x", "x....x", "x....x", "x....x", "xxxxxx"});
  for (const Placement& p : placements)
    grid.SetCurrentValue(p.cell.row, p.cell.column, p.code);
  return grid;
}

// The result is dereferenced unchecked, so the word must be valid UTF-8.
std::vector<std::string> Letters(std::string_view word) {
  return *SplitCharacters(word);
}

// The start of a code decides whether it is a letter: "Ax" counts as one and "xA" doesn't. Case
// matters as well, since "x" is a wall and "X" a letter, and the empty code is neither letter nor
// pad.
TEST(CellCodes, LetterAndPadCodes) {
  struct Case {
    std::string_view code;
    bool letter;
    bool pad;
  };
  const Case cases[] = {
      {"A", true, false},  {"É", true, false},  {"È", true, false},   {"X", true, false},
      {"x", false, false}, {".", false, false}, {"-", false, false},  {"[", false, true},
      {"]", false, true},  {"", false, false},  {"xA", false, false}, {"Ax", true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsLetter(c.code), c.letter) << "'" << c.code << "'";
    EXPECT_EQ(IsPadCode(c.code), c.pad) << "'" << c.code << "'";
  }
}

// One entry comes back per code point, not per byte: "VÉNUS" is 6 bytes long but gives 5 entries.
// Empty text is valid and gives an empty list, which differs from the refusal tested below.
TEST(SplitCharacters, SplitsValidTextIntoCodePoints) {
  struct Case {
    std::string_view text;
    std::vector<std::string> characters;
  };
  const Case cases[] = {
      {"", {}},
      {"VÉNUS", {"V", "É", "N", "U", "S"}},
      {"x.[]-", {"x", ".", "[", "]", "-"}},
      {"\xED\x9F\xBF", {"\xED\x9F\xBF"}},                // U+D7FF, just below the surrogates
      {"\xEF\xBF\xBF", {"\xEF\xBF\xBF"}},                // U+FFFF
      {"a\xF0\x9D\x84\x9E", {"a", "\xF0\x9D\x84\x9E"}},  // U+1D11E
      {"\xF4\x8F\xBF\xBF", {"\xF4\x8F\xBF\xBF"}},        // U+10FFFF, the last code point
  };
  for (const Case& c : cases) {
    const auto characters = SplitCharacters(c.text);
    ASSERT_TRUE(characters) << c.text;
    EXPECT_EQ(*characters, c.characters) << c.text;
  }
}

// One bad sequence refuses the whole text; the valid characters before it, as in the last case,
// are not returned.
TEST(SplitCharacters, RefusesMalformedText) {
  const std::string_view cases[] = {
      "\x80",              // stray continuation byte
      "A\xC3",             // two-byte sequence cut short
      "\xE2\x82",          // three-byte sequence cut short
      "\xF0\x9D\x84",      // four-byte sequence cut short
      "\xC3\x41",          // second byte is no continuation
      "\xE2\x28\xA1",      // second byte is no continuation
      "\xE2\x82\x28",      // third byte is no continuation
      "\xC0\x80",          // overlong NUL
      "\xC1\xBF",          // overlong two-byte form
      "\xE0\x80\x80",      // overlong three-byte form
      "\xF0\x80\x80\x80",  // overlong four-byte form
      "\xED\xA0\x80",      // surrogate U+D800
      "\xED\xBF\xBF",      // surrogate U+DFFF
      "\xF4\x90\x80\x80",  // above U+10FFFF
      "\xF5\x80\x80\x80",  // lead byte above 0xF4
      "\xFF",              // never a UTF-8 byte
      "ok\xFE",            // never a UTF-8 byte, after valid text
  };
  for (std::string_view text : cases) {
    // PrintToString escapes the bytes, which would be unreadable in the test output if streamed as
    // they are.
    EXPECT_FALSE(SplitCharacters(text)) << testing::PrintToString(std::string(text));
  }
}

// With 5 rows, the text row at index t from the top becomes grid row 4 - t, so "x.-[x" is row 3. A
// pad goes into the default code with floor as its current code; a letter or blank block goes into
// the current code with floor below it.
TEST(CodeGrid, BuildsBothCodesOfEveryCell) {
  // Rows from the top; grid row 0 is the bottom row.
  const CodeGrid grid = Parse({"xxxxx", "x.-[x", "xÉ]Xx", "x...x", "xxxxx"});
  ASSERT_EQ(grid.Size(), 5);
  struct Case {
    Cell cell;
    std::string_view defaultValue;
    std::string_view currentValue;
  };
  const Case cases[] = {
      {{0, 0}, "x", "x"}, {{3, 1}, ".", "."}, {{3, 2}, ".", "-"}, {{3, 3}, "[", "."},
      {{2, 1}, ".", "É"}, {{2, 2}, "]", "."}, {{2, 3}, ".", "X"}, {{1, 2}, ".", "."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(grid.DefaultValue(c.cell.row, c.cell.column), c.defaultValue)
        << c.cell.row << "," << c.cell.column;
    EXPECT_EQ(grid.CurrentValue(c.cell.row, c.cell.column), c.currentValue)
        << c.cell.row << "," << c.cell.column;
  }
  // A row is written back with the block where one stands and the ground code elsewhere, so a
  // board with no covered pad reads back as it was given.
  EXPECT_EQ(grid.TopDownRows(),
            (std::vector<std::string>{"xxxxx", "x.-[x", "xÉ]Xx", "x...x", "xxxxx"}));
  // Blank blocks are left out of the letters and counted apart.
  EXPECT_EQ(grid.LetterCodes(), (std::vector<std::string>{"É", "X"}));
  EXPECT_EQ(grid.BlankCount(), 1);
  EXPECT_EQ(grid.PadCount(kPadOpen), 1);
  EXPECT_EQ(grid.PadCount(kPadClose), 1);
}

// N is the number of rows, here 3, so "xxxxé" is cut to "xxx". Extra characters are dropped,
// whereas a row that is too short is refused.
TEST(CodeGrid, ReadsOnlyTheFirstNCharactersOfARow) {
  const CodeGrid grid = Parse({"xxxxé", "xAxxx", "xxx"});
  EXPECT_EQ(grid.TopDownRows(), (std::vector<std::string>{"xxx", "xAx", "xxx"}));
}

// The messages number rows from the top starting at 1, as someone editing the board text would
// count them. Only a part of each message is compared, so the wording around it may change.
TEST(CodeGrid, RefusesUnreadableBoardText) {
  struct Case {
    std::vector<std::string> rows;
    std::string_view errorPart;
  };
  const Case cases[] = {
      {{}, "at least 3"},
      {{"xxx", "xxx"}, "at least 3"},
      {{"xxxx", "x.x", "x..x", "xxxx"}, "row 2 from the top (\"x.x\") holds 3 characters"},
      {{"xxxx", "x..x", "x..x", "xxx"}, "row 4 from the top"},
      {{"xxx", "x\xC3x", "xxx"}, "row 2 from the top is not valid UTF-8"},
      {{"xxx", "xxx", "xx\xED\xA0\x80"}, "row 3 from the top is not valid UTF-8"},
  };
  for (const Case& c : cases) {
    const CodeGridResult result = CodeGrid::FromRows(c.rows);
    EXPECT_FALSE(result.grid);
    EXPECT_NE(result.error.find(c.errorPart), std::string::npos) << result.error;
  }
}

// Parsing accepts a board with a broken ring, so the ring needs this check of its own. Floor, a
// pad or a letter on the border breaks it, including a capital X, while blocks inside the ring
// don't matter.
TEST(CodeGrid, WallRingIntact) {
  struct Case {
    std::vector<std::string> rows;
    bool intact;
  };
  const Case cases[] = {
      {{"xxxx", "x..x", "xA-x", "xxxx"}, true},  {{"xxxx", "...x", "x..x", "xxxx"}, false},
      {{"xxxx", "x..x", "x..x", "xx.x"}, false}, {{"xxxx", "x..[", "x..x", "xxxx"}, false},
      {{"xAxx", "x..x", "x..x", "xxxx"}, false}, {{"xxxx", "x..x", "x..X", "xxxx"}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Parse(c.rows).WallRingIntact(), c.intact) << testing::PrintToString(c.rows);
  }
}

// Row numbers grow upward, so the downward case has U in row 3, N in row 2 and E in row 1.
TEST(IsSolved, ReadsRightwardUpwardAndDownwardOnly) {
  struct Case {
    std::string_view name;
    std::string_view word;
    std::vector<Placement> placements;
    bool solved;
  };
  // In the decoy case the B in row 1 has an M beside it, and the search must still find BOOM in
  // row 3. The last two cases stand on the border: one word ends at [5, 5], with no cell after it,
  // and the other would need a row below row 0.
  const Case cases[] = {
      {"left to right", "UNE", {{{2, 1}, "U"}, {{2, 2}, "N"}, {{2, 3}, "E"}}, true},
      {"downward", "UNE", {{{3, 2}, "U"}, {{2, 2}, "N"}, {{1, 2}, "E"}}, true},
      {"upward", "UNE", {{{3, 2}, "E"}, {{2, 2}, "N"}, {{1, 2}, "U"}}, true},
      {"right to left", "UNE", {{{2, 1}, "E"}, {{2, 2}, "N"}, {{2, 3}, "U"}}, false},
      {"gap", "UNE", {{{2, 1}, "U"}, {{2, 2}, "N"}, {{2, 4}, "E"}}, false},
      {"diagonal", "UNE", {{{1, 1}, "U"}, {{2, 2}, "N"}, {{3, 3}, "E"}}, false},
      {"through a blank",
       "UNE",
       {{{2, 1}, "U"}, {{2, 2}, "-"}, {{2, 3}, "N"}, {{2, 4}, "E"}},
       false},
      {"unaccented E for É", "ÉTÉ", {{{2, 1}, "É"}, {{2, 2}, "T"}, {{2, 3}, "E"}}, false},
      {"accented word", "ÉTÉ", {{{4, 3}, "É"}, {{3, 3}, "T"}, {{2, 3}, "É"}}, true},
      {"repeated letters after a decoy first letter",
       "BOOM",
       {{{1, 1}, "B"}, {{1, 2}, "M"}, {{3, 1}, "B"}, {{3, 2}, "O"}, {{3, 3}, "O"}, {{3, 4}, "M"}},
       true},
      {"repeated letters downward",
       "BOOM",
       {{{4, 4}, "B"}, {{3, 4}, "O"}, {{2, 4}, "O"}, {{1, 4}, "M"}, {{4, 1}, "O"}},
       true},
      {"word ending on the grid's last cell",
       "UNE",
       {{{5, 3}, "U"}, {{5, 4}, "N"}, {{5, 5}, "E"}},
       true},
      {"word running off the grid", "UNE", {{{1, 0}, "U"}, {{0, 0}, "N"}}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsSolved(EmptyBoardWith(c.placements), Letters(c.word)), c.solved) << c.name;
  }
}

// The N stands on the pad at [2, 2]. The check reads current codes, so the "[" below it doesn't
// break the word.
TEST(IsSolved, ALetterOnAPadCounts) {
  CodeGrid grid = Parse({"xxxxxx", "x....x", "x....x", "x.[..x", "x....x", "xxxxxx"});
  grid.SetCurrentValue(2, 1, "U");
  grid.SetCurrentValue(2, 2, "N");
  grid.SetCurrentValue(2, 3, "E");
  EXPECT_TRUE(IsSolved(grid, Letters("UNE")));
}

// The caller passes the code of the pad it wants to reach, not of the one the block stands on. A
// pad is free only while its current code is floor. When two free pads share the code, the lower
// row wins: [1, 1] is found before [3, 3].
TEST(SearchTeleport, FindsOnlyAFreePadWithTheAskedCode) {
  struct Case {
    std::string_view name;
    std::vector<std::string> rows;
    std::vector<Placement> occupants;
    std::string_view pad;
    std::optional<Cell> found;
  };
  // The "[" stands at [3, 1] and the "]" at [1, 3].
  const std::vector<std::string> pair = {"xxxxx", "x[..x", "x...x", "x..]x", "xxxxx"};
  const Case cases[] = {
      {"free partner", pair, {}, kPadClose, Cell{1, 3}},
      {"free partner, other way", pair, {}, kPadOpen, Cell{3, 1}},
      {"partner holds a letter", pair, {{{1, 3}, "A"}}, kPadClose, std::nullopt},
      {"partner holds a blank block", pair, {{{1, 3}, "-"}}, kPadClose, std::nullopt},
      {"lone pad", {"xxxxx", "x[..x", "x...x", "x...x", "xxxxx"}, {}, kPadClose, std::nullopt},
      {"lowest row first", {"xxxxx", "x..[x", "x...x", "x[..x", "xxxxx"}, {}, kPadOpen, Cell{1, 1}},
  };
  for (const Case& c : cases) {
    CodeGrid grid = Parse(c.rows);
    for (const Placement& p : c.occupants)
      grid.SetCurrentValue(p.cell.row, p.cell.column, p.code);
    EXPECT_EQ(SearchTeleport(grid, c.pad), c.found) << c.name;
  }
}

TEST(DecideSlideStep, StepsStopsAndTeleports) {
  using Kind = SlideDecision::Kind;
  // Grid rows from the bottom: the "[" pad is at [3, 4], the "]" pad at [1, 3].
  const std::vector<std::string> board = {"xxxxxxx", "x.....x", "x.....x", "x...[.x",
                                          "x.....x", "x..]..x", "xxxxxxx"};
  const std::vector<std::string> lonePad = {"xxxxxxx", "x.....x", "x.....x", "x...[.x",
                                            "x.....x", "x.....x", "xxxxxxx"};
  struct Case {
    std::string_view name;
    std::vector<std::string> rows;
    std::vector<Placement> blocks;  // the first one is the block that slides
    Direction direction;
    // Steps already made in this slide. At 0 a block on a pad moves off it instead of teleporting;
    // without that rule a block just sent to a pad could be sent back when dragged again.
    int moveNum;
    SlideDecision::Kind kind;
    // For a stop this is the cell the block already stands on.
    Cell target;
  };
  // A teleport goes ahead of a plain step: after one step the block on [3, 4] jumps to [1, 3],
  // although [3, 5] in front of it is free. With a blank block on [1, 3] the same slide goes on to
  // [3, 5].
  const Case cases[] = {
      {"steps onto floor", board, {{{3, 1}, "A"}}, kRight, 0, Kind::kStep, {3, 2}},
      {"steps onto a free pad", board, {{{3, 3}, "A"}}, kRight, 1, Kind::kStep, {3, 4}},
      {"stops at a wall", board, {{{3, 5}, "A"}}, kRight, 2, Kind::kStop, {3, 5}},
      {"stops at a letter", board, {{{3, 1}, "A"}, {{3, 2}, "B"}}, kRight, 0, Kind::kStop, {3, 1}},
      {"stops at a blank block",
       board,
       {{{3, 1}, "A"}, {{4, 1}, "-"}},
       kUp,
       1,
       Kind::kStop,
       {3, 1}},
      {"teleports after a step", board, {{{3, 4}, "A"}}, kRight, 1, Kind::kTeleport, {1, 3}},
      {"teleports from the other pad", board, {{{1, 3}, "A"}}, kDown, 3, Kind::kTeleport, {3, 4}},
      {"leaves its pad on the first step", board, {{{3, 4}, "A"}}, kLeft, 0, Kind::kStep, {3, 3}},
      {"partner taken: pad is floor",
       board,
       {{{3, 4}, "A"}, {{1, 3}, "-"}},
       kRight,
       1,
       Kind::kStep,
       {3, 5}},
      {"lone pad is floor", lonePad, {{{3, 4}, "A"}}, kUp, 1, Kind::kStep, {4, 4}},
  };
  for (const Case& c : cases) {
    CodeGrid grid = Parse(c.rows);
    for (const Placement& p : c.blocks)
      grid.SetCurrentValue(p.cell.row, p.cell.column, p.code);
    const Cell from = c.blocks.front().cell;
    const SlideDecision decision =
        DecideSlideStep(grid, from.row, from.column, c.direction, c.moveNum);
    EXPECT_EQ(decision.kind, c.kind) << c.name;
    EXPECT_EQ(decision.target, c.target) << c.name;
  }
}

// Runs a whole slide the way a sliding block does: steps until it stops or is teleported.
struct SlideEnd {
  Cell cell;
  SlideDecision::Kind kind;
  // The steps made before the slide ended; the jump of a teleport is not counted.
  int moveNum;
};
// Plays the slide out on the grid itself, so the caller sees the block at its end cell afterwards.
// The loop relies on a wall or block in the way to end it, which an intact ring provides.
SlideEnd Slide(CodeGrid& grid, Cell from, Direction direction) {
  for (int moveNum = 0;; ++moveNum) {
    const SlideDecision decision = DecideSlideStep(grid, from.row, from.column, direction, moveNum);
    if (decision.kind == SlideDecision::Kind::kStop) return {from, decision.kind, moveNum};
    // The code moves before the next decision, because DecideSlideStep reads the grid, and before
    // the return below, so a teleported block already stands on the partner pad.
    MoveBlockCode(grid, from, decision.target);
    if (decision.kind == SlideDecision::Kind::kTeleport)
      return {decision.target, decision.kind, moveNum};
    from = decision.target;
  }
}

TEST(MoveBlockCode, SlidesThroughAPadAndBackOff) {
  CodeGrid grid =
      Parse({"xxxxxxx", "x.....x", "x.....x", "xA..[.x", "x.....x", "x..]..x", "xxxxxxx"});

  const SlideEnd toPartner = Slide(grid, {3, 1}, kRight);
  EXPECT_EQ(toPartner.kind, SlideDecision::Kind::kTeleport);
  EXPECT_EQ(toPartner.cell, (Cell{1, 3}));
  // Three steps take the block from [3, 1] to [3, 4]; the fourth decision is the jump.
  EXPECT_EQ(toPartner.moveNum, 3);
  // The left pad reads free again and keeps its pad code; the block stands on the partner.
  EXPECT_EQ(grid.CurrentValue(3, 4), kFloor);
  EXPECT_EQ(grid.DefaultValue(3, 4), kPadOpen);
  EXPECT_EQ(grid.CurrentValue(1, 3), "A");
  // Row 1 now shows the A in place of the "]" it covers.
  EXPECT_EQ(grid.TopDownRows(),
            (std::vector<std::string>{"xxxxxxx", "x.....x", "x.....x", "x...[.x", "x.....x",
                                      "x..A..x", "xxxxxxx"}));

  // Dragged again, the block leaves the pad without being sent back.
  const SlideEnd offThePad = Slide(grid, {1, 3}, kUp);
  EXPECT_EQ(offThePad.kind, SlideDecision::Kind::kStop);
  // The slide starts again at step 0, so the block steps off the pad and goes up column 3 until
  // the ring at row 6 stops it.
  EXPECT_EQ(offThePad.cell, (Cell{5, 3}));
  EXPECT_EQ(grid.CurrentValue(1, 3), kFloor);
  EXPECT_EQ(grid.DefaultValue(1, 3), kPadClose);
  // Still a single A: the moves neither lost the block nor left a copy behind.
  EXPECT_EQ(grid.LetterCodes(), (std::vector<std::string>{"A"}));
}

TEST(MoveBlockCode, CrossesAPadWhosePartnerIsTaken) {
  // A cell of board text holds one character, so the blank block at [1, 3] is parsed with plain
  // floor below it.
  CodeGrid grid =
      Parse({"xxxxxxx", "x.....x", "x.....x", "xA..[.x", "x.....x", "x..-..x", "xxxxxxx"});
  // The "]" under the blank block still counts as the partner pad.
  grid.SetDefaultValue(1, 3, kPadClose);

  const SlideEnd end = Slide(grid, {3, 1}, kRight);
  // On [3, 4] the block has made three steps and would teleport, but the partner is occupied, so
  // it passes over the pad and stops before the wall at column 6.
  EXPECT_EQ(end.kind, SlideDecision::Kind::kStop);
  EXPECT_EQ(end.cell, (Cell{3, 5}));
  EXPECT_EQ(grid.CurrentValue(3, 4), kFloor);
  EXPECT_EQ(grid.CurrentValue(1, 3), kBlank);
}

}  // namespace
}  // namespace glisse
