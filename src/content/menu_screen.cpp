// The menu screen: the main menu panel and the stage and level selection panel.
#include "content/game_scene_parts.h"
#include "content/grid_layout.h"
#include "content/ui_kit.h"
#include "game/levels/catalogue.h"
#include "game/levels/level_button.h"

namespace glisse::scene {

namespace {

using ui::Place;

constexpr engine::Vec2 kTop{0.5f, 1};
constexpr engine::Vec2 kBottom{0.5f, 0};

engine::Object& BuildMainMenu(engine::Engine& engine, engine::Object& menu, Managers m) {
  engine::Object& panel = ui::FullScreen(engine, menu, "MainUi");
  m.gm.mainUi = &panel.AddComponent<engine::CanvasGroup>();
  ui::Label(engine, panel, "Title", "Glisse", {{0, -360}, {900, 220}, kTop}, 180, ui::kLightInk)
      .bold = true;
  ui::Label(engine, panel, "Subtitle", "Faites glisser les lettres, formez le mot",
            {{0, -520}, {900, 80}, kTop}, 48, ui::kGold);
  engine::Handle<GameManager> gm(&m.gm);
  ui::MakeButton(engine, panel, "PlayButton", "Jouer", {{0, -80}, {520, 180}}, ui::kAccent,
                 [gm] { gm->OnClickPlayButton(); });
  return panel;
}

void BuildStageHeader(engine::Engine& engine, engine::Object& panel, Managers m) {
  m.levels.titleText =
      &ui::Label(engine, panel, "TitleText", "", {{0, -360}, {640, 120}, kTop}, 80, ui::kLightInk);
  m.levels.titleText->bold = true;
  engine::Handle<AllLevels> levels(&m.levels);
  ui::MakeButton(engine, panel, "PreviousStage", "<", {{-430, -360}, {130, 130}, kTop}, ui::kCalm,
                 [levels] { levels->ChangeGroup(-1); });
  ui::MakeButton(engine, panel, "NextStage", ">", {{430, -360}, {130, 130}, kTop}, ui::kCalm,
                 [levels] { levels->ChangeGroup(1); });

  engine::Object& indicators =
      ui::Node(engine, panel, "StageIndicators", {{0, -480}, {600, 60}, kTop});
  for (int s = 0; s < kStageCount; ++s) {
    const float x = (s - (kStageCount - 1) / 2.0f) * 110;
    engine::Image& dot =
        ui::Box(engine, indicators, "Stage" + std::to_string(s), {{x, 0}, {44, 44}}, ui::kGold);
    m.levels.levelIndicators.push_back(&dot.GetObject());
  }
}

void BuildLevelGrid(engine::Engine& engine, engine::Object& panel, Managers m) {
  engine::Object& grid = ui::Node(engine, panel, "Grid", {{0, -90}, {1000, 1100}});
  auto& layout = grid.AddComponent<GridLayout>();
  layout.cellSize = {160, 160};
  layout.spacing = {24, 24};
  m.levels.gridParent = &grid;
  m.levels.levelButtonPrefab = LevelButtonPrefab();
}

void BuildStageLock(engine::Engine& engine, engine::Object& panel, Managers m) {
  engine::Image& lock = ui::Box(engine, panel, "StageLock", {{0, 20}, {820, 700}}, ui::kPanel);
  engine::Object& box = lock.GetObject();
  ui::Label(engine, box, "Caption", "Étape verrouillée", {{0, 220}, {760, 110}}, 72).bold = true;
  ui::Label(engine, box, "Hint", "Débloquez-la avec vos pièces :", {{0, 100}, {760, 80}}, 46);
  m.levels.priceText =
      &ui::Label(engine, box, "PriceText", "", {{0, -10}, {500, 120}}, 96, ui::kAccent);
  m.levels.priceText->bold = true;
  engine::Handle<AllLevels> levels(&m.levels);
  ui::MakeButton(engine, box, "BuyButton", "Débloquer", {{0, -200}, {480, 150}}, ui::kAccent,
                 [levels] { levels->UnlockStage(); });
  m.levels.stageLock = &box;
  box.SetActive(false);
}

void BuildLevelSelection(engine::Engine& engine, engine::Object& menu, Managers m) {
  engine::Object& panel = ui::FullScreen(engine, menu, "LevelSelectionUi");
  m.gm.levelSelectionUi = &panel.AddComponent<engine::CanvasGroup>();
  BuildStageHeader(engine, panel, m);
  BuildLevelGrid(engine, panel, m);
  BuildStageLock(engine, panel, m);
  engine::Handle<GameManager> gm(&m.gm);
  ui::MakeButton(engine, panel, "BackButton", "Retour", {{0, 150}, {420, 140}, kBottom}, ui::kCalm,
                 [gm] { gm->OnClickBackToMenu(); });
  GameManager::TurnUiPanel(*m.gm.levelSelectionUi, false);
}

}  // namespace

engine::Object& BuildMenuScreen(engine::Engine& engine, engine::Object& canvas, Managers m) {
  engine::Object& menu = ui::FullScreen(engine, canvas, "MenuUi");
  m.gm.menuUi = &menu.AddComponent<engine::Canvas>();
  ui::FullScreen(engine, menu, "Backdrop").AddComponent<engine::Image>().color = ui::kMenuBackdrop;
  engine::Object& mainMenu = BuildMainMenu(engine, menu, m);
  BuildLevelSelection(engine, menu, m);
  return mainMenu;
}

// One level button: the playable look carries the button, the locked look is a plain image
// that catches the press, so a locked level can never be launched.
engine::Prefab LevelButtonPrefab() {
  return [](engine::Engine& engine, engine::Object* parent) -> engine::Object& {
    engine::Object& root = engine.CreateObject("LevelButton", parent);
    root.AddComponent<engine::RectTransform>().sizeDelta = {160, 160};
    auto& button = root.AddComponent<LevelButton>();
    engine::Handle<LevelButton> self(&button);
    const Place face{{0, 0}, {160, 160}};
    button.unlocked = &ui::MakeButton(engine, root, "Unlocked", "", face, ui::kCalm, [self] {
                         self->OnClickButton();
                       }).GetObject();
    button.locked = &ui::Box(engine, root, "Locked", face, ui::kLocked).GetObject();
    button.levelText = &ui::Label(engine, root, "Number", "", face, 72, ui::kLightInk);
    button.levelText->bold = true;
    return root;
  };
}

}  // namespace glisse::scene
