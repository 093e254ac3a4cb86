// The 104 built-in levels, four stages of 26, as fixed data in the program.
#pragma once

#include <algorithm>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace glisse {

inline constexpr int kLevelsPerStage = 26;
inline constexpr int kStageCount = 4;

struct CatalogueEntry {
  std::string_view word;
  std::string_view board;  // rows from the top of the screen down, joined by '/'
  std::string_view message;
  float scale;
};

// True when every entry holds a word and a board. A stage array given fewer entries than
// its size pads itself with empty ones, so the catalogue checks this when it is compiled.
constexpr bool EveryEntryFilled(std::span<const CatalogueEntry> stage) {
  return std::none_of(stage.begin(), stage.end(), [](const CatalogueEntry& entry) {
    return entry.word.empty() || entry.board.empty();
  });
}

// The 26 levels of stage `stageIndex` (0-based), in play order; empty for an index outside
// 0..kStageCount-1.
std::span<const CatalogueEntry> CatalogueStage(int stageIndex);

// The entry of catalogue level `levelNum`, counted from 1 across the stages; the number must
// be one of the catalogue's.
const CatalogueEntry& CatalogueLevel(int levelNum);

// The rows of a catalogue board, top row first.
std::vector<std::string> SplitBoardRows(std::string_view board);

}  // namespace glisse
