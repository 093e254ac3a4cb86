// Platform events and the pointer. Mouse and touch are one pointer.
//
// Screen coordinates are pixels of the game's view with the origin at the bottom-left
// corner and y growing upward; backends convert from their window coordinates.
#pragma once

#include <vector>

#include "engine/handle.h"
#include "engine/math.h"

namespace engine {

class Object;

// Keys the game reads. kBackTab is Shift+Tab; kUndo is the platform's undo shortcut (Ctrl+Z).
enum class Key {
  kEscape,
  kF11,
  kEnter,
  kSpace,
  kTab,
  kBackTab,
  kBackspace,
  kLeft,
  kRight,
  kUp,
  kDown,
  kUndo,
  kOther
};

struct PlatformEvent {
  enum class Kind {
    kPointerMove,    // position
    kPointerDown,    // position
    kPointerUp,      // position
    kPointerCancel,  // position: the system took the press over (a touch it cancelled)
    kKeyDown,        // key
    kQuit,
    kBackground,  // the application went to the background
    kForeground,  // and came back
  };
  Kind kind = Kind::kPointerMove;
  Vec2 position{};
  Key key = Key::kOther;
  // A finger's pointer events: the smallest width and height, in screen pixels, a button is
  // taken to have, so that a fingertip just beside a small button still presses it. 0 for a
  // precise pointer (the mouse), which presses only what is under it.
  float fingerSize = 0;
};

class Input {
 public:
  // Movement, in screen pixels from the press, after which a press becomes a drag.
  static constexpr float kDragThreshold = 8.0f;

  Vec2 pointerPosition() const { return pointerPosition_; }
  bool pointerPressed() const { return pressed_; }
  bool KeyPressedThisFrame(Key key) const;

 private:
  friend class Engine;
  friend class PointerDispatcher;
  Vec2 pointerPosition_{};
  Vec2 pressPosition_{};
  bool pressed_ = false;
  bool dragging_ = false;
  Handle<Object> pressTarget_;
  Handle<Object> hoverTarget_;
  std::vector<Key> keysThisFrame_;
};

}  // namespace engine
