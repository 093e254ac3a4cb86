// The engine's object model, frame order and routines, driven through the headless runner.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/headless/headless_runner.h"

namespace engine {
namespace {

using Journal = std::vector<std::string>;

// Writes every hook it receives, as "name:Hook", into a shared journal.
class Probe : public Component {
 public:
  Probe(Journal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void OnDisable() override { Note("OnDisable"); }
  void Start() override { Note("Start"); }
  // The note goes in before the callback runs, so whatever the callback causes is journaled after
  // this probe's own "Update". An empty callback is skipped, since calling an empty std::function
  // throws.
  void Update() override {
    Note("Update");
    if (onUpdate) onUpdate();
  }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }

  std::function<void()> onUpdate;

 private:
  void Note(const std::string& hook) { journal_.push_back(name_ + ":" + hook); }
  // A reference shared by the probes of a test, so one list shows the order of hooks across
  // objects.
  Journal& journal_;
  std::string name_;
};

// A component that only owns routines.
class Host : public Component {};

class EngineCoreTest : public ::testing::Test {
 protected:
  Engine& engine() { return runner.GetEngine(); }
  std::uint64_t frame() { return engine().GetTime().frameCount; }
  // The returned reference is to a component that lives with its object; after the object is
  // destroyed it must not be used. Tests that look past that point hold a Handle instead.
  Host& MakeHost(const std::string& name = "host", Object* parent = nullptr) {
    return engine().CreateObject(name, parent).AddComponent<Host>();
  }
  // Journal entries from `first` on.
  Journal Since(std::size_t first) const { return Journal(journal.begin() + first, journal.end()); }

