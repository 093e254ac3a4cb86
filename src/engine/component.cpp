#include "engine/component.h"

#include "engine/engine.h"
#include "engine/object.h"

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

bool Component::StartRoutine(Routine routine) {
  return GetEngine().AddRoutine(*this, std::move(routine));
}

}  // namespace engine
