/*
 * Turns positions into fixed-length bit keys and gives each distinct key a numeric id. The
 * constructor fixes the bit layout for one board and block layout, and Pack, Repack and Unpack all
 * follow it. A caller packs a position, hashes the words, asks Find, and calls Add with the same
 * words and hash only if nothing was found. Keys are appended in id order and stay in place, while
 * the hash table holds only tags and ids and is rebuilt as it fills.
 */
#include "game/solver/state_store.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

namespace glisse::solver {
namespace {

// A power of two, as Grow's doubling keeps it, because slots are picked with hash & (size - 1).
constexpr std::size_t kFirstTableSize = std::size_t{1} << 12;

// Each step can be undone (the multipliers are odd), so two different inputs never give the same
// result. The last shift brings high bits down into the low ones that choose the slot.
std::uint64_t Mix(std::uint64_t h) {
  h ^= h >> 31;
  h *= 0x7fb5d329728ea185ULL;
  h ^= h >> 27;
  h *= 0x81dadef4bc2dd44dULL;
  return h ^ (h >> 33);
}

// Slots keep the low 32 bits of a position's hash beside its id.
constexpr std::uint64_t kTagMask = 0xFFFFFFFFULL;

// The table is grown before it is more than this full (in tenths).
constexpr std::size_t kLoadTenths = 6;

}  // namespace

StateStore::StateStore(const SlideBoard& board, const BlockLayout& layout)
    : openIndex_(static_cast<std::size_t>(board.CellCount()), -1),
      table_(EmptyTable(kFirstTableSize)),
      tableSize_(kFirstTableSize) {
  for (int cell = 0; cell < board.CellCount(); ++cell) {
    if (board.IsWall(cell)) continue;
    openIndex_[static_cast<std::size_t>(cell)] = static_cast<int>(openCells_.size());
    openCells_.push_back(static_cast<CellId>(cell));
  }
  const int openCount = static_cast<int>(openCells_.size());
  while ((1 << cellBits_) < openCount)
    ++cellBits_;
  int bits = 0;
  for (const BlockGroup& group : layout.Groups()) {
    // A group becomes a mask when that is shorter. With 100 open cells a cell takes 7 bits: 14
    // equal blocks need 98 bits and stay as cells, 15 would need 105 and become a 100-bit mask.
    groupAsMask_.push_back(group.count * cellBits_ > openCount);
    for (int slot = 0; slot < group.count; ++slot) {
      // All slots of a mask group share the offset of its first bit, so the mask does not record
      // which slot held which cell.
      slotBits_.push_back(
          {groupAsMask_.back() ? bits : bits + slot * cellBits_, groupAsMask_.back()});
    }
    bits += groupAsMask_.back() ? openCount : group.count * cellBits_;
  }
  words_ = static_cast<std::size_t>(std::max(1, (bits + 63) / 64));
  // Unpack copies a key into a local buffer sized from this limit, so a longer key must be refused
  // here.
  if (words_ > kLongestKey) throw std::invalid_argument("the board holds too many blocks");
}

// Every cell in the key must be open, since a wall's index is -1. A mask group comes back from
// Unpack in increasing cell order, whatever order its slots had here.
void StateStore::Pack(const CellId* key, std::uint64_t* packed) const {
  std::fill(packed, packed + words_, 0);
  for (std::size_t slot = 0; slot < slotBits_.size(); ++slot) {
    const SlotBits& bits = slotBits_[slot];
    const auto open = static_cast<std::uint64_t>(openIndex_[key[slot]]);
    if (bits.asMask) {
      const int at = bits.offset + static_cast<int>(open);
      packed[at / 64] |= std::uint64_t{1} << (at % 64);
      continue;
    }
    const int shift = bits.offset % 64;
    packed[bits.offset / 64] |= open << shift;
    // A cell may straddle two words: 7 bits at shift 60 leave 4 bits in this word and put the
    // other 3 in the next.
    if (shift + cellBits_ > 64) packed[bits.offset / 64 + 1] |= open >> (64 - shift);
  }
}

void StateStore::Repack(const CellId* before, const CellId* after, int first, int last,
                        std::uint64_t* packed) const {
  for (int slot = first; slot <= last; ++slot) {
    const SlotBits& bits = slotBits_[static_cast<std::size_t>(slot)];
    const auto open = static_cast<std::uint64_t>(openIndex_[after[slot]]);
    if (bits.asMask) {
      const int was = bits.offset + openIndex_[before[slot]];
      // Only clear here, as one slot's new cell may be another's old one. If two slots go from
      // cells 3, 5 to 5, 9, setting 5 for the first and then clearing 5 for the second would lose
      // a block.
      packed[was / 64] &= ~(std::uint64_t{1} << (was % 64));
      continue;
    }
    const std::uint64_t mask = (std::uint64_t{1} << cellBits_) - 1;
    const int shift = bits.offset % 64;
    std::uint64_t& word = packed[bits.offset / 64];
    word = (word & ~(mask << shift)) | (open << shift);
    if (shift + cellBits_ > 64) {
      std::uint64_t& next = packed[bits.offset / 64 + 1];
      next = (next & ~(mask >> (64 - shift))) | (open >> (64 - shift));
    }
  }
  // A mask group's new cells are set once every old one is cleared.
  for (int slot = first; slot <= last; ++slot) {
    const SlotBits& bits = slotBits_[static_cast<std::size_t>(slot)];
    if (!bits.asMask) continue;
    const int at = bits.offset + openIndex_[after[slot]];
    packed[at / 64] |= std::uint64_t{1} << (at % 64);
  }
}

void StateStore::Unpack(std::uint32_t id, CellId* key) const {
  std::uint64_t packed[kLongestKey + 1];  // one word more, for a cell that spills past the end
  for (std::size_t w = 0; w < words_; ++w)
    packed[w] = keys_[id * words_ + w];
  packed[words_] = 0;
  const std::uint64_t cellMask = (std::uint64_t{1} << cellBits_) - 1;
  const int openCount = static_cast<int>(openCells_.size());
  const auto slots = static_cast<int>(slotBits_.size());
  for (int slot = 0; slot < slots;) {
    const SlotBits& bits = slotBits_[static_cast<std::size_t>(slot)];
    const int word = bits.offset / 64;
    const int shift = bits.offset % 64;
    if (!bits.asMask) {
      std::uint64_t value = packed[word] >> shift;
      if (shift + cellBits_ > 64) value |= packed[word + 1] << (64 - shift);
      key[slot++] = openCells_[value & cellMask];
      continue;
    }
    // A group kept as a mask: its slots take the set bits in increasing order.
    for (int open = 0; open < openCount;) {
      // Reads the mask up to the next word boundary or its own end. A 100-bit mask at offset 50 is
      // read as 14, 64 and 22 bits. The blocks of a group must stand on distinct cells, so that
      // there is one set bit per slot.
      const int at = bits.offset + open;
      const std::uint64_t rest = packed[at / 64] >> (at % 64);
      const int chunk = std::min(openCount - open, 64 - at % 64);
      // Bits above the chunk belong to whatever follows the mask and are dropped. A full chunk is
      // handled apart because shifting by 64 is undefined.
      std::uint64_t set = chunk == 64 ? rest : rest & ((std::uint64_t{1} << chunk) - 1);
      for (; set != 0; set &= set - 1)
        key[slot++] = openCells_[static_cast<std::size_t>(open + std::countr_zero(set))];
      open += chunk;
    }
  }
}

std::uint64_t StateStore::Hash(const std::uint64_t* packed, std::size_t words) {
  std::uint64_t h = 0x9E3779B97F4A7C15ULL;
  for (std::size_t w = 0; w < words; ++w)
    h = Mix(h ^ packed[w]);
  return h;
}

bool StateStore::SameKey(std::uint32_t id, const std::uint64_t* packed) const {
  for (std::size_t w = 0; w < words_; ++w) {
    // Read word by word through the index, because a key can cross from one chunk into the next
    // when words_ does not divide the chunk size.
    if (keys_[id * words_ + w] != packed[w]) return false;
  }
  return true;
}

std::uint32_t StateStore::Find(const std::uint64_t* packed, std::uint64_t hash) const {
  const std::size_t mask = tableSize_ - 1;
  const std::uint64_t tag = hash & kTagMask;
  // The load limit leaves empty slots, so the probe ends. Entries are never removed, so the first
  // empty slot proves the position absent.
  for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const std::uint64_t entry = table_[slot];
    if (entry == 0) return kNoState;
    const auto id = static_cast<std::uint32_t>(entry) - 1;
    // Different positions can share a tag, so only the full key comparison decides.
    if ((entry >> 32) == tag && SameKey(id, packed)) return id;
  }
}

