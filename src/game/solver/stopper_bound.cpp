#include "game/solver/stopper_bound.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <tuple>

namespace glisse::solver {
namespace {

// As many one-line entries as 16 384 of the 56 bytes a key and answer take.
constexpr std::uint64_t kRememberedCount = 14 * 1024;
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

int WordLength(const BlockLayout& layout) {
  int length = 0;
  for (const WordGroup& group : layout.WordGroups())
    length += static_cast<int>(group.indices.size());
  return length;
}

}  // namespace

StopperBound::StopperBound(const SlideBoard& board, const BlockLayout& layout,
                           const RelaxedDistance& distance, bool share)
    : board_(board),
      layout_(layout),
      distance_(distance),
      cellCount_(board.CellCount()),
      wordLength_(WordLength(layout)),
      share_(share),
      nearPath_(static_cast<std::size_t>(kLevels * cellCount_ * cellCount_)),
      ball_(static_cast<std::size_t>((kLevels + 1) * cellCount_)),
      wallExcess_(static_cast<std::size_t>(cellCount_ * cellCount_)),
      row_(static_cast<std::size_t>(cellCount_)),
      remembered_(share ? kRememberedCount : 0) {
  for (int cell = 0; cell < cellCount_; ++cell) {
    if (board.IsWall(cell)) Add(walls_, cell);
    if (board.Partner(cell) >= 0) Add(pads_, cell);
  }
  for (const BlockGroup& group : layout.Groups()) {
    GroupRole& role = roles_.emplace_back();
    if (group.wordGroup < 0) continue;
    const WordGroup& word = layout.WordGroups()[static_cast<std::size_t>(group.wordGroup)];
    role.firstPlace = word.first;
    role.places = static_cast<int>(word.indices.size());
    role.spare = group.count > role.places;
    role.counted = group.count == role.places;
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
          Add(nearPath_[NearPathIndex(level, from, to)], x);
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
  // Eight slots at a time, a difference found by its lowest or highest differing byte.
  const auto eight = [](const CellId* cells) {
    std::uint64_t word = 0;
    std::memcpy(&word, cells, sizeof(word));
    return word;
  };
  int first = 0;
  for (; first + 8 <= slots; first += 8) {
    const std::uint64_t differ = eight(key + first) ^ eight(position_ + first);
    if (differ != 0) {
      first += std::countr_zero(differ) / 8;
      break;
    }
  }
  while (first < slots && key[first] == position_[first])
    ++first;
  if (first == slots) {
    move.same = true;
    return move;
  }
  int last = slots - 1;
  for (; last >= first + 7; last -= 8) {
    const std::uint64_t differ = eight(key + last - 7) ^ eight(position_ + last - 7);
    if (differ != 0) {
      last -= std::countl_zero(differ) / 8;
      break;
    }
  }
  while (key[last] == position_[last])
    --last;
  move.group = layout_.GroupOfSlot(first);
  if (layout_.GroupOfSlot(last) != move.group) return move;
  // One slot changed: its block moved, whether or not the group has others.
  if (first == last) {
    move.left = position_[first];
    move.reached = key[first];
    move.child = true;
    return move;
  }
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
  const GroupRole& role = roles_[static_cast<std::size_t>(group)];
  if (role.places == 0)
    return Ball(std::min(kLevels, level + (Has(*runCells_, cell) ? 1 : 0)), cell);
  // A letter with more blocks than places may be one that never takes a place.
  CellSet cells = role.spare ? Ball(level, cell) : CellSet{};
  for (int t = 0; t < role.places; ++t)
    Unite(cells, NearPath(level, cell, targets_[role.firstPlace + t]));
  return cells;
}

// The work on the run at hand and `level` for the position set, found once per position:
// its blocks' helper cells, and the cells that one, two, three or more of them can stand on.
// A block's helper cells depend only on the run, the level, its group and its cell, so a
// slot's are found again only where its cell differs from the last position's worked out
// on that run and level: one or two slots when the search takes a child or a sibling next.
StopperBound::RunWork StopperBound::PositionWork(int level) {
  if (workFound_ & (1u << level)) return work_[static_cast<std::size_t>(level)];
  workFound_ |= 1u << level;
  RunWork& work = work_[static_cast<std::size_t>(level)];
  const int slots = layout_.SlotCount();
  const auto at = static_cast<std::size_t>(run_ * kLevels + level);
  const auto length = static_cast<std::size_t>(wordLength_);
  if (workStamp_.size() <= at) {
    workStamp_.resize(static_cast<std::size_t>(run_ + 1) * kLevels, 0);
    workTargets_.resize(workStamp_.size() * length);
    helpers_.resize(workStamp_.size() * static_cast<std::size_t>(slots + 3));
    asked_.resize(workStamp_.size() * static_cast<std::size_t>(slots));
    workKey_.resize(asked_.size());
    caps_.resize(asked_.size());
    answers_.resize(asked_.size());
  }
  const auto first = at * static_cast<std::size_t>(slots);
  work = {&helpers_[at * static_cast<std::size_t>(slots + 3)], &asked_[first], &caps_[first],
          &answers_[first]};
  if (workStamp_[at] == stamp_) return work;
  // Runs are numbered afresh when some are dropped: the helper cells kept are of its targets.
  int* targets = &workTargets_[at * length];
  const bool kept = workStamp_[at] != 0 && std::equal(targets_, targets_ + length, targets);
  std::copy(targets_, targets_ + length, targets);
  workStamp_[at] = stamp_;
  std::fill(work.caps, work.caps + slots, kUnknown);
  std::fill(work.answers, work.answers + slots, kUnknown);
  CellSet& once = work.helpers[slots];
  CellSet& twice = work.helpers[slots + 1];
  CellSet& thrice = work.helpers[slots + 2];
  once = twice = thrice = CellSet{};
  CellId* cells = &workKey_[first];
  for (int slot = 0; slot < slots; ++slot) {
    if (!kept || cells[slot] != position_[slot]) {
      cells[slot] = position_[slot];
      work.helpers[slot] = HelperCells(level, layout_.GroupOfSlot(slot), position_[slot]);
    }
    const CellSet& own = work.helpers[slot];
    for (std::size_t w = 0; w < own.size(); ++w) {
      thrice[w] |= twice[w] & own[w];
      twice[w] |= once[w] & own[w];
      once[w] |= own[w];
    }
  }
  return work;
}

// The helper cells of every block of key_ but the one in `slot`, from the blocks themselves.
CellSet StopperBound::FreshStoppers(int slot, int level) const {
  CellSet others{};
  for (int other = 0; other < layout_.SlotCount(); ++other) {
    if (other != slot) Unite(others, HelperCells(level, layout_.GroupOfSlot(other), key_[other]));
  }
  return others;
}

// The same in the position set: the cells that two blocks, or another block than this one,
// can stand on.
CellSet StopperBound::PositionStoppers(const RunWork& work, int slot) const {
  const int slots = layout_.SlotCount();
  const CellSet& once = work.helpers[slots];
  const CellSet& twice = work.helpers[slots + 1];
  const CellSet& own = work.helpers[slot];
  CellSet others{};
  for (std::size_t w = 0; w < others.size(); ++w)
    others[w] = twice[w] | (once[w] & ~own[w]);
  return others;
}

// The moved block's helper cells before and after its move, at `level`.
const std::array<CellSet, 2>& StopperBound::MovedHelpers(int level) {
  auto& cells = movedHelpers_[static_cast<std::size_t>(level)];
  if (!(movedFound_ & (1u << level))) {
    movedFound_ |= 1u << level;
    cells = {HelperCells(level, move_.group, move_.left),
             HelperCells(level, move_.group, move_.reached)};
  }
  return cells;
}

// The same in a child: the position's count of blocks on each cell with the moved block's
// cells before taken out, and those after put in.
CellSet StopperBound::ChildStoppers(int slot, int level) {
  const RunWork work = PositionWork(level);
  const int slots = layout_.SlotCount();
  const CellSet& once = work.helpers[slots];
  const CellSet& twice = work.helpers[slots + 1];
  const CellSet& thrice = work.helpers[slots + 2];
  const auto& [before, after] = MovedHelpers(level);
  const int group = layout_.GroupOfSlot(slot);
  CellSet others{};
  // The moved block's own stoppers are the other blocks', which stayed.
  if (group == move_.group && key_[slot] == move_.reached) {
    for (std::size_t w = 0; w < others.size(); ++w)
      others[w] = twice[w] | (once[w] & ~before[w]);
    return others;
  }
  // A block of the moved group may have changed slots: its cells are found again.
  const CellSet own =
      group == move_.group ? HelperCells(level, group, key_[slot]) : work.helpers[slot];
  for (std::size_t w = 0; w < others.size(); ++w) {
    others[w] = thrice[w] | (twice[w] & ~(before[w] & own[w])) | (once[w] & ~before[w] & ~own[w]) |
                after[w];
  }
  return others;
}

// The cells whose stoppers decide a stop search (see the header).
CellSet StopperBound::AskedCells(int from, const int* targets, int targetCount, int cap) const {
  CellSet visited{};
  for (int t = 0; t < targetCount; ++t)
    Unite(visited, NearPath(cap - 1, from, targets[t]));
  return Neighbours(visited, board_.Side());
}

// Excess, or its remembered answer; `asked` holds the cells whose stoppers decide it.
int StopperBound::RememberedExcess(int from, const int* targets, int targetCount,
                                   const CellSet& stoppers, int cap, const CellSet& asked) {
  if (targetCount > kMostRememberedPlaces) return Excess(from, targets, targetCount, stoppers, cap);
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
  Remembered& entry = remembered_[((hash >> 32) * kRememberedCount) >> 32];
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

// No stoppers prove more than the walls alone allow: min(level + 1, the walls' W - D), 0
// when the letter stands on a place.
int StopperBound::Cap(int from, const int* targets, int targetCount, int level) const {
  int cap = level + 1;
  for (int t = 0; t < targetCount; ++t) {
    if (distance_(from, targets[t]) == 0) return 0;
    cap = std::min<int>(cap, wallExcess_[static_cast<std::size_t>(from * cellCount_ + targets[t])]);
  }
  return cap;
}

// min(level + 1, W - D) of the letter in `slot`, W with the stoppers of `level`. A letter of
// another group than a child's moved block keeps the position's cap and answer, unless the
// move changed stoppers its search asks about.
int StopperBound::LetterExcess(int slot, const int* targets, int targetCount, int level) {
  const int from = key_[slot];
  const bool shared = share_ && (move_.same || move_.child);
  if (!shared || (move_.child && layout_.GroupOfSlot(slot) == move_.group)) {
    const int cap = Cap(from, targets, targetCount, level);
    if (cap == 0) return 0;
    if (!shared) return Excess(from, targets, targetCount, FreshStoppers(slot, level), cap);
    return RememberedExcess(from, targets, targetCount, ChildStoppers(slot, level), cap,
                            AskedCells(from, targets, targetCount, cap));
  }
  const RunWork work = PositionWork(level);
  std::int8_t& cap = work.caps[slot];
  if (cap == kUnknown) cap = static_cast<std::int8_t>(Cap(from, targets, targetCount, level));
  if (cap == 0) return 0;
  CellSet& asked = work.asked[slot];
  std::int8_t& answer = work.answers[slot];
  if (answer == kUnknown) {
    asked = AskedCells(from, targets, targetCount, cap);
    answer = static_cast<std::int8_t>(
        RememberedExcess(from, targets, targetCount, PositionStoppers(work, slot), cap, asked));
  }
  if (move_.same) return answer;
  const auto& [before, after] = MovedHelpers(level);
  bool changed = false;
  for (std::size_t w = 0; w < asked.size(); ++w)
    changed = changed || ((before[w] ^ after[w]) & asked[w]) != 0;
  if (!changed) return answer;
  return RememberedExcess(from, targets, targetCount, ChildStoppers(slot, level), cap, asked);
}

int StopperBound::Extra(const CellId* key, int run, const int* targets, const CellSet& runCells,
                        int most) {
  key_ = key;
  run_ = run;
  targets_ = targets;
  runCells_ = &runCells;
  move_ = share_ && position_ != nullptr ? MoveFrom(key) : Move{};
  movedFound_ = 0;
  workFound_ = 0;
  if (witness_.size() <= static_cast<std::size_t>(run))
    witness_.resize(static_cast<std::size_t>(run) + 1, 0);
  int& witness = witness_[static_cast<std::size_t>(run)];
  const int first = witness;
  const int slots = layout_.SlotCount();
  int extra = 0;
  for (int level = 0; level < std::min(most, kLevels); ++level) {
    // The letters' excesses add up until a helper's detour, level + 1, is cheaper. From the
    // letter that proved the run's last extra: often it proves this one.
    int sum = 0;
    for (int i = 0, slot = first; i < slots && sum <= level;
         ++i, slot = slot + 1 < slots ? slot + 1 : 0) {
      const GroupRole& role = roles_[static_cast<std::size_t>(layout_.GroupOfSlot(slot))];
      // Every block of the letter takes a place only when there are no more blocks than places.
      if (!role.counted) continue;
      const int excess = LetterExcess(slot, targets + role.firstPlace, role.places, level);
      if (excess > 0 && sum == 0) witness = slot;
      sum += excess;
    }
    extra = std::max(extra, std::min(sum, level + 1));
    if (sum <= level) break;  // the next level's stoppers only lower each excess
  }
  return extra;
}

std::size_t StopperBound::Bytes() const {
  return (nearPath_.capacity() + ball_.capacity() + helpers_.capacity() + asked_.capacity()) *
             sizeof(CellSet) +
         workStamp_.capacity() * sizeof(std::uint64_t) + workTargets_.capacity() * sizeof(int) +
         workKey_.capacity() + caps_.capacity() + answers_.capacity() + wallExcess_.capacity() +
         row_.capacity() + (queue_.capacity() + witness_.capacity()) * sizeof(int) +
         remembered_.capacity() * sizeof(Remembered);
}

}  // namespace glisse::solver
