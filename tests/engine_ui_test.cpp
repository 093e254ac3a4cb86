// UI layout and canvas groups, camera conversions, the frame's draw list, audio sources and
// resources, on the real engine with the headless backend.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/headless/headless_runner.h"
#include "engine/prefs.h"
#include "engine/resources.h"
#include "engine/ui.h"
#include "engine/world.h"

namespace {

using engine::AudioClip;
using engine::AudioClipData;
using engine::AudioSource;
using engine::Button;
using engine::Camera;
using engine::Canvas;
using engine::CanvasGroup;
using engine::Color;
using engine::DrawCommand;
using engine::Image;
using engine::Object;
using engine::Rect;
using engine::RectTransform;
using engine::SpriteRenderer;
using engine::Text;
using engine::TextMesh;
using engine::Vec2;
using engine::Vec3;

// Sets the dimensions and leaves the rest of ImageData at its defaults, since the sizes these
// tests check come from width, height and pixels per unit.
std::shared_ptr<engine::ImageData> Picture(int width, int height) {
  auto image = std::make_shared<engine::ImageData>();
  image->width = width;
  image->height = height;
  return image;
}

// The expectations are non-fatal, so one call can report several wrong edges. A failure names a
// line in this helper rather than the caller, which is why callers that loop over cases add a
// SCOPED_TRACE. EXPECT_FLOAT_EQ allows a few units in the last place, enough for rounding after a
// scale factor is applied.
void ExpectRect(const Rect& actual, Vec2 min, Vec2 max) {
  EXPECT_FLOAT_EQ(actual.min.x, min.x);
  EXPECT_FLOAT_EQ(actual.min.y, min.y);
  EXPECT_FLOAT_EQ(actual.max.x, max.x);
  EXPECT_FLOAT_EQ(actual.max.y, max.y);
}

// Returns the object rather than the canvas because callers need it as the parent for MakeUi; they
// fetch the Canvas through GetComponent when they want its settings.
Object& MakeCanvas(engine::Engine& engine, const std::string& name, int sortingOrder = 0) {
  Object& object = engine.CreateObject(name);
  object.AddComponent<RectTransform>();
  object.AddComponent<Canvas>().sortingOrder = sortingOrder;
  return object;
}

// Returns the RectTransform so a caller can set the layout straight away; GetObject() leads back
// to the object for adding graphics or further children. The parent is a reference, so an element
// made here always has one.
RectTransform& MakeUi(engine::Engine& engine, const std::string& name, Object& parent) {
  return engine.CreateObject(name, &parent).AddComponent<RectTransform>();
}

TEST(CanvasScaleTest, ScaleFactorBlendsWidthAndHeightAsALogAverage) {
  struct Case {
    Vec2 screen;
    float match;
    float expected;
  };
  const std::vector<Case> cases = {
      {{540, 960}, 0.5f, 0.5f},   {{1080, 1920}, 0.5f, 1},     {{1080, 1080}, 0, 1},
      {{1080, 1080}, 1, 0.5625f}, {{1080, 1080}, 0.5f, 0.75f},
  };
  for (const Case& c : cases) {
    // A new runner for each case keeps the canvas and screen size of one case from reaching the
    // next.
    engine::HeadlessRunner runner;
    runner.Backend().SetScreenSize(c.screen);
    Canvas* canvas = MakeCanvas(runner.GetEngine(), "Canvas").GetComponent<Canvas>();
    canvas->matchWidthOrHeight = c.match;
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), c.expected)
        << c.screen.x << "x" << c.screen.y << " match " << c.match;
  }
}

