// The positions a search has met, written down compactly: each block's cell numbered among
// the board's open cells with as few bits as they need (a large group of equal blocks as a
// mask of open cells instead), stored once in chunks that never move, with an open-address
// table of ids for finding a position again. Every allocation is counted against a byte
// budget first, so the store never holds more than it was allowed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/solver/block_layout.h"
#include "game/solver/large_memory.h"
#include "game/solver/slide_board.h"

namespace glisse::solver {

inline constexpr std::uint32_t kNoState = 0xFFFFFFFFu;
// The most 64-bit words a packed position may take.
inline constexpr std::size_t kLongestKey = 8;

// A growing array in chunks of 2^chunkBits elements: growing never copies what it holds.
template <class T, int chunkBits = 18>
class ChunkedArray {
 public:
  static constexpr std::size_t kChunk = std::size_t{1} << chunkBits;

  std::size_t Size() const { return size_; }
  T& operator[](std::size_t i) { return chunks_[i / kChunk][i % kChunk]; }
  const T& operator[](std::size_t i) const { return chunks_[i / kChunk][i % kChunk]; }
  // True when the next PushBack needs a new chunk.
  bool Full() const { return size_ == Capacity(); }
  std::size_t Capacity() const { return chunks_.size() * kChunk; }
  static constexpr std::size_t ChunkBytes() { return kChunk * sizeof(T); }
  void PushBack(const T& value) {
    if (Full()) chunks_.push_back(MakeLargeArray<T>(kChunk));
    (*this)[size_++] = value;
  }
  void PopBack() { --size_; }
  const T& Back() const { return (*this)[size_ - 1]; }
  bool Empty() const { return size_ == 0; }
  void Clear() {
    chunks_.clear();
    size_ = 0;
  }
  std::size_t Bytes() const {
    return chunks_.size() * ChunkBytes() + chunks_.capacity() * sizeof(chunks_[0]);
  }

 private:
  std::vector<LargeArray<T>> chunks_;
  std::size_t size_ = 0;
};

class StateStore {
 public:
  StateStore(const SlideBoard& board, const BlockLayout& layout);

  std::size_t Count() const { return count_; }
  std::size_t KeyWords() const { return words_; }
  std::size_t BytesPerState() const { return words_ * sizeof(std::uint64_t); }

  // Packs a position (one cell per slot) into `packed` (KeyWords() words).
  void Pack(const CellId* key, std::uint64_t* packed) const;
  // Rewrites, in `packed` (the packing of `before`), the slots first .. last from `after`,
  // which differs from `before` in those slots only.
  void Repack(const CellId* before, const CellId* after, int first, int last,
              std::uint64_t* packed) const;
  void Unpack(std::uint32_t id, CellId* key) const;
  static std::uint64_t Hash(const std::uint64_t* packed, std::size_t words);

  // The id of the packed position, or kNoState when it was never added.
  std::uint32_t Find(const std::uint64_t* packed, std::uint64_t hash) const;
  // Adds a packed position known to be new; returns its id.
  std::uint32_t Add(const std::uint64_t* packed, std::uint64_t hash);
  void Prefetch(std::uint64_t hash) const { __builtin_prefetch(&table_[hash & (tableSize_ - 1)]); }
  // Once the table slot has loaded: starts loading the key of the first entry there whose
  // hash matches, the one Find will most likely compare.
  void PrefetchKey(std::uint64_t hash) const;

  // The bytes that adding one more position may take on top of Bytes(): a new key chunk,
  // and a larger table with the old one still held while it is filled.
  std::size_t NextGrowthBytes() const;
  std::size_t Bytes() const;

 private:
  bool SameKey(std::uint32_t id, const std::uint64_t* packed) const;
  void Grow();
  static LargeArray<std::uint64_t> EmptyTable(std::size_t size);

  std::size_t words_ = 1;
  std::vector<int> openIndex_;  // per cell; -1 for walls
  std::vector<CellId> openCells_;
  int cellBits_ = 1;
  std::vector<bool> groupAsMask_;
  // Where each slot's cell goes: its bits, or the first bit of its group's mask.
  struct SlotBits {
    int offset = 0;
    bool asMask = false;
  };
  std::vector<SlotBits> slotBits_;

  std::size_t count_ = 0;
  ChunkedArray<std::uint64_t> keys_;
  // Slots: the high 32 bits the hash's low 32 bits, the low 32 bits the id + 1; 0 is empty.
  // At most 2^32 slots, so the slot of an entry never needs more of the hash than that.
  LargeArray<std::uint64_t> table_;
  std::size_t tableSize_ = 0;
};

}  // namespace glisse::solver
