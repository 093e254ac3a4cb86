// Scene 1, the game scene: camera, stage backgrounds, managers, the game field and one
// canvas with every screen and panel, drawn in the order they are built. The keyboard's
// components (the board's keys and the Escape key) sit on the canvas.
//
// Paths of the objects that matter (engine::Engine::Find):
//   Main Camera                                  orthographic camera at (0, 0, -10), size 5
//   GameManager, AllLevels, CurrencyManager, BackgroundManager   the managers
//   GameField                                    parent of the board (off in the menu)
//   Backgrounds/Stage0..Stage3                   world backdrop of each stage
//   Canvas/MenuUi                                menu screen (its canvas is menuUi)
//   Canvas/MenuUi/MainUi/{PlayButton, SoundButton (its "Icon" shows on or off),
//                         RemoveAdsButton, SocialPageButton, TimedRewardPanel/ClaimButton}
//   Canvas/MenuUi/LevelSelectionUi/{TitleText, PreviousStage, NextStage, BackButton}
//   Canvas/MenuUi/LevelSelectionUi/StageIndicators/Stage0..Stage3
//   Canvas/MenuUi/LevelSelectionUi/Grid/LevelButton      26 of them; press ".../Unlocked"
//   Canvas/MenuUi/LevelSelectionUi/StageLock/{PriceText, BuyButton}
//   PlayerAids                                   move counter, undo, hint, dead ends
//   Canvas/GameUi/{LevelText, PauseButton, RestartButton, MessageText, SpecialOffer1}
//   Canvas/GameUi/{MoveText, AidText, UndoButton, HintButton}
//   Canvas/GameUi/WordLetters/Slot0..Slot7 (child "Letter" holds the text)
//   Canvas/GameUi/PowerUps/{Bomb, Shuffle, Finish} (children "Badge/Count", "Hover")
//   Canvas/CoinBar/Plate/CoinsText
//   Canvas/PauseMenu/Card/{ResumeButton, RestartButton, MenuButton}
//   Canvas/WinPanel/{GlowUiEffect, Card/WinChest, Card/WonBefore, Card/NextButton,
//                    Card/MenuButton}
//   Canvas/StageComplete/Card/{StageText, SummaryText, Marks, NextStageButton, MenuButton}
//   Canvas/CoinShopUi/Card/{Info, CloseButton}
//   Canvas/BoosterShop/Card/{BuyBomb, BuyShuffle, BuyFinish, CloseButton}
//   Canvas/RewardPanel/Card/{Shine, RewardImage, RewardAmount, CloseButton}
//   Canvas/Audio/{Sound, Music, AudioEffect}     the sources the sound switch mutes
//   Canvas/QuitConfirm/Card/{StayButton, QuitButton}, Canvas/FocusRing
//   Canvas/GameUi/Tutorial, Canvas/MessageToast/Backing/Text, Canvas/FadeOut/Veil
#include "content/game_scene.h"

#include <array>

#include "content/aids_hud.h"
#include "content/board_keys.h"
#include "content/board_templates.h"
#include "content/escape_key.h"
#include "content/game_assets.h"
#include "content/game_scene_parts.h"
#include "content/reward_panels.h"
#include "content/ui_kit.h"
#include "engine/ui_focus.h"
#include "engine/world.h"
#include "game/economy/currency_manager.h"
#include "game/levels/background_manager.h"