// The size is the anchor span times the parent's size, plus sizeDelta; the pivot point sits at the
// anchor plus anchoredPosition. For "centred" that point is (540 + 50, 960 - 20) = (590, 940), and
// half of 200 × 100 on either side gives 490 to 690 and 890 to 990. For "stretched with insets"
// the width is 1080 - 100 = 980, leaving 50 on each side.
TEST(RectLayoutTest, AnchorsPivotAndSizeFollowTheParentInCanvasUnits) {
  struct Case {
    std::string name;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Vec2 min, max;  // canvas units of the 1080 × 1920 reference
  };
  // clang-format off
  const std::vector<Case> cases = {
      // name                    anchorMin   anchorMax   pivot       position   sizeDelta
      {"centred",               {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {50, -20}, {200, 100},
                                {490, 890}, {690, 990}},
      {"stretched",             {0, 0},     {1, 1},     {.5f, .5f}, {0, 0},    {0, 0},
                                {0, 0},     {1080, 1920}},
      {"stretched with insets", {0, 0},     {1, 1},     {.5f, .5f}, {0, 0},    {-100, -200},
                                {50, 100},  {1030, 1820}},
      {"top-left corner",       {0, 1},     {0, 1},     {0, 1},     {20, -30}, {300, 150},
                                {20, 1740}, {320, 1890}},
      {"bottom bar",            {0, 0},     {1, 0},     {.5f, 0},   {0, 40},   {0, 120},
                                {0, 40},    {1080, 160}},
  };
  // clang-format on
  for (Vec2 screen : {Vec2{540, 960}, Vec2{1080, 1920}}) {
    // Both screens have the reference's proportions, so the width and height ratios agree and the
    // canvas scale is this one number whatever the match setting: 540 / 1080 = 0.5, or 1.
    const float scale = screen.x / 1080;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name + " at " + std::to_string(static_cast<int>(screen.x)));
      engine::HeadlessRunner runner;
      runner.Backend().SetScreenSize(screen);
      Object& canvas = MakeCanvas(runner.GetEngine(), "Canvas");
      RectTransform& rect = MakeUi(runner.GetEngine(), "Panel", canvas);
      rect.anchorMin = c.anchorMin;
      rect.anchorMax = c.anchorMax;
      rect.pivot = c.pivot;
      rect.anchoredPosition = c.anchoredPosition;
      rect.sizeDelta = c.sizeDelta;
      ExpectRect(rect.ScreenRect(), c.min * scale, c.max * scale);
      // The canvas's own rectangle fills the screen in pixels, without any anchors being set on
      // it.
      ExpectRect(canvas.GetComponent<RectTransform>()->ScreenRect(), {0, 0}, screen);
    }
  }
}

// Separates two rectangles: ScreenRect leaves out the element's own local scale but includes its
// ancestors' scales, while DisplayedRect includes its own as well. Mixing them up would apply a
// scale twice or not at all.
TEST(RectLayoutTest, ScaleAppliesAboutThePivotAndCarriesToChildren) {
  engine::HeadlessRunner runner;  // 540 × 960: half the reference size
  engine::Engine& engine = runner.GetEngine();
  Object& canvas = MakeCanvas(engine, "Canvas");
  RectTransform& panel = MakeUi(engine, "Panel", canvas);
  panel.sizeDelta = {400, 200};
  panel.pivot = {0, 0};
  panel.GetObject().SetLocalScale({0.5f, 0.5f, 1});
  RectTransform& child = MakeUi(engine, "Child", panel.GetObject());
  // Stretching ties the child's size to the panel's, so the sizeDelta set next is a change
  // relative to 400 × 200 and not a size of its own. It has to follow Stretch() if that call
  // resets the offsets.
  child.Stretch();
  child.sizeDelta = {-100, 0};  // 50 units in from each side, in the parent's scaled units

  // The panel's corner at the screen centre stays put; its far corner moves in by half.
  ExpectRect(panel.ScreenRect(), {270, 480}, {470, 580});
  // The 400 × 200 panel is 200 × 100 pixels at canvas scale 0.5, and its own scale halves that to
  // 100 × 50. With the pivot at the lower-left corner, (270, 480) is the fixed point.
  ExpectRect(panel.DisplayedRect(), {270, 480}, {370, 530});
  // The inset of 50 units shrinks by the canvas scale and then by the panel's: 50 × 0.5 × 0.5 =
  // 12.5 pixels. That moves the panel's displayed edges from 270 and 370 to 282.5 and 357.5.
  ExpectRect(child.ScreenRect(), {282.5f, 480}, {357.5f, 530});
}

