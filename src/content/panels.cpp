// The panels over the game: pause, win, the two shops, the tutorial hint, the message
// toast and the screen fade.
#include "content/game_scene_parts.h"
#include "content/grid_layout.h"
#include "content/pop_in.h"
#include "content/screen_fade.h"
#include "content/stand_in.h"
#include "content/swipe_hint.h"
#include "content/tutorial_pointer.h"
#include "content/ui_kit.h"
#include "game/audio/rotator.h"
#include "game/economy/message_handler.h"
#include "game/levels/catalogue.h"
#include "game/levels/level_button.h"
#include "game/levels/stage_complete.h"

namespace glisse::scene {

namespace {

using art::Tone;
using ui::Look;
using ui::Place;
using ui::Shape;

// Widgets the tutorial places over the board, from the screen's bottom-left corner.
constexpr engine::Vec2 kBottomLeft{0, 0};

// Cards keep the 3:4 shape of the panel art.
constexpr engine::Vec2 kCardSize{720, 960};
constexpr engine::Vec2 kSmallCardSize{660, 880};
constexpr engine::Vec2 kWideButton{480, 150};
// The win card holds the chest and its reward as well, so its buttons are a little smaller.
constexpr engine::Vec2 kWinButton{440, 138};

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

// A row of the booster shop: the power-up's picture and name, and its buy button. Every
// name gets the same size and room enough for the longest, well clear of the button.
struct BoosterLook {
  const char* name;
  const char* caption;
  const char* icon;
  engine::Color tint;  // white symbols are tinted to stand out on the cream card
};

void BoosterRow(engine::Engine& engine, engine::Object& card, const BoosterLook& look, float y,
                engine::Handle<PowerUp> powerUp) {
  const std::string name = look.name;
  ui::Picture(engine, card, name + "Icon", look.icon, {{-250, y}, {110, 110}}).color = look.tint;
  ui::Heading(engine, card, name + "Name", look.caption, {{-75, y}, {220, 80}}, 46).alignment =
      engine::TextAlign::kLeft;
  const int price = PowerUpPrice(powerUp->type);
  ui::MakeButton(engine, card, name, std::to_string(price), {{190, y}, {250, 94}},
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
  CardTitle(engine, card, "Bravo !", 360);
  // A first win shows the chest with its coins; a level won before shows a star and says
  // so, in the same place.
  engine::Image& chest =
      ui::Picture(engine, card, "WinChest", "Icons/chest_open", {{0, 160}, {270, 270}});
  chest.GetObject().AddComponent<PopIn>().fromScale = 0.4f;
  ui::Picture(engine, chest.GetObject(), "Coin", "Icons/coin", {{-105, -195}, {84, 84}});
  ui::Heading(engine, chest.GetObject(), "Reward", "+100", {{45, -195}, {200, 100}}, 76, ui::kInk);
  m.gm.winChest = &chest.GetObject();
  engine::Object& wonBefore = ui::Node(engine, card, "WonBefore", {{0, 100}, {600, 400}});
  ui::Picture(engine, wonBefore, "Star", "Icons/star", {{0, 60}, {220, 220}});
  ui::Heading(engine, wonBefore, "Note", "Déjà réussi", {{0, -135}, {560, 90}}, 62, ui::kSoftInk);
  chest.GetObject().AddComponent<StandIn>().standIn = &wonBefore;

  m.gm.winScoreText =
      &ui::Heading(engine, card, "ScoreText", "", {{0, -95}, {620, 60}}, 44, ui::kSoftInk);

  engine::Handle<GameManager> gm(&m.gm);
  engine::Handle<AllLevels> levels(&m.levels);
  // Leaving the win panel hides it with its glow and chest.
  auto hide = [gm] {
    GameManager::TurnUiPanel(*gm->winPanel, false);
    gm->glowUiEffect->SetActive(false);
    gm->winChest->SetActive(false);
  };
  ui::MakeButton(engine, card, "NextButton", "Suivant", {{0, -215}, kWinButton},
                 {Shape::kWide, Tone::kGreen, "Icons/next"}, [hide, levels] {
                   hide();
                   levels->DoNextLevel(1);
                 });
  ui::MakeButton(engine, card, "MenuButton", "Menu", {{0, -365}, kWinButton},
                 {Shape::kWide, Tone::kBlue, "Icons/home"}, [hide, gm] {
                   hide();
                   gm->BackToMenu();
                 });
  glow.GetObject().SetActive(false);
  chest.GetObject().SetActive(false);
  GameManager::TurnUiPanel(*m.gm.winPanel, false);
}

// The stage's 26 marks as small level buttons that cannot be pressed, then the way on.
void BuildStageComplete(engine::Engine& engine, engine::Object& canvas, Managers m) {
  engine::Object& panel = ui::FullScreen(engine, canvas, "StageComplete");
  auto& screen = panel.AddComponent<StageComplete>();
  screen.panel = &panel.AddComponent<engine::CanvasGroup>();
  engine::Object& card = ShadedCard(engine, panel, {900, 1200});
  CardTitle(engine, card, "Étape terminée", 490);
  screen.stageText =
      &ui::Heading(engine, card, "StageText", "", {{0, 395}, {700, 80}}, 56, ui::kSoftInk);
  screen.summaryText =
      &ui::Heading(engine, card, "SummaryText", "", {{0, 315}, {700, 70}}, 48, ui::kInk);
  engine::Object& grid = ui::Node(engine, card, "Marks", {{0, 40}, {780, 420}});
  auto& layout = grid.AddComponent<GridLayout>();
  layout.columns = 7;
  layout.cellSize = {96, 96};
  layout.spacing = {12, 12};
  auto& marksGroup = grid.AddComponent<engine::CanvasGroup>();
  marksGroup.blocksRaycasts = false;
  const engine::Prefab cell = LevelButtonPrefab();
  for (int i = 0; i < kLevelsPerStage; ++i) {
    engine::Object& object = engine.Instantiate(cell, &grid);
    object.SetLocalScale(engine::Vec3::One(96.0f / 164.0f));
    LevelButton* button = object.GetComponent<LevelButton>();
    button->level = i;
    screen.marks.push_back(button);
  }
  engine::Handle<StageComplete> self(&screen);
  screen.nextStageButton =
      &ui::MakeButton(engine, card, "NextStageButton", "Étape suivante", {{0, -290}, kWideButton},
                      {Shape::kWide, Tone::kGreen, "Icons/next"},
                      [self] { self->OnClickNextStage(); })
           .GetObject();
  screen.lastStageText =
      &ui::Heading(engine, card, "LastStageText", "Toutes les étapes sont terminées !",
                   {{0, -290}, {760, 100}}, 46, ui::kInk)
           .GetObject();
  ui::MakeButton(engine, card, "MenuButton", "Menu", {{0, -460}, kWideButton},
                 {Shape::kWide, Tone::kBlue, "Icons/home"}, [self] { self->OnClickMenu(); });
  m.levels.stageComplete = &screen;
  GameManager::TurnUiPanel(*screen.panel, false);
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
  // In two lines: in one, across the card, it is shrunk too small to read on a phone.
  ui::Label(engine, *card, "Hint", "Des coups de pouce pour les mots coriaces",
            {{0, 205}, {600, 100}}, 38, ui::kSoftInk)
      .wrap = true;
  const BoosterLook looks[] = {
      {"BuyBomb", "Bombe", "Icons/bomb", engine::Color::White()},
      {"BuyShuffle", "Mélange", "Icons/shuffle", art::ToneColour(Tone::kGreen)},
      {"BuyFinish", "Fin", "Icons/finish", engine::Color::White()},
  };
  for (std::size_t i = 0; i < powerUps.size(); ++i)
    BoosterRow(engine, *card, looks[i], 70 - 190 * static_cast<float>(i), powerUps[i]);
}

// Shown on the first level: a finger sliding over the board from the block of the next
// move, as a drag would, an arrow beside that block, and a line under the board.
void BuildTutorial(engine::Engine& engine, engine::Object& gameScreen, Managers m) {
  engine::Object& overlay = ui::FullScreen(engine, gameScreen, "Tutorial");
  auto& pointer = overlay.AddComponent<TutorialPointer>();
  pointer.canvas = gameScreen.parent()->GetComponent<engine::Canvas>();
  // The power-up bar with its count badges reaches this far up; the row of the move
  // counter this far down.
  pointer.barTop = 240;
  pointer.rowBottom = -kAidsRowY + kAidsRowHeight / 2;
  engine::Image& plate =
      ui::Picture(engine, overlay, "Plate", "UI/toast", {{0, 0}, {900, 76}, ui::kBottom});
  pointer.text = &ui::Label(
      engine, plate.GetObject(), "Hint",
      "Faites glisser une lettre : elle file jusqu'au prochain obstacle. Formez le mot !",
      {{0, 0}, {850, 96}}, 38, ui::kLightInk);
  pointer.plate = plate.GetObject().GetComponent<engine::RectTransform>();
  engine::Image& arrow =
      ui::Picture(engine, overlay, "Arrow", "Icons/next", {{0, 0}, {120, 120}, kBottomLeft});
  arrow.color = ui::kInk;
  arrow.color.a = 0.6f;
  pointer.arrow = arrow.GetObject().GetComponent<engine::RectTransform>();
  engine::Image& finger =
      ui::Picture(engine, overlay, "Finger", "Effects/glow", {{0, 0}, {190, 190}, kBottomLeft});
  finger.color = {0.95f, 0.55f, 0.15f, 1};
  pointer.finger = &finger.GetObject().AddComponent<SwipeHint>();
  m.gm.tutorial = &overlay;
  overlay.SetActive(false);
}

engine::CanvasGroup& BuildQuitConfirm(engine::Engine& engine, engine::Object& canvas) {
  engine::Object& panel = ui::FullScreen(engine, canvas, "QuitConfirm");
  auto& group = panel.AddComponent<engine::CanvasGroup>();
  engine::Object& card = ShadedCard(engine, panel, {600, 800});
  ui::Heading(engine, card, "Title", "Quitter le jeu ?", {{0, 230}, {520, 110}}, 68);
  // Its text follows the save's state (see EscapeKey): in two lines when it is the longer one.
  ui::Label(engine, card, "Info", "Votre progression est enregistrée.", {{0, 100}, {520, 110}}, 38,
            ui::kSoftInk)
      .wrap = true;
  engine::Handle<engine::CanvasGroup> self(&group);
  // Staying comes first, so the focus the Escape key gives the panel never quits by itself.
  ui::MakeButton(engine, card, "StayButton", "Rester", {{0, -60}, kWideButton},
                 {Shape::kWide, Tone::kGreen, "Icons/play"},
                 [self] { GameManager::TurnUiPanel(*self, false); });
  ui::MakeButton(engine, card, "QuitButton", "Quitter", {{0, -230}, kWideButton},
                 {Shape::kWide, Tone::kRed, "Icons/close"}, [&engine] { engine.RequestQuit(); });
  GameManager::TurnUiPanel(group, false);
  return group;
}

// Four thin gold bars along the edges of a rectangle the focus navigator lays out: they
// stay crisp whatever the size of the button they frame.
engine::RectTransform& BuildFocusRing(engine::Engine& engine, engine::Object& canvas) {
  constexpr float kThickness = 9;
  engine::Object& ring = ui::Node(engine, canvas, "FocusRing", {});
  struct Edge {
    const char* name;
    engine::Vec2 anchorMin, anchorMax, size;
  };
  const Edge edges[] = {
      {"Top", {0, 1}, {1, 1}, {kThickness, kThickness}},
      {"Bottom", {0, 0}, {1, 0}, {kThickness, kThickness}},
      {"Left", {0, 0}, {0, 1}, {kThickness, kThickness}},
      {"Right", {1, 0}, {1, 1}, {kThickness, kThickness}},
  };
  for (const Edge& edge : edges) {
    engine::Image& bar = ui::Box(engine, ring, edge.name, {}, ui::kGold);
    bar.raycastTarget = false;
    auto& rect = *bar.GetObject().GetComponent<engine::RectTransform>();
    rect.anchorMin = edge.anchorMin;
    rect.anchorMax = edge.anchorMax;
    rect.sizeDelta = edge.size;
  }
  ring.SetActive(false);
  return *ring.GetComponent<engine::RectTransform>();
}

void BuildMessageToast(engine::Engine& engine, engine::Object& canvas) {
  engine::Object& toast = ui::FullScreen(engine, canvas, "MessageToast");
  auto& handler = toast.AddComponent<MessageHandler>();
  // Over the word strip: on the squat 3:4 screen the larger boards reach right up to the
  // strip, and a message must not hide the cells it asks the player to tap.
  engine::Image& backing =
      ui::Picture(engine, toast, "Backing", "UI/toast", {{0, kWordStripY}, {880, 100}, ui::kTop});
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
