#include "game/board/solver.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <chrono>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <utility>

namespace glisse {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::array<Direction, 4> kDirections{kLeft, kRight, kDown, kUp};
constexpr std::array<char, 4> kDirectionLetters{'L', 'R', 'D', 'U'};

constexpr std::uint8_t kUnreachable = 255;  // relaxed distance of a cell a block never reaches
constexpr int kHopeless = 10000;            // lower-bound cost of an unreachable goal; sums stay
                                            // far below int overflow
constexpr std::uint32_t kNoState = std::numeric_limits<std::uint32_t>::max();
constexpr std::size_t kLargestStateCount = kNoState - (1u << 24);  // state ids are 32 bits
constexpr int kExactAssignmentLimit = 6;  // larger groups of equal letters use a cheaper bound
constexpr int kGreedyWeight = 3;

// The board the search plays on: every cell holds small indices into a table of the codes
// the board uses, so the rules run on it without building strings.
class SearchBoard {
 public:
  explicit SearchBoard(const CodeGrid& grid) : size_(grid.Size()) {
    codes_.emplace_back(kFloor);
    const auto cellCount = static_cast<std::size_t>(size_ * size_);
    defaults_.resize(cellCount);
    current_.resize(cellCount);
    for (int r = 0; r < size_; ++r) {
      for (int c = 0; c < size_; ++c) {
        defaults_[Index(r, c)] = AddCode(grid.DefaultValue(r, c));
        current_[Index(r, c)] = AddCode(grid.CurrentValue(r, c));
      }
    }
  }

  int Size() const { return size_; }
  std::string_view DefaultValue(int r, int c) const { return codes_[defaults_[Index(r, c)]]; }
  std::string_view CurrentValue(int r, int c) const { return codes_[current_[Index(r, c)]]; }
  void SetCurrentValue(int r, int c, std::string_view code) {
    current_[Index(r, c)] = CodeOf(code);
  }

  std::string_view Code(std::uint8_t index) const { return codes_[index]; }
  std::uint8_t CurrentCode(int cell) const { return current_[static_cast<std::size_t>(cell)]; }
  std::uint8_t DefaultCode(int cell) const { return defaults_[static_cast<std::size_t>(cell)]; }
  void PutBlock(int cell, std::uint8_t code) { current_[static_cast<std::size_t>(cell)] = code; }
  // A cell a block stood on is floor or a pad, and reads "." once the block is gone.
  void RemoveBlock(int cell) { current_[static_cast<std::size_t>(cell)] = kFloorIndex; }

 private:
  static constexpr std::uint8_t kFloorIndex = 0;

  std::size_t Index(int r, int c) const { return static_cast<std::size_t>(r * size_ + c); }

  std::uint8_t AddCode(std::string_view code) {
    const auto found = std::find(codes_.begin(), codes_.end(), code);
    if (found != codes_.end()) return static_cast<std::uint8_t>(found - codes_.begin());
    codes_.emplace_back(code);
    return static_cast<std::uint8_t>(codes_.size() - 1);
  }

  // Every code the rules write is one the board held when it was built.
  std::uint8_t CodeOf(std::string_view code) const {
    for (std::size_t i = 0; i < codes_.size(); ++i) {
      if (codes_[i] == code) return static_cast<std::uint8_t>(i);
    }
    assert(false && "a code the board never held");
    return kFloorIndex;
  }

  int size_;
  std::vector<std::string> codes_;
  std::vector<std::uint8_t> defaults_;
  std::vector<std::uint8_t> current_;
};

std::uint64_t Mix(std::uint64_t h) {
  h ^= h >> 31;
  h *= 0x7fb5d329728ea185ULL;
  h ^= h >> 27;
  h *= 0x81dadef4bc2dd44dULL;
  return h ^ (h >> 33);
}

std::uint64_t HashKey(const std::uint64_t* key, std::size_t words) {
  std::uint64_t h = 0x9E3779B97F4A7C15ULL;
  for (std::size_t w = 0; w < words; ++w)
    h = Mix(h ^ key[w]);
  return h;
}

template <class T>
std::size_t CapacityBytes(const std::vector<T>& v) {
  return v.capacity() * sizeof(T);
}

// Every distinct position met, as a packed key of a few 64-bit words, with an open-addressing
// table for duplicate detection. A slot holds the key itself beside the state id, so a probe
// settles with one memory access.
class StateStore {
 public:
  explicit StateStore(std::size_t words)
      : words_(words), stride_(2 * words + 1), table_((1u << 16) * stride_, kNoState) {}