TEST(CanvasGroupTest, AlphaMultipliesAndFlagsHoldOnlyWhenEveryGroupAllows) {
  engine::HeadlessRunner runner;
  engine::Engine& engine = runner.GetEngine();
  Object& canvas = MakeCanvas(engine, "Canvas");
  Object& panel = MakeUi(engine, "Panel", canvas).GetObject();
  auto& outer = panel.AddComponent<CanvasGroup>();
  outer.alpha = 0.5f;
  Object& row = MakeUi(engine, "Row", panel).GetObject();
  auto& inner = row.AddComponent<CanvasGroup>();
  inner.alpha = 0.5f;
  Object& buttonObject = MakeUi(engine, "Button", row).GetObject();
  auto& image = buttonObject.AddComponent<Image>();
  image.color.a = 0.8f;
  auto& button = buttonObject.AddComponent<Button>();
  // The tint is applied to the target graphic, so without this link the highlight checked at the
  // end would have no image to colour.
  button.targetGraphic = &image;
  int clicks = 0;
  button.AddListener([&] { ++clicks; });

  runner.RunFrame();
  // Canvas, groups and button add no commands of their own; the one command is the image's. The
  // assertion is fatal because the next line indexes the list.
  ASSERT_EQ(engine.LastDrawList().size(), 1u);
  // The image's own alpha is multiplied by that of both groups above it: 0.8 × 0.5 × 0.5 = 0.2.
  EXPECT_FLOAT_EQ(engine.LastDrawList()[0].color.a, 0.2f);

  struct Case {
    bool outerOn, innerOn, expected;
  };
  // The four combinations form a logical AND. The second case matters most: the inner group allows
  // input but the outer forbids it, so stopping at the nearest group would give the wrong answer.
  for (const Case& c : std::vector<Case>{
           {true, true, true}, {false, true, false}, {true, false, false}, {false, false, false}}) {
    outer.interactable = outer.blocksRaycasts = c.outerOn;
    inner.interactable = inner.blocksRaycasts = c.innerOn;
    const engine::GroupState state = engine::InheritedGroupState(buttonObject);
    EXPECT_EQ(state.interactable, c.expected);
    EXPECT_EQ(state.blocksRaycasts, c.expected);
    EXPECT_EQ(button.IsInteractable(), c.expected);
  }
  // The last case left both groups off. Turning the inner one back on makes the outer group the
  // sole blocker in the steps that follow.
  inner.interactable = inner.blocksRaycasts = true;

  // A button in a group that is not interactable ignores clicks and shows its disabled tint.
  outer.interactable = false;
  button.Click();
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(button.CurrentTint(), button.disabledColor);
  // A disabled group counts for nothing.
  outer.SetEnabled(false);
  button.Click();
  EXPECT_EQ(clicks, 1);
  runner.RunFrame();
  // With the outer group disabled its 0.5 drops out of the product, leaving 0.8 × 0.5 = 0.4.
  EXPECT_FLOAT_EQ(engine.LastDrawList()[0].color.a, 0.4f);

  // Under the pointer the button tints its graphic.
  runner.Backend().PointerMove(runner.ScreenOfUi(buttonObject));
  runner.RunFrame();
  EXPECT_EQ(button.CurrentTint(), button.highlightedColor);
  EXPECT_FLOAT_EQ(engine.LastDrawList()[0].color.r, button.highlightedColor.r);
}

TEST(CameraTest, ScreenAndWorldPointsConvertBothWays) {
  engine::HeadlessRunner runner;  // 540 × 960
  Object& object = runner.GetEngine().CreateObject("Camera");
  auto& camera = object.AddComponent<Camera>();
  camera.orthographicSize = 5;
  object.SetLocalPosition({0, 0, -10});

  // The orthographic size is half the view's height in world units, so 960 pixels cover 10 units,
  // or 96 pixels per unit. The half width is 5 × 0.5625 = 2.8125, which is where the left edge
  // lies below.
  EXPECT_FLOAT_EQ(camera.aspect(), 0.5625f);
  EXPECT_FLOAT_EQ(camera.PixelsPerUnit(), 96);
  const Vec3 top = camera.ScreenToWorldPoint({270, 960, 1});
  EXPECT_FLOAT_EQ(top.x, 0);
  EXPECT_FLOAT_EQ(top.y, 5);
  // The z passed in is a distance in front of the camera, not a world coordinate: -10 + 1 = -9.
  EXPECT_FLOAT_EQ(top.z, -9);
  const Vec3 corner = camera.ScreenToWorldPoint({0, 0, 0});
  EXPECT_FLOAT_EQ(corner.x, -2.8125f);
  EXPECT_FLOAT_EQ(corner.y, -5);

  // An off-centre camera shows whether both conversions take its position into account; at x = y =
  // 0 a forgotten offset would go unnoticed. Screen x 123, for instance, becomes (123 - 270) / 96
  // + 1.5 = -0.03125 and must come back as 123.
  object.SetLocalPosition({1.5f, -2, -10});
  for (Vec2 screen : {Vec2{0, 0}, Vec2{123, 456}, Vec2{540, 960}}) {
    const Vec2 back = camera.WorldToScreenPoint(camera.ScreenToWorldPoint({screen.x, screen.y, 1}));
    // Two conversions in a row gather float rounding, so the round trip is held to a thousandth of
    // a pixel instead of near-exact equality.
    EXPECT_NEAR(back.x, screen.x, 1e-3);
    EXPECT_NEAR(back.y, screen.y, 1e-3);
  }
  const Vec2 centre = camera.WorldToScreenPoint({1.5f, -2, 0});
  EXPECT_FLOAT_EQ(centre.x, 270);
  EXPECT_FLOAT_EQ(centre.y, 480);
}

