/*
 * Runs one game: the tree of objects, the hooks of their components, routines, scenes and the
 * steps of a frame. The flags awoken_, participating_ and started_ decide which hook a component
 * may still get, and each is set before its hook runs. Hooks may create, switch and destroy, so
 * lists of components are taken out before they are worked through or walked by index up to a
 * count fixed at the start, and their entries are Handles, which turn null once the component is
 * gone. Marking an object for destruction only queues it; DestroyMarked carries it out between the
 * steps.
 */
#include "engine/engine.h"

#include <algorithm>
#include <stdexcept>

#include "engine/draw_list_builder.h"
#include "engine/pieces.h"
#include "engine/pointer_dispatcher.h"
#include "engine/prefs.h"
#include "engine/world.h"

namespace engine {
namespace {

// Frame times arrive as floats, so a clock within a microsecond of its mark has reached it.
constexpr double kClockTolerance = 1e-6;

// Every component of `root` and of the descendants that share its active state (children
// switched off themselves are skipped), parents before children.
void CollectComponents(Object& root, std::vector<Handle<Component>>& out) {
  for (const auto& component : root.components())
    out.emplace_back(component.get());
  for (const auto& child : root.children()) {
    if (child->activeSelf()) CollectComponents(*child, out);
  }
}

void CollectAllComponents(Object& root, std::vector<Handle<Component>>& out) {
  for (const auto& component : root.components())
    out.emplace_back(component.get());
  for (const auto& child : root.children())
    CollectAllComponents(*child, out);
}

}  // namespace

// log_ has to stay declared ahead of resources_, which is built from it: members are initialised
// in the order of their declaration.
Engine::Engine(Backend& backend, Prefs& prefs)
    : backend_(backend), prefs_(prefs), resources_(log_) {}

// The game is over: routines and objects go without hooks, since whatever the hooks would
// reach (sound, the caller's own state) may already be gone.
Engine::~Engine() {
  routines_.clear();
  roots_.clear();
}

// Keeps to the cached camera while it is still main and enabled; otherwise takes the first such
// one in creation order and caches it.
Camera* Engine::MainCamera() const {
  if (Camera* cached = mainCamera_.Get(); cached && cached->isMain && cached->IsActiveAndEnabled())
    return cached;
  mainCamera_ = nullptr;
  for (const auto& handle : components_) {
    auto* camera = ComponentCast<Camera>(handle.Get());
    if (camera && camera->isMain && camera->IsActiveAndEnabled()) {
      mainCamera_ = camera;
      return camera;
    }
  }
  return nullptr;
}

// --- Objects and components ---

Object& Engine::CreateObject(std::string name, Object* parent) {
  std::unique_ptr<Object> object(new Object(*this, std::move(name)));
  Object& created = *object;
  created.parent_ = parent;
  if (constructionDepth_ > 0) {
    created.underConstruction_ = true;
    underConstruction_.emplace_back(&created);
  }
  SiblingsOf(created).push_back(std::move(object));
  return created;
}

// Within another build the new tree's components are not yet woken on return; that waits for the
// outermost build to finish.
Object& Engine::Instantiate(const Prefab& prefab, Object* parent) {
  Object* root = nullptr;
  Construct([&] { root = &prefab(*this, parent); });
  return *root;
}

Object* Engine::Find(const std::string& path) const {
  Object* found = nullptr;
  for (const std::string_view piece : PiecesOf(path, '/')) {
    const std::string name(piece);
    if (found) {
      found = found->FindChild(name);
    } else {
      auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& root) {
        return root->name() == name && !root->IsMarkedForDestruction();
      });
      found = it == roots_.end() ? nullptr : it->get();
    }
    if (!found) return nullptr;
  }
  return found;
}

std::vector<std::unique_ptr<Object>>& Engine::SiblingsOf(const Object& object) {
  return object.parent_ ? object.parent_->children_ : roots_;
}

void Engine::Construct(const std::function<void()>& build) {
  ++constructionDepth_;
  try {
    build();
  } catch (...) {
    // Without this a failed build would leave the depth raised, and no later build would ever
    // reach 0 and wake its components.
    --constructionDepth_;
    throw;
  }
  // Only the outermost build finishes: a scene that instantiates a template takes the depth
  // through 1, 2, 1, 0.
  if (--constructionDepth_ == 0) FinishConstruction();
}