  std::size_t Count() const { return count_; }
  const std::uint64_t* Key(std::uint32_t id) const { return keys_.data() + id * words_; }

  std::uint64_t Hash(const std::uint64_t* key) const { return HashKey(key, words_); }

  // Makes room for `more` states, so that slots prefetched now stay where they are.
  void Reserve(std::size_t more) {
    while ((count_ + more) * 10 > SlotCount() * 7)
      Grow();
  }

  // Starts loading the slot where a key of this hash is looked up first.
  void Prefetch(std::uint64_t hash) const {
    __builtin_prefetch(&table_[(hash & (SlotCount() - 1)) * stride_]);
  }

  // The id of `key` (whose hash is `hash`), and whether it was added now.
  std::pair<std::uint32_t, bool> Insert(const std::uint64_t* key, std::uint64_t hash) {
    Reserve(1);
    const std::size_t mask = SlotCount() - 1;
    std::size_t slot = hash & mask;
    const std::size_t keyBytes = words_ * sizeof(std::uint64_t);
    for (;; slot = (slot + 1) & mask) {
      const std::uint32_t* entry = &table_[slot * stride_];
      if (entry[0] == kNoState) break;
      if (SameKey(entry + 1, key)) return {entry[0], false};
    }
    const auto id = static_cast<std::uint32_t>(count_++);
    std::uint32_t* entry = &table_[slot * stride_];
    entry[0] = id;
    std::memcpy(entry + 1, key, keyBytes);
    keys_.insert(keys_.end(), key, key + words_);
    return {id, true};
  }

  std::size_t Bytes() const { return CapacityBytes(keys_) + CapacityBytes(table_); }

 private:
  std::size_t SlotCount() const { return table_.size() / stride_; }

  bool SameKey(const std::uint32_t* stored, const std::uint64_t* key) const {
    for (std::size_t w = 0; w < words_; ++w) {
      std::uint64_t word;
      std::memcpy(&word, stored + 2 * w, sizeof word);
      if (word != key[w]) return false;
    }
    return true;
  }

  void Grow() {
    std::vector<std::uint32_t> larger(table_.size() * 2, kNoState);
    const std::size_t mask = SlotCount() * 2 - 1;
    for (std::uint32_t id = 0; id < count_; ++id) {
      std::size_t slot = HashKey(Key(id), words_) & mask;
      while (larger[slot * stride_] != kNoState)
        slot = (slot + 1) & mask;
      larger[slot * stride_] = id;
      std::memcpy(&larger[slot * stride_ + 1], Key(id), words_ * sizeof(std::uint64_t));
    }
    table_ = std::move(larger);
  }

  std::size_t words_;
  std::size_t stride_;  // 32-bit words per slot: the id, then the key
  std::size_t count_ = 0;
  std::vector<std::uint64_t> keys_;
  std::vector<std::uint32_t> table_;
};
// The blocks of one code: letters of one kind, or the blank blocks. Equal blocks are
// interchangeable, so a state keeps their cells sorted.
struct BlockGroup {
  std::uint8_t code = 0;
  int first = 0;  // first key slot
  int count = 0;
  int wordGroup = -1;  // index into the word's groups, or -1 when the word has no such letter
};

// The letters of the word that share one code, and where they sit in a placement.
struct WordGroup {
  std::string letter;
  int blockGroup = -1;       // the blocks that can stand for them; -1 when the board has none
  int first = 0;             // first target of the group within a placement
  std::vector<int> indices;  // their indices in the word
};

// A* over positions, the bound being the relaxed moves the word's letters still need. With a
// weight above 1 the bound counts that many times: the search then runs to the first
// solution it meets, which is quick but not always shortest.
class Search {
 public:
  Search(const CodeGrid& grid, const std::vector<std::string>& word, const SearchBudget& budget,
         const std::function<void(const SearchProgress&)>& onProgress, int weight)
      : board_(grid),
        word_(word),
        budget_(budget),
        onProgress_(onProgress),
        weight_(weight),
        size_(grid.Size()),
        cellCount_(size_ * size_),
        started_(Clock::now()),
        store_(0) {
    FindBlocks();
    FindWordGroups();
    ComputeDistances();
    FindPlacements();
    PlanPacking();
    store_ = StateStore(packedWords_.size());
    parentKey_.resize(rootKey_.size());
    childKey_.resize(rootKey_.size());
  }

  SolveResult Run();