// Objects are created out of drawing order on purpose: Floor comes after Board and Tile yet is
// drawn first, and the canvas Top is made before Menu yet is drawn after it. A list that simply
// followed creation order would fail.
TEST(DrawListTest, WorldBySortingOrderThenCanvasesBySortingOrderSkippingWhatIsHidden) {
  engine::HeadlessRunner runner;  // 540 × 960, camera size 5: 96 pixels per unit
  engine::Engine& engine = runner.GetEngine();
  engine.CreateObject("Camera").AddComponent<Camera>();
  // 100 × 50 pixels at 100 pixels per unit make a sprite of 1 × 0.5 world units, the base for the
  // tile's sizes below.
  const engine::Sprite sprite{Picture(100, 50), 100};
  auto addSprite = [&](const std::string& name, int order, Object* parent = nullptr) -> Object& {
    Object& object = engine.CreateObject(name, parent);
    auto& renderer = object.AddComponent<SpriteRenderer>();
    renderer.sprite = sprite;
    renderer.sortingOrder = order;
    return object;
  };
  Object& board = addSprite("Board", 2);
  board.SetLocalRotation(10);
  // The tile has its parent's sorting order, so the expected names also settle that tie: the
  // parent comes first. Its position, scale and rotation are local to the turned board.
  Object& tile = addSprite("Tile", 2, &board);
  tile.SetLocalPosition({1, 0, 0});
  tile.SetLocalScale({2, 2, 1});
  tile.SetLocalRotation(20);
  addSprite("Floor", 1);
  Object& letter = engine.CreateObject("Letter");
  letter.AddComponent<TextMesh>().text = "A";
  letter.GetComponent<TextMesh>()->sortingOrder = 1;
  // Three ways for a renderer to be left out: an inactive object, a disabled component and zero
  // alpha. Their order 0 would put them ahead of Floor, so a leak would show at the head of the
  // names.
  addSprite("Off", 0).SetActive(false);
  addSprite("Disabled", 0).GetComponent<SpriteRenderer>()->SetEnabled(false);
  addSprite("Clear", 0).GetComponent<SpriteRenderer>()->color.a = 0;

  Object& top = MakeCanvas(engine, "Top", 1);
  MakeUi(engine, "Badge", top).GetObject().AddComponent<Image>();
  Object& menu = MakeCanvas(engine, "Menu", 0);
  RectTransform& logo = MakeUi(engine, "Logo", menu);
  logo.sizeDelta = {200, 200};
  auto& logoImage = logo.GetObject().AddComponent<Image>();
  logoImage.sprite = sprite;
  logoImage.preserveAspect = true;
  auto& label = MakeUi(engine, "Label", logo.GetObject()).GetObject().AddComponent<Text>();
  label.text = "Jouer";
  MakeUi(engine, "Faded", menu).GetObject().AddComponent<Image>().color.a = 0;
  // Disabling the Canvas component alone must hide the image placed under it, although that image
  // and its object stay enabled.
  MakeCanvas(engine, "Hidden", 5).GetComponent<Canvas>()->SetEnabled(false);
  MakeUi(engine, "HiddenImage", *engine.Find("Hidden")).GetObject().AddComponent<Image>();

  runner.RunFrame();
  const engine::DrawList& list = engine.LastDrawList();
  std::vector<std::string> names;
  for (const DrawCommand& command : list)
    names.push_back(command.objectName);
  // World commands come before any canvas, even though Menu's sorting order 0 is lower than
  // Floor's 1: the two orders are not compared with each other. Within Menu, Label follows its
  // parent Logo.
  EXPECT_EQ(names, (std::vector<std::string>{"Floor", "Letter", "Board", "Tile", "Logo", "Label",
                                             "Badge"}));
  EXPECT_EQ(runner.Backend().LastPresented().size(), list.size());

  const DrawCommand& tileDraw = list[3];
  EXPECT_EQ(tileDraw.kind, DrawCommand::Kind::kSprite);
  // The expected centre is worked out from the tile's world position, so the check includes the
  // offset that the board's rotation of 10 degrees turns.
  const Vec2 tileScreen = runner.ScreenOfWorld(tile.WorldPosition());
  EXPECT_FLOAT_EQ(tileDraw.center.x, tileScreen.x);
  EXPECT_FLOAT_EQ(tileDraw.center.y, tileScreen.y);
  EXPECT_FLOAT_EQ(tileDraw.size.x, 192);  // 1 unit × scale 2 × 96 pixels per unit
  EXPECT_FLOAT_EQ(tileDraw.size.y, 96);
  // The local rotation adds to the parent's: 10 + 20 = 30 degrees.
  EXPECT_FLOAT_EQ(tileDraw.rotation, 30);

  EXPECT_EQ(list[1].kind, DrawCommand::Kind::kText);
  EXPECT_FLOAT_EQ(list[1].fontSize, 48);  // 0.5 units at 96 pixels per unit

  const DrawCommand& logoDraw = list[4];  // 100 × 100 pixels, picture kept at 2:1
  EXPECT_FLOAT_EQ(logoDraw.size.x, 100);
  EXPECT_FLOAT_EQ(logoDraw.size.y, 50);
  EXPECT_EQ(list[5].text, "Jouer");
  EXPECT_FLOAT_EQ(list[5].fontSize, 24);  // 48 canvas units at scale 0.5
  // An Image without a sprite is drawn as a plain rectangle. The veil in the next draw list test
  // relies on this.
  EXPECT_EQ(list[6].kind, DrawCommand::Kind::kRect);
}

