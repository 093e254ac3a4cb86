// Scene objects: a name, an active flag, a parent and children, components and a 2D
// transform (position, scale, rotation about the axis out of the screen).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace engine {

class Engine;

class Object {
 public:
  ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  Engine& GetEngine() const { return *engine_; }
  const LifeToken& Life() const { return life_; }

  // Own flag, and active in the hierarchy = own flag and every parent's.
  bool activeSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const;
  // Switching off runs OnDisable on the subtree's enabled components and ends their
  // routines; switching on runs Awake (first time) and OnEnable.
  void SetActive(bool on);

  Object* parent() const { return parent_; }
  const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
  Object* Child(std::size_t index) const;
  Object* FindChild(const std::string& name) const;  // direct children only
  // Reparents, keeping the world position (like dropping it under the new parent).
  void SetParent(Object* parent);

  template <class T, class... Args>
  T& AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren() const;  // this object first, then depth first
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Transform. Local values are relative to the parent; world values include every parent.
  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) { localPosition_ = p; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) { localScale_ = s; }
  float localRotation() const { return localRotation_; }  // degrees, counter-clockwise
  void SetLocalRotation(float degrees) { localRotation_ = degrees; }
  Vec3 WorldPosition() const;
  void SetWorldPosition(Vec3 p);
  Vec3 WorldScale() const;
  float WorldRotation() const;
  // Maps a point between this object's local space and world space.
  Vec3 LocalToWorld(Vec3 local) const;
  Vec3 WorldToLocal(Vec3 world) const;
  void Rotate(float degrees) { localRotation_ += degrees; }

  // Destruction is deferred to the end of the frame; children go too.
  void Destroy();
  bool IsMarkedForDestruction() const { return markedForDestruction_; }

 private:
  friend class Engine;
  Object(Engine& engine, std::string name);
  void AttachComponent(std::unique_ptr<Component> component);

  Engine* engine_;
  std::string name_;
  bool activeSelf_ = true;
  bool markedForDestruction_ = false;
  bool underConstruction_ = false;
  Object* parent_ = nullptr;
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  // Every BuiltinKind among the components: lookups of the engine's own types that find
  // nothing end here without touching the components.
  std::uint16_t componentKinds_ = 0;
  Vec3 localPosition_{};
  Vec3 localScale_ = Vec3::One();
  float localRotation_ = 0;
  LifeToken life_;
};

template <class T, class... Args>
T& Object::AddComponent(Args&&... args) {
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  T& ref = *component;
  AttachComponent(std::move(component));
  return ref;
}

template <class T>
T* Object::GetComponent() const {
  if constexpr (kBuiltinKindOf<std::remove_cv_t<T>> != 0) {
    if ((componentKinds_ & kBuiltinKindOf<std::remove_cv_t<T>>) == 0) return nullptr;
  }
  for (const auto& c : components_) {
    if (auto* t = ComponentCast<T>(c.get())) return t;
  }
  return nullptr;
}

template <class T>
T* Object::GetComponentInChildren() const {
  if (auto* t = GetComponent<T>()) return t;
  for (const auto& child : children_) {
    if (auto* t = child->GetComponentInChildren<T>()) return t;
  }
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return object_->GetComponent<T>();
}

}  // namespace engine
