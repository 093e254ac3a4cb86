// Looking up the engine's own component types (the frame's draw and pointer passes use them on
// every object): game subclasses count as their engine base (and get their own updates),
// lookups that find nothing stay empty, and the drawing built from them matches what the
// scene holds frame after frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/headless/headless_runner.h"
#include "engine/pointer_dispatcher.h"
#include "engine/ui.h"
#include "engine/world.h"

namespace {

using engine::Button;
using engine::Camera;
using engine::Canvas;
using engine::CanvasGroup;
using engine::Color;
using engine::Component;
using engine::Graphic;
using engine::Image;
using engine::Object;
using engine::RectTransform;
using engine::SpriteRenderer;
using engine::Text;
using engine::TextMesh;

// Game components built on the engine's own.
class Badge : public Image {
 public:
  int updates = 0;
  void Update() override { ++updates; }
};
class PlayButton : public Button {};
class Fader : public CanvasGroup {};
class TileSprite : public SpriteRenderer {};
class Tag : public Component {};

// Records what its object holds when it wakes, before any frame runs.
class WakeProbe : public Component {
 public:
  bool sawImage = false;
  bool sawText = true;
  void Awake() override {
    sawImage = GetComponent<Image>() != nullptr;
    sawText = GetComponent<Text>() != nullptr;
  }
};

std::vector<std::string> DrawnNames(const engine::Engine& engine) {
  std::vector<std::string> names;
  for (const engine::DrawCommand& command : engine.LastDrawList())
    names.push_back(command.objectName);
  return names;
}

Object& MakeCanvas(engine::Engine& engine, const std::string& name) {
  Object& object = engine.CreateObject(name);
  object.AddComponent<RectTransform>();
  object.AddComponent<Canvas>();
  return object;
}

TEST(ComponentLookupTest, SubclassesCountAsTheirEngineBaseAndMissingTypesStayEmpty) {
  engine::HeadlessRunner runner;
  engine::Engine& engine = runner.GetEngine();
  Object& object = engine.CreateObject("Widget");
  Tag& tag = object.AddComponent<Tag>();
  Badge& badge = object.AddComponent<Badge>();
  PlayButton& button = object.AddComponent<PlayButton>();
  WakeProbe& probe = object.AddComponent<WakeProbe>();
  Object& child = engine.CreateObject("Child", &object);
  Fader& fader = child.AddComponent<Fader>();

  EXPECT_EQ(object.GetComponent<Component>(), &tag);
  EXPECT_EQ(object.GetComponent<Tag>(), &tag);
  EXPECT_EQ(object.GetComponent<Graphic>(), &badge);
  EXPECT_EQ(object.GetComponent<Image>(), &badge);
  EXPECT_EQ(object.GetComponent<Badge>(), &badge);
  EXPECT_EQ(object.GetComponent<Button>(), &button);
  EXPECT_EQ(object.GetComponent<const Button>(), &button);
  EXPECT_EQ(badge.GetComponent<PlayButton>(), &button);
  EXPECT_EQ(object.GetComponent<Text>(), nullptr);
  EXPECT_EQ(object.GetComponent<Canvas>(), nullptr);
  EXPECT_EQ(object.GetComponent<CanvasGroup>(), nullptr);
  EXPECT_EQ(object.GetComponentInChildren<CanvasGroup>(), &fader);
  EXPECT_EQ(object.GetComponentInChildren<Camera>(), nullptr);
  EXPECT_TRUE(probe.sawImage);
  EXPECT_FALSE(probe.sawText);

  // A component added later is found from then on.
  Text& label = object.AddComponent<Text>();
  EXPECT_EQ(object.GetComponent<Text>(), &label);
  EXPECT_EQ(object.GetComponent<Graphic>(), &badge);  // still the first one
}

TEST(ComponentLookupTest, SubclassesDrawAndCatchThePointerLikeTheirBase) {
  engine::HeadlessRunner runner;  // 540 × 960, camera size 5: 96 pixels per unit
  engine::Engine& engine = runner.GetEngine();
  engine.CreateObject("Camera").AddComponent<Camera>();
  auto picture = std::make_shared<engine::ImageData>();
  picture->width = picture->height = 100;
  Object& tile = engine.CreateObject("Tile");
  tile.AddComponent<TileSprite>().sprite = {picture, 100};
  Object& canvas = MakeCanvas(engine, "Canvas");
  Object& panel = engine.CreateObject("Panel", &canvas);
  panel.AddComponent<RectTransform>().Stretch();
  panel.AddComponent<Fader>().alpha = 0.5f;
  Object& play = engine.CreateObject("Play", &panel);
  play.AddComponent<RectTransform>().sizeDelta = {200, 200};
  Badge& badge = play.AddComponent<Badge>();
  PlayButton& button = play.AddComponent<PlayButton>();
  button.targetGraphic = &badge;
  button.pressedColor = {0.5f, 0.5f, 0.5f, 1};
  int clicks = 0;
  button.AddListener([&] { ++clicks; });

  runner.RunFrame();
  EXPECT_EQ(DrawnNames(engine), (std::vector<std::string>{"Tile", "Play"}));
  EXPECT_FLOAT_EQ(engine.LastDrawList()[1].color.a, 0.5f);
  EXPECT_EQ(engine::PointerDispatcher::TargetAt(engine, runner.ScreenOfUi(play)), &play);

  // Pressed, the button tints its badge; released, it clicks.
  runner.Backend().PointerDown(runner.ScreenOfUi(play));
  runner.RunFrame();
  EXPECT_FLOAT_EQ(engine.LastDrawList()[1].color.r, 0.5f);
  runner.Backend().PointerUp(runner.ScreenOfUi(play));
  runner.RunFrame();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(badge.updates, 3);

  // The list follows the scene from frame to frame: what is hidden leaves it, nothing of an
  // earlier frame lingers, and what comes back is drawn again.
  panel.SetActive(false);
  runner.RunFrame();
  EXPECT_EQ(DrawnNames(engine), (std::vector<std::string>{"Tile"}));
  Object& score = engine.CreateObject("Score");
  score.AddComponent<TextMesh>().text = "12";
  tile.SetActive(false);
  runner.RunFrame();
  ASSERT_EQ(DrawnNames(engine), (std::vector<std::string>{"Score"}));
  EXPECT_EQ(engine.LastDrawList()[0].kind, engine::DrawCommand::Kind::kText);
  EXPECT_EQ(engine.LastDrawList()[0].image, nullptr);
  panel.SetActive(true);
  tile.SetActive(true);
  runner.RunFrame();
  EXPECT_EQ(DrawnNames(engine), (std::vector<std::string>{"Tile", "Score", "Play"}));
  EXPECT_EQ(engine.LastDrawList()[0].text, "");
}

// Two buttons aimed at one graphic: the one later in the hierarchy sets its tint.
TEST(ComponentLookupTest, SharedTargetGraphicTakesTheLaterButtonsTint) {
  const Color pale{0.9f, 0.9f, 0.9f, 1};
  const Color grey{0.4f, 0.4f, 0.4f, 1};
  for (const bool disabledFirst : {true, false}) {
    SCOPED_TRACE(disabledFirst ? "disabled button first" : "disabled button last");
    engine::HeadlessRunner runner;
    engine::Engine& engine = runner.GetEngine();
    Object& canvas = MakeCanvas(engine, "Canvas");
    Object& icon = engine.CreateObject("Icon", &canvas);
    icon.AddComponent<RectTransform>();
    Image& image = icon.AddComponent<Image>();
    for (const bool disabled : {disabledFirst, !disabledFirst}) {
      Object& object = engine.CreateObject(disabled ? "Off" : "On", &canvas);
      object.AddComponent<RectTransform>();
      Button& button = object.AddComponent<Button>();
      button.targetGraphic = &image;
      button.normalColor = pale;
      button.disabledColor = grey;
      button.interactable = !disabled;
    }
    runner.RunFrame();
    ASSERT_EQ(DrawnNames(engine), (std::vector<std::string>{"Icon"}));
    EXPECT_FLOAT_EQ(engine.LastDrawList()[0].color.r, disabledFirst ? pale.r : grey.r);
  }
}

}  // namespace
