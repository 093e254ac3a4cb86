// The puzzle's rules, free of any engine: cell codes, the slide step, teleports and the
// solution check. The live board (Level, Letter), the solver and the tools all call these,
// so the game and its tools can never disagree about what a move does.
#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glisse {

// Cell codes. Each code is one character (one UTF-8 code point, so "É" is two bytes).
inline constexpr std::string_view kWall = "x";
inline constexpr std::string_view kFloor = ".";
inline constexpr std::string_view kBlank = "-";
inline constexpr std::string_view kPadOpen = "[";
inline constexpr std::string_view kPadClose = "]";

// True when the first character of `code` is none of ".", "-", "[", "]", "x" (lower case).
// A capital "X" and the accented capitals are letters.
bool IsLetter(std::string_view code);

// True for "[" and "]".
bool IsPadCode(std::string_view code);

// Splits UTF-8 text into its characters, one string per code point. Returns nothing when
// the text is not valid UTF-8.
std::optional<std::vector<std::string>> SplitCharacters(std::string_view utf8);

// A grid cell: row counted upward from the bottom of the screen, column from the left.
struct Cell {
  int row = 0;
  int column = 0;
  friend bool operator==(const Cell&, const Cell&) = default;
};

// A move direction as (row step, column step).
struct Direction {
  int dx = 0;
  int dy = 0;
  friend bool operator==(const Direction&, const Direction&) = default;
};
inline constexpr Direction kLeft{0, -1};
inline constexpr Direction kRight{0, 1};
inline constexpr Direction kDown{-1, 0};
inline constexpr Direction kUp{1, 0};

// What any board must offer the rules: its side and the two codes of each cell.
// DefaultValue is what the cell is without blocks ("x", "[", "]" or "."); CurrentValue is
// what stands on it now (a block's code, "." when free, "x" for a wall).
template <class B>
concept CellBoard = requires(const B& b, int r, int c) {
  { b.Size() } -> std::convertible_to<int>;
  { b.DefaultValue(r, c) } -> std::convertible_to<std::string_view>;
  { b.CurrentValue(r, c) } -> std::convertible_to<std::string_view>;
};

// A board whose current codes can be rewritten.
template <class B>
concept MutableCellBoard = CellBoard<B> && requires(B& b, int r, int c, std::string_view code) {
  b.SetCurrentValue(r, c, code);
};

// A free cell is one whose current code is exactly ".": floor, or a pad with no block on it.
template <CellBoard B>
bool IsFree(const B& b, int r, int c) {
  return std::string_view(b.CurrentValue(r, c)) == kFloor;
}

// The first pad with default code `pad` on which no block stands, visiting rows from the
// bottom up and each row from left to right; nothing when there is none.
template <CellBoard B>
std::optional<Cell> SearchTeleport(const B& b, std::string_view pad) {
  const int n = b.Size();
  for (int r = 0; r < n; ++r) {
    for (int c = 0; c < n; ++c) {
      if (std::string_view(b.DefaultValue(r, c)) == pad && IsFree(b, r, c)) return Cell{r, c};
    }
  }
  return std::nullopt;
}

// The free partner pad a block standing on (x, y) would be sent to, or nothing when the
// cell is no pad or its partner is taken (or missing).
template <CellBoard B>
std::optional<Cell> TeleportTarget(const B& b, int x, int y) {
  const std::string_view here = b.DefaultValue(x, y);
  if (here == kPadClose) {
    if (auto target = SearchTeleport(b, kPadOpen)) return target;
  }
  if (here == kPadOpen) return SearchTeleport(b, kPadClose);
  return std::nullopt;
}

// One decision of a slide for the block at (x, y) that has already made `moveNum` steps.
struct SlideDecision {
  enum class Kind { kStep, kTeleport, kStop };
  Kind kind = Kind::kStop;
  Cell target;  // the next cell for kStep, the partner pad for kTeleport
};

