// Pointer dispatch through the real engine on the headless backend: which target a press,
// a release, a hover and a drag reach, UI first and world colliders behind it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/headless/headless_runner.h"
#include "engine/pointer_dispatcher.h"
#include "engine/ui.h"
#include "engine/world.h"

namespace {

using engine::BoxCollider2D;
using engine::Button;
using engine::Camera;
using engine::Canvas;
using engine::CanvasGroup;
using engine::Image;
using engine::Object;
using engine::RectTransform;
using engine::SpriteRenderer;
using engine::Vec2;
using engine::Vec3;
using Events = std::vector<std::string>;

// Writes down every pointer hook it receives.
class PointerProbe : public engine::Component {
 public:
  Events events;
  void OnPointerEnter() override { events.push_back("enter"); }
  void OnPointerExit() override { events.push_back("exit"); }
  void OnPointerDown() override { events.push_back("down"); }
  void OnPointerUp() override { events.push_back("up"); }
  void OnPointerClick() override { events.push_back("click"); }
  void OnBeginDrag() override { events.push_back("begin-drag"); }
  void OnDrag() override { events.push_back("drag"); }
  void OnEndDrag() override { events.push_back("end-drag"); }
};

// A 540 × 960 screen with a camera of orthographic size 5 (96 pixels per world unit) and a
// canvas laid out at half its 1080 × 1920 reference size.
class PointerDispatchTest : public testing::Test {
 protected:
  PointerDispatchTest() : engine_(runner_.GetEngine()) {
    Object& camera = engine_.CreateObject("Camera");
    camera.SetLocalPosition({0, 0, -10});
    camera.AddComponent<Camera>().orthographicSize = 5;
    canvas_ = &engine_.CreateObject("Canvas");
    canvas_->AddComponent<RectTransform>();
    canvas_->AddComponent<Canvas>();
  }

  // A world box of 1 × 1 unit at `position`, with a probe.
  PointerProbe& WorldBox(const std::string& name, Vec3 position, int sortingOrder = 0) {
    Object& object = engine_.CreateObject(name);
    object.SetLocalPosition(position);
    object.AddComponent<SpriteRenderer>().sortingOrder = sortingOrder;
    object.AddComponent<BoxCollider2D>();
    return object.AddComponent<PointerProbe>();
  }

  // A UI image centred on the screen, `size` canvas units wide and high, with a probe.
  Object& UiImage(const std::string& name, Object& parent, Vec2 size = {400, 400}) {
    Object& object = engine_.CreateObject(name, &parent);
    object.AddComponent<RectTransform>().sizeDelta = size;
    object.AddComponent<Image>();
    object.AddComponent<PointerProbe>();
    return object;
  }

  static Events& EventsOf(Object& object) { return object.GetComponent<PointerProbe>()->events; }