void Engine::FinishConstruction() {
  // All the flags come off before the first Awake, since WakeComponent turns away objects under
  // construction.
  for (auto& object : std::exchange(underConstruction_, {})) {
    if (object) object->underConstruction_ = false;
  }
  for (auto& component : std::exchange(pendingAwake_, {})) {
    if (component) WakeComponent(*component);
  }
}

void Engine::AdoptComponent(Component& component) {
  components_.emplace_back(&component);
  if (component.updates_) updating_.emplace_back(&component);
  if (component.object_->underConstruction_) {
    pendingAwake_.emplace_back(&component);
  } else {
    WakeComponent(component);
  }
}

void Engine::WakeComponent(Component& component) {
  const Object& object = *component.object_;
  // A component on an inactive object stays unwoken until ActivateSubtree comes by. Its own
  // enabled flag is not asked here, so a disabled one still gets Awake, only not OnEnable.
  if (component.awoken_ || object.underConstruction_ || !object.ActiveInHierarchy()) return;
  component.awoken_ = true;
  // Awake may destroy its own component, after which the reference must not be touched.
  Handle<Component> alive(&component);
  component.Awake();
  if (alive) EnableComponent(component);
}

void Engine::EnableComponent(Component& component) {
  if (component.participating_ || !component.awoken_ || !component.IsActiveAndEnabled()) return;
  component.participating_ = true;
  component.OnEnable();
  ScheduleStart(component);
}

void Engine::DisableComponent(Component& component) {
  if (!component.participating_) return;
  component.participating_ = false;
  component.OnDisable();
}

void Engine::ScheduleStart(Component& component) {
  // Switching off and on before Start queues a component twice; StartPending skips the second
  // entry.
  if (!component.started_) pendingStart_.emplace_back(&component);
}

void Engine::ActivateSubtree(Object& root) {
  std::vector<Handle<Component>> components;
  CollectComponents(root, components);
  for (auto& handle : components) {
    Component* component = handle.Get();
    if (!component) continue;
    if (component->awoken_) {
      EnableComponent(*component);
    } else {
      WakeComponent(*component);
    }
  }
}

void Engine::DeactivateSubtree(Object& root) {
  std::vector<Handle<Component>> components;
  CollectComponents(root, components);
  for (auto& handle : components) {
    Component* component = handle.Get();
    // An earlier hook may have switched the object on again; then its component is left running
    // with its routines.
    if (!component || component->object_->ActiveInHierarchy()) continue;
    DisableComponent(*component);
    StopRoutines(*component);
  }
}

void Engine::MarkForDestruction(Object& object) {
  destroyQueue_.emplace_back(&object);
}

void Engine::DestroyNow(Object& object) {
  std::vector<Handle<Component>> components;
  CollectAllComponents(object, components);
  for (auto& handle : components) {
    if (Component* component = handle.Get()) {
      DisableComponent(*component);
      StopRoutines(*component);
      if (component->awoken_) component->OnDestroy();
    }
  }
  // Looked up after the hooks, which may have changed the list. The erase frees the object and the
  // children it owns.
  auto& siblings = SiblingsOf(object);
  auto it = std::find_if(siblings.begin(), siblings.end(),
                         [&](const auto& o) { return o.get() == &object; });
  if (it != siblings.end()) siblings.erase(it);
}

void Engine::DestroyMarked() {
  if (destroyQueue_.empty()) return;
  // OnDestroy may mark further objects, so this goes on until the queue stays empty. A child
  // queued along with its parent is null by its turn if the parent went first.
  while (!destroyQueue_.empty()) {
    for (auto& object : std::exchange(destroyQueue_, {})) {
      if (object) DestroyNow(*object);
    }
  }
  std::erase_if(components_, [](const Handle<Component>& c) { return !c; });
  std::erase_if(updating_, [](const Handle<Component>& c) { return !c; });
}

void Engine::PlayClipAtPoint(const Sound& clip, Vec3 /*position*/, float volume) {
  if (const AudioClip& made = clip.Made()) backend_.Audio().Play(made, volume, false);
}

// --- Routines ---

bool Engine::AddRoutine(Component& owner, Routine routine) {
  if (routine.Done() || !owner.object_->ActiveInHierarchy()) return false;
  routines_.push_back({&owner, std::move(routine)});
  // Counted before the first step, which runs right here and may already end the routine and count
  // it off.
  ++owner.liveRoutines_;
  ResumeRoutine(routines_.size() - 1);
  return true;
}

