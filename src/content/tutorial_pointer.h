// The first level's tutorial, laid over the board: the finger slides from the block of the
// next move of a shortest solution in that move's direction, an arrow beside the block
// points the same way, and the explanation sits in a free band over or under the board.
// It follows the solver's answer after every move.
#pragma once

#include "content/swipe_hint.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/ui.h"

namespace glisse {

class Level;

class TutorialPointer : public engine::Component {
 public:
  engine::Handle<SwipeHint> finger;
  engine::Handle<engine::RectTransform> arrow, plate;
  engine::Handle<engine::Text> text;
  engine::Handle<engine::Canvas> canvas;
  // Canvas units from the bottom edge that the explanation keeps clear of (the power-ups),
  // and from the top edge (the word strip and the row of the move counter).
  float barTop = 0;
  float rowBottom = 0;

  void Update() override;

 private:
  engine::Vec2 CanvasPoint(engine::Vec3 world) const;
  void PlacePlate(const Level& board);
};

}  // namespace glisse