void StateStore::PrefetchKey(std::uint64_t hash) const {
  const std::size_t mask = tableSize_ - 1;
  const std::uint64_t tag = hash & kTagMask;
  for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const std::uint64_t entry = table_[slot];
    if (entry == 0) return;
    if ((entry >> 32) == tag) {
      __builtin_prefetch(&keys_[(static_cast<std::uint32_t>(entry) - 1) * words_]);
      return;
    }
  }
}

std::uint32_t StateStore::Add(const std::uint64_t* packed, std::uint64_t hash) {
  // Growing comes before the probe because the slot depends on the table size. With 4096 slots,
  // 2457 positions fit and adding the 2458th doubles the table.
  if ((count_ + 1) * 10 > tableSize_ * kLoadTenths) Grow();
  const std::size_t mask = tableSize_ - 1;
  std::size_t slot = hash & mask;
  while (table_[slot] != 0)
    slot = (slot + 1) & mask;
  const auto id = static_cast<std::uint32_t>(count_++);
  // Storing id + 1 keeps the entry of id 0 from looking empty when its tag is 0 too.
  table_[slot] = ((hash & kTagMask) << 32) | (std::uint64_t{id} + 1);
  for (std::size_t w = 0; w < words_; ++w)
    keys_.PushBack(packed[w]);
  return id;
}

