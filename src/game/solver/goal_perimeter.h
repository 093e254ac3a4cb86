// The positions near the goal, each with its exact number of moves to the nearest solved
// position: found by a breadth-first search backwards from every solved position (the word
// read on one of the bound's runs), one level at a time, within a budget of positions.
// A search forwards that meets one of them knows the rest of its way, and every position it
// does not hold is further from the goal than the deepest complete level.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "game/solver/block_layout.h"
#include "game/solver/slide_board.h"
#include "game/solver/state_store.h"
#include "game/solver/word_bound.h"

namespace glisse::solver {

class GoalPerimeter {
 public:
  // Positions are packed as a StateStore of the same board and layout packs them.
  GoalPerimeter(const SlideBoard& board, const BlockLayout& layout);

  // Holds the solved positions of `bound`'s runs (of run `onlyRun` alone when it is not -1),
  // and later at most `maxPositions` positions in all. Holds nothing when the solved
  // positions alone are too many.
  void Start(const WordBound& bound, std::uint64_t maxPositions, int onlyRun = -1);
  // Adds the positions one move further from the goal, holding at most `maxBytes` (0: no
  // limit), and asks `stop` now and then whether to give up. False once nothing more can be
  // added: the budget is spent or `stop` said so (the last level may then be partial), or
  // every position from which the goal can be reached is held.
  bool Grow(std::size_t maxBytes, const std::function<bool()>& stop = {});

  // The moves from a packed position to the nearest solved one, or -1 when it is not held.
  int MovesToGoal(const std::uint64_t* packed, std::uint64_t hash) const;
  int MovesToGoal(const CellId* key) const;
  // The farthest held position's moves to the goal; -1 when nothing is held.
  int Deepest() const { return static_cast<int>(levelEnds_.size()) - 1; }
  // The fewest moves a position not held needs: every position nearer the goal is held.
  // kHopeless when the search back ran out of positions: no other position reaches the goal.
  int Floor() const { return floor_; }
  int Lift(int bound) const { return bound > floor_ ? bound : floor_; }
  // The positions after `key` on a shortest way from it to the goal, the last one solved;
  // none when `key` is solved or not held.
  std::vector<std::vector<CellId>> PathToGoal(const std::vector<CellId>& key);

  std::uint64_t Count() const { return store_.Count(); }
  std::size_t Bytes() const { return store_.Bytes() + levelEnds_.capacity() * sizeof(std::size_t); }

 private:
  // A group of blocks with some blocks off the run: `count` of `group`.
  struct Spare {
    int group = 0;
    int count = 0;
  };

  std::uint64_t CountGoals(int runCount) const;
  void AddGoals(const WordBound& bound, int firstRun, int endRun);
  void PlaceSpares(const std::vector<Spare>& spares, std::size_t spare, int fromCell, int left);
  // Adds `key` unless held; false when the budget is spent.
  bool Add(const CellId* key);
  void SearchBackOneLevel(const std::function<bool()>& stop);

  const SlideBoard& board_;
  const BlockLayout& layout_;
  StateStore store_;
  std::uint64_t maxPositions_ = 0;
  std::size_t maxBytes_ = 0;
  bool full_ = false;
  std::vector<std::size_t> levelEnds_;  // the count of positions held up to each level
  int floor_ = 0;

  std::vector<CellId> key_;
  BlockedCells blocked_;                         // walls, and the blocks of the position at hand
  std::vector<std::vector<CellId>> groupCells_;  // a solved position being written, by group
};

}  // namespace glisse::solver
