#include "game/solver/stopper_bound.h"

#include <algorithm>

namespace glisse::solver {

StopperBound::StopperBound(const SlideBoard& board, const BlockLayout& layout,
                           const RelaxedDistance& distance)
    : board_(board),
      layout_(layout),
      distance_(distance),
      cellCount_(board.CellCount()),
      nearPath_(static_cast<std::size_t>(kLevels * cellCount_ * cellCount_)),
      ball_(static_cast<std::size_t>((kLevels + 1) * cellCount_)),
      helpers_(static_cast<std::size_t>(kLevels * layout.SlotCount())),
      stoppers_(helpers_.size()),
      wallExcess_(static_cast<std::size_t>(cellCount_ * cellCount_)),
      row_(static_cast<std::size_t>(cellCount_)) {
  for (int cell = 0; cell < cellCount_; ++cell) {
    if (board.IsWall(cell)) Add(walls_, cell);
    if (board.Partner(cell) >= 0) Add(pads_, cell);
  }
  FindWallExcess();
  for (int from = 0; from < cellCount_; ++from) {
    if (board.IsWall(from)) continue;
    for (int x = 0; x < cellCount_; ++x) {
      for (int radius = distance(from, x); radius <= kLevels; ++radius)
        Add(ball_[static_cast<std::size_t>(radius * cellCount_ + from)], x);
    }
    for (int to = 0; to < cellCount_; ++to) {
      const int direct = distance(from, to);
      if (direct >= kOutOfReach) continue;
      for (int x = 0; x < cellCount_; ++x) {
        const int via = distance(from, x) + distance(x, to);
        for (int level = std::max(0, via - direct); level < kLevels; ++level)
          Add(nearPath_[static_cast<std::size_t>((level * cellCount_ + from) * cellCount_ + to)],
              x);
      }
    }
  }
}

// W - D with walls and pads the only stoppers, at most kLevels: more stoppers only lower it.
void StopperBound::FindWallExcess() {
  for (int from = 0; from < cellCount_; ++from) {
    if (Has(walls_, from)) continue;
    std::fill(row_.begin(), row_.end(), std::uint8_t{255});
    row_[static_cast<std::size_t>(from)] = 0;
    queue_.assign(1, from);
    for (std::size_t head = 0; head < queue_.size(); ++head) {
      const int at = queue_[head];
      const auto reach = [&](int cell) {
        if (row_[static_cast<std::size_t>(cell)] != 255) return;
        row_[static_cast<std::size_t>(cell)] =
            static_cast<std::uint8_t>(row_[static_cast<std::size_t>(at)] + 1);
        queue_.push_back(cell);
      };
      for (int d = 0; d < 4; ++d) {
        const int step = board_.Step(d);
        for (int cell = at + step; !Has(walls_, cell); cell += step) {
          if (Has(walls_, cell + step)) reach(cell);
          if (Has(pads_, cell)) reach(board_.Partner(cell));
        }
      }
    }
    for (int to = 0; to < cellCount_; ++to) {
      const int excess = std::min<int>(
          kLevels, row_[static_cast<std::size_t>(to)] - std::min(254, distance_(from, to)));
      wallExcess_[static_cast<std::size_t>(from * cellCount_ + to)] =
          static_cast<std::uint8_t>(std::max(0, excess));
    }
  }
}

// The cells where each block can stand at a detour of `level`, once per run.
void StopperBound::FindHelpers(int level) {
  if (helpersFound_ & (1u << level)) return;
  helpersFound_ |= 1u << level;
  const auto& groups = layout_.Groups();
  const auto& wordGroups = layout_.WordGroups();
  for (int slot = 0; slot < layout_.SlotCount(); ++slot) {
    const CellId cell = key_[slot];
    const BlockGroup& group = groups[static_cast<std::size_t>(layout_.GroupOfSlot(slot))];
    CellSet& cells = helpers_[static_cast<std::size_t>(level * layout_.SlotCount() + slot)];
    if (group.wordGroup < 0) {
      cells = Ball(std::min(kLevels, level + (Has(*runCells_, cell) ? 1 : 0)), cell);
      continue;
    }
    const WordGroup& word = wordGroups[static_cast<std::size_t>(group.wordGroup)];
    const int places = static_cast<int>(word.indices.size());
    // A letter with more blocks than places may be one that never takes a place.
    cells = group.count > places ? Ball(level, cell) : CellSet{};
    for (int t = 0; t < places; ++t)
      Unite(cells, NearPath(level, cell, targets_[word.first + t]));
  }
  // Each slot's stoppers: every other slot's helper cells, from the unions before and after.
  const int slots = layout_.SlotCount();
  CellSet* helpers = &helpers_[static_cast<std::size_t>(level * slots)];
  CellSet* stoppers = &stoppers_[static_cast<std::size_t>(level * slots)];
  CellSet before{};
  for (int slot = 0; slot < slots; ++slot) {
    stoppers[slot] = before;
    Unite(before, helpers[slot]);
  }
  CellSet after{};
  for (int slot = slots - 1; slot >= 0; --slot) {
    Unite(stoppers[slot], after);
    Unite(after, helpers[slot]);
  }
}

// min(cap, W - D) over the letter's places, W its distances with only `stoppers` besides the
// walls and pads: a breadth-first search that keeps only the cells from which some place
// can still be reached within cap - 1 moves over its D.
int StopperBound::Excess(int from, const int* targets, int targetCount, const CellSet& stoppers,
                         int cap) {
  constexpr std::uint8_t kUnseen = 255;
  constexpr std::uint8_t kUseless = 254;  // no place within reach: never again, deeper
  CellSet blocked = stoppers;
  Unite(blocked, walls_);
  budget_.resize(static_cast<std::size_t>(targetCount));
  for (int t = 0; t < targetCount; ++t)
    budget_[static_cast<std::size_t>(t)] = distance_(from, targets[t]) + cap - 1;
  std::fill(row_.begin(), row_.end(), kUnseen);
  row_[static_cast<std::size_t>(from)] = 0;
  queue_.assign(1, from);
  int excess = cap;
  const auto reach = [&](int cell, int depth) {
    std::uint8_t& seen = row_[static_cast<std::size_t>(cell)];
    if (seen != kUnseen) return;
    seen = kUseless;
    for (int t = 0; t < targetCount; ++t) {
      const int left = budget_[static_cast<std::size_t>(t)] - depth - distance_(cell, targets[t]);
      if (left < 0) continue;
      seen = static_cast<std::uint8_t>(depth);
      if (cell == targets[t]) excess = std::min(excess, cap - 1 - left);
    }
    if (seen != kUseless) queue_.push_back(cell);
  };
  for (std::size_t head = 0; head < queue_.size() && excess > 0; ++head) {
    const int at = queue_[head];
    const int depth = row_[static_cast<std::size_t>(at)] + 1;
    for (int d = 0; d < 4; ++d) {
      const int step = board_.Step(d);
      for (int cell = at + step; !Has(walls_, cell); cell += step) {
        if (Has(blocked, cell + step)) reach(cell, depth);
        if (Has(pads_, cell)) reach(board_.Partner(cell), depth);
      }
    }
  }
  return std::max(0, excess);
}

// min(level + 1, W - D) of the letter in `slot`, W with the stoppers of `level`.
int StopperBound::LetterExcess(int slot, const int* targets, int targetCount, int level) {
  const int from = key_[slot];
  // No stoppers prove more than the walls alone allow.
  int cap = level + 1;
  for (int t = 0; t < targetCount; ++t) {
    if (distance_(from, targets[t]) == 0) return 0;
    cap = std::min<int>(cap, wallExcess_[static_cast<std::size_t>(from * cellCount_ + targets[t])]);
  }
  if (cap == 0) return 0;
  return Excess(from, targets, targetCount,
                stoppers_[static_cast<std::size_t>(level * layout_.SlotCount() + slot)], cap);
}

int StopperBound::Extra(const CellId* key, int run, const int* targets, const CellSet& runCells,
                        int most) {
  key_ = key;
  targets_ = targets;
  runCells_ = &runCells;
  helpersFound_ = 0;
  if (witness_.size() <= static_cast<std::size_t>(run))
    witness_.resize(static_cast<std::size_t>(run) + 1, 0);
  int& witness = witness_[static_cast<std::size_t>(run)];
  const int first = witness;
  const auto& groups = layout_.Groups();
  const auto& wordGroups = layout_.WordGroups();
  const int slots = layout_.SlotCount();
  int extra = 0;
  for (int level = 0; level < std::min(most, kLevels); ++level) {
    FindHelpers(level);
    // The letters' excesses add up until a helper's detour, level + 1, is cheaper. From the
    // letter that proved the run's last extra: often it proves this one.
    int sum = 0;
    for (int i = 0; i < slots && sum <= level; ++i) {
      const int slot = (first + i) % slots;
      const BlockGroup& group = groups[static_cast<std::size_t>(layout_.GroupOfSlot(slot))];
      if (group.wordGroup < 0) continue;
      const WordGroup& word = wordGroups[static_cast<std::size_t>(group.wordGroup)];
      const int places = static_cast<int>(word.indices.size());
      // Every block of the letter takes a place only when there are no more blocks than places.
      if (group.count != places) continue;
      const int excess = LetterExcess(slot, targets + word.first, places, level);
      if (excess > 0 && sum == 0) witness = slot;
      sum += excess;
    }
    extra = std::max(extra, std::min(sum, level + 1));
    if (sum <= level) break;  // the next level's stoppers only lower each excess
  }
  return extra;
}

std::size_t StopperBound::Bytes() const {
  return (nearPath_.capacity() + ball_.capacity() + helpers_.capacity() + stoppers_.capacity()) *
             sizeof(CellSet) +
         wallExcess_.capacity() + row_.capacity() +
         (queue_.capacity() + witness_.capacity()) * sizeof(int);
}

}  // namespace glisse::solver
