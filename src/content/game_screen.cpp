// The in-game screen: level caption, word strip, message line, power-ups, pause and
// restart, and the coin counter.
#include <array>

#include "content/game_scene_parts.h"
#include "content/lifetime.h"
#include "content/ui_kit.h"
#include "engine/world.h"

namespace glisse::scene {

namespace {

using ui::Place;

constexpr engine::Vec2 kTop{0.5f, 1};
constexpr engine::Vec2 kTopLeft{0, 1};
constexpr engine::Vec2 kTopRight{1, 1};
constexpr engine::Vec2 kBottom{0.5f, 0};
// Enough slots for the longest word of the catalogue.
constexpr int kWordSlots = 8;

struct PowerUpLook {
  PowerUp::PowerupType type;
  const char* name;
  const char* caption;
  const char* hint;
  engine::Color color;
};

constexpr std::array<PowerUpLook, 3> kPowerUpLooks = {{
    {PowerUp::PowerupType::BOMB,
     "Bomb",
     "Bombe",
     "Change une case en mur",
     {0.85f, 0.30f, 0.30f, 1}},
    {PowerUp::PowerupType::SHUFFLE,
     "Shuffle",
     "Mélange",
     "Mélange les lettres",
     {0.35f, 0.65f, 0.35f, 1}},
    {PowerUp::PowerupType::FINISH, "Finish", "Fin", "Termine le niveau", {0.55f, 0.40f, 0.80f, 1}},
}};

void BuildTopBar(engine::Engine& engine, engine::Object& screen, Managers m) {
  engine::Handle<GameManager> gm(&m.gm);
  ui::MakeButton(engine, screen, "PauseButton", "II", {{90, -90}, {130, 130}, kTopLeft}, ui::kCalm,
                 [gm] { gm->PauseGame(); });
  ui::MakeButton(engine, screen, "RestartButton", "↺", {{250, -90}, {130, 130}, kTopLeft},
                 ui::kCalm, [gm] { gm->RestartStage(); });
  m.gm.levelText =
      &ui::Label(engine, screen, "LevelText", "", {{0, -90}, {420, 110}, kTop}, 64, ui::kInk);
  m.gm.levelText->bold = true;
}

void BuildWordStrip(engine::Engine& engine, engine::Object& screen, Managers m) {
  engine::Object& strip = ui::Node(engine, screen, "WordLetters", {{0, -330}, {980, 120}, kTop});
  m.gm.wordLettersParent = &strip;
  for (int i = 0; i < kWordSlots; ++i) {
    const float x = (i - (kWordSlots - 1) / 2.0f) * 120;
    engine::Image& slot =
        ui::Box(engine, strip, "Slot" + std::to_string(i), {{x, 0}, {110, 110}}, ui::kPanel);
    slot.raycastTarget = false;
    ui::Label(engine, slot.GetObject(), "Letter", "", {{0, 0}, {110, 110}}, 72, ui::kInk).bold =
        true;
    m.gm.letterImages.push_back(&slot);
  }
  m.gm.messageText =
      &ui::Label(engine, screen, "MessageText", "", {{0, -440}, {980, 60}, kTop}, 44, ui::kInk);
}

// The effect a power-up leaves where it acts: a short golden flash in the world.
engine::Prefab PowerUpEffectPrefab() {
  return [](engine::Engine& engine, engine::Object* parent) -> engine::Object& {
    engine::Object& flash = engine.CreateObject("PowerUpEffect", parent);
    auto& sprite = flash.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = WhitePixel();
    sprite.color = {1, 0.84f, 0.2f, 0.6f};
    sprite.sortingOrder = 20;
    flash.SetLocalScale({0.8f, 0.8f, 1});
    flash.AddComponent<Lifetime>().seconds = 0.4f;
    return flash;
  };
}

engine::Handle<PowerUp> BuildPowerUp(engine::Engine& engine, engine::Object& row,
                                     const PowerUpLook& look, float x, engine::AudioClip click) {
  engine::Button& button =
      ui::MakeButton(engine, row, look.name, look.caption, {{x, 0}, {220, 180}}, look.color, {});
  engine::Object& object = button.GetObject();
  auto& powerUp = object.AddComponent<PowerUp>();
  powerUp.type = look.type;
  powerUp.clickClips = std::move(click);
  engine::Handle<PowerUp> self(&powerUp);
  button.AddListener([self] {
    self->playAudio();
    self->OnClick();
  });

  engine::Image& badge = ui::Box(engine, object, "Badge", {{95, 75}, {80, 80}}, ui::kGold);
  badge.raycastTarget = false;
  engine::Text& count =
      ui::Label(engine, badge.GetObject(), "Count", "", {{0, 0}, {80, 80}}, 46, ui::kInk);
  count.bold = true;

  engine::Image& hover = ui::Box(engine, object, "Hover", {{0, 170}, {360, 100}}, ui::kShade);
  hover.raycastTarget = false;
  ui::Label(engine, hover.GetObject(), "Text", look.hint, {{0, 0}, {340, 90}}, 36, ui::kLightInk);
  hover.GetObject().SetActive(false);

  powerUp.SetWidgets(&count, &hover.GetObject(), PowerUpEffectPrefab());
  return self;
}

void BuildSpecialOffer(engine::Engine& engine, engine::Object& screen, Managers m) {
  engine::Handle<GameManager> gm(&m.gm);
  engine::Button& offer = ui::MakeButton(engine, screen, "SpecialOffer1", "Offre spéciale",
                                         {{170, -210}, {300, 70}, kTopLeft}, ui::kAccent, [gm] {
                                           gm->boosterShop->SetEnabled(true);
                                           gm->boosterShop->GetObject().SetActive(true);
                                         });
  m.gm.specialOffer1 = &offer.GetObject();
}

}  // namespace

std::vector<engine::Handle<PowerUp>> BuildGameScreen(engine::Engine& engine, engine::Object& canvas,
                                                     Managers m) {
  engine::Object& screen = ui::FullScreen(engine, canvas, "GameUi");
  m.gm.gameUi = &screen;
  BuildTopBar(engine, screen, m);
  BuildWordStrip(engine, screen, m);
  BuildSpecialOffer(engine, screen, m);

  engine::Object& row = ui::Node(engine, screen, "PowerUps", {{0, 190}, {900, 200}, kBottom});
  const engine::AudioClip click = engine.GetResources().LoadClip("Sounds/Click");
  std::vector<engine::Handle<PowerUp>> powerUps;
  for (std::size_t i = 0; i < kPowerUpLooks.size(); ++i) {
    const float x = (static_cast<float>(i) - 1) * 290;
    powerUps.push_back(BuildPowerUp(engine, row, kPowerUpLooks[i], x, click));
  }
  screen.SetActive(false);
  return powerUps;
}

engine::Text& BuildCoinBar(engine::Engine& engine, engine::Object& canvas) {
  engine::Object& bar = ui::FullScreen(engine, canvas, "CoinBar");
  engine::Image& plate =
      ui::Box(engine, bar, "Plate", {{-170, -90}, {300, 110}, kTopRight}, ui::kShade);
  plate.raycastTarget = false;
  ui::Box(engine, plate.GetObject(), "Coin", {{-105, 0}, {70, 70}}, ui::kGold).raycastTarget =
      false;
  engine::Text& coins = ui::Label(engine, plate.GetObject(), "CoinsText", "0",
                                  {{35, 0}, {200, 100}}, 60, ui::kLightInk);
  coins.bold = true;
  return coins;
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
