// The moves made on one board, for the move counter and undo. A move is a drag that moved
// or teleported a block; it is recorded when the block comes to rest. Undo takes the last
// one back: the block's record returns to where the move began and the block glides there.
// The bomb and the shuffle change the board in ways no undo restores, so they drop the
// history (the count stays). The history lives on the board object: a restart or the next
// level starts a fresh one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/routine.h"
#include "game/board/board_rules.h"
#include "game/board/code_grid.h"

namespace glisse {

class Letter;
class Level;

// A number of moves in words: "0 coup", "1 coup", "7 coups".
std::string MovesText(int n);

class MoveHistory : public engine::Component {
 public:
  struct Move {
    engine::Handle<Letter> block;
    Cell from;
    Cell to;
  };

  // Moves made on this board, less the ones taken back.
  int MoveCount() const { return moveCount_; }
  bool CanUndo() const { return !moves_.empty(); }
  // The move Undo would take back, or nullptr.
  const Move* LastMove() const { return moves_.empty() ? nullptr : &moves_.back(); }
  // Changes whenever the position changes through this history or is declared changed
  // (bomb, shuffle), so that watchers know when to look again.
  std::uint64_t Version() const { return version_; }

  // Called by a block whose move has ended on its cell, having begun on `from`.
  void Record(Letter& block, Cell from);
  // Called by a block as a drag or a key sets it sliding from `from`, before it moves: the
  // board's rules decide at once where it comes to rest, so a watcher may look at that
  // position before the block gets there.
  void NoteSlideBegun(Cell from, Direction direction);
  // The position the latest slide begun comes to rest on (nothing when it moves no block),
  // and how many slides have begun on this board.
  const std::optional<CodeGrid>& Heading() const { return heading_; }
  std::uint64_t SlidesBegun() const { return slidesBegun_; }
  // Takes the last move back. Refused (false) while the move gate is shut, exactly like a
  // drag, or when there is nothing to take back.
  bool Undo();
  // Forgets every move; the position changed in a way undo cannot restore.
  void Clear();

  // The history of `level`'s board, or nullptr.
  static MoveHistory* Of(const Level& level);

 private:
  engine::Routine GlideBack(engine::Handle<Letter> block);

  std::vector<Move> moves_;
  int moveCount_ = 0;
  std::uint64_t version_ = 0;
  std::optional<CodeGrid> heading_;
  std::uint64_t slidesBegun_ = 0;
};

}  // namespace glisse