 private:
  // The last move of a path: from state `parent`, move `move`.
  struct PathEnd {
    std::uint32_t parent = kNoState;
    std::uint16_t move = 0;
  };

  void FindBlocks();
  void FindWordGroups();
  void ComputeDistances();
  void FindPlacements();
  void DropHopelessPlacements();
  void PlanPacking();
  const std::uint64_t* Pack(const std::uint8_t* key);
  void Unpack(const std::uint64_t* packed, std::uint8_t* key) const;

  Cell CellOf(int cell) const { return {cell / size_, cell % size_}; }
  int IndexOf(Cell cell) const { return cell.row * size_ + cell.column; }
  bool IsWall(int cell) const { return board_.Code(board_.DefaultCode(cell)) == kWall; }
  int Distance(int from, int to) const {
    const std::uint8_t d = distance_[static_cast<std::size_t>(from * cellCount_ + to)];
    return d == kUnreachable ? kHopeless : d;
  }
  const int* Targets(int placement, const WordGroup& group) const {
    return &placements_[static_cast<std::size_t>(placement * static_cast<int>(word_.size()) +
                                                 group.first)];
  }

  int GroupCost(const std::uint8_t* blocks, int blockCount, const int* targets,
                int targetCount) const;
  int ExactAssignment(const std::uint8_t* blocks, int blockCount, const int* targets,
                      int targetCount, unsigned used) const;
  int PlacementCosts(const std::uint8_t* key);
  int ChildBound(const std::uint8_t* childKey, int movedGroup, int parentBound) const;

  void PlaceBlocks(const std::uint8_t* key);
  void ClearBlocks(const std::uint8_t* key);
  void SortMovedSlot(std::uint8_t* key, int slot) const;

  void Expand(std::uint32_t id);
  void Offer(std::uint32_t parent, const std::uint64_t* key, std::uint64_t hash, int g, int h,
             std::uint16_t move);
  void OfferChildren(std::uint32_t parent, int g);
  bool BudgetSpent() const;
  void Checkpoint(int lowerBound);
  std::vector<SolverMove> Path(PathEnd end) const;
  SolverMove DecodeMove(std::uint16_t move) const;
  double Elapsed() const { return std::chrono::duration<double>(Clock::now() - started_).count(); }
  std::size_t Bytes() const;
  SolveResult Finish(SolveStatus status, int lowerBound);

  SearchBoard board_;
  const std::vector<std::string>& word_;
  SearchBudget budget_;
  const std::function<void(const SearchProgress&)>& onProgress_;
  int weight_;
  int size_;
  int cellCount_;
  Clock::time_point started_;
  double lastProgress_ = 0;

  std::vector<BlockGroup> groups_;
  std::vector<int> slotGroup_;
  std::vector<std::uint8_t> rootKey_;
  std::vector<WordGroup> wordGroups_;
  std::vector<std::uint8_t> distance_;  // relaxed moves from cell to cell
  std::vector<int> placements_;         // word-length runs of target cells, grouped by letter
  int placementCount_ = 0;
  std::vector<int> costs_;   // per placement and word group, for the state being expanded
  std::vector<int> totals_;  // per placement, for the state being expanded

  // Packed keys: each block's cell numbered among the open cells, with as few bits as they
  // need; a group of many equal blocks is stored as a mask of open cells instead.
  std::vector<int> openIndex_;  // per cell; -1 for walls
  std::vector<std::uint8_t> openCells_;
  int cellBits_ = 0;
  std::vector<bool> groupAsMask_;
  std::vector<std::uint64_t> packedWords_;

  StateStore store_;
  std::vector<std::uint8_t> parentKey_;
  std::vector<std::uint8_t> childKey_;
  // The children of the state being expanded, gathered so that their table slots load
  // together rather than one after another.
  struct Child {
    std::uint64_t hash = 0;
    int h = 0;
    std::uint16_t move = 0;
  };
  std::vector<Child> children_;
  std::vector<std::uint64_t> childWords_;
  std::vector<std::uint32_t> parent_;
  std::vector<std::uint16_t> move_;
  std::vector<std::uint16_t> g_;
  std::vector<std::uint16_t> h_;
  std::vector<bool> expanded_;
  std::vector<std::vector<std::uint32_t>> buckets_;  // open states by g + h
  std::size_t cursor_ = 0;                           // lowest bucket that may hold states
  std::uint64_t expandedCount_ = 0;
  std::size_t peakBytes_ = 0;

