#include "game/solver/beam_search.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

#include "game/solver/block_layout.h"
#include "game/solver/closed_runs.h"
#include "game/solver/move_between.h"
#include "game/solver/reverse_slide.h"
#include "game/solver/slide_board.h"
#include "game/solver/state_store.h"
#include "game/solver/word_bound.h"

namespace glisse::solver {
namespace {

// The first beam's width: a small share of the positions it may weigh (a beam weighs a few
// hundred to a few thousand positions per unit of width), and a fraction of a second at most.
constexpr std::uint64_t kPositionsPerFirstWidth = 4096;
constexpr std::size_t kNarrowest = 32;
constexpr std::size_t kWidestFirst = 1024;
// The next beam is planned to weigh this share (in tenths) of the positions left: beams
// weigh more or fewer positions per unit of width as they go, and one cut short finds
// nothing.
constexpr std::uint64_t kPlannedTenths = 8;
// A next beam not at least this many times as wide is not worth its positions.
constexpr std::size_t kLeastGrowth = 2;
constexpr int kNoLimit = std::numeric_limits<int>::max() / 2;

// A position one move beyond the layer, packed, with its bound and the position it came from.
struct Candidate {
  std::array<std::uint64_t, kLongestKey> packed{};
  std::uint64_t hash = 0;
  std::uint32_t parent = 0;
  int bound = 0;
};

class Beam {
 public:
  Beam(const CodeGrid& grid, const std::vector<std::string>& word, const SearchLimits& limits)
      : board_(grid),
        layout_(grid, word),
        bound_(board_, layout_, static_cast<int>(word.size())),
        store_(board_, layout_),
        limits_(limits),
        blocked_(board_.WallCells()),
        start_(layout_.Start()),
        key_(start_),
        child_(key_.size()) {}

  BeamResult Run(std::size_t width, int shorterThan);
  // The beam back from where `solution` ends to the start.
  BeamResult RunBack(const std::vector<SolverMove>& solution, std::size_t width, int shorterThan);

 private:
  // The layers from the position in key_, forwards or back.
  BeamResult Layers(std::size_t width, int shorterThan, bool back);
  // Weighs the positions one move before position `id`, `depth` moves from the solved
  // position; true when one of them is the start, or a limit ends the search.
  bool ExpandBack(std::uint32_t id, int depth, int shorterThan);
  int MovesFromStart(const CellId* key) const;
  // Adds a candidate not stored before; false when a limit ends the search.
  bool Offer(Candidate& candidate);
  // Weighs the children of position `id`, reached after depth - 1 moves; true when one of
  // them is solved, or a limit ends the search.
  bool Expand(std::uint32_t id, int depth, int shorterThan);
  // Keeps as the next layer the `width` candidates of least bound, each position once.
  bool KeepBest(std::size_t width);
  bool Affordable(std::size_t more);
  std::size_t Bytes() const;
  bool OutOfTime() const;
  std::vector<SolverMove> Path(bool back);

