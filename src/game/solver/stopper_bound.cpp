#include "game/solver/stopper_bound.h"

#include <algorithm>
#include <tuple>

namespace glisse::solver {
namespace {

constexpr int kRememberedBits = 14;
// A key holds the places of a letter as one byte each.
constexpr int kMostRememberedPlaces = 8;

// The cells next to those of `cells`, a cell's neighbours being 1 and `side` cell numbers
// away (side < 64); across the ends of a row are walls, counted or not.
CellSet Neighbours(const CellSet& cells, int side) {
  CellSet next{};
  constexpr std::size_t kWords = std::tuple_size_v<CellSet>;
  for (std::size_t w = 0; w < kWords; ++w) {
    const std::uint64_t below = w > 0 ? cells[w - 1] : 0;
    const std::uint64_t above = w + 1 < kWords ? cells[w + 1] : 0;
    for (const int by : {1, side}) {
      next[w] |= cells[w] << by | below >> (64 - by);
      next[w] |= cells[w] >> by | above << (64 - by);
    }
  }
  return next;
}

}  // namespace

StopperBound::StopperBound(const SlideBoard& board, const BlockLayout& layout,
                           const RelaxedDistance& distance, bool share)
    : board_(board),
      layout_(layout),
      distance_(distance),
      cellCount_(board.CellCount()),
      share_(share),
      nearPath_(static_cast<std::size_t>(kLevels * cellCount_ * cellCount_)),
      ball_(static_cast<std::size_t>((kLevels + 1) * cellCount_)),
      wallExcess_(static_cast<std::size_t>(cellCount_ * cellCount_)),
      row_(static_cast<std::size_t>(cellCount_)),
      remembered_(share ? std::size_t{1} << kRememberedBits : 0) {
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

void StopperBound::SetPosition(const CellId* key) {
  position_ = key;
  ++stamp_;
}

StopperBound::Move StopperBound::MoveFrom(const CellId* key) const {
  Move move;
  const int slots = layout_.SlotCount();
  int first = 0;
  while (first < slots && key[first] == position_[first])
    ++first;
  if (first == slots) {
    move.same = true;
    return move;
  }
  int last = slots - 1;
  while (key[last] == position_[last])
    --last;
  move.group = layout_.GroupOfSlot(first);
  if (layout_.GroupOfSlot(last) != move.group) return move;
  // Both keep the group's cells in increasing order: one cell left, one reached.
  int left = 0;
  int reached = 0;
  for (int i = first, j = first; i <= last || j <= last;) {
    if (j > last || (i <= last && position_[i] < key[j])) {
      move.left = position_[i++];
      ++left;
    } else if (i > last || key[j] < position_[i]) {
      move.reached = key[j++];
      ++reached;
    } else {
      ++i;
      ++j;
    }
  }
  move.child = left == 1 && reached == 1;
  return move;
}

// The cells where the block of `group` on `cell` can stand at a detour of `level`.
CellSet StopperBound::HelperCells(int level, int group, int cell) const {
  const BlockGroup& blocks = layout_.Groups()[static_cast<std::size_t>(group)];
  if (blocks.wordGroup < 0)
    return Ball(std::min(kLevels, level + (Has(*runCells_, cell) ? 1 : 0)), cell);
  const WordGroup& word = layout_.WordGroups()[static_cast<std::size_t>(blocks.wordGroup)];
  const int places = static_cast<int>(word.indices.size());
  // A letter with more blocks than places may be one that never takes a place.
  CellSet cells = blocks.count > places ? Ball(level, cell) : CellSet{};
  for (int t = 0; t < places; ++t)
    Unite(cells, NearPath(level, cell, targets_[word.first + t]));
  return cells;
}

// The helper cells of the position set on the run at hand, once per position, run and level.
const CellSet* StopperBound::PositionHelpers(int level) {
  const int slots = layout_.SlotCount();
  const auto width = static_cast<std::size_t>(slots + 3);
  const auto at = static_cast<std::size_t>(run_ * kLevels + level);
  if (helpersStamp_.size() <= at) {
    helpersStamp_.resize(static_cast<std::size_t>(run_ + 1) * kLevels, 0);
    helpers_.resize(helpersStamp_.size() * width);
  }
  CellSet* cells = &helpers_[at * width];
  if (helpersStamp_[at] == stamp_) return cells;
  helpersStamp_[at] = stamp_;
  CellSet& once = cells[slots];
  CellSet& twice = cells[slots + 1];
  CellSet& thrice = cells[slots + 2];
  once = twice = thrice = CellSet{};
  for (int slot = 0; slot < slots; ++slot) {
    const CellSet& own = cells[slot] =
        HelperCells(level, layout_.GroupOfSlot(slot), position_[slot]);
    for (std::size_t w = 0; w < own.size(); ++w) {
      thrice[w] |= twice[w] & own[w];
      twice[w] |= once[w] & own[w];
      once[w] |= own[w];
    }
  }
  return cells;
}

// The helper cells of every block of key_ but the one in `slot`: in the position set, those
// that at least two blocks, or another block than this one, can stand on; in a child, the
// same with the moved block's cells before taken out and after put in.
CellSet StopperBound::Stoppers(int slot, int level) {
  const int group = layout_.GroupOfSlot(slot);
  CellSet others{};
  if (!share_ || !(move_.same || move_.child)) {
    for (int other = 0; other < layout_.SlotCount(); ++other) {
      if (other != slot) Unite(others, HelperCells(level, layout_.GroupOfSlot(other), key_[other]));
    }
    return others;
  }
  const CellSet* helpers = PositionHelpers(level);
  const int slots = layout_.SlotCount();
  const CellSet& once = helpers[slots];
  const CellSet& twice = helpers[slots + 1];
  const CellSet& thrice = helpers[slots + 2];
  if (move_.same) {
    const CellSet& own = helpers[slot];
    for (std::size_t w = 0; w < others.size(); ++w)
      others[w] = twice[w] | (once[w] & ~own[w]);
    return others;
  }
  if (!(movedFound_ & (1u << level))) {
    movedFound_ |= 1u << level;
    movedBefore_[static_cast<std::size_t>(level)] = HelperCells(level, move_.group, move_.left);
    movedAfter_[static_cast<std::size_t>(level)] = HelperCells(level, move_.group, move_.reached);
  }
  const CellSet& before = movedBefore_[static_cast<std::size_t>(level)];
  const CellSet& after = movedAfter_[static_cast<std::size_t>(level)];
  // The moved block's own stoppers are the other blocks', which stayed.
  if (group == move_.group && key_[slot] == move_.reached) {
    for (std::size_t w = 0; w < others.size(); ++w)
      others[w] = twice[w] | (once[w] & ~before[w]);
    return others;
  }
  // A block of the moved group may have changed slots: its cells are found again.
  const CellSet own = group == move_.group ? HelperCells(level, group, key_[slot]) : helpers[slot];
  for (std::size_t w = 0; w < others.size(); ++w) {
    others[w] = thrice[w] | (twice[w] & ~(before[w] & own[w])) | (once[w] & ~before[w] & ~own[w]) |
                after[w];
  }
  return others;
}

// Excess, or its remembered answer (see the header).
int StopperBound::RememberedExcess(int from, const int* targets, int targetCount,
                                   const CellSet& stoppers, int cap) {
  if (!share_ || targetCount > kMostRememberedPlaces)
    return Excess(from, targets, targetCount, stoppers, cap);
  CellSet visited{};
  for (int t = 0; t < targetCount; ++t)
    Unite(visited, NearPath(cap - 1, from, targets[t]));
  const CellSet asked = Neighbours(visited, board_.Side());
  Remembered fresh;
  fresh.key[0] = static_cast<std::uint64_t>(from) | static_cast<std::uint64_t>(cap) << 8 |
                 static_cast<std::uint64_t>(targetCount) << 16;
  for (int t = 0; t < targetCount; ++t)
    fresh.key[1] |= static_cast<std::uint64_t>(targets[t]) << (8 * t);
  for (std::size_t w = 0; w < asked.size(); ++w)
    fresh.key[w + 2] = stoppers[w] & asked[w];
  std::uint64_t hash = 0;
  for (const std::uint64_t word : fresh.key)
    hash = (hash ^ word) * 0x9E3779B97F4A7C15u;
  Remembered& entry = remembered_[hash >> (64 - kRememberedBits)];
  if (std::equal(fresh.key.begin(), fresh.key.end(), entry.key.begin())) return entry.excess;
  fresh.excess = Excess(from, targets, targetCount, stoppers, cap);
  entry = fresh;
  return fresh.excess;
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
  return RememberedExcess(from, targets, targetCount, Stoppers(slot, level), cap);
}

int StopperBound::Extra(const CellId* key, int run, const int* targets, const CellSet& runCells,
                        int most) {
  key_ = key;
  run_ = run;
  targets_ = targets;
  runCells_ = &runCells;
  move_ = share_ && position_ != nullptr ? MoveFrom(key) : Move{};
  movedFound_ = 0;
  if (witness_.size() <= static_cast<std::size_t>(run))
    witness_.resize(static_cast<std::size_t>(run) + 1, 0);
  int& witness = witness_[static_cast<std::size_t>(run)];
  const int first = witness;
  const auto& groups = layout_.Groups();
  const auto& wordGroups = layout_.WordGroups();
  const int slots = layout_.SlotCount();
  int extra = 0;
  for (int level = 0; level < std::min(most, kLevels); ++level) {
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
  return (nearPath_.capacity() + ball_.capacity() + helpers_.capacity()) * sizeof(CellSet) +
         helpersStamp_.capacity() * sizeof(std::uint64_t) + wallExcess_.capacity() +
         row_.capacity() + (queue_.capacity() + witness_.capacity()) * sizeof(int) +
         remembered_.capacity() * sizeof(Remembered);
}

}  // namespace glisse::solver