  int bestCost_ = kHopeless;
  PathEnd best_;
};

void Search::FindBlocks() {
  std::vector<std::vector<std::uint8_t>> cellsByCode(256);
  for (int cell = 0; cell < cellCount_; ++cell) {
    const std::string_view code = board_.Code(board_.CurrentCode(cell));
    if (IsLetter(code) || code == kBlank) {
      cellsByCode[board_.CurrentCode(cell)].push_back(static_cast<std::uint8_t>(cell));
    }
  }
  for (std::size_t code = 0; code < cellsByCode.size(); ++code) {
    if (cellsByCode[code].empty()) continue;
    groups_.push_back({static_cast<std::uint8_t>(code), static_cast<int>(rootKey_.size()),
                       static_cast<int>(cellsByCode[code].size())});
    for (const std::uint8_t cell : cellsByCode[code]) {
      rootKey_.push_back(cell);
      slotGroup_.push_back(static_cast<int>(groups_.size() - 1));
    }
  }
}

void Search::PlanPacking() {
  openIndex_.assign(static_cast<std::size_t>(cellCount_), -1);
  for (int cell = 0; cell < cellCount_; ++cell) {
    if (IsWall(cell)) continue;
    openIndex_[static_cast<std::size_t>(cell)] = static_cast<int>(openCells_.size());
    openCells_.push_back(static_cast<std::uint8_t>(cell));
  }
  const int openCount = static_cast<int>(openCells_.size());
  while ((1 << cellBits_) < openCount)
    ++cellBits_;
  cellBits_ = std::max(cellBits_, 1);
  int bits = 0;
  for (const BlockGroup& group : groups_) {
    groupAsMask_.push_back(group.count * cellBits_ > openCount);
    bits += groupAsMask_.back() ? openCount : group.count * cellBits_;
  }
  packedWords_.assign(static_cast<std::size_t>(std::max(1, (bits + 63) / 64)), 0);
}

// Writes the packed form of `key` into packedWords_ and returns it.
const std::uint64_t* Search::Pack(const std::uint8_t* key) {
  std::fill(packedWords_.begin(), packedWords_.end(), 0);
  int at = 0;
  const auto put = [&](std::uint64_t value, int width) {
    packedWords_[static_cast<std::size_t>(at / 64)] |= value << (at % 64);
    if (at % 64 + width > 64) {
      packedWords_[static_cast<std::size_t>(at / 64 + 1)] |= value >> (64 - at % 64);
    }
    at += width;
  };
  const int openCount = static_cast<int>(openCells_.size());
  for (std::size_t g = 0; g < groups_.size(); ++g) {
    const BlockGroup& group = groups_[g];
    const auto open = [&](int slot) { return static_cast<std::uint64_t>(openIndex_[key[slot]]); };
    if (groupAsMask_[g]) {
      for (int slot = group.first; slot < group.first + group.count; ++slot) {
        const int bit = at + static_cast<int>(open(slot));
        packedWords_[static_cast<std::size_t>(bit / 64)] |= std::uint64_t{1} << (bit % 64);
      }
      at += openCount;
    } else {
      for (int slot = group.first; slot < group.first + group.count; ++slot)
        put(open(slot), cellBits_);
    }
  }
  return packedWords_.data();
}

// The inverse of Pack: the block cells, each group in increasing cell order.
void Search::Unpack(const std::uint64_t* packed, std::uint8_t* key) const {
  int at = 0;
  const auto get = [&](int width) {
    std::uint64_t value = packed[at / 64] >> (at % 64);
    if (at % 64 + width > 64) value |= packed[at / 64 + 1] << (64 - at % 64);
    at += width;
    return value & ((std::uint64_t{1} << width) - 1);
  };
  const int openCount = static_cast<int>(openCells_.size());
  for (std::size_t g = 0; g < groups_.size(); ++g) {
    const BlockGroup& group = groups_[g];
    int slot = group.first;
    if (groupAsMask_[g]) {
      for (int open = 0; open < openCount; ++open) {
        const int bit = at + open;
        if ((packed[bit / 64] >> (bit % 64)) & 1)
          key[slot++] = openCells_[static_cast<std::size_t>(open)];
      }
      at += openCount;
    } else {
      for (; slot < group.first + group.count; ++slot)
        key[slot] = openCells_[get(cellBits_)];
    }
  }
}

void Search::FindWordGroups() {
  int first = 0;
  for (std::size_t i = 0; i < word_.size(); ++i) {
    const auto same = [&](const WordGroup& group) { return group.letter == word_[i]; };
    auto found = std::find_if(wordGroups_.begin(), wordGroups_.end(), same);
    if (found == wordGroups_.end()) {
      wordGroups_.push_back(WordGroup{word_[i], -1, 0, {}});
      found = wordGroups_.end() - 1;
    }
    found->indices.push_back(static_cast<int>(i));
  }
  for (std::size_t w = 0; w < wordGroups_.size(); ++w) {
    WordGroup& wordGroup = wordGroups_[w];
    wordGroup.first = first;
    first += static_cast<int>(wordGroup.indices.size());
    for (std::size_t g = 0; g < groups_.size(); ++g) {
      if (board_.Code(groups_[g].code) != wordGroup.letter) continue;
      wordGroup.blockGroup = static_cast<int>(g);
      groups_[g].wordGroup = static_cast<int>(w);
    }
  }
}

// Relaxed distances: one relaxed move takes a block along a straight line of non-wall cells
// to any cell of it, or from any pad on it to a pad of the other kind. Every real move is one
// relaxed move (other blocks only shorten or stop a slide, a teleport needs a free partner),
// so these distances never exceed the real number of moves a block needs.
void Search::ComputeDistances() {
  distance_.assign(static_cast<std::size_t>(cellCount_ * cellCount_), kUnreachable);
  std::vector<int> queue;
  for (int source = 0; source < cellCount_; ++source) {
    if (IsWall(source)) continue;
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
      for (const Direction d : kDirections) {
        Cell at = CellOf(from);
        for (at = {at.row + d.dx, at.column + d.dy}; !IsWall(IndexOf(at));
             at = {at.row + d.dx, at.column + d.dy}) {
          reach(IndexOf(at));
          const std::string_view pad = board_.Code(board_.DefaultCode(IndexOf(at)));
          if (!IsPadCode(pad)) continue;
          const std::string_view partner = pad == kPadOpen ? kPadClose : kPadOpen;
          for (int cell = 0; cell < cellCount_; ++cell) {
            if (board_.Code(board_.DefaultCode(cell)) == partner) reach(cell);
          }
        }
      }
    }
  }
}

