#include "game/solver/word_bound.h"

#include <algorithm>
#include <array>

namespace glisse::solver {
namespace {

// Larger groups of equal letters take each place's nearest block instead of the cheapest
// assignment, which never overestimates either.
constexpr int kAssignmentLimit = 6;

template <class T>
std::size_t CapacityBytes(const std::vector<T>& v) {
  return v.capacity() * sizeof(T);
}

}  // namespace

WordBound::WordBound(const SlideBoard& board, const BlockLayout& layout, int wordLength)
    : layout_(layout), cellCount_(board.CellCount()), wordLength_(wordLength) {
  ComputeDistances(board);
  FindRuns(board, wordLength);
  for (int slot = 0; slot < layout.SlotCount(); ++slot) {
    if (layout.Groups()[static_cast<std::size_t>(layout.GroupOfSlot(slot))].wordGroup < 0)
      strangerSlots_.push_back(slot);
  }
  columns_ = layout.WordGroups().size() + (strangerSlots_.empty() ? 0 : 1);
}

// Every real move is one relaxed move (other blocks only shorten or stop a slide, and a
// teleport needs a free partner), so these distances never exceed a block's real need.
void WordBound::ComputeDistances(const SlideBoard& board) {
  distance_.assign(static_cast<std::size_t>(cellCount_ * cellCount_), kUnreachable);
  std::vector<int> queue;
  for (int source = 0; source < cellCount_; ++source) {
    if (board.IsWall(source)) continue;
    std::uint8_t* row = &distance_[static_cast<std::size_t>(source * cellCount_)];
    row[source] = 0;
    queue.assign(1, source);
    for (std::size_t head = 0; head < queue.size(); ++head) {
      const int from = queue[head];
      const auto next = static_cast<std::uint8_t>(row[from] + 1);
      const auto reach = [&](int cell) {
        if (row[cell] != kUnreachable) return;
        row[cell] = next;
        queue.push_back(cell);
      };
      for (int d = 0; d < 4; ++d) {
        for (int at = from + board.Step(d); !board.IsWall(at); at += board.Step(d)) {
          reach(at);
          if (board.Partner(at) >= 0) reach(board.Partner(at));
        }
      }
    }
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
      RunCells cells{};
      for (const int target : run)
        cells[static_cast<std::size_t>(target / 64)] |= std::uint64_t{1} << (target % 64);
      runCells_.push_back(cells);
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
  const auto& wordGroups = layout_.WordGroups();
  const auto& groups = layout_.Groups();
  costs_.assign(static_cast<std::size_t>(runCount_) * columns_, 0);
  totals_.assign(static_cast<std::size_t>(runCount_), 0);
  int bound = kHopeless;
  for (int p = 0; p < runCount_; ++p) {
    int* costs = &costs_[static_cast<std::size_t>(p) * columns_];
    for (std::size_t w = 0; w < wordGroups.size(); ++w) {
      const WordGroup& wordGroup = wordGroups[w];
      costs[w] = kHopeless;
      if (wordGroup.blockGroup >= 0) {
        const BlockGroup& blocks = groups[static_cast<std::size_t>(wordGroup.blockGroup)];
        costs[w] = GroupCost(key + blocks.first, blocks.count, Targets(p, wordGroup),
                             static_cast<int>(wordGroup.indices.size()));
      }
    }
    if (!strangerSlots_.empty()) costs[columns_ - 1] = StrangersOn(key, p);
    int total = 0;
    for (std::size_t c = 0; c < columns_; ++c)
      total += costs[c];
    totals_[static_cast<std::size_t>(p)] = std::min(total, kHopeless);
    bound = std::min(bound, totals_[static_cast<std::size_t>(p)]);
  }
  SortRuns();
  return bound;
}

// Blocks the word does not use (blank blocks, letters it lacks) that stand on the run's
// cells: each must move at least once, and nothing else counts their moves.
int WordBound::StrangersOn(const CellId* key, int run) const {
  const auto& cells = runCells_[static_cast<std::size_t>(run)];
  int count = 0;
  for (const int slot : strangerSlots_) {
    const CellId cell = key[slot];
    count += static_cast<int>((cells[cell / 64] >> (cell % 64)) & 1);
  }
  return count;
}

// The runs in increasing order of their totals (a counting sort: totals are small). One
// move changes a letter's cost by at least -1, so a child's total on a run is at least the
// run's total less 1, and a child's bound can stop at the first run where that is no better.
void WordBound::SortRuns() {
  int largest = -1;
  for (const int total : totals_) {
    if (total < kHopeless) largest = std::max(largest, total);
  }
  starts_.assign(static_cast<std::size_t>(largest + 2), 0);
  for (const int total : totals_) {
    if (total < kHopeless) ++starts_[static_cast<std::size_t>(total + 1)];
  }
  for (std::size_t v = 1; v < starts_.size(); ++v)
    starts_[v] += starts_[v - 1];
  byTotal_.resize(static_cast<std::size_t>(starts_.back()));
  for (int p = 0; p < runCount_; ++p) {
    const int total = totals_[static_cast<std::size_t>(p)];
    if (total < kHopeless)
      byTotal_[static_cast<std::size_t>(starts_[static_cast<std::size_t>(total)]++)] = p;
  }
}

int WordBound::ChildBound(const CellId* childKey, int movedGroup, int parentBound) const {
  const BlockGroup& blocks = layout_.Groups()[static_cast<std::size_t>(movedGroup)];
  const bool stranger = blocks.wordGroup < 0;
  if (stranger && strangerSlots_.empty()) return parentBound;
  const std::size_t column = stranger ? columns_ - 1 : static_cast<std::size_t>(blocks.wordGroup);
  // Past the assignment limit a group's cost can fall by more than 1 in one move.
  const bool stopsEarly = stranger || blocks.count <= kAssignmentLimit;
  int bound = kHopeless;
  for (const int p : byTotal_) {
    const int total = totals_[static_cast<std::size_t>(p)];
    if (stopsEarly && total - 1 >= bound) break;
    const int others = total - costs_[static_cast<std::size_t>(p) * columns_ + column];
    if (others >= bound) continue;
    if (stranger) {
      bound = std::min(bound, others + StrangersOn(childKey, p));
      continue;
    }
    const WordGroup& wordGroup = layout_.WordGroups()[column];
    bound = std::min(
        bound, others + GroupCost(childKey + blocks.first, blocks.count, Targets(p, wordGroup),
                                  static_cast<int>(wordGroup.indices.size())));
  }
  return std::min(bound, kHopeless);
}

void WordBound::DropRunsOutOfReach() {
  std::vector<int> kept;
  std::vector<int> keptCosts;
  std::vector<int> keptTotals;
  std::vector<RunCells> keptCells;
  for (int p = 0; p < runCount_; ++p) {
    if (totals_[static_cast<std::size_t>(p)] >= kHopeless) continue;
    const auto run = runs_.begin() + static_cast<std::ptrdiff_t>(p * wordLength_);
    kept.insert(kept.end(), run, run + wordLength_);
    const auto costs = costs_.begin() + static_cast<std::ptrdiff_t>(p * columns_);
    keptCosts.insert(keptCosts.end(), costs, costs + static_cast<std::ptrdiff_t>(columns_));
    keptTotals.push_back(totals_[static_cast<std::size_t>(p)]);
    keptCells.push_back(runCells_[static_cast<std::size_t>(p)]);
  }
  runs_ = std::move(kept);
  costs_ = std::move(keptCosts);
  totals_ = std::move(keptTotals);
  runCells_ = std::move(keptCells);
  runCount_ = static_cast<int>(totals_.size());
  SortRuns();
}

std::size_t WordBound::Bytes() const {
  return CapacityBytes(distance_) + CapacityBytes(runs_) + CapacityBytes(costs_) +
         CapacityBytes(totals_) + CapacityBytes(runCells_);
}

}  // namespace glisse::solver
