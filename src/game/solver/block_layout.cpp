/*
 * Turns a board and a word into the slot order that positions use, then keeps that order as blocks
 * move. The constructor groups cells by code and links those groups to the word's letters; Place
 * relies on each group being sorted.
 */
#include "game/solver/block_layout.h"

#include <algorithm>
#include <map>
#include <utility>

namespace glisse::solver {

BlockLayout::BlockLayout(const CodeGrid& grid, const std::vector<std::string>& word) {
  const int n = grid.Size();
  // The ordered map fixes the group order by code, so slot numbers don't depend on where blocks
  // stand.
  std::map<std::string, std::vector<CellId>, std::less<>> cellsByCode;
  for (int r = 0; r < n; ++r) {
    for (int c = 0; c < n; ++c) {
      const std::string_view code = grid.CurrentValue(r, c);
      if (IsLetter(code) || code == kBlank)
        cellsByCode[std::string(code)].push_back(static_cast<CellId>(r * n + c));
    }
  }
  for (auto& [code, cells] : cellsByCode) {
    std::sort(cells.begin(), cells.end());
    groups_.push_back({code, static_cast<int>(start_.size()), static_cast<int>(cells.size())});
    for (const CellId cell : cells) {
      start_.push_back(cell);
      slotGroup_.push_back(static_cast<int>(groups_.size() - 1));
    }
  }
  for (std::size_t i = 0; i < word.size(); ++i) {
    auto found = std::find_if(wordGroups_.begin(), wordGroups_.end(),
                              [&](const WordGroup& group) { return group.letter == word[i]; });
    if (found == wordGroups_.end()) {
      wordGroups_.push_back({word[i], -1, 0, {}});
      // push_back may reallocate and invalidate `found`, so it is set again.
      found = wordGroups_.end() - 1;
    }
    found->indices.push_back(static_cast<int>(i));
  }
  // Targets are numbered group by group: for A, B, A, group A starts at 0 and B at 2.
  int first = 0;
  for (std::size_t w = 0; w < wordGroups_.size(); ++w) {
    WordGroup& wordGroup = wordGroups_[w];
    wordGroup.first = first;
    first += static_cast<int>(wordGroup.indices.size());
    for (std::size_t g = 0; g < groups_.size(); ++g) {
      if (groups_[g].code != wordGroup.letter) continue;
      wordGroup.blockGroup = static_cast<int>(g);
      groups_[g].wordGroup = static_cast<int>(w);
    }
  }
}

// Expects the group sorted beforehand, so at most one loop moves the block. Cells 3, 7, 9 with the
// first sent to 8 become 7, 8, 9, returning first + 1.
int BlockLayout::Place(CellId* key, int slot, CellId cell) const {
  const BlockGroup& group = groups_[static_cast<std::size_t>(GroupOfSlot(slot))];
  key[slot] = cell;
  while (slot > group.first && key[slot - 1] > key[slot]) {
    std::swap(key[slot - 1], key[slot]);
    --slot;
  }
  while (slot + 1 < group.first + group.count && key[slot + 1] < key[slot]) {
    std::swap(key[slot + 1], key[slot]);
    ++slot;
  }
  return slot;
}

}  // namespace glisse::solver
