#include "content/aids_hud.h"

#include "content/game_assets.h"
#include "content/game_scene_parts.h"
#include "content/hint_press.h"
#include "content/pulse.h"
#include "content/refused_press.h"
#include "engine/world.h"

namespace glisse::scene {

namespace {

using art::Tone;
using ui::Shape;

constexpr float kRowY = kAidsRowY;
constexpr float kRowButton = kAidsRowHeight;
// The move counter's box from the left edge; a longer count shrinks to stay inside it.
constexpr float kCounterLeft = 30;
constexpr float kCounterWidth = 230;
// The undo button's centre from the right edge; the hint button sits right of it.
constexpr float kUndoX = -160;
constexpr float kLineGap = 16;
constexpr engine::Color kHintGreen{0.55f, 0.95f, 0.55f, 1};
constexpr engine::Color kRoughHintOrange{1.0f, 0.72f, 0.30f, 1};
constexpr engine::Color kWarningRed{1.0f, 0.45f, 0.40f, 1};
// Over the blocks and their letters: the focus ring, and above it the hint's arrow.
constexpr int kRingOrder = 4;
constexpr int kArrowOrder = 5;

engine::Prefab BoardSpritePrefab(const char* name, const char* art, int order) {
  return [=](engine::Engine& engine, engine::Object* parent) -> engine::Object& {
    engine::Object& object = engine.CreateObject(name, parent);
    auto& sprite = object.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = ArtSprite(engine, art);
    sprite.sortingOrder = order;
    return object;
  };
}

// Lays `object` out in the row between the move counter and the undo button, `inset` canvas
// units in from both ends: the hint line grows and shrinks with the screen's width and
// never reaches the counter or the buttons.
void BetweenCounterAndUndo(engine::Object& object, float inset, float height) {
  const float left = kCounterLeft + kCounterWidth + kLineGap + inset;
  const float right = -kUndoX + kRowButton / 2 + kLineGap + inset;
  auto& rect = *object.GetComponent<engine::RectTransform>();
  rect.anchorMin = ui::kTopLeft;
  rect.anchorMax = ui::kTopRight;
  rect.sizeDelta = {-(left + right), height};
  rect.anchoredPosition = {(left - right) / 2, kRowY};
}

}  // namespace

engine::Object& HighlightRing(engine::Engine& engine, engine::Object& parent, ui::Place at) {
  at.size = at.size * 1.45f;
  engine::Image& ring = ui::Picture(engine, parent, "Highlight", "Effects/glow", at);
  ring.color = ui::kGold;
  ring.GetObject().AddComponent<Pulse>();
  ring.GetObject().SetActive(false);
  return ring.GetObject();
}

void BuildAidsRow(engine::Engine& engine, engine::Object& screen, PlayerAids& aids) {
  engine::Handle<PlayerAids> self(&aids);
  aids.moveText =
      &ui::Heading(engine, screen, "MoveText", "Coups : 0",
                   {{kCounterLeft + kCounterWidth / 2, kRowY}, {kCounterWidth, 64}, ui::kTopLeft},
                   40, ui::kLightInk);
  aids.moveText->alignment = engine::TextAlign::kLeft;
  engine::Image& plate = ui::Picture(engine, screen, "AidPlate", "UI/toast", {});
  BetweenCounterAndUndo(plate.GetObject(), 0, kRowButton);
  plate.GetObject().SetActive(false);
  aids.statusPlate = &plate.GetObject();
  engine::Text& status = ui::Label(engine, screen, "AidText", "", {}, 30, ui::kLightInk);
  BetweenCounterAndUndo(status.GetObject(), 20, kRowButton - 8);
  status.wrap = true;
  status.bold = true;
  aids.statusText = &status;
  const ui::Place undoAt{{kUndoX, kRowY}, {kRowButton, kRowButton}, ui::kTopRight};
  aids.undoHighlight = &HighlightRing(engine, screen, undoAt);
  aids.undoButton = &ui::MakeButton(engine, screen, "UndoButton", "", undoAt,
                                    {Shape::kRound, Tone::kOrange, "Icons/undo"}, [self] {
                                      if (!self->OnClickUndo()) SayTheBombWaits();
                                    });
  engine::Button& hint = ui::MakeButton(engine, screen, "HintButton", "",
                                        {{-62, kRowY}, {kRowButton, kRowButton}, ui::kTopRight},
                                        {Shape::kRound, Tone::kGreen, "Icons/hint"}, {});
  auto& press = hint.GetObject().AddComponent<HintPress>();
  press.aids = self;
  hint.AddListener([handle = engine::Handle<HintPress>(&press)] { handle->OnClick(); });
  aids.hintArrowPrefab = HintArrowPrefab();
  aids.hintColor = kHintGreen;
  aids.roughHintColor = kRoughHintOrange;
  aids.warningColor = kWarningRed;
  aids.searchingColor = ui::kLightInk;
}

engine::Prefab HintArrowPrefab() {
  return BoardSpritePrefab("HintArrow", "Board/hint_arrow", kArrowOrder);
}

engine::Prefab FocusRingPrefab() {
  return BoardSpritePrefab("FocusRing", "Board/focus_ring", kRingOrder);
}

}  // namespace glisse::scene