namespace glisse {

namespace {

struct StageLook {
  const char* title;
  int price;
  engine::Color c1, c2;
};

// The four stages: titles after the words they hold, prices, and the two floor colours of
// their checkerboard, each a soft tint of its background.
const std::array<StageLook, 4> kStages = {{
    {"Le ciel", 0, {0.99f, 0.97f, 0.92f, 1}, {0.90f, 0.93f, 0.99f, 1}},
    {"La nature", 300, {0.98f, 0.98f, 0.90f, 1}, {0.86f, 0.95f, 0.84f, 1}},
    {"Les objets", 600, {1.00f, 0.96f, 0.90f, 1}, {0.99f, 0.88f, 0.78f, 1}},
    {"Le monde", 900, {0.98f, 0.95f, 0.99f, 1}, {0.90f, 0.86f, 0.98f, 1}},
}};

// The stage backgrounds are drawn at 1.8 x 3.2 world units; this covers the widest (3:4)
// and the tallest (9:19.5) views the camera fit allows.
constexpr float kBackgroundScale = 4.0f;

void BuildCamera(engine::Engine& engine) {
  engine::Object& camera = engine.CreateObject("Main Camera");
  camera.SetWorldPosition({0, 0, -10});
  auto& lens = camera.AddComponent<engine::Camera>();
  lens.orthographicSize = 5;
  lens.backgroundColor = ui::kBackdrop;
  AddCameraScaler(camera);
}

void BuildBackgrounds(engine::Engine& engine) {
  engine::Object& root = engine.CreateObject("Backgrounds");
  auto& manager = engine.CreateObject("BackgroundManager").AddComponent<BackgroundManager>();
  for (std::size_t s = 0; s < kStages.size(); ++s) {
    engine::Object& backdrop = engine.CreateObject("Stage" + std::to_string(s), &root);
    auto& sprite = backdrop.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = ArtSprite(engine, "Backgrounds/stage_" + std::to_string(s + 1));
    sprite.sortingOrder = -100;
    backdrop.SetLocalScale(engine::Vec3::One(kBackgroundScale));
    backdrop.SetActive(false);
    manager.backgrounds.push_back(&backdrop);
  }
}

GameManager& BuildGameManager(engine::Engine& engine) {
  engine::Object& object = engine.CreateObject("GameManager");
  auto& gm = object.AddComponent<GameManager>();
  gm.tilePrefab = TilePrefab();
  gm.letterPrefab = LetterPrefab();
  gm.teleportPrefab = TeleportPrefab();
  gm.sides = WallSideSprites(engine);
  gm.levelComp = engine.GetResources().ClipToMake("Sounds/complete");
  engine::Object& field = engine.CreateObject("GameField");
  gm.gameField = &field;
  field.SetActive(false);
  return gm;
}

AllLevels& BuildAllLevels(engine::Engine& engine) {
  auto& levels = engine.CreateObject("AllLevels").AddComponent<AllLevels>();
  levels.levelPrefab = LevelPrefab();
  for (std::size_t s = 0; s < kStages.size(); ++s) {
    LevelGroup group;
    group.id = static_cast<int>(s);
    group.title = kStages[s].title;
    group.unlockPrice = kStages[s].price;
    group.c1 = kStages[s].c1;
    group.c2 = kStages[s].c2;
    levels.levelGroups.push_back(group);
  }
  return levels;
}

engine::Object& BuildCanvas(engine::Engine& engine) {
  engine::Object& root = engine.CreateObject("Canvas");
  root.AddComponent<engine::RectTransform>().Stretch();
  auto& canvas = root.AddComponent<engine::Canvas>();
  canvas.referenceResolution = {1080, 1920};
  canvas.matchWidthOrHeight = 0.5f;
  return root;
}

}  // namespace

void BuildGameScene(engine::Engine& engine) {
  LoadGameAssets(engine);
  BuildCamera(engine);
  BuildBackgrounds(engine);
  GameManager& gm = BuildGameManager(engine);
  AllLevels& levels = BuildAllLevels(engine);
  auto& aids = engine.CreateObject("PlayerAids").AddComponent<PlayerAids>();
  const scene::Managers m{gm, levels, aids};

  engine::Object& canvas = BuildCanvas(engine);
  auto powerUps = scene::BuildGameScreen(engine, canvas, m);
  engine::Object& mainMenu = scene::BuildMenuScreen(engine, canvas, m);
  auto& wallet = engine.CreateObject("CurrencyManager").AddComponent<CurrencyManager>();
  wallet.coinsText = &scene::BuildCoinBar(engine, canvas);
  // Inside the game screen, so the tutorial leaves with it when a level is left for the menu.
  scene::BuildTutorial(engine, *gm.gameUi, m);
  scene::BuildPauseMenu(engine, canvas, m);
  scene::BuildWinPanel(engine, canvas, m);
  scene::BuildStageComplete(engine, canvas, m);
  scene::BuildCoinShop(engine, canvas, m);
  scene::BuildBoosterShop(engine, canvas, m, powerUps);
  AddRewardWidgets(engine, canvas, mainMenu, gm);
  engine::CanvasGroup& quitConfirm = scene::BuildQuitConfirm(engine, canvas);
  // Drawn last, over everything: the toast, the keyboard focus ring, then the fade veil.
  scene::BuildMessageToast(engine, canvas);
  engine::RectTransform& ring = scene::BuildFocusRing(engine, canvas);
  scene::BuildScreenFade(engine, canvas, m);

  auto& boardKeys = canvas.AddComponent<BoardKeys>();
  boardKeys.focusRingPrefab = scene::FocusRingPrefab();
  auto& menuFocus = canvas.AddComponent<engine::FocusNavigator>();
  menuFocus.ring = &ring;
  engine::Handle<BoardKeys> board(&boardKeys);
  menuFocus.arrowsTaken = [board] { return board && board->TakesKeys(); };
  boardKeys.menuFocus = &menuFocus;
  auto& escape = canvas.AddComponent<EscapeKey>();
  escape.boardKeys = &boardKeys;
  escape.quitConfirm = &quitConfirm;
  escape.rewardPanel = canvas.FindChild("RewardPanel")->GetComponent<engine::CanvasGroup>();
  escape.menuFocus = &menuFocus;
}

}  // namespace glisse