void Engine::ResumeRoutine(std::size_t slot) {
  Routine::Handle coroutine = routines_[slot].routine.Get();
  // Used as a stack, as a routine may start another within its step. StopRoutines looks here so as
  // not to destroy a coroutine that is running.
  resuming_.push_back(coroutine);
  coroutine.resume();
  resuming_.pop_back();

  RoutineSlot& resumed = routines_[slot];  // the vector may have grown meanwhile
  if (resumed.owner == nullptr) {
    resumed.routine = Routine();  // stopped while it ran
  } else if (coroutine.done()) {
    --resumed.owner->liveRoutines_;
    resumed.owner = nullptr;
    resumed.routine = Routine();
  } else {
    StampWait(resumed.routine.Wait());
  }
}

void Engine::StampWait(RoutineWait& wait) const {
  wait.suspendedInFrame = time_.frameCount;
  // From 10.0 with 0.5 seconds to wait this gives 10.5. Scaled time stands still at a timeScale of
  // 0, so such a wait does not end until time moves again, while a real-time one runs out.
  if (wait.kind == RoutineWait::Kind::kScaledTime) wait.until = time_.time + wait.seconds;
  if (wait.kind == RoutineWait::Kind::kRealTime) wait.until = time_.unscaledTime + wait.seconds;
}

bool Engine::WaitIsOver(const RoutineWait& wait) const {
  if (time_.frameCount <= wait.suspendedInFrame) return false;
  switch (wait.kind) {
    case RoutineWait::Kind::kScaledTime:
      // For a mark of 0.5, a clock at 0.4999995 passes thanks to the tolerance, instead of costing
      // one more frame.
      return time_.time + kClockTolerance >= wait.until;
    case RoutineWait::Kind::kRealTime:
      return time_.unscaledTime + kClockTolerance >= wait.until;
    case RoutineWait::Kind::kNone:
    case RoutineWait::Kind::kNextFrame:
      break;
  }
  return true;
}

void Engine::StopRoutines(Component& owner) {
  if (owner.liveRoutines_ == 0) return;
  for (auto& slot : routines_) {
    if (slot.owner != &owner) continue;
    // The slot is only emptied, not erased, because ResumeRoutines may be going through the vector
    // by index.
    slot.owner = nullptr;
    --owner.liveRoutines_;
    // A routine that is running right now is dropped once it suspends.
    if (std::find(resuming_.begin(), resuming_.end(), slot.routine.Get()) == resuming_.end()) {
      slot.routine = Routine();
    }
  }
}

void Engine::ResumeRoutines() {
  const std::size_t count = routines_.size();  // routines started from here on wait a frame
  for (std::size_t i = 0; i < count; ++i) {
    RoutineSlot& slot = routines_[i];
    if (slot.owner == nullptr || !WaitIsOver(slot.routine.Wait())) continue;
    if (!slot.owner->object_->ActiveInHierarchy()) continue;
    ResumeRoutine(i);
  }
  std::erase_if(routines_, [](const RoutineSlot& slot) {
    return slot.owner == nullptr && slot.routine.Done();
  });
}

// --- Scenes ---

void Engine::RegisterScene(int index, SceneBuilder builder) {
  scenes_[index] = std::move(builder);
}

void Engine::LoadScene(int index) {
  // Checked at the call, so a wrong index fails there and not at the end of the frame.
  if (!scenes_.contains(index))
    throw std::out_of_range("no scene registered with index " + std::to_string(index));
  // A scene that asks for another while it is being built gets it at the end of a frame.
  if (time_.frameCount == 0 && !inFrame_ && !buildingScene_) {
    TearDownScene();
    BuildScene(index);
  } else {
    // A second request in the same frame replaces the first. RunFrame takes values below 0 as no
    // request, so an index to load this way has to be 0 or more.
    pendingScene_ = index;
  }
}

void Engine::BuildScene(int index) {
  // Set before the builder and the Awake hooks run, so that they already see the new index.
  activeScene_ = index;
  ++sceneLoads_;
  // Still true while Construct wakes the components, so LoadScene from an Awake is put off as
  // well.
  buildingScene_ = true;
  try {
    Construct([&] { scenes_.at(index)(*this); });
  } catch (...) {
    buildingScene_ = false;
    throw;
  }
  buildingScene_ = false;
}

void Engine::TearDownScene() {
  for (const auto& root : roots_)
    root->Destroy();
  DestroyMarked();
}

// --- The frame ---

