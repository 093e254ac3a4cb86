// The in-game screen: level caption, word strip, message line, power-ups, pause and
// restart, and the coin counter. Its top widgets hang from the top edge and the power-up
// bar stands on the bottom edge, with equal room under and over them, so the board (built
// round the world origin) sits centred between the word strip and the power-up bar on
// every screen shape.
#include <array>

#include "content/aids_hud.h"
#include "content/effect_sound.h"
#include "content/game_assets.h"
#include "content/game_scene_parts.h"
#include "content/hides_under_messages.h"
#include "content/lifetime.h"
#include "content/pop_in.h"
#include "content/row_layout.h"
#include "content/ui_kit.h"
#include "engine/world.h"

namespace glisse::scene {

namespace {

using art::Tone;
using ui::Look;
using ui::Place;
using ui::Shape;

// Enough slots for the longest word of the catalogue.
constexpr int kWordSlots = 8;
constexpr float kSlotSize = 104;
constexpr float kSlotStep = 112;
// The top row (pause, restart, caption, coins), above the word strip.
constexpr float kTopRowY = -80;
// The centre of the power-up bar above the bottom edge.
constexpr float kPowerUpY = 130;
constexpr float kPowerUpSize = 176;
constexpr float kPowerUpStep = 224;

struct PowerUpLook {
  PowerUp::PowerupType type;
  const char* name;
  const char* caption;
  const char* hint;
  Tone tone;
  const char* icon;
};

constexpr std::array<PowerUpLook, 3> kPowerUpLooks = {{
    {PowerUp::PowerupType::BOMB, "Bomb", "Bombe", "Change une case en mur", Tone::kRed,
     "Icons/bomb"},
    {PowerUp::PowerupType::SHUFFLE, "Shuffle", "Mélange", "Mélange les lettres", Tone::kGreen,
     "Icons/shuffle"},
    {PowerUp::PowerupType::FINISH, "Finish", "Fin", "Termine le niveau", Tone::kPurple,
     "Icons/finish"},
}};

void BuildTopBar(engine::Engine& engine, engine::Object& screen, Managers m) {
  engine::Handle<GameManager> gm(&m.gm);
  ui::MakeButton(engine, screen, "PauseButton", "", {{80, kTopRowY}, {120, 120}, ui::kTopLeft},
                 {Shape::kRound, Tone::kBlue, "Icons/pause"}, [gm] { gm->PauseGame(); });
  const ui::Place restartAt{{210, kTopRowY}, {120, 120}, ui::kTopLeft};
  m.aids.restartHighlight = &HighlightRing(engine, screen, restartAt);
  ui::MakeButton(engine, screen, "RestartButton", "", restartAt,
                 {Shape::kRound, Tone::kBlue, "Icons/restart"}, [gm] { gm->RestartStage(); });
  ui::Picture(engine, screen, "CaptionPlate", "UI/toast", {{0, kTopRowY}, {310, 100}, ui::kTop});
  m.gm.levelText = &ui::Heading(engine, screen, "LevelText", "",
                                {{0, kTopRowY}, {270, 80}, ui::kTop}, 52, ui::kLightInk);
}

void BuildWordStrip(engine::Engine& engine, engine::Object& screen, Managers m) {
  engine::Object& strip = ui::Node(engine, screen, "WordLetters",
                                   {{0, kWordStripY}, {kWordSlots * kSlotStep, 120}, ui::kTop});
  strip.AddComponent<RowLayout>().step = kSlotStep;
  strip.AddComponent<PopIn>().fromScale = 0.85f;
  // The message toast shows over the strip.
  strip.AddComponent<engine::CanvasGroup>();
  strip.AddComponent<HidesUnderMessages>();
  m.gm.wordLettersParent = &strip;
  for (int i = 0; i < kWordSlots; ++i) {
    engine::Image& slot = ui::Picture(
        engine, strip, "Slot" + std::to_string(i), GameManager::letterFolderPath + "empty",
        {{ui::RowX(i, kWordSlots, kSlotStep), 0}, {kSlotSize, kSlotSize}});
    ui::Heading(engine, slot.GetObject(), "Letter", "", {{0, 0}, {kSlotSize, kSlotSize}}, 64);
    m.gm.letterImages.push_back(&slot);
  }
  m.gm.messageText = &ui::Label(engine, screen, "MessageText", "",
                                {{0, kWordStripY - 84}, {960, 50}, ui::kTop}, 38, ui::kLightInk);
}

// The effect a power-up leaves where it acts: a golden burst with its sound.
engine::Prefab PowerUpEffectPrefab() {
  return [](engine::Engine& engine, engine::Object* parent) -> engine::Object& {
    engine::Object& burst = engine.CreateObject("PowerUpEffect", parent);
    auto& sprite = burst.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = ArtSprite(engine, "Effects/burst");
    sprite.sortingOrder = 20;
    burst.SetLocalScale(engine::Vec3::One(1.4f));
    burst.AddComponent<Lifetime>().seconds = 0.5f;
    burst.AddComponent<EffectSound>().clip = engine.GetResources().ClipToMake("Sounds/powerup");
    return burst;
  };
}

// The count of uses left, on a small red disc at the button's top right corner.
engine::Text& CountBadge(engine::Engine& engine, engine::Object& button) {
  engine::Image& badge = ui::Picture(engine, button, "Badge", "UI/round_red", {{66, 66}, {78, 78}});
  return ui::Heading(engine, badge.GetObject(), "Count", "", {{0, 2}, {60, 50}}, 40, ui::kLightInk);
}

engine::Object& HoverPanel(engine::Engine& engine, engine::Object& button, const char* hint) {
  // Over the lower part of its own button, in place of its name: above the bar the squat
  // 3:4 screen has no room under the board, and along the bar's top edge sit the count
  // badges. It stays narrower than the gap to the next buttons.
  engine::Image& hover =
      ui::Picture(engine, button, "Hover", "UI/toast", {{0, -54}, {kPowerUpSize + 24, 84}});
  engine::Text& text = ui::Label(engine, hover.GetObject(), "Text", hint,
                                 {{0, 0}, {kPowerUpSize, 72}}, 28, ui::kLightInk);
  text.wrap = true;
  hover.GetObject().SetActive(false);
  return hover.GetObject();
}

engine::Handle<PowerUp> BuildPowerUp(engine::Engine& engine, engine::Object& row,
                                     const PowerUpLook& look, float x, engine::Sound click,
                                     PlayerAids& aids) {
  const ui::Place at{{x, 0}, {kPowerUpSize, kPowerUpSize}};
  // The finish is what the hint points at on a level that sliding cannot win.
  if (look.type == PowerUp::PowerupType::FINISH)
    aids.finishHighlight = &HighlightRing(engine, row, at);
  engine::Button& button = ui::MakeButton(engine, row, look.name, look.caption, at,
                                          {Shape::kSquare, look.tone, look.icon}, {});
  engine::Object& object = button.GetObject();
  auto& powerUp = object.AddComponent<PowerUp>();
  powerUp.type = look.type;
  powerUp.clickClips = std::move(click);
  engine::Handle<PowerUp> self(&powerUp);
  button.AddListener([self] {
    self->playAudio();
    self->OnClick();
  });
  engine::Text& count = CountBadge(engine, object);
  powerUp.SetWidgets(&count, &HoverPanel(engine, object, look.hint), PowerUpEffectPrefab());
  return self;
}

// The power-up bar leans left to leave room for the special offer on its right.
constexpr float kPowerUpShift = -50;
constexpr float kOfferX = 370;
constexpr float kOfferSize = 130;

// The special offer, beside the power-ups: it opens the booster shop.
void BuildSpecialOffer(engine::Engine& engine, engine::Object& screen, Managers m) {
  engine::Handle<GameManager> gm(&m.gm);
  engine::Button& offer =
      ui::MakeButton(engine, screen, "SpecialOffer1", "Offre",
                     {{kOfferX, kPowerUpY}, {kOfferSize, kOfferSize}, ui::kBottom},
                     {Shape::kRound, Tone::kOrange, "Icons/star"},
                     [gm] { ui::ShowCanvasPanel(*gm->boosterShop, true); });
  m.gm.specialOffer1 = &offer.GetObject();
}

void BuildPowerUpBar(engine::Engine& engine, engine::Object& screen, Managers m,
                     std::vector<engine::Handle<PowerUp>>& powerUps) {
  engine::Object& row =
      ui::Node(engine, screen, "PowerUps", {{0, kPowerUpY}, {900, kPowerUpSize}, ui::kBottom});
  const engine::Sound click = engine.GetResources().ClipToMake("Sounds/click");
  for (std::size_t i = 0; i < kPowerUpLooks.size(); ++i) {
    const float x = ui::RowX(static_cast<int>(i), 3, kPowerUpStep) + kPowerUpShift;
    powerUps.push_back(BuildPowerUp(engine, row, kPowerUpLooks[i], x, click, m.aids));
  }
  BuildSpecialOffer(engine, screen, m);
}

}  // namespace

std::vector<engine::Handle<PowerUp>> BuildGameScreen(engine::Engine& engine, engine::Object& canvas,
                                                     Managers m) {
  engine::Object& screen = ui::FullScreen(engine, canvas, "GameUi");
  m.gm.gameUi = &screen;
  BuildTopBar(engine, screen, m);
  BuildWordStrip(engine, screen, m);
  BuildAidsRow(engine, screen, m.aids);
  std::vector<engine::Handle<PowerUp>> powerUps;
  BuildPowerUpBar(engine, screen, m, powerUps);
  screen.SetActive(false);
  return powerUps;
}

engine::Text& BuildCoinBar(engine::Engine& engine, engine::Object& canvas) {
  engine::Object& bar = ui::FullScreen(engine, canvas, "CoinBar");
  engine::Image& plate =
      ui::Picture(engine, bar, "Plate", "UI/toast", {{-165, kTopRowY}, {290, 100}, ui::kTopRight});
  ui::Picture(engine, plate.GetObject(), "Coin", "Icons/coin", {{-100, 0}, {76, 76}});
  return ui::Heading(engine, plate.GetObject(), "CoinsText", "0", {{30, 0}, {180, 80}}, 56,
                     ui::kLightInk);
}

int PowerUpPrice(PowerUp::PowerupType type) {
  switch (type) {
    case PowerUp::PowerupType::BOMB:
      return 100;
    case PowerUp::PowerupType::SHUFFLE:
      return 150;
    case PowerUp::PowerupType::FINISH:
      return 250;
  }
  return 0;
}

}  // namespace glisse::scene
