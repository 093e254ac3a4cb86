// The behaviour base class. Game components derive from it and override the hooks they need.
#pragma once

#include <string>

#include "engine/handle.h"
#include "engine/routine.h"

namespace engine {

class Engine;
class Object;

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
  Object* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  // OnEnable has run and OnDisable has not since: the component takes part in frames.
  bool participating_ = false;
  int liveRoutines_ = 0;
  LifeToken life_;
};

}  // namespace engine