  static constexpr Vec2 kCentre{270, 480};
  engine::HeadlessRunner runner_;
  engine::Engine& engine_;
  Object* canvas_ = nullptr;
};

TEST(UiRaycastTest, UiThatTakesInputHidesWorldCollidersBehindIt) {
  constexpr Vec2 kCentre{270, 480};
  struct Case {
    std::string name;
    std::function<void(Object& canvas, Object& image)> change;
    bool uiCatches;
  };
  const std::vector<Case> cases = {
      {"a plain image", [](Object&, Object&) {}, true},
      {"a fully transparent image",
       [](Object&, Object& i) { i.GetComponent<Image>()->color.a = 0; }, true},
      {"an image in a group at alpha 0",
       [](Object&, Object& i) { i.AddComponent<CanvasGroup>().alpha = 0; }, true},
      {"an image that is no raycast target",
       [](Object&, Object& i) { i.GetComponent<Image>()->raycastTarget = false; }, false},
      {"a group that does not block raycasts",
       [](Object& c, Object&) { c.AddComponent<CanvasGroup>().blocksRaycasts = false; }, false},
      {"a disabled canvas", [](Object& c, Object&) { c.GetComponent<Canvas>()->SetEnabled(false); },
       false},
      {"a disabled canvas inside the canvas",
       [](Object&, Object& i) { i.AddComponent<Canvas>().SetEnabled(false); }, false},
      {"an enabled canvas inside the canvas",
       [](Object&, Object& i) { i.AddComponent<Canvas>().sortingOrder = -5; }, true},
      {"a switched-off image object", [](Object&, Object& i) { i.SetActive(false); }, false},
      {"a disabled image", [](Object&, Object& i) { i.GetComponent<Image>()->SetEnabled(false); },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::HeadlessRunner runner;
    engine::Engine& engine = runner.GetEngine();
    engine.CreateObject("Camera").AddComponent<Camera>();
    Object& world = engine.CreateObject("Box");
    world.AddComponent<BoxCollider2D>();
    auto& worldProbe = world.AddComponent<PointerProbe>();
    Object& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    Object& image = engine.CreateObject("Blocker", &canvas);
    image.AddComponent<RectTransform>();
    image.AddComponent<Image>();
    auto& uiProbe = image.AddComponent<PointerProbe>();
    c.change(canvas, image);

    runner.Click(kCentre);
    const Events clicked = {"enter", "down", "up", "click"};
    EXPECT_EQ(uiProbe.events, c.uiCatches ? clicked : Events{});
    EXPECT_EQ(worldProbe.events, c.uiCatches ? Events{} : clicked);
  }
}

TEST_F(PointerDispatchTest, LaterCanvasesAndLaterSiblingsAreOnTop) {
  Object& below = UiImage("Below", *canvas_);
  Object& above = UiImage("Above", *canvas_);
  runner_.Click(kCentre);
  EXPECT_EQ(EventsOf(below), Events{});
  EXPECT_EQ(EventsOf(above), (Events{"enter", "down", "up", "click"}));

  // Canvases stack by sortingOrder, not by when they were made.
  Object& overlay = engine_.CreateObject("Overlay");
  overlay.AddComponent<Canvas>().sortingOrder = -1;
  Object& hidden = UiImage("Hidden", overlay);
  EXPECT_EQ(engine::PointerDispatcher::TargetAt(engine_, kCentre), &above);
  overlay.GetComponent<Canvas>()->sortingOrder = 1;
  EXPECT_EQ(engine::PointerDispatcher::TargetAt(engine_, kCentre), &hidden);
}

TEST_F(PointerDispatchTest, AnImageInsideAButtonPressesTheButton) {
  Object& buttonObject = UiImage("Play", *canvas_);
  auto& button = buttonObject.AddComponent<Button>();
  int clicks = 0;
  button.AddListener([&] { ++clicks; });
  Object& icon = UiImage("Icon", buttonObject, {100, 100});

  runner_.Click(kCentre);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(EventsOf(buttonObject), (Events{"enter", "down", "up", "click"}));
  EXPECT_EQ(EventsOf(icon), Events{});

  // A button whose group is not interactable still swallows the press but does not fire.
  buttonObject.AddComponent<CanvasGroup>().interactable = false;
  runner_.Click(kCentre);
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerDispatchTest, AFingerBesideASmallButtonPressesItUnlessSomethingElseIsUnderIt) {
  // Two buttons 30 pixels square (60 canvas units at half size), 10 pixels apart: Left spans
  // x 235..265 and Right 275..305, both y 465..495; a finger counts as 44 pixels across.
  auto smallButton = [&](const std::string& name, float x, Object& parent) -> Object& {
    Object& object = UiImage(name, parent, {60, 60});
    object.GetComponent<RectTransform>()->anchoredPosition = {x, 0};
    object.AddComponent<Button>();
    return object;
  };
  Object& left = smallButton("Left", -40, *canvas_);
  Object& right = smallButton("Right", 40, *canvas_);
  constexpr float kFinger = 44;
  const Object* none = nullptr;
  struct Case {
    std::string name;
    Vec2 at;
    float fingerSize;
    const Object* expected;
  };
  const std::vector<Case> cases = {
      {"a finger just left of a face", {231, 480}, kFinger, &left},
      {"a finger just under a face", {250, 463}, kFinger, &left},
      {"a finger beyond the grown square", {250, 456}, kFinger, none},
      {"the mouse just left of a face", {231, 480}, 0, none},
      {"a finger between the faces, nearer the left one", {268, 480}, kFinger, &left},
      {"a finger between the faces, nearer the right one", {273, 480}, kFinger, &right},
      {"a finger on a face's edge, inside the other's grown square", {264, 480}, kFinger, &left},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(engine::PointerDispatcher::TargetAt(engine_, c.at, c.fingerSize), c.expected);
  }

  int clicks = 0;
  left.GetComponent<Button>()->AddListener([&] { ++clicks; });
  runner_.Tap({231, 480}, kFinger);
  EXPECT_EQ(clicks, 1);

  // A world collider drawn under the finger takes it.
  PointerProbe& box = WorldBox("Box", {-0.4f, 0, 0});  // x 183..279 on screen
  EXPECT_EQ(engine::PointerDispatcher::TargetAt(engine_, {231, 480}, kFinger), &box.GetObject());
  // So does a panel drawn over the buttons, beside them or not.
  Object& panel = UiImage("Panel", *canvas_, {1080, 1920});
  EXPECT_EQ(engine::PointerDispatcher::TargetAt(engine_, {231, 480}, kFinger), &panel);
  // A button drawn on that panel is reached beside it again.
  Object& onPanel = smallButton("OnPanel", -40, panel);
  EXPECT_EQ(engine::PointerDispatcher::TargetAt(engine_, {231, 480}, kFinger), &onPanel);
}

TEST_F(PointerDispatchTest, WorldTargetIsTheTopmostEnabledColliderOnAnActiveObject) {
  PointerProbe& low = WorldBox("Low", {0, 0, 0}, 1);
  PointerProbe& high = WorldBox("High", {0, 0, 0}, 2);
  PointerProbe& tie = WorldBox("LaterTie", {0, 0, 0}, 2);
  EXPECT_EQ(engine::PointerDispatcher::TargetAt(engine_, kCentre), &tie.GetObject());

  tie.GetComponent<BoxCollider2D>()->SetEnabled(false);
  EXPECT_EQ(engine::PointerDispatcher::TargetAt(engine_, kCentre), &high.GetObject());

  high.GetObject().SetActive(false);
  runner_.Click(kCentre);
  EXPECT_EQ(tie.events, Events{});
  EXPECT_EQ(high.events, Events{});
  EXPECT_EQ(low.events, (Events{"enter", "down", "up", "click"}));

  // Just outside the half-unit edge of the box (96 pixels per unit) hits nothing.
  EXPECT_EQ(engine::PointerDispatcher::TargetAt(engine_, {270 + 49, 480}), nullptr);
  EXPECT_EQ(engine::PointerDispatcher::TargetAt(engine_, {270 + 47, 480}), &low.GetObject());
}

TEST_F(PointerDispatchTest, ClickNeedsPressAndReleaseOnTheSameTarget) {
  PointerProbe& left = WorldBox("Left", {-2, 0, 0});
  PointerProbe& right = WorldBox("Right", {2, 0, 0});
  const Vec2 leftScreen = runner_.ScreenOfWorld({-2, 0, 0});
  const Vec2 rightScreen = runner_.ScreenOfWorld({2, 0, 0});

  runner_.Backend().PointerMove(leftScreen);
  runner_.Backend().PointerDown(leftScreen);
  runner_.Backend().PointerMove(rightScreen);
  runner_.Backend().PointerUp(rightScreen);
  runner_.RunFrame();
  EXPECT_EQ(left.events, (Events{"enter", "down", "exit", "begin-drag", "drag", "up", "end-drag"}));
  EXPECT_EQ(right.events, (Events{"enter"}));

  // Pressed and released over empty space: nobody gets a click.
  left.events.clear();
  right.events.clear();
  runner_.Click({270, 900});
  EXPECT_EQ(left.events, Events{});
  EXPECT_EQ(right.events, (Events{"exit"}));

  // A press the system cancels ends on its target without a click, dragged or not.
  const std::vector<std::pair<float, Events>> cancelled = {
      {0.0f, {"enter", "down", "up"}},
      {20.0f, {"down", "begin-drag", "drag", "up", "end-drag"}},  // still hovered
  };
  for (const auto& [moved, expected] : cancelled) {
    SCOPED_TRACE(moved);
    left.events.clear();
    const Vec2 to = leftScreen + Vec2{moved, 0};
    runner_.Backend().Finger(engine::PlatformEvent::Kind::kPointerDown, leftScreen, 0);
    runner_.Backend().Finger(engine::PlatformEvent::Kind::kPointerMove, to, 0);
    runner_.Backend().Finger(engine::PlatformEvent::Kind::kPointerCancel, to, 0);
    runner_.RunFrame();
    EXPECT_EQ(left.events, expected);
  }
}

TEST_F(PointerDispatchTest, DragBeginsAtTheThresholdAndEndsOnRelease) {
  PointerProbe& box = WorldBox("Box", {0, 0, 0});
  const float threshold = engine::Input::kDragThreshold;
  engine::HeadlessBackend& backend = runner_.Backend();
  backend.PointerDown(kCentre);
  backend.PointerMove({kCentre.x + threshold - 1, kCentre.y});
  runner_.RunFrame();
  EXPECT_EQ(box.events, (Events{"enter", "down"}));
  EXPECT_TRUE(engine_.GetInput().pointerPressed());

  backend.PointerMove({kCentre.x, kCentre.y + threshold});
  backend.PointerMove({kCentre.x + 20, kCentre.y + 20});
  runner_.RunFrame();
  backend.PointerUp({kCentre.x + 20, kCentre.y + 20});
  runner_.RunFrame();
  EXPECT_EQ(box.events,
            (Events{"enter", "down", "begin-drag", "drag", "drag", "up", "click", "end-drag"}));
  EXPECT_FALSE(engine_.GetInput().pointerPressed());
  EXPECT_EQ(engine_.GetInput().pointerPosition(), (Vec2{kCentre.x + 20, kCentre.y + 20}));

  // A new press starts afresh: no drag until the threshold is passed again.
  box.events.clear();
  runner_.Click(kCentre);
  EXPECT_EQ(box.events, (Events{"down", "up", "click"}));
}

TEST_F(PointerDispatchTest, EnterAndExitFollowTheHoveredTarget) {
  PointerProbe& box = WorldBox("Box", {0, 2, 0});
  Object& panel = UiImage("Panel", *canvas_, {200, 200});
  const Vec2 boxScreen = runner_.ScreenOfWorld({0, 2, 0});
  engine::HeadlessBackend& backend = runner_.Backend();

  backend.PointerMove(boxScreen);
  backend.PointerMove({boxScreen.x + 5, boxScreen.y});  // still on the box: no new events
  backend.PointerMove(kCentre);                         // onto the panel
  backend.PointerMove({10, 10});                        // onto nothing
  runner_.RunFrame();
  EXPECT_EQ(box.events, (Events{"enter", "exit"}));
  EXPECT_EQ(EventsOf(panel), (Events{"enter", "exit"}));

  // A target that is switched off while hovered gets no exit, and no enter on its return
  // until the pointer comes back.
  backend.PointerMove(kCentre);
  runner_.RunFrame();
  panel.SetActive(false);
  backend.PointerMove({kCentre.x + 1, kCentre.y});
  runner_.RunFrame();
  panel.SetActive(true);
  EXPECT_EQ(EventsOf(panel), (Events{"enter", "exit", "enter"}));

  // A finger is over a target only while it touches the screen: lifted or cancelled, it
  // leaves it (no hover hint or hover growth stays behind). The mouse stays where it was.
  using Kind = engine::PlatformEvent::Kind;
  const struct {
    const char* what;
    float fingerSize;
    Kind release;
    Events expected;
  } releases[] = {
      {"finger lifted", 30, Kind::kPointerUp, {"enter", "down", "up", "click", "exit"}},
      {"finger cancelled", 30, Kind::kPointerCancel, {"enter", "down", "up", "exit"}},
      {"mouse released", 0, Kind::kPointerUp, {"enter", "down", "up", "click"}},
  };
  for (const auto& c : releases) {
    SCOPED_TRACE(c.what);
    backend.PointerMove({10, 10});
    runner_.RunFrame();
    box.events.clear();
    backend.Finger(Kind::kPointerDown, boxScreen, c.fingerSize);
    backend.Finger(c.release, boxScreen, c.fingerSize);
    runner_.RunFrame();
    EXPECT_EQ(box.events, c.expected);
  }
}

}  // namespace