// A backend that leaves out what an opaque rectangle over the whole view hides, and notes
// the hidden commands it is told were finished late.
class CoveringBackend : public engine::HeadlessBackend {
 public:
  // The result is the index of the topmost cover, and commands with a lower index count as hidden.
  // Zero therefore means nothing is hidden, whether no cover was found or the cover is the first
  // command.
  std::size_t HiddenByCover(const engine::DrawList& list) override {
    // Scanning from the end finds the topmost cover first, which hides the most. The index is
    // unsigned, so it is tested before being decremented; an empty list never enters the loop.
    for (std::size_t i = list.size(); i-- > 0;) {
      const DrawCommand& command = list[i];
      if (command.kind == DrawCommand::Kind::kRect && command.color.a >= 1 &&
          command.size.x >= ScreenSize().x && command.size.y >= ScreenSize().y) {
        return i;
      }
    }
    return 0;
  }
  // The indexes refer to the list passed along with them. Names are copied out, so they can be
  // checked after that list has been replaced, and at() throws on an index out of range.
  void CountHiddenAsDrawn(const engine::DrawList& list,
                          const std::vector<std::size_t>& late) override {
    for (std::size_t index : late)
      lateNames.push_back(list.at(index).objectName);
  }
  std::vector<std::string> lateNames;
};

