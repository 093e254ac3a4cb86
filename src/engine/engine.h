// The engine: one running game with its current scene, time, input, services and the
// fixed order of a frame.
//
// A frame (Engine::RunFrame) always runs in this order:
//   1. platform events: keys, background/foreground, and pointer dispatch (UI that takes
//      input first, then world colliders behind it);
//   2. Start for every active, enabled component that has not started yet (including those
//      created during the previous frame's later steps or during step 1);
//   3. Update of every active, enabled component, in creation order;
//   4. resumption of routines whose wait is over, in the order they were started (a routine
//      never resumes in the frame in which it suspended);
//   5. destruction of every object marked with Destroy() (children included), then a
//      pending scene load (the old scene torn down, the new one built);
//   6. the preference changes of the frame are committed in one write (engine/prefs.h);
//   7. rendering: the draw list is built and handed to the backend.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/backend.h"
#include "engine/draw_list_builder.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/render.h"
#include "engine/resources.h"
#include "engine/routine.h"
#include "engine/services.h"
#include "engine/time.h"

namespace engine {

class Camera;
class Prefs;

// Builds one object tree (a template): creates objects, adds components and wires their
// fields, and returns the root. Awake/OnEnable run once the whole tree is built.
using Prefab = std::function<Object&(Engine&, Object* parent)>;
// Builds a scene: every root object of it.
using SceneBuilder = std::function<void(Engine&)>;

class Engine {
 public:
  Engine(Backend& backend, Prefs& prefs);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Time& GetTime() { return time_; }
  const Input& GetInput() const { return input_; }
  Log& GetLog() { return log_; }
  Random& GetRandom() { return random_; }
  Prefs& GetPrefs() { return prefs_; }
  Resources& GetResources() { return resources_; }
  Platform& GetPlatform() { return backend_.GetPlatform(); }
  AudioOutput& GetAudio() { return backend_.Audio(); }
  Vec2 ScreenSize() const { return backend_.ScreenSize(); }
  Vec2 LargestViewSize() const { return backend_.LargestViewSize(); }
  // The first active main camera of the scene, or nullptr.
  Camera* MainCamera() const;

  // Objects. CreateObject outside a template or scene build gives a live object whose
  // components wake as they are added; inside one, they wake when the build finishes.
  Object& CreateObject(std::string name, Object* parent = nullptr);
  Object& Instantiate(const Prefab& prefab, Object* parent = nullptr);
  // Objects by path of names from the scene root, e.g. "Canvas/Menu/PlayButton".
  Object* Find(const std::string& path) const;
  const std::vector<std::unique_ptr<Object>>& Roots() const { return roots_; }

  // A one-shot sound (not attached to any source, so no switch mutes it).
  void PlayClipAtPoint(const Sound& clip, Vec3 position, float volume = 1);

  // Scenes by index. LoadScene takes effect at the end of the current frame (step 5); when
  // called before the first frame it builds the scene at once.
  void RegisterScene(int index, SceneBuilder builder);
  void LoadScene(int index);
  int ActiveSceneIndex() const { return activeScene_; }
  int SceneLoadCount() const { return sceneLoads_; }

  // One frame, `unscaledDeltaTime` real seconds after the previous one.
  void RunFrame(float unscaledDeltaTime);
  // Runs `work` at the start of the first frame after one has been presented since this
  // call: for work ahead of need that must not hold up what the player sees first.
  void AfterNextPresent(std::function<void()> work);
  // Puts in the pictures the last frame left out, hidden beneath its cover while they were
  // still being painted elsewhere, waiting for them, and has the backend make ahead what the
  // next frame wants of them. The next frame does it first thing if need be; a frame loop
  // with time to spare before it calls this once a frame is presented.
  void FinishHiddenPictures();
  const DrawList& LastDrawList() const { return drawList_; }
  bool QuitRequested() const { return quitRequested_; }
  void RequestQuit() { quitRequested_ = true; }

 private:
  friend class Object;
  friend class Component;
  friend class PointerDispatcher;
  // Internals shared with Object and Component; defined in engine.cpp.
  void AdoptComponent(Component& component);
  void WakeComponent(Component& component);
  void EnableComponent(Component& component);
  void DisableComponent(Component& component);
  void ScheduleStart(Component& component);
  void ActivateSubtree(Object& root);
  void DeactivateSubtree(Object& root);
  void MarkForDestruction(Object& object);
  void DestroyNow(Object& object);
  std::vector<std::unique_ptr<Object>>& SiblingsOf(const Object& object);
  bool AddRoutine(Component& owner, Routine routine);
  void ResumeRoutine(std::size_t slot);
  void StampWait(RoutineWait& wait) const;
  bool WaitIsOver(const RoutineWait& wait) const;
  void StopRoutines(Component& owner);
  void Construct(const std::function<void()>& build);
  void FinishConstruction();
  void BroadcastPause(bool paused);
  void BuildScene(int index);
  void TearDownScene();
  void DestroyMarked();
  void ResumeRoutines();
  void StartPending();
  void UpdateComponents();
  void HandleEvents();
  void Render();
  void RunWorkAfterPresent();

  // A routine and the component that owns it; the owner is null once it has ended.
  struct RoutineSlot {
    Component* owner;
    Routine routine;
  };

  Backend& backend_;
  Prefs& prefs_;
  Time time_;
  Input input_;
  Log log_;
  Random random_;
  Resources resources_;
  int presented_ = 0;  // frames presented so far
  // Work for AfterNextPresent, each with the number of frames presented when it was given.
  std::vector<std::pair<int, std::function<void()>>> afterPresent_;
  std::vector<std::unique_ptr<Object>> roots_;
  std::vector<Handle<Component>> pendingStart_;
  std::vector<RoutineSlot> routines_;
  std::vector<Handle<Component>> pendingAwake_;
  std::vector<Handle<Object>> underConstruction_;
  std::vector<Handle<Object>> destroyQueue_;
  // Every live component in creation order (the order of updates).
  std::vector<Handle<Component>> components_;
  // The ones among them that may have an Update of their own.
  std::vector<Handle<Component>> updating_;
  // Routines being resumed right now (a routine may start another inside its step).
  std::vector<Routine::Handle> resuming_;
  mutable Handle<Camera> mainCamera_;
  int constructionDepth_ = 0;
  std::map<int, SceneBuilder> scenes_;
  int activeScene_ = -1;
  int pendingScene_ = -1;
  int sceneLoads_ = 0;
  bool buildingScene_ = false;
  bool inFrame_ = false;
  bool quitRequested_ = false;
  DrawList drawList_;
  PicturesToCome hiddenToCome_;  // of drawList_
  std::vector<PlatformEvent> events_;
};

}  // namespace engine
