/*
 * Keeps a board as two parallel arrays of codes in row-major order: what a cell is by itself, and
 * what stands on it now. FromRows checks the text first and then fills a grid that starts as all
 * wall. Board text lists the top row first while storage starts at the bottom, so FromRows and
 * TopDownRows both flip the rows. The counting methods scan whichever array answers their
 * question, and single-cell access goes through Index.
 */
#include "game/board/code_grid.h"

#include <cassert>
#include <string>
#include <utility>

namespace glisse {
namespace {

constexpr int kSmallestBoard = 3;

// The name of row string `index` in error messages, counted from 1 at the top.
std::string RowName(std::size_t index) {
  return "row " + std::to_string(index + 1) + " from the top";
}

}  // namespace

// The casts come before the multiplication, so the cell count is not computed in int.
// currentValues_ takes its length from defaultValues_, which therefore has to stay declared before
// it.
CodeGrid::CodeGrid(int size)
    : size_(size),
      defaultValues_(static_cast<std::size_t>(size) * static_cast<std::size_t>(size),
                     std::string(kWall)),
      currentValues_(defaultValues_.size(), std::string(kWall)) {}

CodeGridResult CodeGrid::FromRows(const std::vector<std::string>& rows) {
  const int n = static_cast<int>(rows.size());
  if (n < kSmallestBoard) {
    return {std::nullopt, "the board has " + std::to_string(n) + " rows; it needs at least " +
                              std::to_string(kSmallestBoard)};
  }
  // Every row is checked before the grid is made, so bad text never costs an n x n grid.
  std::vector<std::vector<std::string>> characterRows;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    auto characters = SplitCharacters(rows[i]);
    if (!characters) return {std::nullopt, RowName(i) + " is not valid UTF-8"};
    // This compares characters, not bytes: "É" counts once although it takes two bytes.
    if (characters->size() < rows.size()) {
      return {std::nullopt, RowName(i) + " (\"" + rows[i] + "\") holds " +
                                std::to_string(characters->size()) +
                                " characters; the board needs " + std::to_string(n)};
    }
    // A longer row loses its extra characters here, so the fill loop below can index n characters
    // in any row.
    characters->resize(rows.size());
    characterRows.push_back(std::move(*characters));
  }
  CodeGrid grid(n);
  for (std::size_t i = 0; i < characterRows.size(); ++i) {
    // With n = 5, text row 0 becomes grid row 4 and text row 4 becomes grid row 0.
    const int r = n - 1 - static_cast<int>(i);
    for (int c = 0; c < n; ++c) {
      const std::string_view code = characterRows[i][static_cast<std::size_t>(c)];
      // "A" is stored as default "." with current "A", "[" as default "[" with current ".", and
      // "x" as a wall in both.
      const bool keepsCode = code == kWall || IsPadCode(code);
      grid.SetDefaultValue(r, c, keepsCode ? code : kFloor);
      grid.SetCurrentValue(r, c, IsPadCode(code) ? kFloor : code);
    }
  }
  return {std::move(grid), ""};
}

// With size 5, cell (2, 3) is at 2 * 5 + 3 = 13. The assert disappears when NDEBUG is defined, so
// callers must keep to the range themselves.
std::size_t CodeGrid::Index(int r, int c) const {
  assert(r >= 0 && r < size_ && c >= 0 && c < size_);
  return static_cast<std::size_t>(r) * static_cast<std::size_t>(size_) +
         static_cast<std::size_t>(c);
}

// The view points into the stored string, so writing the same cell can invalidate it; copy the
// code before such a write.
std::string_view CodeGrid::DefaultValue(int r, int c) const {
  return defaultValues_[Index(r, c)];
}

std::string_view CodeGrid::CurrentValue(int r, int c) const {
  return currentValues_[Index(r, c)];
}

void CodeGrid::SetDefaultValue(int r, int c, std::string_view code) {
  defaultValues_[Index(r, c)] = code;
}

void CodeGrid::SetCurrentValue(int r, int c, std::string_view code) {
  currentValues_[Index(r, c)] = code;
}

std::vector<std::string> CodeGrid::TopDownRows() const {
  std::vector<std::string> rows;
  for (int r = size_ - 1; r >= 0; --r) {
    std::string row;
    for (int c = 0; c < size_; ++c) {
      // A pad under a block prints the block's code, so the pad cannot be recovered from this
      // text.
      const bool freePad = IsFree(*this, r, c) && IsPadCode(DefaultValue(r, c));
      row += freePad ? DefaultValue(r, c) : CurrentValue(r, c);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

bool CodeGrid::WallRingIntact() const {
  const int last = size_ - 1;
  for (int i = 0; i < size_; ++i) {
    for (const Cell cell : {Cell{0, i}, Cell{last, i}, Cell{i, 0}, Cell{i, last}}) {
      if (DefaultValue(cell.row, cell.column) != kWall) return false;
      if (CurrentValue(cell.row, cell.column) != kWall) return false;
    }
  }
  return true;
}

std::vector<std::string> CodeGrid::LetterCodes() const {
  std::vector<std::string> letters;
  for (const std::string& code : currentValues_) {
    if (IsLetter(code)) letters.push_back(code);
  }
  return letters;
}

int CodeGrid::BlankCount() const {
  int count = 0;
  for (const std::string& code : currentValues_)
    count += code == kBlank ? 1 : 0;
  return count;
}

// Reads the default codes, so a pad covered by a block still counts.
int CodeGrid::PadCount(std::string_view pad) const {
  int count = 0;
  for (const std::string& code : defaultValues_)
    count += code == pad ? 1 : 0;
  return count;
}

}  // namespace glisse
