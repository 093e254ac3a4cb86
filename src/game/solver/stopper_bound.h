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
//
// A position's children differ from it by one block, and the work is shared between them.
// The helper cells are found once per position, run and detour, with the cells that one,
// two, and three or more blocks can stand on, from which every letter's stoppers follow in
// the position and in each child without going over the other blocks again. And a letter's
// stop search is remembered by what decides its answer: searching from `from` within `cap`
// moves over D, it visits only cells x with D(from,x) + D(x,t) <= D(from,t) + cap - 1 for a
// place t (W never falls below D), and asks only whether the cells next to those hold a
// stopper, so the same cell, places, cap and stoppers on those cells give the same answer.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/solver/block_layout.h"
#include "game/solver/relaxed_distance.h"
#include "game/solver/slide_board.h"

namespace glisse::solver {

class StopperBound {
 public:
  // `distance` must outlive this. With `share` false every letter's stoppers and stop search
  // are worked out afresh from the position asked about: the same answers, slower, and the
  // check of the shared ones.
  StopperBound(const SlideBoard& board, const BlockLayout& layout, const RelaxedDistance& distance,
               bool share = true);

  // The position whose work its children share; `key` must stay as it is until the next call.
  void SetPosition(const CellId* key);
  // The moves that run number `run`, of `targets` (grouped as the word groups are), needs
  // beyond its additive total in the position `key`, whose run cells are `runCells`; at most
  // `most`. Cheapest for the position set and its children.
  int Extra(const CellId* key, int run, const int* targets, const CellSet& runCells, int most);
  std::size_t Bytes() const;

 private:
  static constexpr int kLevels = 3;  // detours of 0 .. kLevels - 1 tried

  // How `key` differs from the position set: not at all, by one block of `group` moved from
  // `left` to `reached`, or by more (`child` false).
  struct Move {
    bool same = false;
    bool child = false;
    int group = -1;
    int left = -1;
    int reached = -1;
  };

  std::size_t NearPathIndex(int level, int from, int to) const {
    return static_cast<std::size_t>((level * cellCount_ + from) * cellCount_ + to);
  }
  const CellSet& NearPath(int level, int from, int to) const {
    return nearPath_[NearPathIndex(level, from, to)];
  }
  const CellSet& Ball(int radius, int cell) const {
    return ball_[static_cast<std::size_t>(radius * cellCount_ + cell)];
  }
  // The work on one run and level of the position set, per slot: the block's helper cells
  // (then the cells of at least one, two and three blocks), and for a letter the cells its
  // stop search asks about, its cap and its answer, kUnknown until found.
  struct RunWork {
    CellSet* helpers;
    CellSet* asked;
    std::int8_t* caps;
    std::int8_t* answers;
  };
  static constexpr std::int8_t kUnknown = -1;
  // What a group's blocks are to the word: its places, the first among a run's targets; no
  // places for blocks the word does not use; spare when it has more blocks than places, and
  // counted (each block taking a place) when it has as many.
  struct GroupRole {
    int firstPlace = 0;
    int places = 0;
    bool spare = false;
    bool counted = false;
  };

  void FindWallExcess();
  Move MoveFrom(const CellId* key) const;
  CellSet HelperCells(int level, int group, int cell) const;
  RunWork PositionWork(int level);
  CellSet FreshStoppers(int slot, int level) const;
  CellSet PositionStoppers(const RunWork& work, int slot) const;
  const std::array<CellSet, 2>& MovedHelpers(int level);
  CellSet ChildStoppers(int slot, int level);
  CellSet AskedCells(int from, const int* targets, int targetCount, int cap) const;
  int RememberedExcess(int from, const int* targets, int targetCount, const CellSet& stoppers,
                       int cap, const CellSet& asked);
  int Excess(int from, const int* targets, int targetCount, const CellSet& stoppers, int cap);
  int Cap(int from, const int* targets, int targetCount, int level) const;
  int LetterExcess(int slot, const int* targets, int targetCount, int level);

  const SlideBoard& board_;
  const BlockLayout& layout_;
  const RelaxedDistance& distance_;
  int cellCount_;
  int wordLength_;
  bool share_;
  std::vector<CellSet> nearPath_;         // per level, from and to
  std::vector<CellSet> ball_;             // per radius 0 .. kLevels and cell
  std::vector<std::uint8_t> wallExcess_;  // per from and to
  std::vector<GroupRole> roles_;          // per group
  CellSet walls_{};
  CellSet pads_{};  // pads with a partner
  // The position set, and its RunWork per run and level, found for the position numbered
  // stamp_.
  const CellId* position_ = nullptr;
  std::uint64_t stamp_ = 0;
  std::vector<std::uint64_t> workStamp_;  // per run and level
  std::vector<int> workTargets_;          // per run and level, the run's targets then
  std::vector<CellId> workKey_;           // per run, level and slot, the block's cell then
  std::vector<CellSet> helpers_;
  std::vector<CellSet> asked_;
  std::vector<std::int8_t> caps_;
  std::vector<std::int8_t> answers_;
  // The run and position Extra works on, how the position differs from the one set, and
  // the moved block's helper cells before and after, per level (found when first needed).
  const CellId* key_ = nullptr;
  int run_ = 0;
  const int* targets_ = nullptr;
  const CellSet* runCells_ = nullptr;
  Move move_;
  unsigned movedFound_ = 0;
  unsigned workFound_ = 0;
  std::array<RunWork, kLevels> work_{};
  std::array<std::array<CellSet, 2>, kLevels> movedHelpers_{};
  std::vector<int> budget_;
  std::vector<int> witness_;  // per run: the slot that proved its last extra
  std::vector<std::uint8_t> row_;
  std::vector<int> queue_;
  // A stop search's answer by its cell, cap, places and the stoppers it can meet; all zeros
  // (cap 0, never searched) when empty. Direct-mapped: a newer search takes an entry's place.
  // One cache line each, so that a lookup misses the cache once at most.
  struct alignas(64) Remembered {
    std::array<std::uint64_t, 6> key{};
    int excess = 0;
  };
  std::vector<Remembered> remembered_;
};

}  // namespace glisse::solver
