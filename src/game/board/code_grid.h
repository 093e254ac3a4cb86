// A plain square grid of cell codes built from board text. Tools, tests and the board
// builder use it to read a board safely before anything acts on it: it refuses text that
// cannot be read as an n x n board, so no reader ever goes past a row or the grid.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/board/board_rules.h"

namespace glisse {

struct CodeGridResult;

class CodeGrid {
 public:
  // Reads board text: `rows` from the top of the screen down, n = rows.size(). Only the
  // first n characters of each row are read. Refuses n < 3, invalid UTF-8 and short rows.
  static CodeGridResult FromRows(const std::vector<std::string>& rows);

  int Size() const { return size_; }
  // Row counted upward from the bottom, column from the left.
  std::string_view DefaultValue(int r, int c) const;
  std::string_view CurrentValue(int r, int c) const;
  void SetDefaultValue(int r, int c, std::string_view code);
  void SetCurrentValue(int r, int c, std::string_view code);

  // The grid as board text again, top row first: current codes, with a free pad shown as
  // its own "[" or "]".
  std::vector<std::string> TopDownRows() const;

  // True when every cell of the outer ring is a wall.
  bool WallRingIntact() const;
  // The codes of the letter blocks, rows from the bottom up, each row left to right.
  std::vector<std::string> LetterCodes() const;
  // The number of blank blocks ("-").
  int BlankCount() const;
  // The number of cells whose default code is `pad` ("[" or "]").
  int PadCount(std::string_view pad) const;

 private:
  explicit CodeGrid(int size);
  std::size_t Index(int r, int c) const;

  int size_ = 0;
  std::vector<std::string> defaultValues_;
  std::vector<std::string> currentValues_;
};

// A grid, or the reason the board text was refused.
struct CodeGridResult {
  std::optional<CodeGrid> grid;
  std::string error;
};

}  // namespace glisse