  HeadlessRunner runner;
  Journal journal;
};

// --- Routines ---

Routine Count(int& steps) {
  // Has no end of its own, so `steps` shows how long the engine kept it alive: one for the start
  // and one for each resume. `steps` is a reference and has to outlive the routine.
  for (;;) {
    ++steps;
    co_await NextFrame();
  }
}

// Waits before it records, so the call that starts it leaves `frames` empty. It ends after
// `resumes` entries, however many frames follow.
Routine RecordFrames(Engine& engine, std::vector<std::uint64_t>& frames, int resumes) {
  for (int i = 0; i < resumes; ++i) {
    co_await NextFrame();
    frames.push_back(engine.GetTime().frameCount);
  }
}

TEST_F(EngineCoreTest, FirstStepRunsInsideStartRoutine) {
  int steps = 0;
  EXPECT_TRUE(MakeHost().StartRoutine(Count(steps)));
  EXPECT_EQ(steps, 1);
  runner.RunFrames(3);
  // One step inside StartRoutine and one in each of the three frames.
  EXPECT_EQ(steps, 4);
}

TEST_F(EngineCoreTest, NextFrameResumesOncePerLaterFrame) {
  Host& host = MakeHost();
  std::vector<std::uint64_t> frames;
  runner.RunFrames(2);
  host.StartRoutine(RecordFrames(engine(), frames, 3));  // between frames 2 and 3
  runner.RunFrames(5);
  // The frame count is 2 at the start, so the first resume is in frame 3. Frames 6 and 7 also run
  // and add nothing, because the routine has finished.
  EXPECT_EQ(frames, (std::vector<std::uint64_t>{3, 4, 5}));
}

// Work after the next present: given before the first frame or during one, it runs at the
// start of the frame after the one that was shown, before that frame's updates, and once.
TEST_F(EngineCoreTest, WorkAfterTheNextPresentWaitsForAFrameToBeShown) {
  std::vector<std::uint64_t> ran;
  // The callback reads frame() when it runs, not when it is given, so `ran` holds the frame of
  // execution.
  engine().AfterNextPresent([&] { ran.push_back(frame()); });
  runner.RunFrames(1);
  EXPECT_TRUE(ran.empty()) << "the first frame is shown without it";
  runner.RunFrames(1);
  EXPECT_EQ(ran, (std::vector<std::uint64_t>{2}));
  engine().AfterNextPresent([&] { ran.push_back(frame()); });  // between frames 2 and 3
  runner.RunFrames(3);
  // The second piece of work is given after frame 2: frame 3 is shown without it and frame 4 runs
  // it. Frame 5 runs too and shows that it is not repeated.
  EXPECT_EQ(ran, (std::vector<std::uint64_t>{2, 4}));
}

struct TimedWaitCase {
  float frameTime;
  double wait;
  std::uint64_t resumeFrame;  // frames counted from the one after the start
};

class TimedWaitTest : public EngineCoreTest, public ::testing::WithParamInterface<TimedWaitCase> {};

TEST_P(TimedWaitTest, ResumesInFirstFrameAfterTheWait) {
  const TimedWaitCase c = GetParam();
  std::uint64_t resumedIn = 0;
  // The captures live in the closure, not in the coroutine's frame, so the lambda is kept in a
  // named variable that outlives the routine. The engine and the seconds are parameters, which the
  // coroutine's frame does keep.
  auto wait = [&](Engine& e, double seconds) -> Routine {
    co_await Seconds{seconds};
    resumedIn = e.GetTime().frameCount;
  };
  runner.RunFrames(3, c.frameTime);  // a clock that is not at zero
  MakeHost().StartRoutine(wait(engine(), c.wait));
  // Two frames more than needed, so a wait that ends slightly late reports its wrong frame number
  // instead of staying at 0.
  runner.RunFrames(static_cast<int>(c.resumeFrame) + 2, c.frameTime);
  EXPECT_EQ(resumedIn, 3 + c.resumeFrame);
}

// With 1/60 s frames a wait of 0.12 s is unfinished after 7 frames (0.117 s) and over after 8
// (0.133 s). 0.12f lies just below the double 0.12, yet one such frame must end the wait, so float
// rounding may not cost an extra frame. A zero wait still takes one frame, and a frame longer than
// the wait ends it at once.
INSTANTIATE_TEST_SUITE_P(
    FixedFrameTimes, TimedWaitTest,
    ::testing::Values(TimedWaitCase{0.25f, 0.5, 2}, TimedWaitCase{0.1f, 0.5, 5},
                      TimedWaitCase{1 / 60.0f, 0.12, 8}, TimedWaitCase{0.12f, 0.12, 1},
                      TimedWaitCase{0.25f, 0.0, 1}, TimedWaitCase{1.0f, 0.3, 1}));

TEST_F(EngineCoreTest, ScaledWaitsFollowTimeScaleAndRealWaitsDoNot) {
  std::uint64_t scaledIn = 0, realIn = 0;
  auto scaled = [&](Engine& e) -> Routine {
    co_await Seconds{0.5};
    scaledIn = e.GetTime().frameCount;
  };
  auto real = [&](Engine& e) -> Routine {
    co_await RealSeconds{0.5};
    realIn = e.GetTime().frameCount;
  };
  // Set before the routines start, so scaled time stands still from the first frame while real
  // time goes on.
  engine().GetTime().timeScale = 0;
  Host& host = MakeHost();
  host.StartRoutine(scaled(engine()));
  host.StartRoutine(real(engine()));
  runner.RunFrames(4, 0.25f);
  // Two frames of 0.25 s make up the 0.5 s of real time; the scaled wait has not advanced at all.
  EXPECT_EQ(realIn, 2u);
  EXPECT_EQ(scaledIn, 0u);
  EXPECT_EQ(engine().GetTime().time, 0.0);
  // At double speed one 0.25 s frame gives 0.5 s of scaled time, enough to end the scaled wait in
  // frame 5. Unscaled time ignores the factor: 5 * 0.25 = 1.25.
  engine().GetTime().timeScale = 2;
  runner.RunFrame(0.25f);
  EXPECT_EQ(scaledIn, 5u);
  EXPECT_FLOAT_EQ(engine().GetTime().deltaTime, 0.5f);
  EXPECT_DOUBLE_EQ(engine().GetTime().unscaledTime, 1.25);
}

TEST_F(EngineCoreTest, RoutinesResumeInStartOrderAndNewOnesWaitAFrame) {
  Host& host = MakeHost();
  Journal order;
  auto child = [&]() -> Routine {
    order.push_back("child first step");
    co_await NextFrame();
    order.push_back("child resumed");
  };
  // The name is taken by value, so the coroutine's frame owns a copy that is still valid after
  // each wait.
  auto named = [&](std::string name) -> Routine {
    co_await NextFrame();
    order.push_back(name);
    // Starts a routine while the engine is resuming others. The child's first step runs inside
    // this call, but its next one must wait for the following frame.
    host.StartRoutine(child());
    co_await NextFrame();
    order.push_back(name + " again");
  };
  host.StartRoutine(named("a"));
  host.StartRoutine(named("b"));
  runner.RunFrame();
  EXPECT_EQ(order, (Journal{"a", "child first step", "b", "child first step"}));
  order.clear();
  runner.RunFrame();
  // Both children were started after "a" and "b", so they resume behind them, even though the
  // first child began before "b" had resumed.
  EXPECT_EQ(order, (Journal{"a again", "b again", "child resumed", "child resumed"}));
}

TEST_F(EngineCoreTest, RoutineEndsWithItsObjectSwitchedOffOrDestroyed) {
  int steps = 0;
  Host& host = MakeHost();
  host.StartRoutine(Count(steps));
  // Ends the running routine, which has taken only its first step. The refused one below takes no
  // step either, so `steps` is still 1 after four frames.
  host.GetObject().SetActive(false);
  EXPECT_FALSE(host.StartRoutine(Count(steps)));  // refused on an inactive object
  runner.RunFrames(2);
  host.GetObject().SetActive(true);  // switching back on restarts nothing by itself
  runner.RunFrames(2);
  EXPECT_EQ(steps, 1);

  // Brings `steps` to 2; the frame in which the object is destroyed adds the third, and the two
  // frames after it add none.
  host.StartRoutine(Count(steps));
  // Only marks the object. It stays active until the end of the next frame, which is why its
  // routine gets one more resume.
  host.GetObject().Destroy();
  runner.RunFrame();  // resumed once more in step 4, then destroyed in step 5
  runner.RunFrames(2);
  EXPECT_EQ(steps, 3);
}

// Replays its effect whenever it is switched on: the routine starts in OnEnable.
class Effect : public Component {
 public:
  int runs = 0;
  int steps = 0;
  void OnEnable() override { StartRoutine(Play()); }

