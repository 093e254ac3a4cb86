// Playing a board from the keyboard. The arrow keys move a focus ring from block to block;
// Space or Enter picks the focused block up (the ring turns gold and grows), an arrow key
// then slides it, and a second Space (or Escape, through EscapeKey, or Tab or Shift+Tab,
// which take the focus to the level's buttons) puts it down. While the bomb waits, the arrow
// keys move the ring over the free cells instead, Space or Enter bombs the one it shows, and
// Escape (through EscapeKey) cancels the bomb.
// Ctrl+Z and Backspace take the last move back. All of it only while a level is in play with
// no panel over it.
#pragma once

#include <optional>

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/handle.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/ui_focus.h"
#include "game/board/board_rules.h"

namespace glisse {

class Letter;
class Level;

class BoardKeys : public engine::Component {
 public:
  engine::Prefab focusRingPrefab;

  void Update() override;

  // Puts a held block down; true when one was held.
  bool PutDown();
  Letter* Focused() const { return focus_.Get(); }
  // A level is in play with no panel over it: the arrow keys are the board's.
  bool TakesKeys() const { return BoardInPlay() != nullptr; }
  // The menus' keyboard focus: while it shows on a button (Tab reaches the level's own
  // buttons), Space and Enter press that button instead of picking a block up.
  engine::Handle<engine::FocusNavigator> menuFocus;
  bool Holding() const { return holding_ && focus_; }

 private:
  Level* BoardInPlay() const;
  void FollowBoard(Level& board);
  void OnKey(engine::Key key, Level& board);
  void OnBombKey(engine::Key key, Level& board);
  void MoveFocus(Level& board, Direction d);
  void PlaceRing(Level& board);

  engine::Handle<Level> board_;
  engine::Handle<Letter> focus_;
  bool holding_ = false;
  // The free cell the ring shows while the bomb waits, once an arrow key has aimed it.
  std::optional<Cell> bombTarget_;
  engine::Handle<engine::Object> ring_;
};

}  // namespace glisse
