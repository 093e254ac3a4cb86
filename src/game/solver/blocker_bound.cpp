#include "game/solver/blocker_bound.h"

#include <algorithm>
#include <bit>

namespace glisse::solver {
namespace {

// Larger groups of equal letters take each place's nearest block, which never overestimates.
constexpr int kAssignmentLimit = 6;
constexpr int kUnreached = 255;

int Shared(const CellSet& a, const CellSet& b) {
  int count = 0;
  for (std::size_t w = 0; w < a.size(); ++w)
    count += std::popcount(a[w] & b[w]);
  return count;
}

// The cheapest way of sending distinct blocks to the places, `cost(block, place)` each.
template <class CostOf>
int Assignment(const CostOf& cost, int blockCount, int place, int placeCount, unsigned used) {
  if (place == placeCount) return 0;
  int best = kOutOfReach;
  for (int b = 0; b < blockCount; ++b) {
    if (used & (1u << b)) continue;
    best = std::min(best, cost(b, place) + Assignment(cost, blockCount, place + 1, placeCount,
                                                      used | (1u << b)));
  }
  return best;
}

}  // namespace

BlockerBound::BlockerBound(const SlideBoard& board, const BlockLayout& layout,
                           const RelaxedDistance& distance)
    : layout_(layout),
      distance_(distance),
      cellCount_(board.CellCount()),
      blocker_(static_cast<std::size_t>(cellCount_), 0),
      charged_(static_cast<std::size_t>(cellCount_), kUnreached) {
  for (int slot = 0; slot < layout.SlotCount(); ++slot) {
    if (layout.Groups()[static_cast<std::size_t>(layout.GroupOfSlot(slot))].wordGroup < 0)
      blockerSlots_.push_back(slot);
  }
  if (blockerSlots_.empty()) return;
  estimate_.assign(static_cast<std::size_t>(cellCount_), kUnreached);
  lineStarts_.assign(static_cast<std::size_t>(cellCount_ * 4 + 1), 0);
  for (int at = 0; at < cellCount_; ++at) {
    for (int d = 0; d < 4; ++d) {
      lineStarts_[static_cast<std::size_t>(at * 4 + d)] = lineCells_.size();
      if (board.IsWall(at)) continue;
      for (int cell = at + board.Step(d); !board.IsWall(cell); cell += board.Step(d))
        lineCells_.push_back({static_cast<std::uint8_t>(cell), board.Partner(cell)});
    }
  }
  lineStarts_.back() = lineCells_.size();
  // The cells a path of the fewest relaxed moves passes, stops on or lands on: a cell passed
  // in the i-th of D moves is i moves from the start and, the move finished from it, at most
  // D - i + 1 from the end. A pad passed on the way to its partner need not be one of them.
  CellSet pads{};
  for (int cell = 0; cell < cellCount_; ++cell) {
    if (board.Partner(cell) >= 0) Add(pads, cell);
  }
  // Distances as bytes, from every cell and toward every cell, so that a pair's cells are
  // two rows read side by side.
  const auto cells = static_cast<std::size_t>(cellCount_);
  std::vector<std::uint8_t> from(cells * cells);
  std::vector<std::uint8_t> toward(cells * cells);
  for (std::size_t a = 0; a < cells; ++a) {
    for (std::size_t b = 0; b < cells; ++b) {
      const auto d = static_cast<std::uint8_t>(
          std::min(kUnreached, distance(static_cast<int>(a), static_cast<int>(b))));
      from[a * cells + b] = d;
      toward[b * cells + a] = d;
    }
  }
  near_.assign(cells * cells, pads);
  for (std::size_t a = 0; a < cells; ++a) {
    for (std::size_t b = 0; b < cells; ++b) {
      const int direct = from[a * cells + b];
      if (direct >= kUnreached) continue;
      const std::uint8_t* out = &from[a * cells];
      const std::uint8_t* in = &toward[b * cells];
      CellSet& near = near_[a * cells + b];
      for (std::size_t x = 0; x < cells; ++x) {
        if (out[x] + in[x] <= direct + 1) near[x / 64] |= std::uint64_t{1} << (x % 64);
      }
    }
  }
}

// A* over relaxed moves, toward the nearest of `targets`: a move costs 1, plus 1 for each
// blocker's cell it passes, stops on or lands on through a pad. The relaxed distance to the
// nearest target never exceeds the charged one and falls by at most 1 a move, so a cell's
// charge is final when it is taken; the targets' charges are found, those above `cap` as
// cap + 1.
void BlockerBound::Charge(int from, const int* targets, int targetCount, int cap) {
  std::fill(charged_.begin(), charged_.end(), static_cast<std::uint8_t>(kUnreached));
  std::fill(estimate_.begin(), estimate_.end(), static_cast<std::uint8_t>(kUnreached));
  const auto estimate = [&](int cell) {
    std::uint8_t& known = estimate_[static_cast<std::size_t>(cell)];
    if (known == kUnreached) {
      int least = kUnreached - 1;
      for (int t = 0; t < targetCount; ++t)
        least = std::min(least, distance_(cell, targets[t]));
      known = static_cast<std::uint8_t>(least);
    }
    return static_cast<std::size_t>(known);
  };
  const auto capped = static_cast<std::size_t>(std::min(cap + 1, kUnreached - 1));
  if (buckets_.size() <= capped) buckets_.resize(capped + 1);
  for (std::size_t f = 0; f <= capped; ++f)
    buckets_[f].clear();
  int left = targetCount;
  const auto reach = [&](int cell, std::size_t charge) {
    if (charge >= charged_[static_cast<std::size_t>(cell)]) return;
    const std::size_t f = charge + estimate(cell);
    if (f >= capped) return;
    charged_[static_cast<std::size_t>(cell)] = static_cast<std::uint8_t>(charge);
    buckets_[f].push_back(static_cast<std::uint8_t>(cell));
  };
  reach(from, 0);
  for (std::size_t f = 0; f < capped && left > 0; ++f) {
    for (std::size_t i = 0; i < buckets_[f].size() && left > 0; ++i) {
      const int at = buckets_[f][i];
      const std::size_t charge = charged_[static_cast<std::size_t>(at)];
      const std::size_t toGo = estimate(at);
      if (charge + toGo != f) continue;  // reached more cheaply since
      if (toGo == 0) --left;
      for (int d = 0; d < 4; ++d) {
        std::size_t to = charge + 1;
        for (const LineCell& cell : Line(at, d)) {
          to += blocker_[cell.cell];
          reach(cell.cell, to);
          if (cell.partner >= 0)
            reach(cell.partner, to + blocker_[static_cast<std::size_t>(cell.partner)]);
        }
      }
    }
  }
  for (int t = 0; t < targetCount; ++t) {
    std::uint8_t& charge = charged_[static_cast<std::size_t>(targets[t])];
    charge = std::min<std::uint8_t>(charge, static_cast<std::uint8_t>(capped));
  }
}

int BlockerBound::Cost(int block, int from, int to) const {
  return block < 0 ? distance_(from, to) : charged_[static_cast<std::size_t>(to)];
}

// The group's cost with block `payer` (or none, -1) charged for the blockers it crosses.
int BlockerBound::GroupCost(const CellId* blocks, int count, const int* targets, int targetCount,
                            int payer) const {
  const auto cost = [&](int b, int place) {
    return Cost(b == payer ? b : -1, blocks[b], targets[place]);
  };
  if (count <= kAssignmentLimit) return Assignment(cost, count, 0, targetCount, 0);
  int sum = 0;
  for (int place = 0; place < targetCount; ++place) {
    int nearest = kOutOfReach;
    for (int b = 0; b < count; ++b)
      nearest = std::min(nearest, cost(b, place));
    sum += nearest;
  }
  return sum;
}

int BlockerBound::RunTotal(const CellId* key, const int* targets, const CellSet& runCells,
                           int ceiling) {
  const auto& groups = layout_.Groups();
  const auto& wordGroups = layout_.WordGroups();
  for (const WordGroup& wordGroup : wordGroups) {
    if (wordGroup.blockGroup < 0) return ceiling + 1;  // a letter no block can stand for
  }
  int onRun = 0;
  CellSet offRun{};
  for (const int slot : blockerSlots_) {
    const CellId cell = key[slot];
    const bool on = Has(runCells, cell);
    onRun += on;
    blocker_[cell] = on ? 0 : 1;
    if (!on) Add(offRun, cell);
  }
  int plain = onRun;
  plainCosts_.clear();
  for (const WordGroup& wordGroup : wordGroups) {
    const BlockGroup& group = groups[static_cast<std::size_t>(wordGroup.blockGroup)];
    const int cost = GroupCost(key + group.first, group.count, targets + wordGroup.first,
                               static_cast<int>(wordGroup.indices.size()), -1);
    plainCosts_.push_back(cost);
    plain += cost;
  }
  // A payer's charges are at most the blockers on the cells a shortest path may cross: the
  // payers are tried from the most such blockers, while they could still beat the best.
  payers_.clear();
  for (std::size_t w = 0; w < wordGroups.size(); ++w) {
    const WordGroup& wordGroup = wordGroups[w];
    const BlockGroup& group = groups[static_cast<std::size_t>(wordGroup.blockGroup)];
    for (int b = 0; b < group.count; ++b) {
      const int from = key[group.first + b];
      int most = 0;
      for (std::size_t k = 0; k < wordGroup.indices.size(); ++k)
        most = std::max(most,
                        Shared(Near(from, targets[wordGroup.first + static_cast<int>(k)]), offRun));
      if (most > 0) payers_.push_back({most, static_cast<int>(w), b});
    }
  }
  std::sort(payers_.begin(), payers_.end(),
            [](const Payer& a, const Payer& b) { return a.most > b.most; });
  int best = plain;
  for (const Payer& payer : payers_) {
    if (best > ceiling || plain + payer.most <= best) break;
    const WordGroup& wordGroup = wordGroups[static_cast<std::size_t>(payer.wordGroup)];
    const BlockGroup& group = groups[static_cast<std::size_t>(wordGroup.blockGroup)];
    const int others = plain - plainCosts_[static_cast<std::size_t>(payer.wordGroup)];
    const int* places = targets + wordGroup.first;
    const int placeCount = static_cast<int>(wordGroup.indices.size());
    Charge(key[group.first + payer.block], places, placeCount, std::max(0, ceiling + 1 - others));
    best = std::max(
        best, others + GroupCost(key + group.first, group.count, places, placeCount, payer.block));
  }
  for (const int slot : blockerSlots_)
    blocker_[key[slot]] = 0;
  return std::min(best, ceiling + 1);
}

std::size_t BlockerBound::Bytes() const {
  std::size_t bytes = blocker_.capacity() + charged_.capacity() +
                      near_.capacity() * sizeof(CellSet) + estimate_.capacity() +
                      lineStarts_.capacity() * sizeof(std::size_t) +
                      lineCells_.capacity() * sizeof(LineCell);
  for (const auto& bucket : buckets_)
    bytes += bucket.capacity();
  return bytes;
}

}  // namespace glisse::solver
