// Where UI objects sit on screen and what their canvas groups add up to, worked out from
// their canvas down. Layout queries, drawing and pointer raycasts all use these, so the UI
// is hit exactly where it is drawn.
#pragma once

#include <functional>

#include "engine/ui.h"

namespace engine {

class Engine;
class Object;

// A UI object's place on screen with its own and its parents' scale applied.
struct UiFrame {
  Rect rect;                 // screen pixels, min <= max
  Vec2 pixelsPerUnit{1, 1};  // screen pixels per canvas unit
  float rotation = 0;        // degrees: own and parents', up to the canvas
};

// Whether the object carries the outermost Canvas of its tree, the one covering the screen.
bool IsRootCanvasObject(const Object& object);
// The object's frame, worked out through its parents.
UiFrame FrameOf(const Object& object);
// The frame the object is laid out in: its parent's, or the plain screen for a root object.
UiFrame ParentFrameOf(const Object& object);
// The object's rectangle inside its parent's frame, before its own scale.
Rect LayOutRect(const Object& object, const UiFrame& parent);
// The groups so far combined with the object's own enabled CanvasGroup.
GroupState WithOwnGroup(GroupState outer, const Object& object);

using UiVisitor =
    std::function<void(Object& object, const UiFrame& frame, const GroupState& group)>;
// Visits every active UI object in drawing order: enabled root canvases by sortingOrder (ties
// in hierarchy order), each one's objects in hierarchy order, parents before children. A
// disabled canvas, nested or not, hides its whole subtree.
void ForEachUiObject(const Engine& engine, const UiVisitor& visit);

}  // namespace engine
