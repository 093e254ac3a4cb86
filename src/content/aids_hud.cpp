#include "content/aids_hud.h"

#include "content/game_assets.h"
#include "content/pulse.h"
#include "engine/world.h"

namespace glisse::scene {

namespace {

using art::Tone;
using ui::Shape;

// Under the word strip and above the board on the squattest screen.
constexpr float kRowY = -316;
constexpr float kRowButton = 76;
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
  aids.moveText = &ui::Heading(engine, screen, "MoveText", "Coups : 0",
                               {{145, kRowY}, {230, 64}, ui::kTopLeft}, 40, ui::kLightInk);
  aids.moveText->alignment = engine::TextAlign::kLeft;
  engine::Image& plate = ui::Picture(engine, screen, "AidPlate", "UI/toast",
                                     {{30, kRowY}, {540, kRowButton}, ui::kTop});
  plate.GetObject().SetActive(false);
  aids.statusPlate = &plate.GetObject();
  engine::Text& status =
      ui::Label(engine, screen, "AidText", "", {{30, kRowY}, {500, kRowButton - 8}, ui::kTop}, 30,
                ui::kLightInk);
  status.wrap = true;
  status.bold = true;
  aids.statusText = &status;
  const ui::Place undoAt{{-160, kRowY}, {kRowButton, kRowButton}, ui::kTopRight};
  aids.undoHighlight = &HighlightRing(engine, screen, undoAt);
  aids.undoButton = &ui::MakeButton(engine, screen, "UndoButton", "", undoAt,
                                    {Shape::kRound, Tone::kOrange, "Icons/undo"},
                                    [self] { self->OnClickUndo(); });
  ui::MakeButton(engine, screen, "HintButton", "",
                 {{-62, kRowY}, {kRowButton, kRowButton}, ui::kTopRight},
                 {Shape::kRound, Tone::kGreen, "Icons/hint"}, [self] { self->OnClickHint(); });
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
