// Screen-space widgets. A Canvas on a root object covers the screen; objects under it are
// laid out by their RectTransform and drawn in hierarchy order, canvases by sortingOrder.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/render.h"

namespace engine {

struct Rect {
  Vec2 min{}, max{};  // screen pixels, origin bottom-left
  Vec2 Center() const { return {(min.x + max.x) / 2, (min.y + max.y) / 2}; }
  Vec2 Size() const { return {max.x - min.x, max.y - min.y}; }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

// Layout relative to the parent's rectangle, in canvas units (reference-resolution pixels).
// The object's localScale and localRotation apply about the pivot.
class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{};  // pivot offset from the anchor point(s)
  Vec2 sizeDelta{100, 100};  // size, plus the anchors' span when they differ

  // Fills the parent: anchors at the corners, no size of its own.
  void Stretch();
  // The rectangle on screen before this object's own scale and rotation (its parents' scale
  // included).
  Rect ScreenRect() const;
  // The rectangle on screen after this object's own scale too: where it draws and catches the
  // pointer.
  Rect DisplayedRect() const;
};

class Canvas : public Component {
 public:
  int sortingOrder = 0;
  Vec2 referenceResolution{1080, 1920};
  // 0 scales with the width, 1 with the height, between them a blend (as a log-average).
  float matchWidthOrHeight = 0.5f;
  float ScaleFactor() const;  // screen pixels per canvas unit
};

// Opacity and input for a whole subtree; nested groups multiply alpha and AND the flags.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;  // false: the subtree takes no pointer input
};

// What the enabled CanvasGroups on an object and its parents add up to: alpha multiplies,
// interactable and blocksRaycasts hold only when every group allows them.
struct GroupState {
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};
GroupState InheritedGroupState(const Object& object);

// Something drawn in the UI that can also catch the pointer.
class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;
};

class Image : public Graphic {
 public:
  Sprite sprite;  // an empty sprite draws a plain rectangle of `color`
  bool preserveAspect = false;
};

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }
  std::string text;  // UTF-8
  float fontSize = 48;  // canvas units; shrunk to fit the rectangle when needed
  TextAlign alignment = TextAlign::kCenter;
  bool bold = false;
  bool wrap = false;
};

// Calls its click handlers when pressed and released on its object while active and
// interactable (its own flag and every enclosing CanvasGroup's). Tints `targetGraphic` by
// state: the tint multiplies the graphic's colour when it is drawn.
class Button : public Component {
 public:
  bool interactable = true;
  Handle<Graphic> targetGraphic;
  Color normalColor = Color::White();
  Color highlightedColor{0.95f, 0.95f, 0.95f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  void AddListener(std::function<void()> handler) { onClick_.push_back(std::move(handler)); }
  void RemoveAllListeners() { onClick_.clear(); }
  bool IsInteractable() const;  // own flag and the groups'
  void Click();                 // runs the handlers in order, if active and interactable
  // Disabled when not interactable, else pressed, else highlighted under the pointer.
  Color CurrentTint() const;

  void OnPointerEnter() override { hovered_ = true; }
  void OnPointerExit() override { hovered_ = false; }
  void OnPointerDown() override { pressed_ = true; }
  void OnPointerUp() override { pressed_ = false; }
  void OnPointerClick() override { Click(); }
  // A button switched off forgets the pointer, so it comes back in its normal state.
  void OnDisable() override { hovered_ = pressed_ = false; }

 private:
  std::vector<std::function<void()>> onClick_;
  bool hovered_ = false;
  bool pressed_ = false;
};

}  // namespace engine
