// The behaviour base class. Game components derive from it and override the hooks they need.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/handle.h"
#include "engine/routine.h"

namespace engine {

class Engine;
class Object;
class Component;

class Camera;
class SpriteRenderer;
class TextMesh;
class BoxCollider2D;
class RectTransform;
class Canvas;
class CanvasGroup;
class Graphic;
class Image;
class Text;
class Button;

// The engine's own component types that the frame looks up over and over. Each component
// records which of them it is (a subclass counts as its base) when it is added, so those
// lookups test a flag instead of running a dynamic_cast. None of these types overrides Update
// (the update step relies on it: give one an Update and take it out of this list).
enum class BuiltinKind : std::uint16_t {
  kCamera = 1 << 0,
  kSpriteRenderer = 1 << 1,
  kTextMesh = 1 << 2,
  kBoxCollider2D = 1 << 3,
  kRectTransform = 1 << 4,
  kCanvas = 1 << 5,
  kCanvasGroup = 1 << 6,
  kGraphic = 1 << 7,
  kImage = 1 << 8,
  kText = 1 << 9,
  kButton = 1 << 10,
};

template <class T>
inline constexpr std::uint16_t kBuiltinKindOf = 0;  // not one of the engine's own types
template <>
inline constexpr std::uint16_t kBuiltinKindOf<Camera> =
    static_cast<std::uint16_t>(BuiltinKind::kCamera);
template <>
inline constexpr std::uint16_t kBuiltinKindOf<SpriteRenderer> =
    static_cast<std::uint16_t>(BuiltinKind::kSpriteRenderer);
template <>
inline constexpr std::uint16_t kBuiltinKindOf<TextMesh> =
    static_cast<std::uint16_t>(BuiltinKind::kTextMesh);
template <>
inline constexpr std::uint16_t kBuiltinKindOf<BoxCollider2D> =
    static_cast<std::uint16_t>(BuiltinKind::kBoxCollider2D);
template <>
inline constexpr std::uint16_t kBuiltinKindOf<RectTransform> =
    static_cast<std::uint16_t>(BuiltinKind::kRectTransform);
template <>
inline constexpr std::uint16_t kBuiltinKindOf<Canvas> =
    static_cast<std::uint16_t>(BuiltinKind::kCanvas);
template <>
inline constexpr std::uint16_t kBuiltinKindOf<CanvasGroup> =
    static_cast<std::uint16_t>(BuiltinKind::kCanvasGroup);
template <>
inline constexpr std::uint16_t kBuiltinKindOf<Graphic> =
    static_cast<std::uint16_t>(BuiltinKind::kGraphic);
template <>
inline constexpr std::uint16_t kBuiltinKindOf<Image> =
    static_cast<std::uint16_t>(BuiltinKind::kImage);
template <>
inline constexpr std::uint16_t kBuiltinKindOf<Text> =
    static_cast<std::uint16_t>(BuiltinKind::kText);
template <>
inline constexpr std::uint16_t kBuiltinKindOf<Button> =
    static_cast<std::uint16_t>(BuiltinKind::kButton);

// The component as a T, or nullptr when it is not one (or is null): a dynamic_cast, answered
// from the recorded flags for the engine's own types.
template <class T>
T* ComponentCast(Component* component);
template <class T>
const T* ComponentCast(const Component* component);

class Component {
 public:
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  Object& GetObject() const { return *object_; }
  Engine& GetEngine() const;
  template <class T>
  T* GetComponent() const;  // on the same object; nullptr when there is none

  // An enabled component on an object that is active in the hierarchy takes part in frames.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool IsActiveAndEnabled() const;

  // Starts a routine owned by this component: its first step runs inside this call. It
  // ends when the object is destroyed or switched off. Returns false (and drops the
  // routine) when the object is not active in the hierarchy.
  bool StartRoutine(Routine routine);

  const LifeToken& Life() const { return life_; }

  // --- Hooks, called by the engine. ---
  // Created: runs inside the call that creates the object (after the whole template is
  // built), or at the object's first activation if it was created switched off.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  // Once, before the component's first frame update.
  virtual void Start() {}
  // Every frame while active and enabled.
  virtual void Update() {}
  virtual void OnDestroy() {}
  // The application went to the background (true) or came back (false).
  virtual void OnApplicationPause(bool /*paused*/) {}

  // Pointer hooks. World objects get them through their BoxCollider2D, UI objects through
  // their raycast-target graphics. The pointer's position is Engine::GetInput().
  virtual void OnPointerEnter() {}
  virtual void OnPointerExit() {}
  virtual void OnPointerDown() {}
  virtual void OnPointerUp() {}
  // Press and release on the same target.
  virtual void OnPointerClick() {}
  // After the pointer has moved a few pixels while pressed.
  virtual void OnBeginDrag() {}
  virtual void OnDrag() {}
  virtual void OnEndDrag() {}

 protected:
  Component() = default;

 private:
  friend class Object;
  friend class Engine;
  template <class T>
  friend T* ComponentCast(Component* component);
  // Records, when the component is added, which of the engine's own types it is and whether
  // it may update.
  void RecordType();

  Object* object_ = nullptr;
  std::uint16_t builtinKinds_ = 0;  // BuiltinKind flags
  // False for components of exactly one of the BuiltinKind types: none of them has an
  // Update, so the frame's update step passes them by.
  bool updates_ = true;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  // OnEnable has run and OnDisable has not since: the component takes part in frames.
  bool participating_ = false;
  int liveRoutines_ = 0;
  LifeToken life_;
};

template <class T>
T* ComponentCast(Component* component) {
  constexpr std::uint16_t kind = kBuiltinKindOf<std::remove_cv_t<T>>;
  if constexpr (kind != 0) {
    if (component == nullptr || (component->builtinKinds_ & kind) == 0) return nullptr;
    return static_cast<T*>(component);
  } else {
    return dynamic_cast<T*>(component);
  }
}

template <class T>
const T* ComponentCast(const Component* component) {
  return ComponentCast<const T>(const_cast<Component*>(component));
}

}  // namespace engine
