/*
 * Builds the solved positions, then searches back from them breadth first, storing each position
 * once. Ids are given in order of discovery, so levelEnds_ alone tells a position's level, and
 * with it its moves to the goal. Start must come first, then Grow once per level; lookups and
 * PathToGoal read what is held by then. Between calls blocked_ holds the walls alone: each step
 * that blocks cells for a position must unblock them again.
 */
#include "game/solver/goal_perimeter.h"

#include <algorithm>
#include <array>

#include "game/solver/reverse_slide.h"

namespace glisse::solver {

GoalPerimeter::GoalPerimeter(const SlideBoard& board, const BlockLayout& layout)
    : board_(board),
      layout_(layout),
      store_(board, layout),
      key_(static_cast<std::size_t>(layout.SlotCount())),
      blocked_(board.WallCells()),
      groupCells_(layout.Groups().size()) {}

// Expects a fresh object, since nothing held earlier is cleared. The budget is set before
// CountGoals, which reads it. On the early return levelEnds_ stays empty, so Grow refuses and
// Deepest() is -1.
void GoalPerimeter::Start(const WordBound& bound, std::uint64_t maxPositions, int onlyRun) {
  maxPositions_ = maxPositions;
  const int firstRun = onlyRun < 0 ? 0 : onlyRun;
  const int endRun = onlyRun < 0 ? bound.RunCount() : onlyRun + 1;
  if (CountGoals(endRun - firstRun) > maxPositions) return;
  AddGoals(bound, firstRun, endRun);
  levelEnds_.push_back(Count());
  // With all solved positions held, any other needs at least one move.
  floor_ = full_ ? 0 : 1;
}

bool GoalPerimeter::Grow(std::size_t maxBytes, const std::function<bool()>& stop) {
  if (levelEnds_.empty() || full_ || floor_ == kHopeless) return false;
  maxBytes_ = maxBytes;
  const std::size_t before = Count();
  SearchBackOneLevel(stop);
  if (Count() == before) {
    // A level that adds nothing proves the search exhausted only if it ran to its end, not if the
    // budget or `stop` cut it short.
    if (!full_) floor_ = kHopeless;
    return false;
  }
  levelEnds_.push_back(Count());
  // After complete levels 0 to 2 the floor is 3. If level 3 is then cut short it still counts as a
  // level, but the floor stays 3, as some positions three moves away may be missing.
  if (!full_) floor_ = Deepest() + 1;
  return !full_;
}

// The solved positions on `runCount` runs: on each, the word's letters on its cells, and the
// blocks it does not use (spares) on any other open cells.
std::uint64_t GoalPerimeter::CountGoals(int runCount) const {
  int left = 0;  // the open cells off a run
  for (int cell = 0; cell < board_.CellCount(); ++cell)
    left += board_.IsWall(cell) ? 0 : 1;
  for (const WordGroup& word : layout_.WordGroups())
    left -= static_cast<int>(word.indices.size());
  // The same on every run: each spare group's cells chosen in turn among those left.
  std::uint64_t perRun = 1;
  for (const BlockGroup& group : layout_.Groups()) {
    const int used =
        group.wordGroup < 0
            ? 0
            : static_cast<int>(
                  layout_.WordGroups()[static_cast<std::size_t>(group.wordGroup)].indices.size());
    for (int k = 0; k < group.count - used; ++k) {
      // Builds the binomial coefficient factor by factor, and each division is exact: 2 spares on
      // 5 cells give 5 / 1 = 5, then 5 * 4 / 2 = 10. With too few cells a factor is 0, and so is
      // the count.
      perRun = perRun * static_cast<std::uint64_t>(std::max(0, left - k)) /
               static_cast<std::uint64_t>(k + 1);
      // Past the budget the exact count no longer matters, and stopping here keeps the product
      // from growing on.
      if (perRun > maxPositions_) return perRun;
    }
    left -= std::max(0, group.count - used);
  }
  return perRun * static_cast<std::uint64_t>(runCount);
}

void GoalPerimeter::AddGoals(const WordBound& bound, int firstRun, int endRun) {
  const auto& groups = layout_.Groups();
  for (int run = firstRun; run < endRun && !full_; ++run) {
    const int* targets = bound.RunTargets(run);
    bool fillable = true;
    std::vector<Spare> spares;
    for (std::size_t g = 0; g < groups.size(); ++g) {
      groupCells_[g].clear();
      int used = 0;
      if (groups[g].wordGroup >= 0) {
        const WordGroup& word = layout_.WordGroups()[static_cast<std::size_t>(groups[g].wordGroup)];
        used = static_cast<int>(word.indices.size());
        for (int i = 0; i < used; ++i)
          groupCells_[g].push_back(static_cast<CellId>(targets[word.first + i]));
      }
      if (groups[g].count > used) spares.push_back({static_cast<int>(g), groups[g].count - used});
      // A run needs enough blocks in each group for the word's letters, and below, a block group
      // for every word group; otherwise it has no solved position and is skipped.
      fillable = fillable && groups[g].count >= used;
    }
    for (const WordGroup& word : layout_.WordGroups())
      fillable = fillable && word.blockGroup >= 0;
    if (!fillable) continue;
    blocked_ = board_.WallCells();
    for (const WordGroup& word : layout_.WordGroups()) {
      // The run's cells are blocked first, so that spares land only on open cells off the run.
      for (const CellId cell : groupCells_[static_cast<std::size_t>(word.blockGroup)])
        board_.Block(blocked_, cell);
    }
    PlaceSpares(spares, 0, 0, spares.empty() ? 0 : spares[0].count);
  }
  blocked_ = board_.WallCells();
}

// Chooses the cells of `left` more blocks of spares[spare] from `fromCell` on, then those
// of the next spare groups, and adds each solved position so written.
void GoalPerimeter::PlaceSpares(const std::vector<Spare>& spares, std::size_t spare, int fromCell,
                                int left) {
  if (full_) return;
  if (spare == spares.size()) {
    for (std::size_t g = 0; g < groupCells_.size(); ++g) {
      std::vector<CellId> cells = groupCells_[g];
      // The blocks of a group are interchangeable, so their cells are sorted to give one key per
      // position, whatever order the letters and spares were written in.
      std::sort(cells.begin(), cells.end());
      std::copy(cells.begin(), cells.end(), key_.begin() + layout_.Groups()[g].first);
    }
    Add(key_.data());
    return;
  }
  if (left == 0) {
    const std::size_t next = spare + 1;
    // Another group may use lower cells than the last one did, so its scan starts again at cell 0;
    // the cells already taken are blocked.
    PlaceSpares(spares, next, 0, next < spares.size() ? spares[next].count : 0);
    return;
  }
  std::vector<CellId>& cells = groupCells_[static_cast<std::size_t>(spares[spare].group)];
  for (int cell = fromCell; cell < board_.CellCount(); ++cell) {
    if (board_.IsBlocked(blocked_, cell)) continue;
    board_.Block(blocked_, cell);
    cells.push_back(static_cast<CellId>(cell));
    // Going on from cell + 1 picks a group's cells in rising order, so each choice comes up once:
    // cells 3 and 7, never 7 and 3.
    PlaceSpares(spares, spare, cell + 1, left - 1);
    cells.pop_back();
    board_.Unblock(blocked_, cell);
  }
}

bool GoalPerimeter::Add(const CellId* key) {
  std::array<std::uint64_t, kLongestKey> packed{};
  store_.Pack(key, packed.data());
  const std::uint64_t hash = StateStore::Hash(packed.data(), store_.KeyWords());
  // A position already held keeps its id, and so its earlier level, which is its fewest moves. It
  // counts as success even when the budget is spent.
  if (store_.Find(packed.data(), hash) != kNoState) return true;
  if (store_.Count() >= maxPositions_ ||
      (maxBytes_ != 0 && store_.Bytes() + store_.NextGrowthBytes() > maxBytes_)) {
    full_ = true;
    return false;
  }
  store_.Add(packed.data(), hash);
  return true;
}

// Adds every position one move before the deepest level that is not held yet.
void GoalPerimeter::SearchBackOneLevel(const std::function<bool()>& stop) {
  constexpr std::size_t kStopCheck = 1024;  // positions between two questions to `stop`
  const std::size_t end = levelEnds_.back();
  // The deepest level lies between the last two level ends, or starts at 0 when there is only one.
  // `end` is fixed before the loop, so positions added meanwhile wait for the next level.
  const std::size_t begin = levelEnds_.size() > 1 ? levelEnds_[levelEnds_.size() - 2] : 0;
  std::vector<CellId> before(key_.size());
  for (std::size_t id = begin; id < end && !full_; ++id) {
    if (stop && (id - begin) % kStopCheck == kStopCheck - 1 && stop()) {
      full_ = true;
      break;
    }
    store_.Unpack(static_cast<std::uint32_t>(id), key_.data());
    for (const CellId cell : key_)
      board_.Block(blocked_, cell);
    for (int slot = 0; slot < layout_.SlotCount() && !full_; ++slot) {
      for (int d = 0; d < 4 && !full_; ++d) {
        ForEachSlideOrigin(board_, blocked_, key_[static_cast<std::size_t>(slot)], d,
                           [&](int from) {
                             // Each origin is written into a copy: key_ must stay as it is for the
                             // remaining origins and for the unblocking below.
                             before = key_;
                             layout_.Place(before.data(), slot, static_cast<CellId>(from));
                             Add(before.data());
                           });
      }
    }
    for (const CellId cell : key_)
      board_.Unblock(blocked_, cell);
  }
}

int GoalPerimeter::MovesToGoal(const std::uint64_t* packed, std::uint64_t hash) const {
  const std::uint32_t id = store_.Find(packed, hash);
  if (id == kNoState) return -1;
  // The first level end above the id gives the level: with ends 3 and 10, id 2 is at 0 moves and
  // id 3 at 1.
  return static_cast<int>(std::upper_bound(levelEnds_.begin(), levelEnds_.end(), id) -
                          levelEnds_.begin());
}

int GoalPerimeter::MovesToGoal(const CellId* key) const {
  std::array<std::uint64_t, kLongestKey> packed{};
  store_.Pack(key, packed.data());
  return MovesToGoal(packed.data(), StateStore::Hash(packed.data(), store_.KeyWords()));
}

std::vector<std::vector<CellId>> GoalPerimeter::PathToGoal(const std::vector<CellId>& key) {
  std::vector<std::vector<CellId>> path;
  std::vector<CellId> at = key;
  std::vector<CellId> next(key.size());
  // -1 (not held) and 0 (solved) both skip the loop and give an empty path.
  for (int moves = MovesToGoal(at.data()); moves > 0; --moves) {
    for (const CellId cell : at)
      board_.Block(blocked_, cell);
    bool found = false;
    for (int slot = 0; slot < layout_.SlotCount() && !found; ++slot) {
      const CellId from = at[static_cast<std::size_t>(slot)];
      for (int d = 0; d < 4 && !found; ++d) {
        const SlideEnd end = board_.Slide(blocked_, from, d);
        if (end.cell == from) continue;
        next = at;
        layout_.Place(next.data(), slot, end.cell);
        // A position was added from one a move nearer the goal, so some slide leads to a held
        // position with moves - 1; the first one found is taken.
        found = MovesToGoal(next.data()) == moves - 1;
      }
    }
    for (const CellId cell : at)
      board_.Unblock(blocked_, cell);
    path.push_back(next);
    at = next;
  }
  return path;
}

}  // namespace glisse::solver