 private:
  // A member coroutine reaches its fields through `this`, so it relies on the engine ending it no
  // later than the component's destruction.
  Routine Play() {
    ++runs;
    for (;;) {
      ++steps;
      co_await NextFrame();
    }
  }
};

TEST_F(EngineCoreTest, SwitchingOffAndOnInOneCallRestartsAnEffect) {
  Object& parent = engine().CreateObject("panel");
  Effect& effect = engine().CreateObject("effect", &parent).AddComponent<Effect>();
  runner.RunFrames(2);
  // The first step came from OnEnable, inside AddComponent; the two frames added the others.
  EXPECT_EQ(effect.steps, 3);
  // Nothing runs between the two calls, so the old routine has to end at the switch-off itself. If
  // the engine only checked for inactive objects in the next frame, both runs would go on and
  // `steps` would reach 3 + 1 + 2 * 2 = 8.
  parent.SetActive(false);
  parent.SetActive(true);
  EXPECT_EQ(effect.runs, 2);
  runner.RunFrames(2);
  EXPECT_EQ(effect.steps, 6);  // only the new run steps: 3 + first step + 2 frames
}

TEST_F(EngineCoreTest, RoutineMayDestroyItsOwnObjectAndStartOthers) {
  Host& host = MakeHost("doomed");
  Object& child = engine().CreateObject("child", &host.GetObject());
  child.AddComponent<Probe>(journal, "child");
  // Handles turn false once their object is destroyed, so they can be tested after the frame, when
  // `host` and `child` no longer refer to live objects.
  Handle<Object> hostObject(&host.GetObject());
  Handle<Object> childObject(&child);
  int after = 0;
  auto fall = [&](Host& self) -> Routine {
    co_await NextFrame();
    self.GetObject().Destroy();
    self.GetObject().Destroy();  // twice is harmless
    // The object is marked but still active, so the start is accepted and the first step runs at
    // once, making `after` 1.
    self.StartRoutine(Count(after));
    ++after;  // the step goes on after Destroy
  };
  host.StartRoutine(fall(host));
  runner.RunFrame();
  EXPECT_FALSE(hostObject);
  EXPECT_FALSE(childObject);
  // One from the first step of Count and one from the line after it. Two more frames leave it at
  // 2, since the new routine ended with the object before it could resume.
  EXPECT_EQ(after, 2);
  EXPECT_EQ(journal.back(), "child:OnDestroy");
  EXPECT_EQ(engine().Find("doomed"), nullptr);
  runner.RunFrames(2);
  EXPECT_EQ(after, 2);
}

// --- Lifecycle ---

TEST_F(EngineCoreTest, HooksRunInOrderAndStartPrecedesTheFirstUpdate) {
  Object& object = engine().CreateObject("a");
  object.AddComponent<Probe>(journal, "a");
  EXPECT_EQ(journal, (Journal{"a:Awake", "a:OnEnable"}));  // a live object wakes at once
  runner.RunFrames(2);
  object.Destroy();
  runner.RunFrame();
  // There are three updates because Destroy only marks the object: the third frame still updates
  // it before OnDisable and OnDestroy.
  EXPECT_EQ(journal, (Journal{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:Update",
                              "a:Update", "a:OnDisable", "a:OnDestroy"}));
}

TEST_F(EngineCoreTest, ComponentsCreatedMidFrameStartBeforeTheirFirstUpdate) {
  Probe& spawner = engine().CreateObject("spawner").AddComponent<Probe>(journal, "spawner");
  bool spawned = false;
  spawner.onUpdate = [&] {
    // Lets only the first update create an object; std::exchange returns the old value while
    // setting the flag.
    if (std::exchange(spawned, true)) return;
    engine().CreateObject("fromUpdate").AddComponent<Probe>(journal, "fromUpdate");
  };
  auto spawn = [&]() -> Routine {
    co_await NextFrame();
    engine().CreateObject("fromRoutine").AddComponent<Probe>(journal, "fromRoutine");
  };
  spawner.StartRoutine(spawn());
  runner.RunFrame();
  // Marks the end of frame 1, so the comparison covers frame 2 alone.
  const std::size_t mark = journal.size();
  runner.RunFrame();
  const Journal frame2 = Since(mark);
  // Both new components wait until frame 2 to start. Their Starts come before any Update of that
  // frame, even that of the older spawner, and in order of creation: updates run before routines.
  EXPECT_EQ(frame2, (Journal{"fromUpdate:Start", "fromRoutine:Start", "spawner:Update",
                             "fromUpdate:Update", "fromRoutine:Update"}));
}

class PauseSpawner : public Component {
 public:
  Journal* journal = nullptr;
  void OnApplicationPause(bool paused) override {
    // Reacts to the pause only, so a later resume would not create a second object.
    if (paused) GetEngine().CreateObject("fromEvent").AddComponent<Probe>(*journal, "fromEvent");
  }
};

TEST_F(EngineCoreTest, ComponentCreatedDuringEventsStartsInTheSameFrame) {
  // The pointer is filled in after AddComponent, which is early enough because it is first read
  // when the pause arrives.
  engine().CreateObject("spawner").AddComponent<PauseSpawner>().journal = &journal;
  runner.RunFrame();
  runner.Backend().Background();
  runner.RunFrame();
  // Events come before the frame's Starts, so this component gets both Start and Update at once,
  // unlike one created in an update or a routine.
  EXPECT_EQ(journal, (Journal{"fromEvent:Awake", "fromEvent:OnEnable", "fromEvent:Start",
                              "fromEvent:Update"}));
}

// Reads in Awake a field that the template sets after adding it.
class Reader : public Component {
 public:
  Handle<Object> target;
  std::string seen;
  // The handle is tested before use, so a component woken too early records "(nothing)" instead of
  // failing.
  void Awake() override { seen = target ? target->name() : "(nothing)"; }
};

TEST_F(EngineCoreTest, TemplateWakesOnceFullyWiredInCreationOrder) {
  Reader* reader = nullptr;
  Prefab prefab = [&](Engine& e, Object* parent) -> Object& {
    Object& root = e.CreateObject("root", parent);
    reader = &root.AddComponent<Reader>();
    root.AddComponent<Probe>(journal, "root");
    Object& hidden = e.CreateObject("hidden", &root);
    hidden.AddComponent<Probe>(journal, "hidden");
    // Switched off before the template has woken, so its probe gets neither Awake nor OnEnable
    // until the first activation.
    hidden.SetActive(false);
    Object& leaf = e.CreateObject("leaf", &root);
    leaf.AddComponent<Probe>(journal, "leaf");
    // Set after the component was added and after the leaf exists. Awake sees it only because
    // waking is held back until the whole template is built.
    reader->target = &leaf;
    EXPECT_TRUE(journal.empty());
    return root;
  };
  Object& root = engine().Instantiate(prefab);
  EXPECT_EQ(reader->seen, "leaf");
  EXPECT_EQ(journal, (Journal{"root:Awake", "root:OnEnable", "leaf:Awake", "leaf:OnEnable"}));
  journal.clear();
  root.FindChild("hidden")->SetActive(true);  // wakes at its first activation
  EXPECT_EQ(journal, (Journal{"hidden:Awake", "hidden:OnEnable"}));
}

TEST_F(EngineCoreTest, ActiveInHierarchyFollowsEveryParent) {
  Object& top = engine().CreateObject("top");
  Object& middle = engine().CreateObject("middle", &top);
  Object& leaf = engine().CreateObject("leaf", &middle);
  leaf.AddComponent<Probe>(journal, "leaf");
  runner.RunFrame();
  journal.clear();

  middle.SetActive(false);
  top.SetActive(false);
  // Turns on the middle's own switch only. The leaf became inactive once, at the first switch-off,
  // so the journal holds a single OnDisable.
  middle.SetActive(true);  // still under a switched-off parent
  EXPECT_TRUE(leaf.activeSelf());
  EXPECT_FALSE(leaf.ActiveInHierarchy());
  runner.RunFrame();
  EXPECT_EQ(journal, (Journal{"leaf:OnDisable"}));

  top.SetActive(true);
  EXPECT_TRUE(leaf.ActiveInHierarchy());
  runner.RunFrame();
  // Enabled again without a second Start, which belongs to the component's first run.
  EXPECT_EQ(journal, (Journal{"leaf:OnDisable", "leaf:OnEnable", "leaf:Update"}));

  Object& off = engine().CreateObject("off");
  off.SetActive(false);
  // Moving under a switched-off parent disables the leaf just as switching off its old parent
  // would.
  leaf.SetParent(&off);
  EXPECT_FALSE(leaf.ActiveInHierarchy());
  EXPECT_EQ(journal.back(), "leaf:OnDisable");
}

TEST_F(EngineCoreTest, DisabledComponentSkipsUpdatesButKeepsItsObject) {
  Probe& probe = engine().CreateObject("a").AddComponent<Probe>(journal, "a");
  // Disabled before its first frame, so Start is put off as well; it comes in the first frame that
  // finds the component enabled.
  probe.SetEnabled(false);
  runner.RunFrame();
  probe.SetEnabled(true);
  runner.RunFrame();
  EXPECT_EQ(journal,
            (Journal{"a:Awake", "a:OnEnable", "a:OnDisable", "a:OnEnable", "a:Start", "a:Update"}));
}

// --- Transforms and lookup ---

void ExpectNear(Vec3 actual, Vec3 expected) {
  // Each axis is compared with a tolerance, since rotation and scaling in floats leave small
  // errors.
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(EngineCoreTest, WorldTransformComposesTheParentChain) {
  Object& board = engine().CreateObject("board");
  board.SetLocalPosition({10, 0, 0});
  board.SetLocalRotation(90);
  board.SetLocalScale({2, 3, 1});
  Object& cell = engine().CreateObject("cell", &board);
  cell.SetLocalPosition({1, 1, 0});
  Object& block = engine().CreateObject("block", &cell);
  block.SetLocalPosition({0.5f, 0, 0});
  block.SetLocalRotation(45);

  ExpectNear(cell.WorldPosition(), {10 - 3, 2, 0});  // scaled to (2, 3), turned a quarter left
  // From the inside out: (0.5, 0) in the cell is (1.5, 1) on the board, scaled to (3, 3), turned
  // to (-3, 3), moved by 10 to (7, 3).
  ExpectNear(block.WorldPosition(), {7, 3, 0});
  EXPECT_FLOAT_EQ(block.WorldRotation(), 135);
  ExpectNear(block.WorldScale(), {2, 3, 1});

  // Has to undo the whole parent chain to find the local position; the two checks after it map
  // that position back through the block and through the cell.
  block.SetWorldPosition({-4, 5, 0});
  ExpectNear(block.WorldPosition(), {-4, 5, 0});
  ExpectNear(cell.LocalToWorld(block.localPosition()), {-4, 5, 0});
  ExpectNear(board.WorldToLocal(board.LocalToWorld({0.3f, -2, 0})), {0.3f, -2, 0});

  board.SetLocalPosition({0, 0, 0});  // children move with their parent
  // The board moved by -10 along x, and the block's local position is unchanged, so its world x
  // goes from -4 to -14.
  ExpectNear(block.WorldPosition(), {-14, 5, 0});
}

TEST_F(EngineCoreTest, SetParentKeepsTheWorldPosition) {
  Object& field = engine().CreateObject("field");
  field.SetLocalPosition({3, -2, 0});
  field.SetLocalScale({0.5f, 0.5f, 1});
  Object& block = engine().CreateObject("block");
  block.SetLocalPosition({1, 1, 0});
  block.SetParent(&field);
  ExpectNear(block.WorldPosition(), {1, 1, 0});
  // The world offset from the field is (1 - 3, 1 + 2) = (-2, 3), and dividing by the scale of 0.5
  // gives (-4, 6).
  ExpectNear(block.localPosition(), {-4, 6, 0});
  EXPECT_EQ(field.Child(0), &block);
  // The block left the list of roots when it got a parent; only the field remains.
  EXPECT_EQ(engine().Roots().size(), 1u);
  block.SetParent(nullptr);
  ExpectNear(block.localPosition(), {1, 1, 0});
  // An object as its own parent would make the chain endless, so the call throws.
  EXPECT_THROW(field.SetParent(&field), std::invalid_argument);
}

TEST_F(EngineCoreTest, FindFollowsANamePath) {
  Object& canvas = engine().CreateObject("Canvas");
  Object& menu = engine().CreateObject("Menu", &canvas);
  Object& play = engine().CreateObject("PlayButton", &menu);
  // Inactive objects can still be found by path.
  menu.SetActive(false);
  EXPECT_EQ(engine().Find("Canvas/Menu/PlayButton"), &play);
  EXPECT_EQ(engine().Find("Canvas"), &canvas);
  // A path must name each level, and its first name must be a root, so "Menu" alone finds nothing
  // either.
  EXPECT_EQ(engine().Find("Canvas/PlayButton"), nullptr);
  EXPECT_EQ(engine().Find("Menu"), nullptr);
  menu.Destroy();
  EXPECT_EQ(engine().Find("Canvas/Menu"), nullptr);  // marked objects are already gone for lookups
}

// --- Scenes ---

TEST_F(EngineCoreTest, LoadSceneTearsDownAndRebuildsAtTheEndOfTheFrame) {
  Handle<Object> firstRoot;
  engine().RegisterScene(0, [&](Engine& e) {
    Object& root = e.CreateObject("boot");
    root.AddComponent<Probe>(journal, "boot");
    EXPECT_TRUE(journal.empty());  // the scene wakes once it is built
    e.CreateObject("child", &root).AddComponent<Probe>(journal, "bootChild");
    firstRoot = &root;
  });
  engine().RegisterScene(
      1, [&](Engine& e) { e.CreateObject("game").AddComponent<Probe>(journal, "game"); });
  // An unregistered index fails at the request, and the load count below shows that it is not
  // counted.
  EXPECT_THROW(engine().LoadScene(7), std::out_of_range);

  engine().LoadScene(0);  // before the first frame: at once
  EXPECT_EQ(engine().SceneLoadCount(), 1);
  EXPECT_EQ(journal,
            (Journal{"boot:Awake", "boot:OnEnable", "bootChild:Awake", "bootChild:OnEnable"}));
  runner.RunFrame();

  journal.clear();
  // The request comes in the middle of the updates. The old scene finishes its frame first, so
  // "bootChild" still gets its Update after "boot" has asked for the change.
  engine().Find("boot")->GetComponent<Probe>()->onUpdate = [&] { engine().LoadScene(1); };
  runner.RunFrame();
  EXPECT_EQ(journal,
            (Journal{"boot:Update", "bootChild:Update", "boot:OnDisable", "boot:OnDestroy",
                     "bootChild:OnDisable", "bootChild:OnDestroy", "game:Awake", "game:OnEnable",
                     "game:Start"}));  // started before the frame draws it
  EXPECT_FALSE(firstRoot);
  EXPECT_EQ(engine().SceneLoadCount(), 2);
  EXPECT_EQ(engine().ActiveSceneIndex(), 1);
  ASSERT_EQ(engine().Roots().size(), 1u);
  EXPECT_EQ(engine().Roots()[0]->name(), "game");
  runner.RunFrame();
  // Start came at the end of the previous frame, the first Update comes only in this one.
  EXPECT_EQ(journal.back(), "game:Update");
}

// Asks for the next scene as soon as it wakes, as a boot scene does.
class Loader : public Component {
 public:
  void Awake() override { GetEngine().LoadScene(1); }
};

TEST_F(EngineCoreTest, SceneAskingForAnotherWhileBuiltGetsItAtTheEndOfTheFrame) {
  engine().RegisterScene(0, [](Engine& e) { e.CreateObject("boot").AddComponent<Loader>(); });
  engine().RegisterScene(1, [](Engine& e) { e.CreateObject("game"); });
  engine().LoadScene(0);
  // Scene 0 is loaded at once, but the request made in its Awake is held back, so the scene is not
  // torn down while it is still waking.
  EXPECT_EQ(engine().ActiveSceneIndex(), 0);
  ASSERT_NE(engine().Find("boot"), nullptr);
  runner.RunFrame();
  EXPECT_EQ(engine().ActiveSceneIndex(), 1);
  EXPECT_EQ(engine().SceneLoadCount(), 2);
  EXPECT_EQ(engine().Find("boot"), nullptr);
  EXPECT_NE(engine().Find("game"), nullptr);
}

// --- Platform events ---

TEST_F(EngineCoreTest, KeysQuitAndPauseArriveInTheFirstStep) {
  engine().CreateObject("on").AddComponent<Probe>(journal, "on");
  // Switched off to show that pause and resume reach active objects only.
  engine().CreateObject("off").AddComponent<Probe>(journal, "off").GetObject().SetActive(false);
  runner.RunFrame();
  journal.clear();

  runner.Backend().KeyDown(Key::kEscape);
  runner.Backend().Background();
  // Both changes happen before the next frame, and neither cancels the other: the frame delivers
  // them in order, ahead of the updates.
  runner.Backend().Foreground();
  runner.RunFrame();
  // The key still counts as pressed after its frame has finished; the next frame clears it.
  EXPECT_TRUE(engine().GetInput().KeyPressedThisFrame(Key::kEscape));
  EXPECT_FALSE(engine().GetInput().KeyPressedThisFrame(Key::kEnter));
  EXPECT_EQ(journal, (Journal{"on:Pause", "on:Resume", "on:Update"}));
  EXPECT_FALSE(engine().QuitRequested());

  runner.Backend().Quit();
  runner.RunFrame();
  EXPECT_FALSE(engine().GetInput().KeyPressedThisFrame(Key::kEscape));
  EXPECT_TRUE(engine().QuitRequested());
}

// --- Headless backend ---

TEST(HeadlessBackendTest, RecordsSoundsAndEndsOneShotsWithTheirClip) {
  HeadlessRunner runner;
  auto clip = std::make_shared<AudioClipData>();
  clip->name = "click";
  clip->sampleRate = 100;
  // Ten samples at 100 per second last 0.1 s.
  clip->samples.assign(10, 0);  // 0.1 s
  AudioOutput& audio = runner.Backend().Audio();
  const int once = audio.Play(clip, 0.5f, false);
  const int looped = audio.Play(clip, 1, true);
  runner.GetEngine().PlayClipAtPoint(AudioClip(clip), {}, 0.25f);
  // Without a clip there is no sound to identify: the result is -1 and nothing is recorded, so the
  // list below has three entries, not four.
  EXPECT_EQ(audio.Play(nullptr, 1, false), -1);

  const auto& plays = runner.Backend().Recorder().Plays();
  ASSERT_EQ(plays.size(), 3u);
  EXPECT_EQ(plays[0].clip, "click");
  EXPECT_TRUE(plays[1].loop);
  EXPECT_FLOAT_EQ(plays[2].volume, 0.25f);

  // Silence is not an end: the looped sound goes on playing at volume 0 until Stop.
  audio.SetVolume(looped, 0);
  EXPECT_FLOAT_EQ(runner.Backend().Recorder().VolumeOf(looped), 0);
  // Long enough for the one-shot to end, while the loop passes the end of its clip and carries on.
  runner.RunFrames(12);  // 0.2 s
  EXPECT_FALSE(audio.IsPlaying(once));
  EXPECT_TRUE(audio.IsPlaying(looped));
  audio.Stop(looped);
  EXPECT_FALSE(audio.IsPlaying(looped));
}

TEST(HeadlessBackendTest, PlatformClockTextAndAddresses) {
  HeadlessRunner runner;
  HeadlessPlatform& device = runner.Backend().Device();
  const auto before = device.Now().instant;
  runner.RunFrames(60);
  // Running frames moves the device's clock too: 60 frames of the default length make one second,
  // within rounding.
  EXPECT_NEAR(std::chrono::duration<double>(device.Now().instant - before).count(), 1.0, 1e-5);
  device.SetNow({before, std::chrono::minutes(120)});
  // Moves the instant only; the offset from UTC stays as it was set.
  device.Advance(std::chrono::hours(25));
  EXPECT_EQ(device.Now().instant - before, std::chrono::hours(25));
  EXPECT_EQ(device.Now().utcOffset, std::chrono::minutes(120));

  const auto image = runner.GetEngine().GetPlatform().RasterizeText("Pièce", 100, true);
  EXPECT_EQ(image->height, 100);
  // Each character is 60 wide at height 100. Counting UTF-8 bytes instead would give six, and a
  // width of 360.
  EXPECT_EQ(image->width, 300);  // five characters, the accented one included
  // Four bytes per pixel.
  EXPECT_EQ(image->rgba.size(), 300u * 100u * 4u);

  runner.GetEngine().GetPlatform().OpenUrl("https://example.org/");
  EXPECT_EQ(device.OpenedUrls(), (std::vector<std::string>{"https://example.org/"}));
}

}  // namespace
}  // namespace engine
