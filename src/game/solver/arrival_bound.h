// The moves a run needs when the letters must arrive on it in some order, each stopped by a
// wall or by another block that has yet to arrive itself.
//
// Where every block is a letter of the word (as many of each as it has places) and no pads
// send blocks away, every block ends on the run. Take a letter's last move onto the run from
// off it, its final entry: after it the letter only slides along the run, one move at least
// unless it entered on its place. The entry comes across the run from a cell q of the line
// through the entry cell r and stops on r, so the cell s beyond r is a wall or holds a block
// then; that block stands off the run, so it is a letter h whose own final entry comes
// later. A letter on the run may also stay on it and slide once to its place (or not at all).
//
// So a letter x pays D(x, q) + 1 + [r is not its place] for its final entry, and a letter h
// standing by for others at s1, s2, ... in the order of their entries pays at least
// D(h, s1) + D(s1, s2) + ... + D(sk, q') + 1 + [r' is not its place] for its own: the moves
// before each of those entries and after the last are different moves. The least total over
// every order of final entries, every entry of every letter and every choice of helper is a
// bound; a letter with equal letters may end on any of their places (two of them on the
// same place only lowers the least, and one search instead of one per way of sharing the
// places costs half as much). It counts a stopper for every letter that enters where no
// wall stops it, and a helper's trips between the cells it stands on, where an additive
// bound counts neither.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "game/solver/block_layout.h"
#include "game/solver/relaxed_distance.h"
#include "game/solver/slide_board.h"

namespace glisse::solver {

class ArrivalBound {
 public:
  // The search keeps the letters in a mask; a run has at most two stands a cell.
  static constexpr int kMostLetters = 16;
  static constexpr int kMostStands = 2 * kMostLetters;

  // `distance` must outlive this.
  ArrivalBound(const SlideBoard& board, const BlockLayout& layout, const RelaxedDistance& distance);

  // False where a block need not end on the run (a blank, a letter the word lacks or has
  // fewer places for) or a pad pair could carry a block onto it.
  bool Applies() const { return applies_; }
  // The moves the run of `targets` (grouped as the word groups are) needs in the position
  // `key`: exact up to `cap`, cap + 1 above, and at most `floor` when it is no more than
  // `floor` (the search stops there: a bound known already makes the rest pointless).
  int RunTotal(const CellId* key, const int* targets, int floor, int cap);
  std::size_t Bytes() const;

 private:
  // One way onto a run: across it onto `cell`, stopped by the block on stand number `stand`
  // (-1: by a wall), or along its line from beyond an end (`cell` -1: onto any cell).
  // `lineDistance` per board cell: the fewest relaxed moves to a cell from which it slides.
  struct Entry {
    int cell = -1;
    int stand = -1;
    std::vector<std::uint8_t> lineDistance;
  };
  // A letter's choice: its final entry (-1: it stays on the run), what that costs it, the
  // stand its entry needs a block on (-1: none), and the place it ends on.
  struct Option {
    int entry = -1;
    int cost = 0;
    int stand = -1;
    int target = 0;
  };
  // What a letter on one cell may do for some places of a run, worked out once: its
  // options, cheapest first and none that another does as well; per option and stand, its
  // own final entry after standing there; its least cost over every option (free) and over
  // those that need a stand (forced, where the order leaves it no other); and per stand, the
  // least more it pays over that least to stand there for another letter. Rows per stand are
  // the run's `width` long, padded past its stands.
  struct Choices {
    bool built = false;
    std::vector<Option> options;
    std::vector<std::int16_t> exits;
    int least[2] = {0, 0};
    std::vector<std::int16_t> standExtra[2];
  };
  // A run's cells in increasing order, its entries, the cells off it where a block can
  // stand to stop another entering (its stands) with their distances from one another and
  // from every cell, and the choices of a letter per cell and set of places (a bit per
  // place, the index of its cell).
  struct RunEntries {
    std::vector<int> cells;
    std::vector<Entry> entries;
    std::vector<int> stands;
    std::size_t width = 0;
    std::vector<std::int16_t> standDistance;             // per stand: from each stand
    std::vector<std::int16_t> toStand;                   // per board cell and stand
    std::unordered_map<std::uint64_t, Choices> choices;  // per board cell and places
  };
  // A run as the search names it, by its targets, with the places each block may take.
  struct RunName {
    std::vector<int> targets;
    std::vector<unsigned> places;  // per slot
    std::size_t run = 0;
  };
  // A letter while searching: its choices, the option chosen, the first stand it takes for
  // another and its cost with those, and per stand what more it would pay to stand there
  // before the others (or a far value where it can stand for none).
  struct Letter {
    const Choices* choices = nullptr;
    const std::int16_t* toStand = nullptr;
    int chosen = -1;
    int firstStand = -1;
    int cost = 0;
    std::array<std::int16_t, kMostStands> helpRow{};
  };
  // The order built so far: the letters added, their cost, and the last letter added with
  // its helper (-1 for a letter that needs none).
  struct Step {
    unsigned added = 0;
    int cost = 0;
    int last = -1;
    int lastHelper = -1;
  };

  const RunName& NameOf(const int* targets);
  std::size_t EntriesOf(const std::vector<int>& cells);
  void AddEntry(RunEntries& run, int cell, int direction, bool across);
  const Choices& ChoicesOf(RunEntries& run, int cell, unsigned places);
  int ExitCost(const RunEntries& run, int target, int entry, int from) const;
  void Assign(const CellId* key, const RunName& name);
  void Order(const Step& step);
  int LeastToCome(const Step& step, int budget, int* least, int& sum) const;
  void SetHelpRow(Letter& letter) const;

  const SlideBoard& board_;
  const BlockLayout& layout_;
  const RelaxedDistance& distance_;
  bool applies_ = true;
  std::vector<RunEntries> runs_;
  std::vector<RunName> names_;
  RunEntries* run_ = nullptr;
  std::vector<Letter> letters_;
  int best_ = 0;
  int floor_ = 0;
};

}  // namespace glisse::solver