// After at least one step a block that stands on a pad with a free partner is teleported
// (so a block resting on a pad can leave it); otherwise it steps into the next cell when
// that cell is free, and stops when it is not. The ring of walls keeps (x+dx, y+dy) inside.
template <CellBoard B>
SlideDecision DecideSlideStep(const B& b, int x, int y, Direction d, int moveNum) {
  if (moveNum != 0) {
    if (auto pad = TeleportTarget(b, x, y)) return {SlideDecision::Kind::kTeleport, *pad};
  }
  const Cell next{x + d.dx, y + d.dy};
  if (IsFree(b, next.row, next.column)) return {SlideDecision::Kind::kStep, next};
  return {SlideDecision::Kind::kStop, {x, y}};
}

// Moves a block's code from cell `from` to the free cell `to`: the left cell gets back its
// default code, and a pad that a block leaves reads "." (free) again.
template <MutableCellBoard B>
void MoveBlockCode(B& b, Cell from, Cell to) {
  const std::string code(b.CurrentValue(from.row, from.column));
  b.SetCurrentValue(to.row, to.column, code);
  const std::string_view left = b.DefaultValue(from.row, from.column);
  b.SetCurrentValue(from.row, from.column, IsPadCode(left) ? kFloor : left);
}

// Reading directions of the solution check.
enum class ReadDirection { kUpward = 0, kRightward = 1, kDownward = 2 };

// True when letters[index..] stand one per cell from (x, y) on in `direction`. The whole
// word is matched before the cell after its last letter is looked at.
template <CellBoard B>
bool Solve(const B& b, const std::vector<std::string>& letters, int x, int y,
           ReadDirection direction, std::size_t index) {
  const int n = b.Size();
  for (;; ++index) {
    if (index >= letters.size()) return true;
    if (x < 0 || y < 0 || x >= n || y >= n) return false;
    if (letters[index] != std::string_view(b.CurrentValue(x, y))) return false;
    switch (direction) {
      case ReadDirection::kUpward:
        ++x;
        break;
      case ReadDirection::kRightward:
        ++y;
        break;
      case ReadDirection::kDownward:
        --x;
        break;
    }
  }
}

// Where the word reads: its first letter's cell and the reading direction.
struct WordRun {
  Cell start;
  ReadDirection direction = ReadDirection::kRightward;

  // The cell of letter `index`.
  Cell At(int index) const {
    switch (direction) {
      case ReadDirection::kUpward:
        return {start.row + index, start.column};
      case ReadDirection::kRightward:
        return {start.row, start.column + index};
      case ReadDirection::kDownward:
        return {start.row - index, start.column};
    }
    return start;
  }
};

// The first place where the word reads on the board left to right, upward or downward;
// nothing when it reads nowhere. Letters are compared exactly: "É" and "E" differ. A word
// reading right to left does not count.
template <CellBoard B>
std::optional<WordRun> FindWord(const B& b, const std::vector<std::string>& letters) {
  if (letters.empty()) return std::nullopt;
  const int n = b.Size();
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      if (letters[0] != std::string_view(b.CurrentValue(i, j))) continue;
      if (Solve(b, letters, i, j + 1, ReadDirection::kRightward, 1)) {
        return WordRun{{i, j}, ReadDirection::kRightward};
      }
      if (Solve(b, letters, i + 1, j, ReadDirection::kUpward, 1)) {
        return WordRun{{i, j}, ReadDirection::kUpward};
      }
      if (Solve(b, letters, i - 1, j, ReadDirection::kDownward, 1)) {
        return WordRun{{i, j}, ReadDirection::kDownward};
      }
    }
  }
  return std::nullopt;
}

// True when the word reads on the board (see FindWord).
template <CellBoard B>
bool IsSolved(const B& b, const std::vector<std::string>& letters) {
  return FindWord(b, letters).has_value();
}

}  // namespace glisse
