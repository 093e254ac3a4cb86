// Routes one pointer event to the UI under the pointer first, then to world colliders
// behind it.
//
// The target under the pointer:
//   - UI: among enabled canvases (higher sortingOrder on top, and within a canvas whatever is
//     drawn later), the topmost enabled Graphic with raycastTarget on an active object whose
//     displayed rectangle holds the point and whose enclosing CanvasGroups all block
//     raycasts. A fully transparent Image still catches the pointer. The target is the hit
//     object itself, unless it carries no Button and one of its parents does: then the
//     nearest such parent (an icon or label inside a button presses the button).
//   - A finger (an event with a fingerSize) that lands on no button, nor on a world collider,
//     presses the nearest button drawn in front of whatever it hit whose rectangle, grown
//     about its centre to at least fingerSize each way, holds the point.
//   - World, only when no UI caught the point: among enabled BoxCollider2D on active objects
//     holding the main camera's world point, the one whose object's SpriteRenderer has the
//     highest sortingOrder (none counts as 0); ties go to the later one in the hierarchy.
//
// Every pointer event moves the pointer and updates the hover: exit to the old target and
// enter to the new one when they differ. A press sends down to its target; once the pointer
// is kDragThreshold pixels from the press, begin-drag and then drag on that and every later
// move; a release sends up, then click when it is over the press target, then end-drag. A
// cancelled press sends up and end-drag, never click. A finger lifted or cancelled then
// leaves its target too (exit): between touches a touch screen has no pointer over anything.
// Hooks go to every active, enabled component of the target object.
#pragma once

#include "engine/input.h"

namespace engine {

class Engine;
class Object;

class PointerDispatcher {
 public:
  static void Dispatch(Engine& engine, const PlatformEvent& event);

  // The object a pointer event at this screen point would go to, or nullptr; `fingerSize`
  // as PlatformEvent's.
  static Object* TargetAt(const Engine& engine, Vec2 screen, float fingerSize = 0);

 private:
  static void UpdateHover(Input& input, Object* under);
  static void Press(Input& input, Object* under);
  static void Move(Input& input);
  static void Release(Input& input, Object* under);
};

}  // namespace engine