// Every run of cells where the word could read, in the three reading directions of the
// solution check. A state is solved exactly when the blocks fill one run: the bound is 0
// there and nowhere else, so the search asks IsSolved only where the bound is 0.
void Search::FindPlacements() {
  const int length = static_cast<int>(word_.size());
  std::vector<int> order;  // word letter indices, grouped as in wordGroups_
  for (const WordGroup& group : wordGroups_) {
    order.insert(order.end(), group.indices.begin(), group.indices.end());
  }
  constexpr std::array<Direction, 3> kReadings{kRight, kUp, kDown};
  std::vector<int> run(word_.size());
  for (int cell = 0; cell < cellCount_; ++cell) {
    for (const Direction d : kReadings) {
      const Cell start = CellOf(cell);
      const Cell end{start.row + d.dx * (length - 1), start.column + d.dy * (length - 1)};
      if (end.row < 0 || end.row >= size_ || end.column < 0 || end.column >= size_) continue;
      bool open = true;
      for (std::size_t k = 0; k < run.size(); ++k) {
        run[k] = IndexOf({start.row + d.dx * order[k], start.column + d.dy * order[k]});
        open = open && !IsWall(run[k]);
      }
      if (!open) continue;
      placements_.insert(placements_.end(), run.begin(), run.end());
      ++placementCount_;
    }
  }
}

// Distances only grow as blocks move (a cell a block can reach is reachable from where it
// came from), so a run out of reach at the start stays out of reach.
void Search::DropHopelessPlacements() {
  std::vector<int> kept;
  const std::size_t length = word_.size();
  for (int p = 0; p < placementCount_; ++p) {
    if (totals_[static_cast<std::size_t>(p)] >= kHopeless) continue;
    const auto run = placements_.begin() + static_cast<std::ptrdiff_t>(p * length);
    kept.insert(kept.end(), run, run + static_cast<std::ptrdiff_t>(length));
  }
  placements_ = std::move(kept);
  placementCount_ = static_cast<int>(placements_.size() / std::max<std::size_t>(length, 1));
}

int Search::ExactAssignment(const std::uint8_t* blocks, int blockCount, const int* targets,
                            int targetCount, unsigned used) const {
  if (targetCount == 0) return 0;
  int best = kHopeless;
  for (int b = 0; b < blockCount; ++b) {
    if (used & (1u << b)) continue;
    const int rest =
        ExactAssignment(blocks, blockCount, targets + 1, targetCount - 1, used | (1u << b));
    best = std::min(best, Distance(blocks[b], targets[0]) + rest);
  }
  return best;
}

