#include "engine/pointer_dispatcher.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/ui.h"
#include "engine/ui_layout.h"
#include "engine/world.h"

namespace engine {
namespace {

using Hook = void (Component::*)();

// Runs the hook on every component that is still active and enabled when its turn comes;
// a hook may add components or switch the object off.
void Send(Object* target, Hook hook) {
  if (target == nullptr) return;
  for (std::size_t i = 0; i < target->components().size(); ++i) {
    Component* component = target->components()[i].get();
    if (component->IsActiveAndEnabled()) (component->*hook)();
  }
}

Object* UiTargetFor(Object& hit) {
  if (hit.GetComponent<Button>() != nullptr) return &hit;
  for (Object* o = hit.parent(); o != nullptr; o = o->parent()) {
    if (o->GetComponent<Button>() != nullptr) return o;
  }
  return &hit;
}

bool CatchesPointer(const Object& object) {
  for (const auto& component : object.components()) {
    const auto* graphic = ComponentCast<const Graphic>(component.get());
    if (graphic != nullptr && graphic->enabled() && graphic->raycastTarget) return true;
  }
  return false;
}

bool IsButton(const Object& object) {
  const auto* button = object.GetComponent<Button>();
  return button != nullptr && button->enabled();
}

// The rectangle grown about its centre to at least `size` each way.
Rect GrownTo(const Rect& rect, float size) {
  const Vec2 centre = rect.Center();
  const Vec2 half{std::max(rect.Size().x, size) / 2, std::max(rect.Size().y, size) / 2};
  return {centre - half, centre + half};
}

// How far the point lies outside the rectangle; 0 inside it.
float DistanceOutside(const Rect& rect, Vec2 point) {
  const float dx = std::max({rect.min.x - point.x, 0.0f, point.x - rect.max.x});
  const float dy = std::max({rect.min.y - point.y, 0.0f, point.y - rect.max.y});
  return std::hypot(dx, dy);
}

// Where a pointer lands in the UI: the topmost object that catches it, and for a finger the
// nearest button in front of that object whose rectangle grown to the finger's size holds
// the point.
struct UiLanding {
  Object* hit = nullptr;
  Object* nearButton = nullptr;
};

UiLanding UiLandingAt(const Engine& engine, Vec2 screen, float fingerSize) {
  UiLanding landing;
  float nearest = 0;
  ForEachUiObject(engine, [&](Object& object, const UiFrame& frame, const GroupState& group) {
    if (!group.blocksRaycasts || !CatchesPointer(object)) return;
    if (frame.rect.Contains(screen)) {
      landing.hit = &object;
      landing.nearButton = nullptr;  // whatever was drawn before lies behind it
    } else if (fingerSize > 0 && IsButton(object) &&
               GrownTo(frame.rect, fingerSize).Contains(screen)) {
      // Drawn later wins a tie, as it would under the point.
      const float distance = DistanceOutside(frame.rect, screen);
      if (landing.nearButton == nullptr || distance <= nearest) {
        landing.nearButton = &object;
        nearest = distance;
      }
    }
  });
  return landing;
}

struct WorldHit {
  Object* object = nullptr;
  int sortingOrder = 0;
};

void FindWorldHit(Object& object, Vec3 point, WorldHit& best) {
  if (!object.activeSelf()) return;
  for (const auto& component : object.components()) {
    const auto* collider = ComponentCast<const BoxCollider2D>(component.get());
    if (collider == nullptr || !collider->enabled() || !collider->Contains(point)) continue;
    const auto* renderer = object.GetComponent<SpriteRenderer>();
    const int order = renderer != nullptr ? renderer->sortingOrder : 0;
    // Visited in hierarchy order, so a tie goes to the later object.
    if (best.object == nullptr || order >= best.sortingOrder) best = {&object, order};
  }
  for (const auto& child : object.children())
    FindWorldHit(*child, point, best);
}

Object* WorldHitAt(const Engine& engine, Vec2 screen) {
  const Camera* camera = engine.MainCamera();
  if (camera == nullptr) return nullptr;
  const Vec3 point = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
  WorldHit best;
  for (const auto& root : engine.Roots())
    FindWorldHit(*root, point, best);
  return best.object;
}

}  // namespace

Object* PointerDispatcher::TargetAt(const Engine& engine, Vec2 screen, float fingerSize) {
  const UiLanding landing = UiLandingAt(engine, screen, fingerSize);
  Object* ui = landing.hit != nullptr ? UiTargetFor(*landing.hit) : nullptr;
  if (ui != nullptr && IsButton(*ui)) return ui;
  if (landing.nearButton != nullptr) {
    // What is drawn under the finger comes first: a world collider takes it when no UI does.
    if (ui != nullptr) return landing.nearButton;
    Object* world = WorldHitAt(engine, screen);
    return world != nullptr ? world : landing.nearButton;
  }
  if (ui != nullptr) return ui;
  return WorldHitAt(engine, screen);
}

void PointerDispatcher::Dispatch(Engine& engine, const PlatformEvent& event) {
  Input& input = engine.input_;
  input.pointerPosition_ = event.position;
  Object* under = TargetAt(engine, event.position, event.fingerSize);
  UpdateHover(input, under);
  switch (event.kind) {
    case PlatformEvent::Kind::kPointerDown:
      // A press without a release before it (a lost release) is finished first.
      if (input.pressed_) Release(input, under);
      Press(input, under);
      break;
    case PlatformEvent::Kind::kPointerMove:
      Move(input);
      break;
    case PlatformEvent::Kind::kPointerUp:
      if (input.pressed_) Release(input, under);
      break;
    case PlatformEvent::Kind::kPointerCancel:
      // Released over nothing: the press ends without a click.
      if (input.pressed_) Release(input, nullptr);
      break;
    default:
      break;
  }
  // A touch screen has no pointer between touches: a finger lifted is over nothing.
  const bool lifted = event.kind == PlatformEvent::Kind::kPointerUp ||
                      event.kind == PlatformEvent::Kind::kPointerCancel;
  if (lifted && event.fingerSize > 0) UpdateHover(input, nullptr);
}

void PointerDispatcher::UpdateHover(Input& input, Object* under) {
  Object* previous = input.hoverTarget_.Get();
  if (previous == under) return;
  input.hoverTarget_ = under;
  Send(previous, &Component::OnPointerExit);
  Send(under, &Component::OnPointerEnter);
}

void PointerDispatcher::Press(Input& input, Object* under) {
  input.pressed_ = true;
  input.dragging_ = false;
  input.pressPosition_ = input.pointerPosition_;
  input.pressTarget_ = under;
  Send(under, &Component::OnPointerDown);
}

void PointerDispatcher::Move(Input& input) {
  Object* target = input.pressTarget_.Get();
  if (!input.pressed_ || target == nullptr) return;
  if (!input.dragging_) {
    const Vec2 moved = input.pointerPosition_ - input.pressPosition_;
    if (std::hypot(moved.x, moved.y) < Input::kDragThreshold) return;
    input.dragging_ = true;
    Send(target, &Component::OnBeginDrag);
  }
  Send(target, &Component::OnDrag);
}

void PointerDispatcher::Release(Input& input, Object* under) {
  Object* target = input.pressTarget_.Get();
  const bool wasDragging = input.dragging_;
  input.pressed_ = false;
  input.dragging_ = false;
  input.pressTarget_ = nullptr;
  Send(target, &Component::OnPointerUp);
  if (target != nullptr && target == under) Send(target, &Component::OnPointerClick);
  if (wasDragging) Send(target, &Component::OnEndDrag);
}

}  // namespace engine
