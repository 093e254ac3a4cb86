#include "engine/component.h"

#include <typeinfo>
#include <unordered_map>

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

namespace {

// Sets T's flag when the component is a T; tells whether it is exactly a T.
template <class T>
bool RecordIfA(Component& component, std::uint16_t& kinds) {
  if (dynamic_cast<T*>(&component) == nullptr) return false;
  kinds |= kBuiltinKindOf<T>;
  return typeid(component) == typeid(T);
}

template <class... Types>
bool RecordKinds(Component& component, std::uint16_t& kinds) {
  return (static_cast<int>(RecordIfA<Types>(component, kinds)) | ...) != 0;  // checks every type
}

}  // namespace

void Component::RecordType() {
  // What the casts found is the same for every component of one type: it is kept for each
  // type met (the eleven casts cost a third of a microsecond, and a scene adds over a
  // thousand components).
  struct Recorded {
    std::uint16_t kinds = 0;
    bool engineTypeItself = false;
  };
  thread_local std::unordered_map<const std::type_info*, Recorded> recordedTypes;
  auto [entry, added] = recordedTypes.try_emplace(&typeid(*this));
  Recorded& recorded = entry->second;
  if (added) {
    recorded.engineTypeItself =
        RecordKinds<Camera, SpriteRenderer, TextMesh, BoxCollider2D, RectTransform, Canvas,
                    CanvasGroup, Graphic, Image, Text, Button>(*this, recorded.kinds);
  }
  builtinKinds_ |= recorded.kinds;
  updates_ = !recorded.engineTypeItself;
}

bool Component::StartRoutine(Routine routine) {
  return GetEngine().AddRoutine(*this, std::move(routine));
}

}  // namespace engine
