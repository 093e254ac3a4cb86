/*
 * Parses move text strictly into solver moves and replays them on a CodeGrid. ParseMoveList gives
 * up at the first word ParseMoveText rejects. PlaySolverMove advances a block one DecideSlideStep
 * at a time, and WinsAfter chains whole moves before testing the word.
 */
#include "game/aids/move_list.h"

#include <array>
#include <charconv>

#include "game/board/board_rules.h"

namespace glisse {
namespace {

constexpr std::string_view kDirectionLetters = "LRDU";
// Parallel to kDirectionLetters: a letter's index there picks the direction here, so change both
// together.
constexpr std::array<Direction, 4> kDirectionSteps{kLeft, kRight, kDown, kUp};

}  // namespace

std::optional<SolverMove> ParseMoveText(std::string_view text) {
  const char* const end = text.data() + text.size();
  int row = -1;
  int column = -1;
  const auto [afterRow, rowFailure] = std::from_chars(text.data(), end, row);
  // from_chars accepts a minus sign, hence the range test; the end test must precede the
  // dereference.
  if (rowFailure != std::errc() || row < 0 || afterRow == end || *afterRow != ',') {
    return std::nullopt;
  }
  const auto [afterColumn, columnFailure] = std::from_chars(afterRow + 1, end, column);
  // Exactly one character must follow the column: "2,3D" passes, "2,3" and "2,3DD" do not.
  if (columnFailure != std::errc() || column < 0 || afterColumn + 1 != end) return std::nullopt;
  const std::size_t direction = kDirectionLetters.find(*afterColumn);
  if (direction == std::string_view::npos) return std::nullopt;
  return SolverMove{{row, column}, kDirectionSteps[direction]};
}

std::optional<std::vector<SolverMove>> ParseMoveList(std::string_view text) {
  std::vector<SolverMove> moves;
  while (!text.empty()) {
    const std::size_t space = text.find(' ');
    // Without a space, substr takes the whole rest; repeated spaces give empty words, which are
    // skipped.
    const std::string_view word = text.substr(0, space);
    if (!word.empty()) {
      const std::optional<SolverMove> move = ParseMoveText(word);
      if (!move) return std::nullopt;
      moves.push_back(*move);
    }
    text = space == std::string_view::npos ? std::string_view{} : text.substr(space + 1);
  }
  return moves;
}

bool PlaySolverMove(CodeGrid& grid, const SolverMove& move) {
  const int n = grid.Size();
  const Cell from = move.from;
  // The outer ring is refused: with n = 8, rows and columns 1 to 6 pass.
  if (from.row < 1 || from.column < 1 || from.row >= n - 1 || from.column >= n - 1) return false;
  const std::string_view code = grid.CurrentValue(from.row, from.column);
  if (!IsLetter(code) && code != kBlank) return false;
  Cell at = from;
  for (int steps = 0;; ++steps) {
    const SlideDecision next = DecideSlideStep(grid, at.row, at.column, move.direction, steps);
    // Stopping at step 0 means nothing was written to the grid.
    if (next.kind == SlideDecision::Kind::kStop) return steps > 0;
    MoveBlockCode(grid, at, next.target);
    at = next.target;
    if (next.kind == SlideDecision::Kind::kTeleport) return true;
  }
}

bool WinsAfter(CodeGrid board, const std::vector<std::string>& word,
               const std::vector<SolverMove>& moves) {
  for (const SolverMove& move : moves) {
    if (!PlaySolverMove(board, move)) return false;
  }
  return IsSolved(board, word);
}

}  // namespace glisse
