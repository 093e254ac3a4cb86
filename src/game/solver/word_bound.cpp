#include "game/solver/word_bound.h"

#include <algorithm>
#include <array>
#include <utility>

namespace glisse::solver {
namespace {

// Larger groups of equal letters take each place's nearest block instead of the cheapest
// assignment, which never overestimates either.
constexpr int kAssignmentLimit = 6;
// Groups of at most this many blocks have their costs on every run as table rows.
constexpr int kRowedBlocks = 3;
// A child's refined bound counts at most this many stopper moves a run, the cheap ones to
// find; its expansion counts them all.
constexpr int kChildExtra = 1;

template <class T>
std::size_t CapacityBytes(const std::vector<T>& v) {
  return v.capacity() * sizeof(T);
}

}  // namespace

WordBound::WordBound(const SlideBoard& board, const BlockLayout& layout, int wordLength,
                     bool shareStops)
    : layout_(layout),
      cellCount_(board.CellCount()),
      wordLength_(wordLength),
      distance_(board),
      stoppers_(board, layout, distance_, shareStops),
      blockers_(board, layout, distance_),
      arrivals_(board, layout, distance_) {
  FindRuns(board, wordLength);
  for (int slot = 0; slot < layout.SlotCount(); ++slot) {
    if (layout.Groups()[static_cast<std::size_t>(layout.GroupOfSlot(slot))].wordGroup < 0)
      strangerSlots_.push_back(slot);
  }
  columns_ = layout.WordGroups().size() + (strangerSlots_.empty() ? 0 : 1);
  BuildTables();
}

// Per cell, rows over the runs: the cost of a word group's block there to each of the
// group's places on each run, and whether the cell lies on the run. A position's costs are
// then a few rows added, which the compiler vectorises.
void WordBound::BuildTables() {
  const auto& wordGroups = layout_.WordGroups();
  const auto runs = static_cast<std::size_t>(runCount_);
  rowed_.assign(wordGroups.size(), 0);
  ways_.assign(wordGroups.size(), {});
  cellCosts_.assign(wordGroups.size(), {});
  for (std::size_t w = 0; w < wordGroups.size(); ++w) {
    const WordGroup& group = wordGroups[w];
    const auto targets = group.indices.size();
    if (group.blockGroup < 0) continue;
    const int blocks = layout_.Groups()[static_cast<std::size_t>(group.blockGroup)].count;
    if (blocks > kRowedBlocks || static_cast<int>(targets) > blocks) continue;
    rowed_[w] = 1;
    // Every way of sending the places to distinct blocks: block `way[k]` to place k.
    std::array<int, kRowedBlocks> way{0, 1, 2};
    do {
      const bool usable =
          std::all_of(way.begin(), way.begin() + static_cast<std::ptrdiff_t>(targets),
                      [&](int block) { return block < blocks; });
      const auto same = [&](const Way& earlier) {
        return std::equal(way.begin(), way.begin() + static_cast<std::ptrdiff_t>(targets),
                          earlier.begin());
      };
      if (usable && std::none_of(ways_[w].begin(), ways_[w].end(), same)) ways_[w].push_back(way);
    } while (std::next_permutation(way.begin(), way.end()));
    std::vector<std::int16_t>& table = cellCosts_[w];
    table.resize(targets * static_cast<std::size_t>(cellCount_) * runs);
    for (std::size_t k = 0; k < targets; ++k) {
      for (int cell = 0; cell < cellCount_; ++cell) {
        // Pointer arithmetic, not indexing: a board without runs has an empty table.
        std::int16_t* row =
            table.data() +
            (k * static_cast<std::size_t>(cellCount_) + static_cast<std::size_t>(cell)) * runs;
        for (int p = 0; p < runCount_; ++p)
          row[p] = static_cast<std::int16_t>(Distance(cell, Targets(p, group)[k]));
      }
    }
  }
  onRun_.assign(strangerSlots_.empty() ? 0 : static_cast<std::size_t>(cellCount_) * runs, 0);
  for (int p = 0; p < runCount_ && !strangerSlots_.empty(); ++p) {
    for (int k = 0; k < wordLength_; ++k) {
      const auto cell =
          static_cast<std::size_t>(runs_[static_cast<std::size_t>(p * wordLength_ + k)]);
      onRun_[cell * runs + static_cast<std::size_t>(p)] = 1;
    }
  }
  runCells_.assign(runs, CellSet{});
  for (int p = 0; p < runCount_; ++p) {
    for (int k = 0; k < wordLength_; ++k)
      Add(runCells_[static_cast<std::size_t>(p)],
          runs_[static_cast<std::size_t>(p * wordLength_ + k)]);
  }
  costs_.assign(columns_ * runs, 0);
  totals_.assign(runs, 0);
  scratch_.assign(runs, 0);
}

// The cost of a rowed word group on every run, its blocks standing on `blocks`: the
// cheapest way of sending distinct blocks to the group's places.
void WordBound::RowedCosts(int wordGroup, const CellId* blocks, int* out) const {
  const WordGroup& group = layout_.WordGroups()[static_cast<std::size_t>(wordGroup)];
  const auto targets = group.indices.size();
  const auto runs = static_cast<std::size_t>(runCount_);
  const auto row = [&](std::size_t target, int block) {
    return CostRow(wordGroup, static_cast<int>(target), blocks[block]);
  };
  const int count = layout_.Groups()[static_cast<std::size_t>(group.blockGroup)].count;
  // One or two blocks, the commonest groups, in one pass.
  if (count == 1) {
    const std::int16_t* a0 = row(0, 0);
    std::copy(a0, a0 + runs, out);
    return;
  }
  if (count == 2 && targets == 1) {
    const std::int16_t* a0 = row(0, 0);
    const std::int16_t* b0 = row(0, 1);
    for (std::size_t p = 0; p < runs; ++p)
      out[p] = std::min(a0[p], b0[p]);
    return;
  }
  if (count == 2) {
    const std::int16_t* a0 = row(0, 0);
    const std::int16_t* a1 = row(1, 0);
    const std::int16_t* b0 = row(0, 1);
    const std::int16_t* b1 = row(1, 1);
    for (std::size_t p = 0; p < runs; ++p)
      out[p] = std::min(a0[p] + b1[p], b0[p] + a1[p]);
    return;
  }
  std::fill(out, out + runs, kRowedBlocks * kHopeless);
  for (const auto& way : ways_[static_cast<std::size_t>(wordGroup)]) {
    const std::int16_t* r0 = row(0, way[0]);
    if (targets == 1) {
      for (std::size_t p = 0; p < runs; ++p)
        out[p] = std::min<int>(out[p], r0[p]);
      continue;
    }
    const std::int16_t* r1 = row(1, way[1]);
    if (targets == 2) {
      for (std::size_t p = 0; p < runs; ++p)
        out[p] = std::min(out[p], r0[p] + r1[p]);
      continue;
    }
    const std::int16_t* r2 = row(2, way[2]);
    for (std::size_t p = 0; p < runs; ++p)
      out[p] = std::min(out[p], r0[p] + r1[p] + r2[p]);
  }
}

// Every run of cells where the word could read, in the three reading directions of the
// solution check. A position is solved exactly when its blocks fill a run, so the bound is
// 0 there and nowhere else.
void WordBound::FindRuns(const SlideBoard& board, int wordLength) {
  std::vector<int> order;  // word letter indices, grouped as the word groups are
  for (const WordGroup& group : layout_.WordGroups())
    order.insert(order.end(), group.indices.begin(), group.indices.end());
  constexpr std::array<Direction, 3> kReadings{kRight, kUp, kDown};
  const int side = board.Side();
  std::vector<int> run(static_cast<std::size_t>(wordLength));
  for (int cell = 0; cell < cellCount_; ++cell) {
    for (const Direction d : kReadings) {
      const Cell start = board.CellOf(cell);
      const Cell end{start.row + d.dx * (wordLength - 1), start.column + d.dy * (wordLength - 1)};
      if (end.row < 0 || end.row >= side || end.column < 0 || end.column >= side) continue;
      bool open = true;
      for (std::size_t k = 0; k < run.size(); ++k) {
        run[k] = board.IndexOf({start.row + d.dx * order[k], start.column + d.dy * order[k]});
        open = open && !board.IsWall(run[k]);
      }
      if (!open) continue;
      runs_.insert(runs_.end(), run.begin(), run.end());
      ++runCount_;
    }
  }
}

int WordBound::Assignment(const CellId* blocks, int blockCount, const int* targets, int targetCount,
                          unsigned used) const {
  if (targetCount == 0) return 0;
  int best = kHopeless;
  for (int b = 0; b < blockCount; ++b) {
    if (used & (1u << b)) continue;
    const int rest = Assignment(blocks, blockCount, targets + 1, targetCount - 1, used | (1u << b));
    best = std::min(best, Distance(blocks[b], targets[0]) + rest);
  }
  return best;
}

int WordBound::GroupCost(const CellId* blocks, int blockCount, const int* targets,
                         int targetCount) const {
  if (blockCount < targetCount) return kHopeless;
  if (blockCount == 1) return Distance(blocks[0], targets[0]);
  if (blockCount == 2) {
    const int a0 = Distance(blocks[0], targets[0]);
    const int b0 = Distance(blocks[1], targets[0]);
    if (targetCount == 1) return std::min(a0, b0);
    return std::min(kHopeless, std::min(a0 + Distance(blocks[1], targets[1]),
                                        b0 + Distance(blocks[0], targets[1])));
  }
  if (blockCount <= kAssignmentLimit) {
    return std::min(kHopeless, Assignment(blocks, blockCount, targets, targetCount, 0));
  }
  int sum = 0;
  for (int t = 0; t < targetCount; ++t) {
    int nearest = kHopeless;
    for (int b = 0; b < blockCount; ++b)
      nearest = std::min(nearest, Distance(blocks[b], targets[t]));
    sum += nearest;
  }
  return std::min(kHopeless, sum);
}

int WordBound::Evaluate(const CellId* key) {
  lastKey_.assign(key, key + layout_.SlotCount());
  stoppers_.SetPosition(lastKey_.data());
  if (runCount_ == 0) return kHopeless;  // the word fits nowhere on the board
  const auto& wordGroups = layout_.WordGroups();
  const auto& groups = layout_.Groups();
  const auto runs = static_cast<std::size_t>(runCount_);
  for (std::size_t w = 0; w < wordGroups.size(); ++w) {
    int* column = &costs_[w * runs];
    const WordGroup& wordGroup = wordGroups[w];
    if (rowed_[w]) {
      RowedCosts(static_cast<int>(w),
                 key + groups[static_cast<std::size_t>(wordGroup.blockGroup)].first, column);
      continue;
    }
    for (int p = 0; p < runCount_; ++p) {
      column[p] = kHopeless;
      if (wordGroup.blockGroup < 0) continue;
      const BlockGroup& blocks = groups[static_cast<std::size_t>(wordGroup.blockGroup)];
      column[p] = GroupCost(key + blocks.first, blocks.count, Targets(p, wordGroup),
                            static_cast<int>(wordGroup.indices.size()));
    }
  }
  if (!strangerSlots_.empty()) {
    int* column = &costs_[(columns_ - 1) * runs];
    std::fill(column, column + runs, 0);
    for (const int slot : strangerSlots_) {
      const std::int16_t* row = OnRunRow(key[slot]);
      for (std::size_t p = 0; p < runs; ++p)
        column[p] += row[p];
    }
  }
  // Totals are kept whole (a hopeless cost and all): a run out of a block's reach stays out
  // of it whatever the others do, so a child's total there stays hopeless too.
  std::fill(totals_.begin(), totals_.end(), 0);
  for (std::size_t c = 0; c < columns_; ++c) {
    const int* column = &costs_[c * runs];
    for (std::size_t p = 0; p < runs; ++p)
      totals_[p] += column[p];
  }
  int bound = kHopeless;
  for (const int total : totals_)
    bound = std::min(bound, total);
  return bound;
}

// The cell the block of `group` left and the one it reached, between the last evaluated
// position and `childKey`: both keep the group's cells in increasing order.
std::pair<int, int> WordBound::MovedCells(const CellId* childKey, const BlockGroup& group) const {
  const CellId* before = lastKey_.data() + group.first;
  const CellId* after = childKey + group.first;
  int left = -1;
  int reached = -1;
  int i = 0;
  int j = 0;
  while (i < group.count && j < group.count) {
    if (before[i] == after[j]) {
      ++i;
      ++j;
    } else if (before[i] < after[j]) {
      left = before[i++];
    } else {
      reached = after[j++];
    }
  }
  if (i < group.count) left = before[i];
  if (j < group.count) reached = after[j];
  return {left, reached};
}

int WordBound::ChildBound(const CellId* childKey, int movedGroup, int parentBound) const {
  const BlockGroup& blocks = layout_.Groups()[static_cast<std::size_t>(movedGroup)];
  const bool stranger = blocks.wordGroup < 0;
  if (stranger && strangerSlots_.empty()) return parentBound;
  const auto runs = static_cast<std::size_t>(runCount_);
  const std::size_t column = stranger ? columns_ - 1 : static_cast<std::size_t>(blocks.wordGroup);
  const int* costs = &costs_[column * runs];
  int bound = kHopeless;
  if (stranger || rowed_[column]) {
    // The child's totals are the parent's with one row taken out and another put in.
    const auto least = [&](const auto* out, const auto* in) {
      for (std::size_t p = 0; p < runs; ++p)
        bound = std::min(bound, totals_[p] - out[p] + in[p]);
      return std::min(bound, kHopeless);
    };
    if (!stranger && blocks.count == 1)
      return least(costs, CostRow(blocks.wordGroup, 0, childKey[blocks.first]));
    if (!stranger) {
      RowedCosts(blocks.wordGroup, childKey + blocks.first, scratch_.data());
      return least(costs, scratch_.data());
    }
    const auto [left, reached] = MovedCells(childKey, blocks);
    return least(OnRunRow(left), OnRunRow(reached));
  }
  // Past the assignment limit a group's cost can fall by more than 1 in one move.
  const bool fallsByOne = blocks.count <= kAssignmentLimit;
  const WordGroup& wordGroup = layout_.WordGroups()[column];
  for (int p = 0; p < runCount_; ++p) {
    const int total = totals_[static_cast<std::size_t>(p)];
    const int others = total - costs[p];
    if (others >= bound || (fallsByOne && total - 1 >= bound)) continue;
    bound = std::min(
        bound, others + GroupCost(childKey + blocks.first, blocks.count, Targets(p, wordGroup),
                                  static_cast<int>(wordGroup.indices.size())));
  }
  return std::min(bound, kHopeless);
}

int WordBound::Refine(const CellId* key, int ceiling, int arrivalCeiling) {
  refineOrder_.clear();
  for (int p = 0; p < runCount_; ++p) {
    const int total = totals_[static_cast<std::size_t>(p)];
    if (total <= ceiling) refineOrder_.emplace_back(total, p);
  }
  std::sort(refineOrder_.begin(), refineOrder_.end());
  return RefineRuns(key, ceiling, kHopeless, arrivalCeiling);
}

int WordBound::RefineChild(const CellId* childKey, int movedGroup, int ceiling) {
  const BlockGroup& blocks = layout_.Groups()[static_cast<std::size_t>(movedGroup)];
  const bool stranger = blocks.wordGroup < 0;
  const auto runs = static_cast<std::size_t>(runCount_);
  const std::size_t column = stranger ? columns_ - 1 : static_cast<std::size_t>(blocks.wordGroup);
  const int* costs = &costs_[column * runs];
  const std::pair<int, int> moved = stranger ? MovedCells(childKey, blocks) : std::pair{-1, -1};
  // A lone letter's costs are its table row.
  const std::int16_t* row = !stranger && rowed_[column] && blocks.count == 1
                                ? CostRow(blocks.wordGroup, 0, childKey[blocks.first])
                                : nullptr;
  refineOrder_.clear();
  for (int p = 0; p < runCount_; ++p) {
    const int others = totals_[static_cast<std::size_t>(p)] - costs[p];
    if (others > ceiling) continue;
    int cost = 0;
    if (stranger) {
      cost = costs[p] - OnRunRow(moved.first)[p] + OnRunRow(moved.second)[p];
    } else if (row != nullptr) {
      cost = row[p];
    } else {
      const WordGroup& wordGroup = layout_.WordGroups()[column];
      cost = GroupCost(childKey + blocks.first, blocks.count, Targets(p, wordGroup),
                       static_cast<int>(wordGroup.indices.size()));
    }
    if (others + cost <= ceiling) refineOrder_.emplace_back(others + cost, p);
  }
  std::sort(refineOrder_.begin(), refineOrder_.end());
  return RefineRuns(childKey, ceiling, kChildExtra, -1);
}

// The runs of refineOrder_ in increasing order of their totals: a run's stoppers only add to
// its total, so the runs past the best refined total so far cannot beat it. Counts at most
// `mostExtra` stopper moves on a run.
int WordBound::RefineRuns(const CellId* key, int ceiling, int mostExtra, int arrivalCeiling) {
  int bound = ceiling + 1;
  for (const auto& [total, p] : refineOrder_) {
    if (total >= bound) break;
    const CellSet& cells = runCells_[static_cast<std::size_t>(p)];
    int refined = total;
    if (countStoppers_)
      refined += stoppers_.Extra(key, p, RunTargets(p), cells, std::min(mostExtra, bound - total));
    if (countBlockers_ && blockers_.HasBlockers() && refined < bound)
      refined = std::max(refined, blockers_.RunTotal(key, RunTargets(p), cells, bound - 1));
    if (countArrivals_ && arrivals_.Applies() && refined <= arrivalCeiling && refined < bound) {
      const int cap = std::min(bound - 1, arrivalCeiling);
      refined = std::max(refined, arrivals_.RunTotal(key, RunTargets(p), refined, cap));
    }
    bound = std::min(bound, refined);
  }
  return bound;
}

int WordBound::KeepRefinementsThatPay(const CellId* key) {
  if (totals_.empty()) return kHopeless;
  const int plain = *std::min_element(totals_.begin(), totals_.end());
  // The order of arrival is asked only whether it raises the bound kept without it.
  int kept = kHopeless - 1;
  const auto refined = [&](bool stoppers, bool blockers, bool arrivals = false) {
    countStoppers_ = stoppers;
    countBlockers_ = blockers;
    countArrivals_ = arrivals;
    return Refine(key, kHopeless - 1, kept);
  };
  const int stoppers = refined(true, false);
  const bool blockersPay = blockers_.HasBlockers() && refined(true, true) > stoppers;
  // With the blockers, the stoppers are kept only where the bound would be lower without them.
  const bool stoppersPay =
      blockersPay ? refined(true, true) > refined(false, true) : stoppers > plain;
  kept = refined(stoppersPay, blockersPay);
  const bool arrivalsPay = arrivals_.Applies() && refined(stoppersPay, blockersPay, true) > kept;
  return refined(stoppersPay, blockersPay, arrivalsPay);
}

void WordBound::DropRunsOutOfReach() {
  std::vector<bool> dropped(totals_.size());
  for (std::size_t p = 0; p < totals_.size(); ++p)
    dropped[p] = totals_[p] >= kHopeless;
  DropRuns(dropped);
}

void WordBound::DropRuns(const std::vector<bool>& dropped) {
  std::vector<int> kept;
  for (int p = 0; p < runCount_; ++p) {
    if (dropped[static_cast<std::size_t>(p)]) continue;
    const auto run = runs_.begin() + static_cast<std::ptrdiff_t>(p * wordLength_);
    kept.insert(kept.end(), run, run + wordLength_);
  }
  runs_ = std::move(kept);
  runCount_ = static_cast<int>(runs_.size()) / std::max(1, wordLength_);
  BuildTables();
  const std::vector<CellId> last = lastKey_;
  Evaluate(last.data());
}

std::size_t WordBound::Bytes() const {
  std::size_t bytes = distance_.Bytes() + stoppers_.Bytes() + blockers_.Bytes() +
                      arrivals_.Bytes() + CapacityBytes(runs_) + CapacityBytes(runCells_) +
                      CapacityBytes(costs_) + CapacityBytes(totals_) + CapacityBytes(onRun_) +
                      CapacityBytes(lastKey_) + CapacityBytes(refineOrder_);
  for (const auto& table : cellCosts_)
    bytes += CapacityBytes(table);
  return bytes;
}

}  // namespace glisse::solver
