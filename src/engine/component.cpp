#include "engine/component.h"

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/ui.h"
#include "engine/world.h"

namespace engine {

Component::~Component() {
  // Normally ended when the object went away; this keeps a routine from outliving its owner.
  if (liveRoutines_ > 0) GetEngine().StopRoutines(*this);
}

Engine& Component::GetEngine() const {
  return object_->GetEngine();
}

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (on) {
    GetEngine().EnableComponent(*this);
  } else {
    GetEngine().DisableComponent(*this);
  }
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && object_->ActiveInHierarchy();
}

void Component::RecordBuiltinKinds() {
  const auto flagIf = [this](bool is, BuiltinKind kind) {
    if (is) builtinKinds_ |= static_cast<std::uint16_t>(kind);
  };
  flagIf(dynamic_cast<Camera*>(this) != nullptr, BuiltinKind::kCamera);
  flagIf(dynamic_cast<SpriteRenderer*>(this) != nullptr, BuiltinKind::kSpriteRenderer);
  flagIf(dynamic_cast<TextMesh*>(this) != nullptr, BuiltinKind::kTextMesh);
  flagIf(dynamic_cast<BoxCollider2D*>(this) != nullptr, BuiltinKind::kBoxCollider2D);
  flagIf(dynamic_cast<RectTransform*>(this) != nullptr, BuiltinKind::kRectTransform);
  flagIf(dynamic_cast<Canvas*>(this) != nullptr, BuiltinKind::kCanvas);
  flagIf(dynamic_cast<CanvasGroup*>(this) != nullptr, BuiltinKind::kCanvasGroup);
  flagIf(dynamic_cast<Graphic*>(this) != nullptr, BuiltinKind::kGraphic);
  flagIf(dynamic_cast<Image*>(this) != nullptr, BuiltinKind::kImage);
  flagIf(dynamic_cast<Text*>(this) != nullptr, BuiltinKind::kText);
  flagIf(dynamic_cast<Button*>(this) != nullptr, BuiltinKind::kButton);
}

bool Component::StartRoutine(Routine routine) {
  return GetEngine().AddRoutine(*this, std::move(routine));
}

}  // namespace engine