void Engine::RunFrame(float unscaledDeltaTime) {
  inFrame_ = true;
  // Raised before anything in the frame can start a routine, as each wait is stamped with this
  // number and is never over within it.
  ++time_.frameCount;
  FinishHiddenPictures();
  RunWorkAfterPresent();
  time_.unscaledDeltaTime = unscaledDeltaTime;
  // With 0.02 seconds and a timeScale of 0.5, time moves on by 0.01 and unscaledTime by 0.02.
  time_.deltaTime = unscaledDeltaTime * time_.timeScale;
  time_.unscaledTime += unscaledDeltaTime;
  time_.time += time_.deltaTime;

  HandleEvents();
  StartPending();
  UpdateComponents();
  ResumeRoutines();
  DestroyMarked();
  if (pendingScene_ >= 0) {
    // Reset before the build, so that a scene asking for another one sets it anew for the next
    // frame.
    const int index = std::exchange(pendingScene_, -1);
    TearDownScene();
    BuildScene(index);
    // A new scene is started before it is first drawn, so it never shows its built
    // defaults for a frame (a counter at 0 before it reads the save).
    StartPending();
  }
  // Whatever this frame changed reaches the disk in one write, before it is shown.
  prefs_.Commit();
  Render();
  inFrame_ = false;
}

void Engine::HandleEvents() {
  input_.keysThisFrame_.clear();
  events_.clear();
  backend_.PollEvents(events_);
  for (const PlatformEvent& event : events_) {
    switch (event.kind) {
      case PlatformEvent::Kind::kPointerMove:
      case PlatformEvent::Kind::kPointerDown:
      case PlatformEvent::Kind::kPointerUp:
      case PlatformEvent::Kind::kPointerCancel:
        PointerDispatcher::Dispatch(*this, event);
        break;
      case PlatformEvent::Kind::kKeyDown:
        input_.keysThisFrame_.push_back(event.key);
        break;
      case PlatformEvent::Kind::kQuit:
        quitRequested_ = true;
        break;
      case PlatformEvent::Kind::kBackground:
        BroadcastPause(true);
        break;
      case PlatformEvent::Kind::kForeground:
        BroadcastPause(false);
        break;
    }
  }
}

void Engine::BroadcastPause(bool paused) {
  const std::size_t count = components_.size();  // those created by a handler missed the news
  for (std::size_t i = 0; i < count; ++i) {
    Component* component = components_[i].Get();
    if (component && component->participating_) component->OnApplicationPause(paused);
  }
}

void Engine::StartPending() {
  // A Start may create components; the loop starts those in the same frame.
  while (!pendingStart_.empty()) {
    for (auto& handle : std::exchange(pendingStart_, {})) {
      Component* component = handle.Get();
      // One that is switched off is dropped here; EnableComponent queues it again.
      if (!component || component->started_ || !component->participating_) continue;
      component->started_ = true;
      component->Start();
    }
  }
}

void Engine::UpdateComponents() {
  const std::size_t count = updating_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* component = updating_[i].Get();
    if (component && component->started_ && component->participating_) component->Update();
  }
}

void Engine::Render() {
  // A picture still being painted elsewhere is not waited for while a cover hides it: the
  // next frame waits for it, if it needs it by then.
  BuildDrawList(
      *this, drawList_, [this](const DrawList& list) { return backend_.HiddenByCover(list); },
      &hiddenToCome_);
  const Camera* camera = MainCamera();
  backend_.Present(drawList_, camera ? camera->backgroundColor : Color::Black());
  ++presented_;
}

void Engine::FinishHiddenPictures() {
  // Lets the frame loop call this ahead of RunFrame, whose own call then does nothing.
  if (hiddenToCome_.empty()) return;
  const std::vector<std::size_t> finished = FinishPictures(drawList_, hiddenToCome_);
  hiddenToCome_.clear();
  // Before anything moves: the pictures stand where the frame that hid them had them.
  backend_.CountHiddenAsDrawn(drawList_, finished);
}

void Engine::AfterNextPresent(std::function<void()> work) {
  // Given after 3 presented frames, the work is held while the count is 3 and runs in the first
  // frame that finds 4.
  afterPresent_.emplace_back(presented_, std::move(work));
}

void Engine::RunWorkAfterPresent() {
  // Taken out first, since the work may call AfterNextPresent and so add to afterPresent_.
  std::vector<std::function<void()>> due;
  std::erase_if(afterPresent_, [&](auto& entry) {
    if (entry.first == presented_) return false;
    due.push_back(std::move(entry.second));
    return true;
  });
  for (const auto& work : due)
    work();
}

}  // namespace engine
