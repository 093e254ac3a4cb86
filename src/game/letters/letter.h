// A movable block on the board (a letter or a blank): the drag gesture, the slide with
// its teleports, and the block's animations.
#pragma once

#include "engine/audio.h"
#include "engine/component.h"
#include "engine/engine.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "engine/world.h"
#include "game/board/board_rules.h"

namespace glisse {

class Level;

class Letter : public engine::Component {
 public:
  int x = 0;  // row of the block's cell
  int y = 0;  // column of the block's cell
  engine::Handle<engine::TextMesh> letterText;
  engine::Sound dragSound;
  // Played, with a small nudge, when a drag pushes the block against what stops it.
  engine::Sound bumpSound;
  engine::Prefab wallCollisionEffect, teleportEffect;

  void Start() override;
  void OnPointerEnter() override;
  void OnPointerExit() override;
  void OnBeginDrag() override;
  void OnDrag() override;
  void OnEndDrag() override;

  // Lights the block up (warm tint, a little larger): it is part of the word just made.
  void LightUp();

  // What an accepted drag in direction `d` does (the keyboard's way to move the block).
  void Push(Direction d);

  // Moves the block's record to the free cell (newX, newY); its picture stays put.
  void ChangeTile(int newX, int newY);
  // The shuffle glide to the block's (already recorded) cell, `w` = place in the shuffle.
  engine::Routine TranslateToPos(int w);

 private:
  void CheckDrag();
  void Slide(Direction d);
  engine::Routine Bump(Direction d);
  engine::Routine Glow();
  void MoveTile(int dx, int dy);
  bool CheckTeleport();
  void ReportIfSolved();
  engine::Routine TranslateTile(int dx, int dy);
  engine::Routine ScaleChange(float modifier);
  engine::Routine ScaleUp();

  engine::Vec3 PointerWorldPoint() const;
  engine::Vec3 CellPosition() const;
  void PlayDragSound();
  // Tells the board's move history that the slide begun on slideFrom has ended.
  void NoteMoveEnded();

  engine::Vec2 dragDelta;
  engine::Vec3 startPos;
  engine::Vec3 endPos;
  engine::Handle<Level> level;
  engine::Vec3 startScale;
  int moveNum = 0;
  Cell slideFrom;  // where the block stood when the current slide began
  // The current gesture has moved the block or bumped it: one bump per gesture at most.
  bool gestureAnswered = false;
  // The current gesture sent the block through the pads: it moves the block no further.
  bool gestureTeleported = false;
};

}  // namespace glisse
