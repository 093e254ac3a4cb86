#include "game/solver/search.h"

#include <algorithm>
#include <limits>

#include "game/solver/closed_runs.h"
#include "game/solver/move_between.h"

namespace glisse::solver {
namespace {

constexpr std::uint16_t kClosed = 0xFFFF;
constexpr int kLongestPath = 60000;  // g is stored in 16 bits
// The perimeter grows by a level while it is small beside the search, a sixteenth of the
// positions stored, and beyond that up to as many as the search stores while it raises the
// estimate of at least a tenth of the positions expanded since it last grew (counted over
// at least a sixteenth of its size).
constexpr std::uint64_t kSmallPerimeterShare = 16;
constexpr std::uint64_t kPayingShare = 10;
constexpr std::uint64_t kLargestStateCount = std::uint64_t{1}
                                             << 31;  // ids and table slots fit 32 bits

template <class T, int bits>
std::size_t ChunkIfFull(const ChunkedArray<T, bits>& array) {
  return array.Full() ? ChunkedArray<T, bits>::ChunkBytes() : 0;
}

// What a child's bound is at least, from its parent's `h`: one move brings the goal at most
// one move nearer, and a position from which it is out of reach has no child nearer to it.
int Inherited(int h) {
  return h >= kHopeless ? kHopeless : h - 1;
}

}  // namespace

Search::Search(const CodeGrid& grid, const std::vector<std::string>& word,
               const SearchLimits& limits,
               const std::function<void(const SearchProgress&)>& onProgress, int weight)
    : board_(grid),
      layout_(grid, word),
      bound_(board_, layout_, static_cast<int>(word.size())),
      store_(board_, layout_),
      perimeter_(board_, layout_),
      perimeterDue_(limits.perimeterStates != 0),
      limits_(limits),
      onProgress_(onProgress),
      weight_(weight),
      started_(Clock::now()),
      blocked_(board_.WallCells()),
      key_(layout_.Start()),
      child_(key_.size()) {}

bool Search::Affordable(std::size_t more) const {
  if (more == 0) return true;
  const std::size_t total = Bytes() + more;
  if (limits_.maxBytes != 0 && total > limits_.maxBytes) return false;
  const_cast<Search*>(this)->peakBytes_ = std::max(peakBytes_, total);
  return true;
}

// Estimates only rise as the perimeter grows, and every one stays a lower bound: positions
// queued before are taken later than they could be, never too early.
void Search::GrowPerimeterWhenDue() {
  if (!perimeterDue_ || store_.Count() < perimeter_.Count()) return;
  const bool small = store_.Count() >= kSmallPerimeterShare * perimeter_.Count();
  const bool paying = kPayingShare * liftedSinceGrowth_ >= expandedSinceGrowth_ &&
                      kSmallPerimeterShare * expandedSinceGrowth_ >= perimeter_.Count();
  if (!small && !paying) return;
  // Half the bytes left at most: the search goes on beside it.
  std::size_t mostBytes = 0;
  if (limits_.maxBytes != 0)
    mostBytes = perimeter_.Bytes() + (limits_.maxBytes - std::min(limits_.maxBytes, Bytes())) / 2;
  perimeterDue_ = perimeter_.Grow(mostBytes, [this] { return OutOfTime(); });
  liftedSinceGrowth_ = 0;
  expandedSinceGrowth_ = 0;
  peakBytes_ = std::max(peakBytes_, Bytes());
}

bool Search::Enqueue(std::uint32_t id, int f) {
  const auto at = static_cast<std::size_t>(f);
  if (buckets_.size() <= at) buckets_.resize(at + 1);
  if (!Affordable(ChunkIfFull(buckets_[at]))) return false;
  buckets_[at].PushBack(id);
  queuedF_[id] = static_cast<std::uint16_t>(f);
  cursor_ = std::min(cursor_, at);
  return true;
}

Search::Stop Search::Store(std::uint32_t parent, const Child& child, int g) {
  const std::uint64_t* packed = child.packed.data();
  const std::uint64_t hash = child.hash;
  const int f = child.f;
  const std::uint32_t found = store_.Find(packed, hash);
  if (found != kNoState) {
    if (g >= g_[found]) return Stop::kNone;
    g_[found] = static_cast<std::uint16_t>(g);
    parent_[found] = parent;
    return Enqueue(found, f) ? Stop::kNone : Stop::kMemory;
  }
  if (store_.Count() >= kLargestStateCount) return Stop::kBudget;
  if (limits_.maxStates != 0 && store_.Count() + perimeter_.Count() >= limits_.maxStates)
    return Stop::kBudget;
  const std::size_t more =
      store_.NextGrowthBytes() + ChunkIfFull(parent_) + ChunkIfFull(g_) + ChunkIfFull(queuedF_);
  if (!Affordable(more)) return Stop::kMemory;
  const std::uint32_t id = store_.Add(packed, hash);
  parent_.PushBack(parent);
  g_.PushBack(static_cast<std::uint16_t>(g));
  queuedF_.PushBack(kClosed);
  return Enqueue(id, f) ? Stop::kNone : Stop::kMemory;
}

// Weighs the child in child_, made from position `id` (its bound `bound`, its estimate
// `h`) by a move of a block of `group` that changed its slots first .. last: notes a
// solution, or a way into the perimeter, stores the child if its estimate is the current
// one, or lowers the estimate at which the position must be expanded again.
inline void Search::Consider(std::uint32_t id, int f, int g, int bound, int h, int group, int first,
                             int last, int& nextF, Stop& stop) {
  int childBound = std::max(bound_.ChildBound(child_.data(), group, bound), Inherited(h));
  if (childBound >= kHopeless || g + 1 > kLongestPath) return;
  Child child{0, 0, packed_};
  int toGoal = childBound == 0 ? 0 : -1;
  // Only a position the perimeter holds can have a bound within its depth.
  const bool packed = toGoal < 0 && childBound <= perimeter_.Deepest();
  if (packed) {
    store_.Repack(key_.data(), child_.data(), first, last, child.packed.data());
    child.hash = StateStore::Hash(child.packed.data(), store_.KeyWords());
    toGoal = perimeter_.MovesToGoal(child.packed.data(), child.hash);
  }
  if (toGoal >= 0) {
    if (g + 1 + toGoal < bestCost_) {
      bestCost_ = g + 1 + toGoal;
      bestParent_ = id;
      bestKey_ = child_;
    }
    if (weight_ > 1 || g + 1 + toGoal <= f) stop = Stop::kSolved;
    return;
  }
  childBound = perimeter_.Lift(childBound);
  if (childBound >= kHopeless) return;
  int childF = g + 1 + weight_ * childBound;
  // Only a child that may be stored now is worth the refined bound: it is refined once every
  // child is made, its table slot loaded by then (see Refine).
  const bool refine = refine_ && childF <= f;
  if (!refine && !Wanted(childF, f, g, h, nextF)) return;
  if (!packed) {
    store_.Repack(key_.data(), child_.data(), first, last, child.packed.data());
    child.hash = StateStore::Hash(child.packed.data(), store_.KeyWords());
  }
  store_.Prefetch(child.hash);
  if (refine) {
    toRefine_.push_back({child, group});
    toRefineKeys_.insert(toRefineKeys_.end(), child_.begin(), child_.end());
    return;
  }
  child.f = childF;
  children_.push_back(child);
}

// Whether a child of estimate `childF`, from a position of estimate f = g + h (or above it),
// is to be stored now; if not, lowers the estimate at which the position must be expanded
// again.
bool Search::Wanted(int childF, int f, int g, int h, int& nextF) const {
  if (weight_ == 1 && childF > f) {
    nextF = std::min(nextF, childF);
    return false;
  }
  // Expanded again at a higher estimate: the children below it were stored before.
  return weight_ != 1 || childF >= f || f <= g + h;
}

// The children Consider left to refine, but not one stored already as near to the start,
// which this position never needs to make again.
void Search::Refine(int f, int g, int h, int& nextF) {
  for (const ToRefine& child : toRefine_)
    store_.PrefetchKey(child.child.hash);
  const std::size_t slots = key_.size();
  for (std::size_t i = 0; i < toRefine_.size(); ++i) {
    ToRefine& child = toRefine_[i];
    const std::uint32_t found = store_.Find(child.child.packed.data(), child.child.hash);
    if (found != kNoState && g_[found] <= g + 1) continue;
    const CellId* cells = &toRefineKeys_[i * slots];
    const int childBound =
        std::max(bound_.RefineChild(cells, child.group, f - g - 1), Inherited(h));
    const int childF = g + 1 + perimeter_.Lift(childBound);
    if (!Wanted(childF, f, g, h, nextF)) continue;
    child.child.f = childF;
    children_.push_back(child.child);
  }
}

Search::Stop Search::Expand(std::uint32_t id, int f) {
  store_.Unpack(id, key_.data());
  const int g = g_[id];
  const int bound = bound_.Evaluate(key_.data());
  store_.Pack(key_.data(), packed_.data());
  // A child is queued with a cheaper refinement of its bound: the rest is counted here.
  // The order of arrival only needs to tell whether the position can wait for a higher
  // estimate.
  const int refined = refine_ ? bound_.Refine(key_.data(), kHopeless - 1, f - g) : bound;
  int h = perimeter_.Lift(refined);
  // Stored before the perimeter reached it, the position may be one it holds.
  if (bound <= perimeter_.Deepest()) {
    const int toGoal =
        perimeter_.MovesToGoal(packed_.data(), StateStore::Hash(packed_.data(), store_.KeyWords()));
    if (toGoal >= 0) h = toGoal;
  }
  // Queued before the perimeter raised its estimate: it waits for that estimate.
  if (weight_ == 1 && g + h > f) {
    queuedF_[id] = kClosed;
    if (g + h < bestCost_ && !Enqueue(id, g + h)) return Stop::kMemory;
    return Stop::kNone;
  }
  ++expandedSinceGrowth_;
  if (refined < h) ++liftedSinceGrowth_;
  for (const CellId cell : key_)
    board_.Block(blocked_, cell);
  child_ = key_;
  int nextF = std::numeric_limits<int>::max();
  Stop stop = Stop::kNone;
  for (int slot = 0; slot < layout_.SlotCount() && stop == Stop::kNone; ++slot) {
    const CellId from = key_[static_cast<std::size_t>(slot)];
    const int group = layout_.GroupOfSlot(slot);
    for (int d = 0; d < 4 && stop == Stop::kNone; ++d) {
      const SlideEnd end = board_.Slide(blocked_, from, d);
      if (end.cell == from) continue;  // no move, or a teleport back to where it was
      // The child differs from the position only between these two slots.
      const int placed = layout_.Place(child_.data(), slot, end.cell);
      const int first = std::min(slot, placed);
      const int last = std::max(slot, placed);
      Consider(id, f, g, bound, h, group, first, last, nextF, stop);
      for (int i = first; i <= last; ++i)
        child_[static_cast<std::size_t>(i)] = key_[static_cast<std::size_t>(i)];
    }
  }
  for (const CellId cell : key_)
    board_.Unblock(blocked_, cell);
  if (stop == Stop::kNone) Refine(f, g, h, nextF);
  toRefine_.clear();
  toRefineKeys_.clear();
  // The children's table slots were loading while the others were made.
  for (const Child& child : children_) {
    if (stop == Stop::kNone) stop = Store(id, child, g + 1);
  }
  children_.clear();
  if (stop != Stop::kNone) return stop;
  queuedF_[id] = kClosed;
  if (nextF < bestCost_ && !Enqueue(id, nextF)) return Stop::kMemory;
  return Stop::kNone;
}

std::size_t Search::Bytes() const {
  std::size_t bytes = store_.Bytes() + perimeter_.Bytes() + parent_.Bytes() + g_.Bytes() +
                      queuedF_.Bytes() + bound_.Bytes() + buckets_.capacity() * sizeof(buckets_[0]);
  for (const auto& bucket : buckets_)
    bytes += bucket.Bytes();
  return bytes;
}

std::vector<SolverMove> Search::Path() {
  std::vector<CellId> after = bestKey_;
  std::vector<CellId> before(after.size());
  std::vector<SolverMove> moves;
  for (std::uint32_t id = bestParent_; id != kNoState; id = parent_[id]) {
    store_.Unpack(id, before.data());
    moves.push_back(MoveBetween(board_, layout_, blocked_, before.data(), after.data()));
    std::swap(before, after);
  }
  std::reverse(moves.begin(), moves.end());
  std::vector<CellId> at = bestKey_;
  for (const std::vector<CellId>& next : perimeter_.PathToGoal(bestKey_)) {
    moves.push_back(MoveBetween(board_, layout_, blocked_, at.data(), next.data()));
    at = next;
  }
  return moves;
}

SolveResult Search::Finish(SolveStatus status, int lowerBound) {
  SolveResult result;
  result.status = status;
  result.lowerBound = lowerBound;
  if (bestParent_ != kNoState) result.moves = Path();
  result.statesStored = store_.Count() + perimeter_.Count();
  result.statesExpanded = expanded_;
  result.peakBytes = std::max(peakBytes_, Bytes());
  result.seconds = Elapsed();
  return result;
}

bool Search::OutOfTime() const {
  if (limits_.cancel && limits_.cancel->load(std::memory_order_relaxed)) return true;
  return limits_.deadline && Clock::now() >= *limits_.deadline;
}

void Search::Report(int lowerBound) {
  if (!onProgress_) return;
  const double now = Elapsed();
  if (now - lastReport_ < 1.0) return;
  lastReport_ = now;
  onProgress_({store_.Count(), lowerBound, now});
}

bool Search::RootWinsWithoutMoving() {
  for (const CellId cell : key_)
    board_.Block(blocked_, cell);
  bool stops = false;
  for (const CellId cell : key_) {
    for (int d = 0; d < 4; ++d)
      stops = stops || board_.Slide(blocked_, cell, d).cell == cell;
  }
  for (const CellId cell : key_)
    board_.Unblock(blocked_, cell);
  return stops;
}

SolveResult Search::Run() {
  const int rootBound = bound_.Evaluate(key_.data());
  if (rootBound >= kHopeless) return Finish(SolveStatus::kUnsolvable, 0);
  // A solved start is won by any drag that ends where it began, which is no move.
  if (rootBound == 0 && RootWinsWithoutMoving()) return Finish(SolveStatus::kSolved, 0);
  bound_.DropRunsOutOfReach();
  // And the runs the start can never complete, whose solved positions no way from it meets.
  bound_.DropRuns(RunsNeverCompleted(board_, layout_, bound_, key_.data()));
  if (perimeterDue_) {
    std::uint64_t most = limits_.perimeterStates;
    if (limits_.maxStates != 0) most = std::min(most, limits_.maxStates);
    perimeter_.Start(bound_, most);
  }
  Child root{0, 0};
  store_.Pack(key_.data(), root.packed.data());
  root.hash = StateStore::Hash(root.packed.data(), store_.KeyWords());
  // The stoppers' and blockers' moves are worth their cost where they raise the start's bound.
  const int refinedRoot = weight_ == 1 ? bound_.KeepRefinementsThatPay(key_.data()) : rootBound;
  refine_ = refinedRoot > rootBound;
  const int rootToGoal = perimeter_.MovesToGoal(root.packed.data(), root.hash);
  root.f = weight_ * (rootToGoal >= 0 ? rootToGoal : perimeter_.Lift(refinedRoot));
  if (root.f >= kHopeless) return Finish(SolveStatus::kUnsolvable, 0);
  switch (Store(kNoState, root, 0)) {
    case Stop::kNone:
      break;
    default:
      return Finish(SolveStatus::kBudgetExhausted, 0);
  }
  for (;;) {
    while (cursor_ < buckets_.size() && buckets_[cursor_].Empty()) {
      buckets_[cursor_].Clear();
      ++cursor_;
    }
    if (cursor_ == buckets_.size() || static_cast<int>(cursor_) >= bestCost_) break;
    const int f = static_cast<int>(cursor_);
    const std::uint32_t id = buckets_[cursor_].Back();
    buckets_[cursor_].PopBack();
    if (queuedF_[id] != f) continue;
    const Stop stop = Expand(id, f);
    ++expanded_;
    GrowPerimeterWhenDue();
    if (stop == Stop::kSolved) break;
    if (stop != Stop::kNone) {
      SolveResult result = Finish(SolveStatus::kBudgetExhausted, std::min(f, bestCost_));
      result.outOfMemory = stop == Stop::kMemory;
      return result;
    }
    if ((expanded_ & 255) == 0) {
      if (OutOfTime()) return Finish(SolveStatus::kBudgetExhausted, f);
      Report(f);
    }
  }
  if (bestCost_ >= kHopeless) return Finish(SolveStatus::kUnsolvable, 0);
  return Finish(SolveStatus::kSolved, bestCost_);
}

}  // namespace glisse::solver