// The fewest relaxed moves that bring blocks of one letter onto its targets, one block per
// target. Large groups of equal letters take each target's nearest block instead, which
// never overestimates either.
int Search::GroupCost(const std::uint8_t* blocks, int blockCount, const int* targets,
                      int targetCount) const {
  if (blockCount < targetCount) return kHopeless;
  if (blockCount == 1) return Distance(blocks[0], targets[0]);
  if (blockCount <= kExactAssignmentLimit) {
    return std::min(kHopeless, ExactAssignment(blocks, blockCount, targets, targetCount, 0));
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

// Fills costs_ and totals_ for the state `key`; returns its bound.
int Search::PlacementCosts(const std::uint8_t* key) {
  const std::size_t wordGroupCount = wordGroups_.size();
  costs_.assign(static_cast<std::size_t>(placementCount_) * wordGroupCount, 0);
  totals_.assign(static_cast<std::size_t>(placementCount_), 0);
  int bound = kHopeless;
  for (int p = 0; p < placementCount_; ++p) {
    int total = 0;
    for (std::size_t w = 0; w < wordGroupCount; ++w) {
      const WordGroup& wordGroup = wordGroups_[w];
      int cost = kHopeless;
      if (wordGroup.blockGroup >= 0) {
        const BlockGroup& blocks = groups_[static_cast<std::size_t>(wordGroup.blockGroup)];
        cost = GroupCost(key + blocks.first, blocks.count, Targets(p, wordGroup),
                         static_cast<int>(wordGroup.indices.size()));
      }
      costs_[static_cast<std::size_t>(p) * wordGroupCount + w] = cost;
      total += cost;
    }
    totals_[static_cast<std::size_t>(p)] = total;
    bound = std::min(bound, total);
  }
  return bound;
}

// The bound of a child that differs from the expanded state by one block of `movedGroup`:
// only that letter's costs change.
int Search::ChildBound(const std::uint8_t* childKey, int movedGroup, int parentBound) const {
  const BlockGroup& blocks = groups_[static_cast<std::size_t>(movedGroup)];
  if (blocks.wordGroup < 0) return parentBound;
  const WordGroup& wordGroup = wordGroups_[static_cast<std::size_t>(blocks.wordGroup)];
  const std::size_t wordGroupCount = wordGroups_.size();
  int bound = kHopeless;
  for (int p = 0; p < placementCount_; ++p) {
    const int others =
        totals_[static_cast<std::size_t>(p)] - costs_[static_cast<std::size_t>(p) * wordGroupCount +
                                                      static_cast<std::size_t>(blocks.wordGroup)];
    if (others >= bound) continue;
    bound = std::min(
        bound, others + GroupCost(childKey + blocks.first, blocks.count, Targets(p, wordGroup),
                                  static_cast<int>(wordGroup.indices.size())));
  }
  return std::min(bound, kHopeless);
}

void Search::PlaceBlocks(const std::uint8_t* key) {
  for (std::size_t slot = 0; slot < rootKey_.size(); ++slot) {
    board_.PutBlock(key[slot], groups_[static_cast<std::size_t>(slotGroup_[slot])].code);
  }
}

void Search::ClearBlocks(const std::uint8_t* key) {
  for (std::size_t slot = 0; slot < rootKey_.size(); ++slot)
    board_.RemoveBlock(key[slot]);
}

// Restores the order of the moved block's group after its cell changed.
void Search::SortMovedSlot(std::uint8_t* key, int slot) const {
  const BlockGroup& group =
      groups_[static_cast<std::size_t>(slotGroup_[static_cast<std::size_t>(slot)])];
  while (slot > group.first && key[slot - 1] > key[slot]) {
    std::swap(key[slot - 1], key[slot]);
    --slot;
  }
  while (slot + 1 < group.first + group.count && key[slot + 1] < key[slot]) {
    std::swap(key[slot + 1], key[slot]);
    ++slot;
  }
}

void Search::Expand(std::uint32_t id) {
  Unpack(store_.Key(id), parentKey_.data());
  const int g = g_[id];
  const int h = h_[id];
  PlaceBlocks(parentKey_.data());
  PlacementCosts(parentKey_.data());
  for (std::size_t slot = 0; slot < parentKey_.size(); ++slot) {
    const Cell start = CellOf(parentKey_[slot]);
    for (std::size_t d = 0; d < kDirections.size(); ++d) {
      Cell at = start;
      bool teleported = false;
      for (int steps = 0;; ++steps) {
        const SlideDecision decision =
            DecideSlideStep(board_, at.row, at.column, kDirections[d], steps);
        if (decision.kind == SlideDecision::Kind::kStop) break;
        MoveBlockCode(board_, at, decision.target);
        at = decision.target;
        teleported = decision.kind == SlideDecision::Kind::kTeleport;
        if (teleported) break;
      }
      if (at == start && !teleported) continue;  // a drag that moves nothing is no move
      std::memcpy(childKey_.data(), parentKey_.data(), childKey_.size());
      childKey_[slot] = static_cast<std::uint8_t>(IndexOf(at));
      SortMovedSlot(childKey_.data(), static_cast<int>(slot));
      const int childBound = ChildBound(childKey_.data(), slotGroup_[slot], h);
      const auto move = static_cast<std::uint16_t>((IndexOf(start) << 2) | d);
      if (childBound == 0 && g + 1 < bestCost_ && IsSolved(board_, word_)) {
        bestCost_ = g + 1;
        best_ = {id, move};
      }
      if (childBound < kHopeless) {
        const std::uint64_t* packed = Pack(childKey_.data());
        childWords_.insert(childWords_.end(), packed, packed + packedWords_.size());
        children_.push_back({store_.Hash(packed), childBound, move});
      }
      if (!(at == start)) MoveBlockCode(board_, at, start);
    }
  }
  ClearBlocks(parentKey_.data());
  OfferChildren(id, g + 1);
}

void Search::OfferChildren(std::uint32_t parent, int g) {
  store_.Reserve(children_.size());
  for (const Child& child : children_)
    store_.Prefetch(child.hash);
  for (std::size_t c = 0; c < children_.size(); ++c) {
    Offer(parent, &childWords_[c * packedWords_.size()], children_[c].hash, g, children_[c].h,
          children_[c].move);
  }
  children_.clear();
  childWords_.clear();
}

void Search::Offer(std::uint32_t parent, const std::uint64_t* key, std::uint64_t hash, int g, int h,
                   std::uint16_t move) {
  // A shortest search never expands a state whose bound reaches the best solution met, so
  // such states need no room.
  if (weight_ == 1 && g + h >= bestCost_) return;
  const auto [id, added] = store_.Insert(key, hash);
  if (added) {
    parent_.push_back(parent);
    move_.push_back(move);
    g_.push_back(static_cast<std::uint16_t>(g));
    h_.push_back(static_cast<std::uint16_t>(h));
    expanded_.push_back(false);
  } else if (g < g_[id]) {
    parent_[id] = parent;
    move_[id] = move;
    g_[id] = static_cast<std::uint16_t>(g);
    expanded_[id] = false;
  } else {
    return;
  }
  const auto f = static_cast<std::size_t>(g + weight_ * h);
  if (buckets_.size() <= f) buckets_.resize(f + 1);
  buckets_[f].push_back(id);
  cursor_ = std::min(cursor_, f);
}

bool Search::BudgetSpent() const {
  if (store_.Count() >= kLargestStateCount) return true;
  if (budget_.maxStates != 0 && store_.Count() >= budget_.maxStates) return true;
  if (budget_.cancel && budget_.cancel->load(std::memory_order_relaxed)) return true;
  return budget_.maxSeconds != 0 && Elapsed() >= budget_.maxSeconds;
}

void Search::Checkpoint(int lowerBound) {
  peakBytes_ = std::max(peakBytes_, Bytes());
  if (!onProgress_) return;
  const double now = Elapsed();
  if (now - lastProgress_ < 1.0) return;
  lastProgress_ = now;
  onProgress_({store_.Count(), lowerBound, now});
}

std::size_t Search::Bytes() const {
  std::size_t bytes = store_.Bytes() + CapacityBytes(parent_) + CapacityBytes(move_) +
                      CapacityBytes(g_) + CapacityBytes(h_) + expanded_.capacity() / 8 +
                      CapacityBytes(distance_) + CapacityBytes(placements_);
  for (const auto& bucket : buckets_)
    bytes += CapacityBytes(bucket);
  return bytes;
}

SolverMove Search::DecodeMove(std::uint16_t move) const {
  return {CellOf(move >> 2), kDirections[move & 3]};
}

std::vector<SolverMove> Search::Path(PathEnd end) const {
  std::vector<SolverMove> moves{DecodeMove(end.move)};
  for (std::uint32_t id = end.parent; parent_[id] != kNoState; id = parent_[id]) {
    moves.push_back(DecodeMove(move_[id]));
  }
  std::reverse(moves.begin(), moves.end());
  return moves;
}

SolveResult Search::Finish(SolveStatus status, int lowerBound) {
  peakBytes_ = std::max(peakBytes_, Bytes());
  SolveResult result;
  result.status = status;
  result.lowerBound = lowerBound;
  if (bestCost_ < kHopeless) {
    result.moves = Path(best_);
  }
  result.statesStored = store_.Count();
  result.statesExpanded = expandedCount_;
  result.peakBytes = peakBytes_;
  result.seconds = Elapsed();
  return result;
}

SolveResult Search::Run() {
  const int rootBound = PlacementCosts(rootKey_.data());
  if (rootBound >= kHopeless) {
    store_.Insert(Pack(rootKey_.data()), store_.Hash(packedWords_.data()));
    return Finish(SolveStatus::kUnsolvable, 0);
  }
  DropHopelessPlacements();
  if (IsSolved(board_, word_)) {
    store_.Insert(Pack(rootKey_.data()), store_.Hash(packedWords_.data()));
    return Finish(SolveStatus::kSolved, 0);
  }
  ClearBlocks(rootKey_.data());
  const std::uint64_t* root = Pack(rootKey_.data());
  Offer(kNoState, root, store_.Hash(root), 0, rootBound, 0);
  const bool firstSolutionEnds = weight_ > 1;
  for (;;) {
    while (cursor_ < buckets_.size() && buckets_[cursor_].empty()) {
      std::vector<std::uint32_t>().swap(buckets_[cursor_]);
      ++cursor_;
    }
    if (cursor_ == buckets_.size()) {
      return bestCost_ < kHopeless ? Finish(SolveStatus::kSolved, bestCost_)
                                   : Finish(SolveStatus::kUnsolvable, 0);
    }
    const int f = static_cast<int>(cursor_);
    if (f >= bestCost_ || (firstSolutionEnds && bestCost_ < kHopeless)) {
      return Finish(SolveStatus::kSolved, bestCost_);
    }
    const std::uint32_t id = buckets_[cursor_].back();
    buckets_[cursor_].pop_back();
    if (expanded_[id] || g_[id] + weight_ * h_[id] != f) continue;
    expanded_[id] = true;
    Expand(id);
    if ((++expandedCount_ & 1023) == 0) {
      if (BudgetSpent()) return Finish(SolveStatus::kBudgetExhausted, f);
      Checkpoint(f);
    }
  }
}

}  // namespace

std::string MoveText(const SolverMove& move) {
  const auto d = std::find(kDirections.begin(), kDirections.end(), move.direction);
  return std::to_string(move.from.row) + "," + std::to_string(move.from.column) +
         kDirectionLetters[static_cast<std::size_t>(d - kDirections.begin())];
}

SolveResult SolveBoard(const CodeGrid& board, const std::vector<std::string>& word,
                       const SearchBudget& budget,
                       const std::function<void(const SearchProgress&)>& onProgress) {
  if (board.Size() > kLargestSolverBoard) {
    throw std::invalid_argument("the solver takes boards of at most 16 x 16");
  }
  if (!board.WallRingIntact()) throw std::invalid_argument("the board's wall ring is broken");
  const bool lettersOnly = std::all_of(word.begin(), word.end(), [](const std::string& letter) {
    return IsLetter(letter) &&
           SplitCharacters(letter).value_or(std::vector<std::string>{}).size() == 1;
  });
  if (word.empty() || !lettersOnly) throw std::invalid_argument("the word must be letters");
  SolveResult result = Search(board, word, budget, onProgress, 1).Run();
  if (result.status != SolveStatus::kBudgetExhausted || !result.moves.empty()) return result;
  // Undecided and no solution met: a quick greedy search finds one to show beside the bound.
  const SearchBudget quick{budget.maxStates, budget.maxSeconds / 4, budget.cancel};
  const SolveResult greedy = Search(board, word, quick, onProgress, kGreedyWeight).Run();
  result.moves = greedy.moves;
  result.statesStored += greedy.statesStored;
  result.statesExpanded += greedy.statesExpanded;
  result.peakBytes = std::max(result.peakBytes, greedy.peakBytes);
  result.seconds += greedy.seconds;
  return result;
}

}  // namespace glisse
