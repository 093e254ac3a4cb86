// The moves an additive bound leaves out: a block stops only in front of a wall, in front of
// another block, or by a pad, and the moves that bring a stopper into place count nowhere in
// a sum of each block's own distance.
//
// For one run and a letter b, let W be b's distance when it may stop only in front of a wall,
// by a pad, or in front of a cell of F, the cells some other block h passes at a detour of at
// most k moves: for a letter, D(h,x) + D(x,t) <= D(h,t) + k for a place t of its letter; for
// a blank block or a letter the word does not use, D(h,x) <= k (k + 1 when it stands on the
// run, since the sum counts its one move already). Either every letter's stoppers stand on
// its F, and each letter moves W - D more than its distance D, moves of different blocks that
// add up; or some block stops a letter from a cell outside F and so makes a detour of at
// least k + 1 moves. Either way the run needs min(k + 1, the letters' W - D added up) moves
// on top of its additive total, and the largest of these over k.
#pragma once

#include <cstddef>
#include <vector>

#include "game/solver/block_layout.h"
#include "game/solver/relaxed_distance.h"
#include "game/solver/slide_board.h"

namespace glisse::solver {

class StopperBound {
 public:
  // `distance` must outlive this.
  StopperBound(const SlideBoard& board, const BlockLayout& layout, const RelaxedDistance& distance);

  // The moves that run number `run`, of `targets` (grouped as the word groups are), needs
  // beyond its additive total in the position `key`, whose run cells are `runCells`; at most
  // `most`.
  int Extra(const CellId* key, int run, const int* targets, const CellSet& runCells, int most);
  std::size_t Bytes() const;

 private:
  static constexpr int kLevels = 3;  // detours of 0 .. kLevels - 1 tried

  const CellSet& NearPath(int level, int from, int to) const {
    return nearPath_[static_cast<std::size_t>((level * cellCount_ + from) * cellCount_ + to)];
  }
  const CellSet& Ball(int radius, int cell) const {
    return ball_[static_cast<std::size_t>(radius * cellCount_ + cell)];
  }
  void FindWallExcess();
  void FindHelpers(int level);
  int Excess(int from, const int* targets, int targetCount, const CellSet& stoppers, int cap);
  int LetterExcess(int slot, const int* targets, int targetCount, int level);

  const SlideBoard& board_;
  const BlockLayout& layout_;
  const RelaxedDistance& distance_;
  int cellCount_;
  std::vector<CellSet> nearPath_;  // per level, from and to
  std::vector<CellSet> ball_;      // per radius 0 .. kLevels and cell
  // The run Extra works on, and the levels of helpers_ found for it.
  const CellId* key_ = nullptr;
  const int* targets_ = nullptr;
  const CellSet* runCells_ = nullptr;
  unsigned helpersFound_ = 0;
  std::vector<CellSet> helpers_;          // per level and slot
  std::vector<CellSet> stoppers_;         // per level and slot: the other slots' helper cells
  std::vector<std::uint8_t> wallExcess_;  // per from and to
  CellSet walls_{};
  CellSet pads_{};  // pads with a partner
  std::vector<int> budget_;
  std::vector<int> witness_;  // per run: the slot that proved its last extra
  std::vector<std::uint8_t> row_;
  std::vector<int> queue_;
};

}  // namespace glisse::solver
