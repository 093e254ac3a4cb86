// Presents a live board's tile grid to the pure board rules, so the running game and the
// tools apply one and the same rule.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/handle.h"
#include "game/board/tile.h"

namespace glisse {

class TileBoard {
 public:
  using Grid = std::vector<std::vector<engine::Handle<Tile>>>;

  explicit TileBoard(const Grid& grid) : grid_(grid) {}

  int Size() const { return static_cast<int>(grid_.size()); }
  std::string_view DefaultValue(int r, int c) const { return At(r, c).defaultValue; }
  std::string_view CurrentValue(int r, int c) const { return At(r, c).currentValue; }
  void SetCurrentValue(int r, int c, std::string_view code) { At(r, c).currentValue = code; }

 private:
  Tile& At(int r, int c) const {
    return *grid_[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
  }
  const Grid& grid_;
};

}  // namespace glisse
