#include "engine/object.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "engine/engine.h"

namespace engine {
namespace {

Vec3 RotateZ(Vec3 p, float degrees) {
  if (degrees == 0) return p;  // most objects are not turned: no trigonometry for them
  const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  return {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}

// Undoing a zero scale has no answer; the axis collapses to 0. Most objects keep scale 1, and
// dividing by 1 changes nothing, so they skip the (slow) division.
float Unscale(float value, float scale) {
  if (scale == 1) return value;
  return scale == 0 ? 0 : value / scale;
}

}  // namespace

Object::Object(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}

Object::~Object() {
  children_.clear();
  components_.clear();
}

bool Object::ActiveInHierarchy() const {
  for (const Object* o = this; o != nullptr; o = o->parent_) {
    if (!o->activeSelf_) return false;
  }
  return true;
}

void Object::SetActive(bool on) {
  if (activeSelf_ == on) return;
  const bool wasActive = ActiveInHierarchy();
  activeSelf_ = on;
  if (wasActive == ActiveInHierarchy()) return;
  if (on) {
    engine_->ActivateSubtree(*this);
  } else {
    engine_->DeactivateSubtree(*this);
  }
}

Object* Object::Child(std::size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

Object* Object::FindChild(const std::string& name) const {
  for (const auto& child : children_) {
    if (child->name_ == name && !child->markedForDestruction_) return child.get();
  }
  return nullptr;
}

void Object::SetParent(Object* parent) {
  if (parent == parent_) return;
  for (const Object* o = parent; o != nullptr; o = o->parent_) {
    if (o == this)
      throw std::invalid_argument("cannot put object '" + name_ + "' under its own subtree");
  }
  const Vec3 world = WorldPosition();
  const bool wasActive = ActiveInHierarchy();

  auto& from = engine_->SiblingsOf(*this);
  auto it =
      std::find_if(from.begin(), from.end(), [this](const auto& o) { return o.get() == this; });
  std::unique_ptr<Object> self = std::move(*it);
  from.erase(it);
  parent_ = parent;
  engine_->SiblingsOf(*this).push_back(std::move(self));
  SetWorldPosition(world);

  const bool nowActive = ActiveInHierarchy();
  if (wasActive && !nowActive) engine_->DeactivateSubtree(*this);
  if (!wasActive && nowActive) engine_->ActivateSubtree(*this);
}

Vec3 Object::WorldPosition() const {
  return parent_ ? parent_->LocalToWorld(localPosition_) : localPosition_;
}

void Object::SetWorldPosition(Vec3 p) {
  localPosition_ = parent_ ? parent_->WorldToLocal(p) : p;
}

Vec3 Object::WorldScale() const {
  Vec3 scale = localScale_;
  for (const Object* o = parent_; o != nullptr; o = o->parent_) {
    scale = {scale.x * o->localScale_.x, scale.y * o->localScale_.y, scale.z * o->localScale_.z};
  }
  return scale;
}

float Object::WorldRotation() const {
  float degrees = 0;
  for (const Object* o = this; o != nullptr; o = o->parent_)
    degrees += o->localRotation_;
  return degrees;
}

// Both mappings run for every moving object every frame: they walk the parent chain in loops,
// which keep the point in registers (a recursion passes it through memory at every level).
Vec3 Object::LocalToWorld(Vec3 local) const {
  Vec3 point = local;
  for (const Object* o = this; o != nullptr; o = o->parent_) {
    const Vec3 scaled{point.x * o->localScale_.x, point.y * o->localScale_.y,
                      point.z * o->localScale_.z};
    point = RotateZ(scaled, o->localRotation_) + o->localPosition_;
  }
  return point;
}

Vec3 Object::WorldToLocal(Vec3 world) const {
  // Undone from the root down. The chain is gathered in batches, nearest parents first; a
  // chain deeper than one batch has its upper part mapped first.
  constexpr std::size_t kBatch = 16;
  const Object* chain[kBatch];
  std::size_t depth = 0;
  const Object* above = this;
  for (; above != nullptr && depth < kBatch; above = above->parent_)
    chain[depth++] = above;
  Vec3 point = above != nullptr ? above->WorldToLocal(world) : world;
  while (depth > 0) {
    const Object& o = *chain[--depth];
    const Vec3 rotated = RotateZ(point - o.localPosition_, -o.localRotation_);
    point = {Unscale(rotated.x, o.localScale_.x), Unscale(rotated.y, o.localScale_.y),
             Unscale(rotated.z, o.localScale_.z)};
  }
  return point;
}

void Object::Destroy() {
  if (markedForDestruction_) return;
  markedForDestruction_ = true;
  engine_->MarkForDestruction(*this);
}

void Object::AttachComponent(std::unique_ptr<Component> component) {
  component->object_ = this;
  component->RecordType();
  componentKinds_ |= component->builtinKinds_;
  Component& added = *component;
  components_.push_back(std::move(component));
  engine_->AdoptComponent(added);
}

}  // namespace engine
