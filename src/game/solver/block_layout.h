// Which blocks a search moves and how a position is written down: the blocks of one code
// (equal letters, or the blank blocks) are interchangeable, so a position keeps each
// group's cells in increasing order, one slot per block.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/board/code_grid.h"
#include "game/solver/slide_board.h"

namespace glisse::solver {

// The blocks of one code, in slots first .. first + count - 1 of a position.
struct BlockGroup {
  std::string code;
  int first = 0;
  int count = 0;
  int wordGroup = -1;  // the word's letters of this code, or -1 when the word has none
};

// The letters of the word that share one code.
struct WordGroup {
  std::string letter;
  int blockGroup = -1;       // the blocks that can stand for them; -1 when the board has none
  int first = 0;             // first of their targets within a placement
  std::vector<int> indices;  // their indices in the word
};

class BlockLayout {
 public:
  BlockLayout(const CodeGrid& grid, const std::vector<std::string>& word);

  const std::vector<BlockGroup>& Groups() const { return groups_; }
  const std::vector<WordGroup>& WordGroups() const { return wordGroups_; }
  int SlotCount() const { return static_cast<int>(slotGroup_.size()); }
  int GroupOfSlot(int slot) const { return slotGroup_[static_cast<std::size_t>(slot)]; }
  // The cells of the blocks of `grid`, slot by slot.
  const std::vector<CellId>& Start() const { return start_; }

  // Moves the block of `slot` to `cell` and restores its group's order; returns the slot
  // where the block ends, so that only the slots between it and `slot` have changed.
  int Place(CellId* key, int slot, CellId cell) const;

 private:
  std::vector<BlockGroup> groups_;
  std::vector<WordGroup> wordGroups_;
  std::vector<int> slotGroup_;
  std::vector<CellId> start_;
};

}  // namespace glisse::solver