// A picture a worker is still painting is not waited for while a veil over the whole view
// hides it: the frame leaves its command without the picture, and the next frame puts it in
// first thing, with the size a picture ready at once would have had.
TEST(DrawListTest, APictureStillBeingPaintedBeneathAVeilIsPutInAtTheNextFrame) {
  // The engine is built directly instead of through HeadlessRunner so that it calls this backend's
  // overrides. Backend and prefs are declared first and so are destroyed after the engine that was
  // given them.
  CoveringBackend backend;
  engine::Prefs prefs;
  engine::Engine engine(backend, prefs);
  engine.CreateObject("Camera").AddComponent<Camera>();
  bool painting = true;  // the worker is not done
  int paints = 0;
  // Builds a sprite with no image yet, plus two callbacks: one that paints and returns the
  // finished sprite, and one that tells whether the painting is done. No thread is started here;
  // the flag stands in for the worker's progress. The name is captured by value because the
  // callback runs after this call has returned.
  auto slow = [&](const std::string& name) {
    return engine::Sprite{nullptr, 100,
                          std::make_shared<engine::SpritePainting>(
                              [&paints, name] {
                                ++paints;
                                auto image = Picture(100, 50);
                                image->name = name;
                                return engine::Sprite{image, 100};
                              },
                              [&painting] { return !painting; })};
  };
  Object& block = engine.CreateObject("Block");
  block.SetLocalScale({2, 2, 1});
  block.AddComponent<SpriteRenderer>().sprite = slow("block");
  Object& ready = engine.CreateObject("Ready");
  ready.SetLocalScale({2, 2, 1});
  ready.AddComponent<SpriteRenderer>().sprite = engine::Sprite{Picture(100, 50), 100};
  Object& canvas = MakeCanvas(engine, "Menu");
  RectTransform& logo = MakeUi(engine, "Logo", canvas);
  logo.sizeDelta = {200, 200};
  auto& logoImage = logo.GetObject().AddComponent<Image>();
  logoImage.sprite = slow("logo");
  logoImage.preserveAspect = true;
  RectTransform& veil = MakeUi(engine, "Veil", canvas);
  // Anchors at opposite corners tie the veil's size to the whole canvas. Having no sprite it is
  // drawn as an opaque rectangle, the kind HiddenByCover looks for.
  veil.anchorMin = {0, 0};
  veil.anchorMax = {1, 1};
  auto& veilImage = veil.GetObject().AddComponent<Image>();
  RectTransform& badge = MakeUi(engine, "Badge", canvas);  // above the veil
  badge.GetObject().AddComponent<Image>().sprite = slow("badge");

  engine.RunFrame(1.0f / 60);
  const engine::DrawList& veiled = backend.LastPresented();
  // The commands are Block, Ready, Logo, Veil and Badge. The cover is found at index 3, so 0 to 2
  // are hidden, while Badge at 4 must have its picture in this frame.
  ASSERT_EQ(veiled.size(), 5u);
  EXPECT_EQ(veiled[0].objectName, "Block");
  EXPECT_EQ(veiled[0].image, nullptr) << "hidden, not waited for";
  EXPECT_EQ(veiled[2].objectName, "Logo");
  EXPECT_EQ(veiled[2].image, nullptr);
  EXPECT_EQ(veiled[3].kind, DrawCommand::Kind::kRect);
  EXPECT_EQ(veiled[4].objectName, "Badge");
  ASSERT_NE(veiled[4].image, nullptr) << "not hidden: waited for";
  // The badge was painted although the flag still says the work is unfinished, which is what
  // waiting for it means here. The block and the logo were not painted.
  EXPECT_EQ(paints, 1);

  painting = false;
  // Below full alpha the veil no longer counts as a cover, so this frame has to show the pictures
  // beneath it.
  veilImage.color.a = 0.5f;  // the veil thins
  engine.RunFrame(1.0f / 60);
  // Ready was hidden as well but is not reported, because its command already had a picture. The
  // two late paintings bring the count from 1 to 3.
  EXPECT_EQ(backend.lateNames, (std::vector<std::string>{"Block", "Logo"}));
  EXPECT_EQ(paints, 3);
  const engine::DrawList& shown = backend.LastPresented();
  ASSERT_EQ(shown.size(), 5u);
  ASSERT_NE(shown[0].image, nullptr);
  EXPECT_EQ(shown[0].image->name, "block");
  // Ready has the same scale, picture size and pixels per unit as Block, so it gives the size to
  // match without a number that depends on the camera.
  EXPECT_FLOAT_EQ(shown[0].size.x, shown[1].size.x);  // as the picture ready at once
  EXPECT_FLOAT_EQ(shown[0].size.y, shown[1].size.y);
  ASSERT_NE(shown[2].image, nullptr);
  EXPECT_FLOAT_EQ(shown[2].size.x, 100);  // 100 × 100 pixels, picture kept at 2:1
  EXPECT_FLOAT_EQ(shown[2].size.y, 50);
}

AudioClip Clip(const std::string& name, double seconds) {
  auto clip = std::make_shared<AudioClipData>();
  clip->name = name;
  clip->channels = 2;
  // The sample count covers all channels, so one second at two channels is twice the sample rate.
  // The cast drops any fraction, and resize() fills with zeros, which makes the clip silent.
  clip->samples.resize(static_cast<std::size_t>(seconds * clip->sampleRate * clip->channels));
  return clip;
}