  SlideBoard board_;
  BlockLayout layout_;
  WordBound bound_;
  StateStore store_;
  SearchLimits limits_;
  BlockedCells blocked_;
  std::vector<CellId> start_;
  std::vector<CellId> key_;
  std::vector<CellId> child_;
  std::array<std::uint64_t, kLongestKey> packed_{};
  ChunkedArray<std::uint32_t, 16> parents_;  // per stored position
  std::vector<std::uint32_t> layer_;
  std::vector<Candidate> candidates_;
  BeamResult result_;
  std::uint32_t solvedParent_ = kNoState;
  std::vector<CellId> solvedKey_;
};

std::size_t Beam::Bytes() const {
  return store_.Bytes() + parents_.Bytes() + bound_.Bytes() +
         layer_.capacity() * sizeof(layer_[0]) + candidates_.capacity() * sizeof(Candidate);
}

bool Beam::Affordable(std::size_t more) {
  const std::size_t total = Bytes() + more;
  if (limits_.maxBytes != 0 && total > limits_.maxBytes) return false;
  result_.peakBytes = std::max(result_.peakBytes, total);
  return true;
}

bool Beam::OutOfTime() const {
  if (limits_.cancel && limits_.cancel->load(std::memory_order_relaxed)) return true;
  return limits_.deadline && Clock::now() >= *limits_.deadline;
}

bool Beam::Expand(std::uint32_t id, int depth, int shorterThan) {
  store_.Unpack(id, key_.data());
  const int bound = bound_.Evaluate(key_.data());
  store_.Pack(key_.data(), packed_.data());
  for (const CellId cell : key_)
    board_.Block(blocked_, cell);
  child_ = key_;
  bool ends = false;
  for (int slot = 0; slot < layout_.SlotCount() && !ends; ++slot) {
    const CellId from = key_[static_cast<std::size_t>(slot)];
    const int group = layout_.GroupOfSlot(slot);
    for (int d = 0; d < 4 && !ends; ++d) {
      const SlideEnd end = board_.Slide(blocked_, from, d);
      if (end.cell == from) continue;
      const int placed = layout_.Place(child_.data(), slot, end.cell);
      const int first = std::min(slot, placed);
      const int last = std::max(slot, placed);
      const int childBound = bound_.ChildBound(child_.data(), group, bound);
      if (childBound == 0) {
        solvedParent_ = id;
        solvedKey_ = child_;
        ends = true;
      } else if (childBound < kHopeless && depth + childBound < shorterThan) {
        Candidate candidate{packed_, 0, id, childBound};
        store_.Repack(key_.data(), child_.data(), first, last, candidate.packed.data());
        ends = !Offer(candidate);
      }
      for (int i = first; i <= last; ++i)
        child_[static_cast<std::size_t>(i)] = key_[static_cast<std::size_t>(i)];
    }
  }
  for (const CellId cell : key_)
    board_.Unblock(blocked_, cell);
  return ends;
}

bool Beam::Offer(Candidate& candidate) {
  candidate.hash = StateStore::Hash(candidate.packed.data(), store_.KeyWords());
  if (store_.Find(candidate.packed.data(), candidate.hash) != kNoState) return true;
  const bool grows = candidates_.size() == candidates_.capacity();
  if ((limits_.maxStates != 0 && result_.positions >= limits_.maxStates) ||
      (grows &&
       !Affordable(std::max<std::size_t>(candidates_.capacity(), 1024) * sizeof(Candidate)))) {
    result_.stopped = true;
    return false;
  }
  candidates_.push_back(candidate);
  ++result_.positions;
  return true;
}

// Each block's relaxed moves from the nearest start cell of its group: a forward way from the
// start to `key` takes at least that many moves.
int Beam::MovesFromStart(const CellId* key) const {
  int total = 0;
  for (const BlockGroup& group : layout_.Groups()) {
    for (int i = group.first; i < group.first + group.count; ++i) {
      int nearest = kOutOfReach;
      for (int j = group.first; j < group.first + group.count; ++j) {
        nearest = std::min(nearest, bound_.Distance(start_[static_cast<std::size_t>(j)], key[i]));
      }
      if (nearest >= kOutOfReach) return kOutOfReach;
      total += nearest;
    }
  }
  return total;
}

bool Beam::ExpandBack(std::uint32_t id, int depth, int shorterThan) {
  store_.Unpack(id, key_.data());
  store_.Pack(key_.data(), packed_.data());
  for (const CellId cell : key_)
    board_.Block(blocked_, cell);
  bool ends = false;
  for (int slot = 0; slot < layout_.SlotCount() && !ends; ++slot) {
    for (int d = 0; d < 4 && !ends; ++d) {
      ForEachSlideOrigin(board_, blocked_, key_[static_cast<std::size_t>(slot)], d, [&](int from) {
        if (ends) return;
        child_ = key_;
        const int placed = layout_.Place(child_.data(), slot, static_cast<CellId>(from));
        Candidate candidate{packed_, 0, id, 0};
        store_.Repack(key_.data(), child_.data(), std::min(slot, placed), std::max(slot, placed),
                      candidate.packed.data());
        if (std::equal(child_.begin(), child_.end(), start_.begin())) {
          solvedParent_ = id;
          solvedKey_ = child_;
          ends = true;
          return;
        }
        candidate.bound = MovesFromStart(child_.data());
        // A solved position before the last would end the game there.
        if (candidate.bound >= kOutOfReach || depth + candidate.bound >= shorterThan ||
            bound_.Evaluate(child_.data()) == 0)
          return;
        ends = !Offer(candidate);
      });
    }
  }
  for (const CellId cell : key_)
    board_.Unblock(blocked_, cell);
  return ends;
}

bool Beam::KeepBest(std::size_t width) {
  const std::size_t words = store_.KeyWords();
  const auto samePosition = [words](const Candidate& a, const Candidate& b) {
    return a.hash == b.hash && std::memcmp(a.packed.data(), b.packed.data(), words * 8) == 0;
  };
  // Each position once, from the earliest position of the layer that reaches it; then the
  // least bounds, ties broken by the hash and the cells, so that the beam is the same on
  // every machine.
  const auto byPosition = [words](const Candidate& a, const Candidate& b) {
    if (a.hash != b.hash) return a.hash < b.hash;
    if (const int order = std::memcmp(a.packed.data(), b.packed.data(), words * 8))
      return order < 0;
    return a.parent < b.parent;
  };
  std::sort(candidates_.begin(), candidates_.end(), byPosition);
  candidates_.erase(std::unique(candidates_.begin(), candidates_.end(), samePosition),
                    candidates_.end());
  const auto better = [&](const Candidate& a, const Candidate& b) {
    return a.bound != b.bound ? a.bound < b.bound : byPosition(a, b);
  };
  const std::size_t kept = std::min(width, candidates_.size());
  result_.narrowed = result_.narrowed || candidates_.size() > width;
  std::nth_element(candidates_.begin(), candidates_.begin() + static_cast<std::ptrdiff_t>(kept),
                   candidates_.end(), better);
  std::sort(candidates_.begin(), candidates_.begin() + static_cast<std::ptrdiff_t>(kept), better);
  layer_.clear();
  for (std::size_t i = 0; i < kept; ++i) {
    const Candidate& candidate = candidates_[i];
    if (!Affordable(store_.NextGrowthBytes() + (parents_.Full() ? parents_.ChunkBytes() : 0)))
      return false;
    layer_.push_back(store_.Add(candidate.packed.data(), candidate.hash));
    parents_.PushBack(candidate.parent);
  }
  candidates_.clear();
  return true;
}

std::vector<SolverMove> Beam::Path(bool back) {
  std::vector<std::vector<CellId>> positions{solvedKey_};
  for (std::uint32_t id = solvedParent_; id != kNoState; id = parents_[id]) {
    positions.emplace_back(key_.size());
    store_.Unpack(id, positions.back().data());
  }
  // Searching back, the chain runs from the start to the solved position already.
  if (!back) std::reverse(positions.begin(), positions.end());
  std::vector<SolverMove> moves;
  for (std::size_t i = 1; i < positions.size(); ++i)
    moves.push_back(
        MoveBetween(board_, layout_, blocked_, positions[i - 1].data(), positions[i].data()));
  return moves;
}

BeamResult Beam::Run(std::size_t width, int shorterThan) {
  const int rootBound = bound_.Evaluate(key_.data());
  // A solved start is the shortest search's to answer.
  if (rootBound == 0 || rootBound >= kHopeless || rootBound >= shorterThan) return result_;
  bound_.DropRunsOutOfReach();
  bound_.DropRuns(RunsNeverCompleted(board_, layout_, bound_, key_.data()));
  return Layers(width, shorterThan, false);
}

BeamResult Beam::RunBack(const std::vector<SolverMove>& solution, std::size_t width,
                         int shorterThan) {
  for (const SolverMove& move : solution) {
    for (const CellId cell : key_)
      board_.Block(blocked_, cell);
    const auto from = static_cast<CellId>(board_.IndexOf(move.from));
    const auto slot = static_cast<int>(std::find(key_.begin(), key_.end(), from) - key_.begin());
    const auto direction = static_cast<int>(
        std::find(kDirections.begin(), kDirections.end(), move.direction) - kDirections.begin());
    const CellId to = board_.Slide(blocked_, from, direction).cell;
    for (const CellId cell : key_)
      board_.Unblock(blocked_, cell);
    layout_.Place(key_.data(), slot, to);
  }
  return Layers(width, shorterThan, true);
}

BeamResult Beam::Layers(std::size_t width, int shorterThan, bool back) {
  store_.Pack(key_.data(), packed_.data());
  layer_.push_back(store_.Add(packed_.data(), StateStore::Hash(packed_.data(), store_.KeyWords())));
  parents_.PushBack(kNoState);
  for (int depth = 1; depth < shorterThan && !layer_.empty(); ++depth) {
    for (std::size_t i = 0; i < layer_.size(); ++i) {
      if ((i & 255) == 255 && OutOfTime()) result_.stopped = true;
      if (result_.stopped) break;
      if (back ? ExpandBack(layer_[i], depth, shorterThan) : Expand(layer_[i], depth, shorterThan))
        break;
    }
    if (solvedParent_ != kNoState) {
      result_.moves = Path(back);
      return result_;
    }
    if (result_.stopped || !KeepBest(width)) {
      result_.stopped = true;
      return result_;
    }
  }
  return result_;
}

}  // namespace

BeamResult BeamSearch(const CodeGrid& grid, const std::vector<std::string>& word, std::size_t width,
                      int shorterThan, const SearchLimits& limits) {
  return Beam(grid, word, limits).Run(width, shorterThan);
}

BeamResult BeamSearchBack(const CodeGrid& grid, const std::vector<std::string>& word,
                          const std::vector<SolverMove>& solution, std::size_t width,
                          int shorterThan, const SearchLimits& limits) {
  return Beam(grid, word, limits).RunBack(solution, width, shorterThan);
}

BeamResult ShortenByBeams(const CodeGrid& grid, const std::vector<std::string>& word,
                          std::vector<SolverMove> best, int lowerBound,
                          const SearchLimits& limits) {
  BeamResult result;
  result.moves = std::move(best);
  std::size_t width = 0;
  std::uint64_t lastCost = 0;  // the positions the last beam weighed, and its time
  Clock::duration lastTime{};
  std::size_t lastWidth = 0;  // of the last beam either way
  bool lastBack = false;
  for (;;) {
    const int shorterThan = result.moves.empty() ? kNoLimit : static_cast<int>(result.moves.size());
    if (shorterThan <= lowerBound) break;
    SearchLimits left = limits;
    if (limits.maxStates != 0) {
      if (result.positions >= limits.maxStates) break;
      left.maxStates = limits.maxStates - result.positions;
    }
    // Until one is found, a beam takes at most half of what is left, so that the caller's
    // other searches still have the rest.
    if (result.moves.empty()) {
      left.maxStates = (left.maxStates + 1) / 2;
      if (limits.deadline) left.deadline = Clock::now() + (*limits.deadline - Clock::now()) / 2;
    }
    // Once a solution is known, beams go back from where it ends: led by each block's way
    // from the start, they find far shorter ones than beams led by the word's bound.
    const bool back = !result.moves.empty();
    if (back != lastBack) width = 0;
    lastBack = back;
    // The next beam as wide as its positions can pay at the last one's cost per unit of
    // width; with no limit on the positions, twice as wide until another limit ends one.
    std::size_t next = width * kLeastGrowth;
    if (width == 0) {
      next =
          limits.maxStates == 0
              ? kWidestFirst
              : std::max(kNarrowest, static_cast<std::size_t>(std::min<std::uint64_t>(
                                         left.maxStates / kPositionsPerFirstWidth, kWidestFirst)));
    } else if (limits.maxStates != 0) {
      const std::uint64_t perWidth = std::max<std::uint64_t>(lastCost / width, 1);
      next = static_cast<std::size_t>(
          std::min<std::uint64_t>(left.maxStates / 10 * kPlannedTenths / perWidth,
                                  std::numeric_limits<std::size_t>::max() / 4));
    }
    if (width != 0 && next < width * kLeastGrowth) break;
    // Nor one that would not end by the deadline at the last one's pace: cut short, it
    // would find nothing.
    const Clock::time_point now = Clock::now();
    if (left.deadline && lastWidth != 0 &&
        now + lastTime * static_cast<double>(next) / static_cast<double>(lastWidth) >
            *left.deadline)
      break;
    width = next;
    BeamResult beam = back ? BeamSearchBack(grid, word, result.moves, width, shorterThan, left)
                           : BeamSearch(grid, word, width, shorterThan, left);
    lastTime = Clock::now() - now;
    lastWidth = width;
    result.positions += beam.positions;
    result.peakBytes = std::max(result.peakBytes, beam.peakBytes);
    lastCost = beam.positions;
    if (!beam.moves.empty()) result.moves = std::move(beam.moves);
    result.stopped = beam.stopped;
    // A beam never narrowed weighed every position a wider one would.
    if (beam.stopped || (!beam.narrowed && beam.moves.empty())) break;
  }
  return result;
}

}  // namespace glisse::solver
