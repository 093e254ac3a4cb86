#include "engine/ui_focus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/pointer_dispatcher.h"
#include "engine/ui_layout.h"

namespace engine {
namespace {

// Buttons whose centres lie closer than this many pixels in height share a row.
constexpr float kRowTolerance = 8;

Vec2 CentreOf(const Button& button) {
  return FrameOf(button.GetObject()).rect.Center();
}

bool ReadsBefore(Vec2 a, Vec2 b) {
  if (std::abs(a.y - b.y) > kRowTolerance) return a.y > b.y;  // y grows upward
  return a.x < b.x;
}

bool IsArrow(Key key) {
  return key == Key::kLeft || key == Key::kRight || key == Key::kUp || key == Key::kDown;
}

Vec2 DirectionOf(Key key) {
  switch (key) {
    case Key::kLeft:
      return {-1, 0};
    case Key::kRight:
      return {1, 0};
    case Key::kUp:
      return {0, 1};
    default:
      return {0, -1};
  }
}

}  // namespace

// A pointer at the button's centre would press it.
bool FocusNavigator::CanTakeFocus(const Button& button) const {
  if (!button.IsActiveAndEnabled() || !button.IsInteractable()) return false;
  return PointerDispatcher::TargetAt(GetEngine(), CentreOf(button)) == &button.GetObject();
}

std::vector<Button*> FocusNavigator::Candidates() const {
  std::vector<std::pair<Vec2, Button*>> found;
  ForEachUiObject(GetEngine(), [&](Object& object, const UiFrame& frame, const GroupState&) {
    Button* button = object.GetComponent<Button>();
    if (button && CanTakeFocus(*button)) found.emplace_back(frame.rect.Center(), button);
  });
  std::stable_sort(found.begin(), found.end(),
                   [](const auto& a, const auto& b) { return ReadsBefore(a.first, b.first); });
  std::vector<Button*> buttons;
  for (const auto& [centre, button] : found)
    buttons.push_back(button);
  return buttons;
}

void FocusNavigator::Focus(Button& button) {
  focused_ = &button;
  shown_ = true;
  PlaceRing();
}

void FocusNavigator::Update() {
  const Input& input = GetEngine().GetInput();
  if (input.pointerPosition() != lastPointer_) shown_ = false;  // the pointer took over
  lastPointer_ = input.pointerPosition();
  std::vector<Key> keys;
  for (const Key key : {Key::kTab, Key::kBackTab, Key::kLeft, Key::kRight, Key::kUp, Key::kDown,
                        Key::kEnter, Key::kSpace}) {
    if (input.KeyPressedThisFrame(key)) keys.push_back(key);
  }
  // Looking for the buttons walks the whole UI once per button: only when a key asks, or
  // when the ring shows on a button that can no longer be pressed.
  if (keys.empty() && !shown_) {
    PlaceRing();
    return;
  }
  const bool focusHolds = focused_ && CanTakeFocus(*focused_);
  if (keys.empty() && focusHolds) {
    PlaceRing();
    return;
  }
  const std::vector<Button*> candidates = Candidates();
  if (!focusHolds) {
    // The focused button went (a press opened another screen): a shown focus moves to the
    // new screen's first button, unless the keys now play a board.
    const bool follow = shown_ && !candidates.empty() && !(arrowsTaken && arrowsTaken());
    focused_ = follow ? candidates.front() : nullptr;
    shown_ = follow;
  }
  for (const Key key : keys)
    OnKey(key, candidates);
  PlaceRing();
}

void FocusNavigator::OnKey(Key key, const std::vector<Button*>& candidates) {
  const bool arrowsElsewhere = arrowsTaken && arrowsTaken();
  if (IsArrow(key) && arrowsElsewhere) {
    shown_ = false;
    return;
  }
  if (key == Key::kEnter || key == Key::kSpace) {
    // A press earlier in the frame may have covered the button with another screen.
    if (RingShown() && CanTakeFocus(*focused_)) focused_->Click();
    return;
  }
  if (key != Key::kTab && key != Key::kBackTab && !IsArrow(key)) return;
  if (candidates.empty()) return;
  if (!focused_ || !shown_) {
    // The first key shows where the focus is, keeping it where it was when it still can be.
    if (!focused_) focused_ = candidates.front();
    shown_ = true;
    return;
  }
  if (key == Key::kTab) {
    Step(1, candidates);
  } else if (key == Key::kBackTab) {
    Step(-1, candidates);
  } else {
    MoveToward(DirectionOf(key), candidates);
  }
}

void FocusNavigator::Step(int by, const std::vector<Button*>& candidates) {
  const auto at = std::find(candidates.begin(), candidates.end(), focused_.Get());
  const int count = static_cast<int>(candidates.size());
  const int index = static_cast<int>(at - candidates.begin());
  focused_ = candidates[static_cast<std::size_t>(((index + by) % count + count) % count)];
}

// The nearest button that way, straight ahead counting less than off to the side.
void FocusNavigator::MoveToward(Vec2 direction, const std::vector<Button*>& candidates) {
  const Vec2 from = CentreOf(*focused_);
  Button* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (Button* button : candidates) {
    const Vec2 offset = CentreOf(*button) - from;
    const float along = offset.x * direction.x + offset.y * direction.y;
    const float across = std::abs(offset.x * direction.y) + std::abs(offset.y * direction.x);
    if (along <= kRowTolerance) continue;
    const float score = along + 2 * across;
    if (score < bestScore) {
      bestScore = score;
      best = button;
    }
  }
  if (best) focused_ = best;
}

void FocusNavigator::PlaceRing() {
  if (!ring) return;
  Object& ringObject = ring->GetObject();
  if (!RingShown()) {
    if (ringObject.activeSelf()) ringObject.SetActive(false);
    return;
  }
  const UiFrame parent = ParentFrameOf(ringObject);
  const Rect target = FrameOf(focused_->GetObject()).rect;
  const Vec2 perUnit = parent.pixelsPerUnit;
  ring->anchorMin = ring->anchorMax = {0, 0};
  ring->pivot = {0.5f, 0.5f};
  ring->anchoredPosition = {(target.Center().x - parent.rect.min.x) / perUnit.x,
                            (target.Center().y - parent.rect.min.y) / perUnit.y};
  ring->sizeDelta = {target.Size().x / perUnit.x + 2 * ringMargin,
                     target.Size().y / perUnit.y + 2 * ringMargin};
  if (!ringObject.activeSelf()) ringObject.SetActive(true);
}

}  // namespace engine