TEST(AudioSourceTest, MutingSilencesWithoutStoppingAndSwitchingOffStops) {
  engine::HeadlessRunner runner;
  engine::RecordingAudio& audio = runner.Backend().Recorder();
  const AudioClip clip = Clip("click", 1);
  EXPECT_DOUBLE_EQ(clip->Duration(), 1);

  Object& object = runner.GetEngine().CreateObject("Sound");
  auto& source = object.AddComponent<AudioSource>();
  source.clip = clip;
  source.volume = 0.7f;
  source.Play();
  ASSERT_EQ(audio.Plays().size(), 1u);
  const int voice = audio.Plays()[0].voice;

  source.SetMute(true);
  // These frames must stay shorter than the one-second clip; otherwise the source could stop
  // because the clip ended, and isPlaying() would say nothing about muting.
  runner.RunFrames(30);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_FLOAT_EQ(audio.VolumeOf(voice), 0);
  source.SetMute(false);
  EXPECT_FLOAT_EQ(audio.VolumeOf(voice), 0.7f);
  EXPECT_EQ(audio.Plays().size(), 1u);  // the same voice went on, nothing restarted

  // Playing while muted starts silent, cutting off the previous voice.
  source.SetMute(true);
  source.Play();
  ASSERT_EQ(audio.Plays().size(), 2u);
  EXPECT_FLOAT_EQ(audio.Plays()[1].volume, 0);
  // A volume below zero is how the recorder reports a voice that is no longer playing. It keeps a
  // cut-off voice distinct from a muted one, which reads exactly 0.
  EXPECT_LT(audio.VolumeOf(voice), 0);

  object.SetActive(false);
  EXPECT_FALSE(source.isPlaying());
  // On an inactive object Play() starts no voice, so the recorder's count stays at 2.
  source.Play();
  EXPECT_EQ(audio.Plays().size(), 2u);
}

TEST(AudioSourceTest, PlayOnAwakeStartsWhenTheTemplateIsBuilt) {
  engine::HeadlessRunner runner;
  const AudioClip music = Clip("music", 2);
  Object& object =
      runner.GetEngine().Instantiate([&](engine::Engine& e, Object* parent) -> Object& {
        Object& o = e.CreateObject("Music", parent);
        auto& source = o.AddComponent<AudioSource>();
        source.clip = music;
        source.loop = true;
        source.playOnAwake = true;
        return o;
      });
  auto& source = *object.GetComponent<AudioSource>();
  EXPECT_TRUE(source.isPlaying());
  ASSERT_EQ(runner.Backend().Recorder().Plays().size(), 1u);
  EXPECT_TRUE(runner.Backend().Recorder().Plays()[0].loop);
  runner.RunFrames(180);  // longer than the clip: a loop goes on
  EXPECT_TRUE(source.isPlaying());
  object.Destroy();
  runner.RunFrame();
  // Plays() is a record of starts, so the entry remains after the object is destroyed; whether the
  // voice still sounds is asked separately through IsPlaying().
  EXPECT_EQ(runner.Backend().Recorder().Plays().size(), 1u);
  EXPECT_FALSE(runner.Backend().Recorder().IsPlaying(runner.Backend().Recorder().Plays()[0].voice));
}

TEST(ResourcesTest, MissingResourcesReadEmptyAndAreLoggedOncePerPath) {
  engine::Log log;
  engine::Resources resources(log);
  const engine::Sprite letter{Picture(128, 128), 100};
  resources.AddSprite("Letters/A", letter);
  resources.AddClip("Sounds/Click", Clip("click", 0.1));

  EXPECT_EQ(resources.LoadSprite("Letters/A"), letter);
  EXPECT_EQ(resources.LoadClip("Sounds/Click")->name, "click");
  EXPECT_TRUE(log.Lines().empty());

  EXPECT_FALSE(resources.LoadSprite("Letters/Z"));
  EXPECT_FALSE(resources.LoadSprite("Letters/Z"));
  EXPECT_EQ(resources.LoadClip("Sounds/Missing"), nullptr);
  // Three failed loads leave two lines: the repeated request for "Letters/Z" adds none, while the
  // clip's path gets its own. The size check is fatal because both lines are indexed next.
  ASSERT_EQ(log.Lines().size(), 2u);
  EXPECT_NE(log.Lines()[0].find("Letters/Z"), std::string::npos);
  EXPECT_NE(log.Lines()[1].find("Sounds/Missing"), std::string::npos);
}

}  // namespace
