/*
 * Answers where a widget lies, how far a canvas scales and whether a button reacts. Rectangles and
 * group state are worked out through the parents on every call, with nothing cached here, so a
 * change to a parent shows at the next query.
 */
#include "engine/ui.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/ui_layout.h"

namespace engine {

void RectTransform::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  anchoredPosition = {};
  sizeDelta = {};
}

Rect RectTransform::ScreenRect() const {
  const Object& object = GetObject();
  if (IsRootCanvasObject(object)) return FrameOf(object).rect;
  return LayOutRect(object, ParentFrameOf(object));
}

Rect RectTransform::DisplayedRect() const {
  return FrameOf(GetObject()).rect;
}

float Canvas::ScaleFactor() const {
  const Vec2 screen = GetEngine().ScreenSize();
  // Logarithms let doubling and halving cancel out: at a match of 0.5, twice the reference width
  // and half its height give exp(0) = 1, where a plain average would give 1.25.
  const float byWidth = std::log(screen.x / referenceResolution.x);
  const float byHeight = std::log(screen.y / referenceResolution.y);
  return std::exp(Lerp(byWidth, byHeight, matchWidthOrHeight));
}

GroupState InheritedGroupState(const Object& object) {
  const GroupState outer =
      object.parent() != nullptr ? InheritedGroupState(*object.parent()) : GroupState{};
  return WithOwnGroup(outer, object);
}

bool Button::IsInteractable() const {
  return interactable && InheritedGroupState(GetObject()).interactable;
}

void Button::Click() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  // A handler may change the listeners; the click runs the ones it started with.
  const auto handlers = onClick_;
  for (const auto& handler : handlers)
    handler();
}

Color Button::CurrentTint() const {
  if (!IsInteractable()) return disabledColor;
  if (pressed_) return pressedColor;
  if (hovered_) return highlightedColor;
  return normalColor;
}

}  // namespace engine
