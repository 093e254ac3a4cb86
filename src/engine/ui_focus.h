// Keyboard focus over the UI's buttons, for playing without a pointer.
//
// The buttons that can take the focus are the ones a pointer could press right now: active,
// interactable, and the topmost widget at their centre (so a panel's shade keeps the focus
// inside the panel). Tab moves the focus to the next of them in reading order (top to
// bottom, then left to right), Shift+Tab to the previous one, the arrow keys to the nearest one
// that way; Enter or Space presses the focused button. The focus shows as `ring`, a widget laid
// over the focused button, from the first key that moves it until the pointer moves or the button
// can no longer be pressed.
#pragma once

#include <functional>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/input.h"
#include "engine/ui.h"

namespace engine {

class FocusNavigator : public Component {
 public:
  // A widget under a root canvas, laid out over the focused button; may be empty.
  Handle<RectTransform> ring;
  // Canvas units the ring stands out from the button on each side.
  float ringMargin = 10;
  // While it answers true, the arrow keys belong to something else (a game board): an arrow
  // hides the ring, and Enter and Space press only a button the ring shows.
  std::function<bool()> arrowsTaken;

  void Update() override;

  // The buttons that can take the focus now, in reading order.
  std::vector<Button*> Candidates() const;
  // Moves the focus to `button` and shows the ring on it.
  void Focus(Button& button);
  Button* Focused() const { return focused_.Get(); }
  // The ring shows on a button that can be pressed.
  bool RingShown() const { return shown_ && focused_; }

 private:
  bool CanTakeFocus(const Button& button) const;
  void OnKey(Key key, const std::vector<Button*>& candidates);
  void Step(int by, const std::vector<Button*>& candidates);
  void MoveToward(Vec2 direction, const std::vector<Button*>& candidates);
  void PlaceRing();

  Handle<Button> focused_;
  bool shown_ = false;
  Vec2 lastPointer_{};
};

}  // namespace engine
