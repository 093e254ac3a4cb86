/*
 * Works out screen frames in two directions. FrameOf and ParentFrameOf call each other up the
 * parents until a root canvas or a parentless object ends the climb, which serves single queries.
 * ForEachUiObject starts at the root canvases and passes frames and group state down, so a full
 * walk need not climb again for each object. Both directions go through ChildFrame, which keeps
 * their rectangles alike.
 */
#include "engine/ui_layout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/engine.h"
#include "engine/object.h"

namespace engine {
namespace {

Vec2 Times(Vec2 a, Vec2 b) {
  return {a.x * b.x, a.y * b.y};
}

Rect Ordered(Vec2 a, Vec2 b) {
  return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

// The topmost Canvas at or above the object, or nullptr.
const Canvas* RootCanvasOf(const Object& object) {
  const Canvas* root = nullptr;
  for (const Object* o = &object; o != nullptr; o = o->parent()) {
    // No early exit: a canvas found higher up replaces the one before, so the outermost wins,
    // enabled or not.
    if (const Canvas* canvas = o->GetComponent<Canvas>()) root = canvas;
  }
  return root;
}

Rect LayOutRectWith(const RectTransform* layout, const UiFrame& parent) {
  if (layout == nullptr) return parent.rect;
  const Vec2 parentSize = parent.rect.Size();
  const Vec2 anchorMin = parent.rect.min + Times(parentSize, layout->anchorMin);
  const Vec2 anchorMax = parent.rect.min + Times(parentSize, layout->anchorMax);
  // Anchors that coincide give no span, so the size is sizeDelta alone; anchors apart add their
  // share of the parent. In a parent 1000 pixels wide at 2 pixels per unit, centred anchors and
  // pivot with sizeDelta 100 give a size of 200 around 500, so 400 to 600.
  const Vec2 span = anchorMax - anchorMin;
  const Vec2 size = span + Times(layout->sizeDelta, parent.pixelsPerUnit);
  const Vec2 pivotPoint = anchorMin + Times(span, layout->pivot) +
                          Times(layout->anchoredPosition, parent.pixelsPerUnit);
  const Vec2 min = pivotPoint - Times(size, layout->pivot);
  return Ordered(min, min + size);
}

// The object's frame inside its parent's frame: laid out, then scaled about its pivot.
UiFrame ChildFrame(const Object& object, const UiFrame& parent) {
  const RectTransform* layout = object.GetComponent<RectTransform>();
  const Rect rect = LayOutRectWith(layout, parent);
  const Vec2 pivot = layout != nullptr ? layout->pivot : Vec2{0.5f, 0.5f};
  const Vec2 scale{object.localScale().x, object.localScale().y};
  const Vec2 pivotPoint = rect.min + Times(rect.Size(), pivot);
  // Both corners move relative to the pivot: 400 to 600 about 500 at scale 0.5 becomes 450 to 550.
  // A negative scale swaps the corners, so Ordered restores min <= max and pixelsPerUnit takes the
  // absolute value. Rotation is only summed; the rectangle itself stays unrotated.
  return {Ordered(pivotPoint + Times(rect.min - pivotPoint, scale),
                  pivotPoint + Times(rect.max - pivotPoint, scale)),
          Times(parent.pixelsPerUnit, {std::abs(scale.x), std::abs(scale.y)}),
          parent.rotation + object.localRotation()};
}

Rect WholeScreen(const Engine& engine) {
  return {{0, 0}, engine.ScreenSize()};
}

// A root canvas covers the screen whatever its own layout, scale and rotation.
UiFrame CanvasFrame(const Canvas& canvas) {
  const float scale = canvas.ScaleFactor();
  return {WholeScreen(canvas.GetObject().GetEngine()), {scale, scale}, 0};
}

// Root canvases in hierarchy order, looking only through active objects; a canvas inside
// another belongs to the outer one.
void CollectRootCanvases(const Object& object, std::vector<const Canvas*>& canvases) {
  if (!object.activeSelf()) return;
  // A disabled canvas is collected too and ends the search here, so a canvas inside it isn't
  // mistaken for a root; ForEachUiObject skips it later.
  if (const Canvas* canvas = object.GetComponent<Canvas>()) {
    canvases.push_back(canvas);
    return;
  }
  for (const auto& child : object.children())
    CollectRootCanvases(*child, canvases);
}

void VisitSubtree(Object& object, const UiFrame& frame, const GroupState& group,
                  const UiVisitor& visit) {
  visit(object, frame, group);
  for (const auto& child : object.children()) {
    if (!child->activeSelf()) continue;
    const Canvas* nested = child->GetComponent<Canvas>();
    if (nested != nullptr && !nested->enabled()) continue;
    VisitSubtree(*child, ChildFrame(*child, frame), WithOwnGroup(group, *child), visit);
  }
}

}  // namespace

bool IsRootCanvasObject(const Object& object) {
  const Canvas* canvas = object.GetComponent<Canvas>();
  return canvas != nullptr && RootCanvasOf(object) == canvas;
}

UiFrame FrameOf(const Object& object) {
  // A root canvas ends the recursion, so the scale of objects above it doesn't reach its subtree.
  if (IsRootCanvasObject(object)) return CanvasFrame(*object.GetComponent<Canvas>());
  return ChildFrame(object, ParentFrameOf(object));
}

UiFrame ParentFrameOf(const Object& object) {
  if (object.parent() != nullptr) return FrameOf(*object.parent());
  return {WholeScreen(object.GetEngine()), {1, 1}, 0};
}

Rect LayOutRect(const Object& object, const UiFrame& parent) {
  return LayOutRectWith(object.GetComponent<RectTransform>(), parent);
}

GroupState WithOwnGroup(GroupState outer, const Object& object) {
  // This only tells whether there is a group at all; the loop then combines each enabled one, as
  // an object may carry several. Two with alpha 0.5 give 0.25.
  if (object.GetComponent<CanvasGroup>() == nullptr) return outer;
  for (const auto& component : object.components()) {
    const auto* group = ComponentCast<CanvasGroup>(component.get());
    if (group == nullptr || !group->enabled()) continue;
    outer.alpha *= group->alpha;
    outer.interactable = outer.interactable && group->interactable;
    outer.blocksRaycasts = outer.blocksRaycasts && group->blocksRaycasts;
  }
  return outer;
}

void ForEachUiObject(const Engine& engine, const UiVisitor& visit) {
  std::vector<const Canvas*> canvases;
  for (const auto& root : engine.Roots())
    CollectRootCanvases(*root, canvases);
  std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder < b->sortingOrder;
  });
  for (const Canvas* canvas : canvases) {
    if (!canvas->enabled()) continue;
    Object& object = canvas->GetObject();
    // Groups on objects above the canvas still count, though the layout of those objects doesn't.
    const GroupState outer =
        object.parent() != nullptr ? InheritedGroupState(*object.parent()) : GroupState{};
    VisitSubtree(object, CanvasFrame(*canvas), WithOwnGroup(outer, object), visit);
  }
}

}  // namespace engine
