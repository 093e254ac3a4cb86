// The panels over the game: pause, win, the two shops, the tutorial hint, the message
// toast and the screen fade.
#include "content/game_scene_parts.h"
#include "content/screen_fade.h"
#include "content/ui_kit.h"
#include "game/economy/message_handler.h"

namespace glisse::scene {

namespace {

using ui::Place;

// A full-screen dimmed backdrop with a light card in the middle; returns the card.
engine::Object& ShadedCard(engine::Engine& engine, engine::Object& panel, engine::Vec2 size) {
  ui::FullScreen(engine, panel, "Shade").AddComponent<engine::Image>().color = ui::kShade;
  return ui::Box(engine, panel, "Card", {{0, 0}, size}, ui::kPanel).GetObject();
}

engine::Text& CardTitle(engine::Engine& engine, engine::Object& card, std::string text, float y) {
  engine::Text& title = ui::Label(engine, card, "Title", std::move(text), {{0, y}, {760, 130}}, 90);
  title.bold = true;
  return title;
}

// A panel shown by enabling its own canvas and switching its object on; its close button
// undoes both.
engine::Canvas& ClosableCanvas(engine::Engine& engine, engine::Object& canvas, std::string name,
                               engine::Object*& card, engine::Vec2 cardSize) {
  engine::Object& panel = ui::FullScreen(engine, canvas, std::move(name));
  auto& own = panel.AddComponent<engine::Canvas>();
  card = &ShadedCard(engine, panel, cardSize);
  engine::Handle<engine::Canvas> self(&own);
  ui::MakeButton(engine, *card, "CloseButton", "Fermer", {{0, -cardSize.y / 2 + 110}, {360, 130}},
                 ui::kCalm, [self] {
                   self->SetEnabled(false);
                   self->GetObject().SetActive(false);
                 });
  own.SetEnabled(false);
  panel.SetActive(false);
  return own;
}

}  // namespace

void BuildPauseMenu(engine::Engine& engine, engine::Object& canvas, Managers m) {
  engine::Object& panel = ui::FullScreen(engine, canvas, "PauseMenu");
  m.gm.pauseMenu = &panel.AddComponent<engine::CanvasGroup>();
  engine::Object& card = ShadedCard(engine, panel, {760, 820});
  CardTitle(engine, card, "Pause", 280);
  engine::Handle<GameManager> gm(&m.gm);
  ui::MakeButton(engine, card, "ResumeButton", "Reprendre", {{0, 90}, {520, 140}}, ui::kAccent,
                 [gm] { gm->Resume(); });
  // Restarting from the pause panel resumes first, since a paused game refuses a restart.
  ui::MakeButton(engine, card, "RestartButton", "Recommencer", {{0, -80}, {520, 140}}, ui::kCalm,
                 [gm] {
                   gm->Resume();
                   gm->RestartStage();
                 });
  ui::MakeButton(engine, card, "MenuButton", "Menu", {{0, -250}, {520, 140}}, ui::kCalm,
                 [gm] { gm->BackToMenu(); });
  GameManager::TurnUiPanel(*m.gm.pauseMenu, false);
}

void BuildWinPanel(engine::Engine& engine, engine::Object& canvas, Managers m) {
  engine::Object& panel = ui::FullScreen(engine, canvas, "WinPanel");
  m.gm.winPanel = &panel.AddComponent<engine::CanvasGroup>();
  ui::FullScreen(engine, panel, "Shade").AddComponent<engine::Image>().color = ui::kShade;
  engine::Image& glow =
      ui::Box(engine, panel, "GlowUiEffect", {{0, 0}, {980, 980}}, {1, 0.84f, 0.2f, 0.35f});
  m.gm.glowUiEffect = &glow.GetObject();
  engine::Object& card =
      ui::Box(engine, panel, "Card", {{0, 0}, {800, 900}}, ui::kPanel).GetObject();
  CardTitle(engine, card, "Bravo !", 320);
  engine::Image& chest = ui::Box(engine, card, "WinChest", {{0, 110}, {300, 220}}, ui::kGold);
  ui::Label(engine, chest.GetObject(), "Reward", "+100", {{0, 0}, {280, 120}}, 80, ui::kInk).bold =
      true;
  m.gm.winChest = &chest.GetObject();

  engine::Handle<GameManager> gm(&m.gm);
  engine::Handle<AllLevels> levels(&m.levels);
  // Leaving the win panel hides it with its glow and chest.
  auto hide = [gm] {
    GameManager::TurnUiPanel(*gm->winPanel, false);
    gm->glowUiEffect->SetActive(false);
    gm->winChest->SetActive(false);
  };
  ui::MakeButton(engine, card, "NextButton", "Suivant", {{0, -130}, {520, 150}}, ui::kAccent,
                 [hide, levels] {
                   hide();
                   levels->DoNextLevel(1);
                 });
  ui::MakeButton(engine, card, "MenuButton", "Menu", {{0, -310}, {520, 150}}, ui::kCalm,
                 [hide, gm] {
                   hide();
                   gm->BackToMenu();
                 });
  glow.GetObject().SetActive(false);
  chest.GetObject().SetActive(false);
  GameManager::TurnUiPanel(*m.gm.winPanel, false);
}

void BuildCoinShop(engine::Engine& engine, engine::Object& canvas, Managers m) {
  engine::Object* card = nullptr;
  m.gm.coinShopUi = &ClosableCanvas(engine, canvas, "CoinShopUi", card, {860, 820});
  CardTitle(engine, *card, "Pièces", 280);
  engine::Text& info =
      ui::Label(engine, *card, "Info",
                "Gagnez des pièces en terminant des niveaux et avec la récompense gratuite.",
                {{0, 40}, {760, 300}}, 52);
  info.wrap = true;
}

void BuildBoosterShop(engine::Engine& engine, engine::Object& canvas, Managers m,
                      const std::vector<engine::Handle<PowerUp>>& powerUps) {
  engine::Object* card = nullptr;
  m.gm.boosterShop = &ClosableCanvas(engine, canvas, "BoosterShop", card, {860, 1000});
  CardTitle(engine, *card, "Bonus", 370);
  const char* const names[] = {"BuyBomb", "BuyShuffle", "BuyFinish"};
  const char* const captions[] = {"Bombe", "Mélange", "Fin"};
  for (std::size_t i = 0; i < powerUps.size(); ++i) {
    engine::Handle<PowerUp> powerUp = powerUps[i];
    const int price = PowerUpPrice(powerUp->type);
    ui::MakeButton(engine, *card, names[i],
                   std::string(captions[i]) + " : " + std::to_string(price) + " pièces",
                   {{0, 190 - 170 * static_cast<float>(i)}, {640, 140}}, ui::kAccent,
                   [powerUp, price] { powerUp->BuyPowerUp(price); });
  }
}

void BuildTutorial(engine::Engine& engine, engine::Object& canvas, Managers m) {
  engine::Object& overlay = ui::FullScreen(engine, canvas, "Tutorial");
  engine::Image& plate =
      ui::Box(engine, overlay, "Plate", {{0, 380}, {940, 150}, {0.5f, 0}}, ui::kShade);
  plate.raycastTarget = false;
  engine::Text& hint =
      ui::Label(engine, plate.GetObject(), "Hint",
                "Faites glisser une lettre : elle file jusqu'au prochain obstacle. Formez le mot !",
                {{0, 0}, {900, 130}}, 44, ui::kLightInk);
  hint.wrap = true;
  m.gm.tutorial = &overlay;
  overlay.SetActive(false);
}

void BuildMessageToast(engine::Engine& engine, engine::Object& canvas) {
  engine::Object& toast = ui::FullScreen(engine, canvas, "MessageToast");
  auto& handler = toast.AddComponent<MessageHandler>();
  engine::Image& backing = ui::Box(engine, toast, "Backing", {{0, -250}, {960, 150}}, {0, 0, 0, 0});
  backing.raycastTarget = false;
  engine::Text& text =
      ui::Label(engine, backing.GetObject(), "Text", "", {{0, 0}, {920, 130}}, 56, {1, 1, 1, 0});
  text.bold = true;
  handler.messageText = &text;
  handler.backgroundImage = &backing;
}

void BuildScreenFade(engine::Engine& engine, engine::Object& canvas, Managers m) {
  engine::Object& fade = ui::FullScreen(engine, canvas, "FadeOut");
  engine::Object& veil = ui::FullScreen(engine, fade, "Veil");
  auto& image = veil.AddComponent<engine::Image>();
  image.color = engine::Color::Black();
  image.raycastTarget = false;
  veil.AddComponent<ScreenFade>();
  m.gm.fadeOut = &fade;
}

}  // namespace glisse::scene
