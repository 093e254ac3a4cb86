// The panels over the game: pause, win, the two shops, the tutorial hint, the message
// toast and the screen fade.
#include "content/game_scene_parts.h"
#include "content/pop_in.h"
#include "content/screen_fade.h"
#include "content/swipe_hint.h"
#include "content/ui_kit.h"
#include "game/audio/rotator.h"
#include "game/economy/message_handler.h"

namespace glisse::scene {

namespace {

using art::Tone;
using ui::Look;
using ui::Place;
using ui::Shape;

// Cards keep the 3:4 shape of the panel art.
constexpr engine::Vec2 kCardSize{720, 960};
constexpr engine::Vec2 kSmallCardSize{660, 880};
constexpr engine::Vec2 kWideButton{480, 150};

// A full-screen dimmed backdrop with a light card in the middle; returns the card.
engine::Object& ShadedCard(engine::Engine& engine, engine::Object& panel, engine::Vec2 size) {
  ui::FullScreen(engine, panel, "Shade").AddComponent<engine::Image>().color = ui::kShade;
  return ui::Card(engine, panel, {{0, 0}, size}).GetObject();
}

engine::Text& CardTitle(engine::Engine& engine, engine::Object& card, std::string text, float y) {
  return ui::Heading(engine, card, "Title", std::move(text), {{0, y}, {600, 120}}, 84);
}

// A panel shown by enabling its own canvas and switching its object on; the round close
// button at its card's corner undoes both.
engine::Canvas& ClosableCanvas(engine::Engine& engine, engine::Object& canvas, std::string name,
                               engine::Object*& card) {
  engine::Object& panel = ui::FullScreen(engine, canvas, std::move(name));
  auto& own = panel.AddComponent<engine::Canvas>();
  card = &ShadedCard(engine, panel, kCardSize);
  engine::Handle<engine::Canvas> self(&own);
  ui::MakeButton(
      engine, *card, "CloseButton", "", {{kCardSize.x / 2 - 70, kCardSize.y / 2 - 70}, {120, 120}},
      {Shape::kRound, Tone::kRed, "Icons/close"}, [self] { ui::ShowCanvasPanel(*self, false); });
  ui::ShowCanvasPanel(own, false);
  return own;
}

// A row of the booster shop: the power-up's picture and name, and its buy button.
void BoosterRow(engine::Engine& engine, engine::Object& card, const char* name, const char* caption,
                const char* icon, float y, engine::Handle<PowerUp> powerUp) {
  ui::Picture(engine, card, std::string(name) + "Icon", icon, {{-245, y}, {120, 120}});
  ui::Heading(engine, card, std::string(name) + "Name", caption, {{-75, y}, {200, 80}}, 50);
  const int price = PowerUpPrice(powerUp->type);
  ui::MakeButton(engine, card, name, std::to_string(price), {{170, y}, {300, 94}},
                 {Shape::kWide, Tone::kGreen, "Icons/coin"},
                 [powerUp, price] { powerUp->BuyPowerUp(price); });
}

}  // namespace

void BuildPauseMenu(engine::Engine& engine, engine::Object& canvas, Managers m) {
  engine::Object& panel = ui::FullScreen(engine, canvas, "PauseMenu");
  m.gm.pauseMenu = &panel.AddComponent<engine::CanvasGroup>();
  engine::Object& card = ShadedCard(engine, panel, kSmallCardSize);
  CardTitle(engine, card, "Pause", 290);
  engine::Handle<GameManager> gm(&m.gm);
  ui::MakeButton(engine, card, "ResumeButton", "Reprendre", {{0, 110}, kWideButton},
                 {Shape::kWide, Tone::kGreen, "Icons/play"}, [gm] { gm->Resume(); });
  // Restarting from the pause panel resumes first, since a paused game refuses a restart.
  ui::MakeButton(engine, card, "RestartButton", "Rejouer", {{0, -60}, kWideButton},
                 {Shape::kWide, Tone::kBlue, "Icons/restart"}, [gm] {
                   gm->Resume();
                   gm->RestartStage();
                 });
  ui::MakeButton(engine, card, "MenuButton", "Menu", {{0, -230}, kWideButton},
                 {Shape::kWide, Tone::kBlue, "Icons/home"}, [gm] { gm->BackToMenu(); });
  GameManager::TurnUiPanel(*m.gm.pauseMenu, false);
}

void BuildWinPanel(engine::Engine& engine, engine::Object& canvas, Managers m) {
  engine::Object& panel = ui::FullScreen(engine, canvas, "WinPanel");
  m.gm.winPanel = &panel.AddComponent<engine::CanvasGroup>();
  ui::FullScreen(engine, panel, "Shade").AddComponent<engine::Image>().color = ui::kShade;
  engine::Image& glow =
      ui::Picture(engine, panel, "GlowUiEffect", "Effects/glow_rays", {{0, 220}, {1150, 1150}});
  glow.color = {1, 0.86f, 0.45f, 0.9f};
  glow.GetObject().AddComponent<Rotator>().speed = 20;
  m.gm.glowUiEffect = &glow.GetObject();
  engine::Object& card = ui::Card(engine, panel, {{0, 0}, kCardSize}).GetObject();
  CardTitle(engine, card, "Bravo !", 350);
  engine::Image& chest =
      ui::Picture(engine, card, "WinChest", "Icons/chest_open", {{0, 140}, {300, 300}});
  chest.GetObject().AddComponent<PopIn>().fromScale = 0.4f;
  ui::Picture(engine, chest.GetObject(), "Coin", "Icons/coin", {{-105, -205}, {84, 84}});
  ui::Heading(engine, chest.GetObject(), "Reward", "+100", {{45, -205}, {200, 100}}, 76, ui::kInk);
  m.gm.winChest = &chest.GetObject();

  engine::Handle<GameManager> gm(&m.gm);
  engine::Handle<AllLevels> levels(&m.levels);
  // Leaving the win panel hides it with its glow and chest.
  auto hide = [gm] {
    GameManager::TurnUiPanel(*gm->winPanel, false);
    gm->glowUiEffect->SetActive(false);
    gm->winChest->SetActive(false);
  };
  ui::MakeButton(engine, card, "NextButton", "Suivant", {{0, -215}, kWideButton},
                 {Shape::kWide, Tone::kGreen, "Icons/next"}, [hide, levels] {
                   hide();
                   levels->DoNextLevel(1);
                 });
  ui::MakeButton(engine, card, "MenuButton", "Menu", {{0, -380}, kWideButton},
                 {Shape::kWide, Tone::kBlue, "Icons/home"}, [hide, gm] {
                   hide();
                   gm->BackToMenu();
                 });
  glow.GetObject().SetActive(false);
  chest.GetObject().SetActive(false);
  GameManager::TurnUiPanel(*m.gm.winPanel, false);
}

// No coins are sold: the shop tells where coins come from and points at the free reward.
void BuildCoinShop(engine::Engine& engine, engine::Object& canvas, Managers m) {
  engine::Object* card = nullptr;
  m.gm.coinShopUi = &ClosableCanvas(engine, canvas, "CoinShopUi", card);
  CardTitle(engine, *card, "Pièces", 330);
  ui::Picture(engine, *card, "Coin", "Icons/coin", {{0, 160}, {190, 190}});
  ui::Label(engine, *card, "Info",
            "Chaque niveau réussi pour la première fois rapporte 100 pièces.",
            {{0, -35}, {600, 170}}, 46)
      .wrap = true;
  ui::Picture(engine, *card, "Gift", "Icons/gift", {{-215, -260}, {140, 140}});
  ui::Label(engine, *card, "FreeReward",
            "Et un cadeau gratuit vous attend régulièrement dans le menu !",
            {{70, -260}, {400, 200}}, 40, ui::kSoftInk)
      .wrap = true;
}

void BuildBoosterShop(engine::Engine& engine, engine::Object& canvas, Managers m,
                      const std::vector<engine::Handle<PowerUp>>& powerUps) {
  engine::Object* card = nullptr;
  m.gm.boosterShop = &ClosableCanvas(engine, canvas, "BoosterShop", card);
  CardTitle(engine, *card, "Bonus", 330);
  ui::Label(engine, *card, "Hint", "Des coups de pouce pour les mots coriaces",
            {{0, 220}, {600, 70}}, 38, ui::kSoftInk);
  const char* const names[] = {"BuyBomb", "BuyShuffle", "BuyFinish"};
  const char* const captions[] = {"Bombe", "Mélange", "Fin"};
  const char* const icons[] = {"Icons/bomb", "Icons/shuffle", "Icons/finish"};
  for (std::size_t i = 0; i < powerUps.size(); ++i) {
    BoosterRow(engine, *card, names[i], captions[i], icons[i], 70 - 190 * static_cast<float>(i),
               powerUps[i]);
  }
}

// Shown on the first level: a hint under the word strip and a finger sliding over the
// board, as a drag would.
void BuildTutorial(engine::Engine& engine, engine::Object& canvas, Managers m) {
  engine::Object& overlay = ui::FullScreen(engine, canvas, "Tutorial");
  engine::Image& plate =
      ui::Picture(engine, overlay, "Plate", "UI/toast", {{0, -345}, {940, 120}, ui::kTop});
  ui::Label(engine, plate.GetObject(), "Hint",
            "Faites glisser une lettre : elle file jusqu'au prochain obstacle. Formez le mot !",
            {{0, 0}, {860, 100}}, 36, ui::kLightInk)
      .wrap = true;
  engine::Image& arrow = ui::Picture(engine, overlay, "Arrow", "Icons/next", {{0, 0}, {120, 120}});
  arrow.color = ui::kInk;
  arrow.color.a = 0.6f;
  engine::Image& finger =
      ui::Picture(engine, overlay, "Finger", "Effects/glow", {{0, 0}, {190, 190}});
  finger.color = {0.95f, 0.55f, 0.15f, 1};
  finger.GetObject().AddComponent<SwipeHint>();
  m.gm.tutorial = &overlay;
  overlay.SetActive(false);
}

void BuildMessageToast(engine::Engine& engine, engine::Object& canvas) {
  engine::Object& toast = ui::FullScreen(engine, canvas, "MessageToast");
  auto& handler = toast.AddComponent<MessageHandler>();
  // Between the word strip and the board: on the squat 3:4 screen the board comes up to
  // just below it, and a message must not hide the cells it asks the player to tap.
  engine::Image& backing =
      ui::Picture(engine, toast, "Backing", "UI/toast", {{0, -312}, {880, 100}, ui::kTop});
  backing.color = {0, 0, 0, 0};
  engine::Text& text =
      ui::Heading(engine, backing.GetObject(), "Text", "", {{0, 0}, {820, 76}}, 42, {1, 1, 1, 0});
  handler.messageText = &text;
  handler.backgroundImage = &backing;
}

void BuildScreenFade(engine::Engine& engine, engine::Object& canvas, Managers m) {
  engine::Object& fade = ui::FullScreen(engine, canvas, "FadeOut");
  engine::Object& veil = ui::FullScreen(engine, fade, "Veil");
  auto& image = veil.AddComponent<engine::Image>();
  image.color = ui::kBackdrop;
  image.raycastTarget = false;
  veil.AddComponent<ScreenFade>();
  m.gm.fadeOut = &fade;
}

}  // namespace glisse::scene
