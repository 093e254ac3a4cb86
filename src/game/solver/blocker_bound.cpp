#include "game/solver/blocker_bound.h"

#include <algorithm>

namespace glisse::solver {
namespace {

// Larger groups of equal letters take each place's nearest block, which never overestimates.
constexpr int kAssignmentLimit = 6;
constexpr int kUnreached = 255;

bool Meet(const CellSet& a, const CellSet& b) {
  for (std::size_t w = 0; w < a.size(); ++w) {
    if (a[w] & b[w]) return true;
  }
  return false;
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
    : board_(board),
      layout_(layout),
      distance_(distance),
      cellCount_(board.CellCount()),
      blocker_(static_cast<std::size_t>(cellCount_), 0),
      charged_(static_cast<std::size_t>(cellCount_), kUnreached) {
  for (int slot = 0; slot < layout.SlotCount(); ++slot) {
    if (layout.Groups()[static_cast<std::size_t>(layout.GroupOfSlot(slot))].wordGroup < 0)
      blockerSlots_.push_back(slot);
  }
  if (blockerSlots_.empty()) return;
  // The cells a path of the fewest relaxed moves passes, stops on or lands on: a cell passed
  // in the i-th of D moves is i moves from the start and, the move finished from it, at most
  // D - i + 1 from the end. A pad passed on the way to its partner need not be one of them.
  CellSet pads{};
  for (int cell = 0; cell < cellCount_; ++cell) {
    if (board.Partner(cell) >= 0) Add(pads, cell);
  }
  near_.assign(static_cast<std::size_t>(cellCount_ * cellCount_), pads);
  for (int from = 0; from < cellCount_; ++from) {
    for (int to = 0; to < cellCount_; ++to) {
      const int direct = distance(from, to);
      if (direct >= kOutOfReach) continue;
      for (int x = 0; x < cellCount_; ++x) {
        if (distance(from, x) + distance(x, to) <= direct + 1)
          Add(near_[static_cast<std::size_t>(from * cellCount_ + to)], x);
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
  const auto nearest = [&](int cell) {
    int least = kOutOfReach;
    for (int t = 0; t < targetCount; ++t)
      least = std::min(least, distance_(cell, targets[t]));
    return least;
  };
  std::fill(charged_.begin(), charged_.end(), static_cast<std::uint8_t>(kUnreached));
  const auto capped = static_cast<std::size_t>(std::min(cap + 1, kUnreached - 1));
  if (buckets_.size() <= capped) buckets_.resize(capped + 1);
  for (auto& bucket : buckets_)
    bucket.clear();
  int left = targetCount;
  const auto reach = [&](int cell, std::size_t charge) {
    if (charge >= charged_[static_cast<std::size_t>(cell)]) return;
    const int estimate = nearest(cell);
    if (charge + static_cast<std::size_t>(estimate) >= capped) return;
    charged_[static_cast<std::size_t>(cell)] = static_cast<std::uint8_t>(charge);
    buckets_[charge + static_cast<std::size_t>(estimate)].push_back(
        static_cast<std::uint8_t>(cell));
  };
  reach(from, 0);
  for (std::size_t f = 0; f < capped && left > 0; ++f) {
    for (std::size_t i = 0; i < buckets_[f].size() && left > 0; ++i) {
      const int at = buckets_[f][i];
      const std::size_t charge = charged_[static_cast<std::size_t>(at)];
      const int estimate = nearest(at);
      if (charge + static_cast<std::size_t>(estimate) != f) continue;  // reached cheaper since
      if (estimate == 0) --left;
      for (int d = 0; d < 4; ++d) {
        std::size_t to = charge + 1;
        for (int cell = at + board_.Step(d); !board_.IsWall(cell); cell += board_.Step(d)) {
          to += blocker_[static_cast<std::size_t>(cell)];
          reach(cell, to);
          const int partner = board_.Partner(cell);
          if (partner >= 0) reach(partner, to + blocker_[static_cast<std::size_t>(partner)]);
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
  int best = plain;
  for (std::size_t w = 0; w < wordGroups.size() && best <= ceiling; ++w) {
    const WordGroup& wordGroup = wordGroups[w];
    const BlockGroup& group = groups[static_cast<std::size_t>(wordGroup.blockGroup)];
    const int others = plain - plainCosts_[w];
    const int* places = targets + wordGroup.first;
    const int placeCount = static_cast<int>(wordGroup.indices.size());
    for (int b = 0; b < group.count && best <= ceiling; ++b) {
      const int from = key[group.first + b];
      const bool crosses = std::any_of(places, places + placeCount,
                                       [&](int to) { return Meet(Near(from, to), offRun); });
      if (!crosses) continue;
      Charge(from, places, placeCount, std::max(0, ceiling + 1 - others));
      best =
          std::max(best, others + GroupCost(key + group.first, group.count, places, placeCount, b));
    }
  }
  for (const int slot : blockerSlots_)
    blocker_[key[slot]] = 0;
  return std::min(best, ceiling + 1);
}

std::size_t BlockerBound::Bytes() const {
  std::size_t bytes =
      blocker_.capacity() + charged_.capacity() + near_.capacity() * sizeof(CellSet);
  for (const auto& bucket : buckets_)
    bytes += bucket.capacity();
  return bytes;
}

}  // namespace glisse::solver