LargeArray<std::uint64_t> StateStore::EmptyTable(std::size_t size) {
  LargeArray<std::uint64_t> table = MakeLargeArray<std::uint64_t>(size);
  std::fill(table.get(), table.get() + size, 0);
  return table;
}

// The slot of an entry follows from its tag, the hash's low bits, so growing reads no key.
void StateStore::Grow() {
  const std::size_t largerSize = tableSize_ * 2;
  LargeArray<std::uint64_t> larger = EmptyTable(largerSize);
  const std::size_t mask = largerSize - 1;
  for (std::size_t old = 0; old < tableSize_; ++old) {
    const std::uint64_t entry = table_[old];
    if (entry == 0) continue;
    // One more hash bit now counts: going from 4096 to 8192 slots, an entry whose probe began at 5
    // now begins at 5 or 4101. Entries are already distinct, so none are compared.
    std::size_t slot = (entry >> 32) & mask;
    while (larger[slot] != 0)
      slot = (slot + 1) & mask;
    larger[slot] = entry;
  }
  table_ = std::move(larger);
  tableSize_ = largerSize;
}

std::size_t StateStore::NextGrowthBytes() const {
  std::size_t bytes = 0;
  // These two conditions must stay in step with PushBack and Add. One chunk is enough, as a key is
  // far shorter than a chunk.
  if (keys_.Size() + words_ > keys_.Capacity()) bytes += ChunkedArray<std::uint64_t>::ChunkBytes();
  // Doubling 4096 slots asks for 65536 new bytes, while the old 32768 are still counted in
  // Bytes().
  if ((count_ + 1) * 10 > tableSize_ * kLoadTenths) bytes += 2 * tableSize_ * sizeof(std::uint64_t);
  return bytes;
}

// Keys count by whole chunks, so the figure rises in steps and not with each position.
std::size_t StateStore::Bytes() const {
  return keys_.Bytes() + tableSize_ * sizeof(std::uint64_t) + openIndex_.capacity() * sizeof(int);
}

}  // namespace glisse::solver
