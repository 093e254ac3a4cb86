// The menu screen: the main menu panel and the stage and level selection panel. Both lie
// over the world, where the selected stage's background shows through.
#include "content/art/art_catalogue.h"
#include "content/game_scene_parts.h"
#include "content/grid_layout.h"
#include "content/ui_kit.h"
#include "game/audio/rotator.h"
#include "game/levels/catalogue.h"
#include "game/levels/level_button.h"

namespace glisse::scene {

namespace {

using art::Tone;
using ui::Look;
using ui::Place;
using ui::Shape;

// With GridLayout's 5 columns a row is 5 * 164 + 4 * 22 = 908 units wide, which fits the grid's
// 960.
constexpr engine::Vec2 kLevelCell{164, 164};
constexpr float kLevelSpacing = 22;
// The mark of a won level, over the button's top right corner.
constexpr ui::Place kMarkPlace{{58, 56}, {64, 64}};

// The game's name spelled in letter blocks, with slow rays turning behind it.
void BuildLogo(engine::Engine& engine, engine::Object& panel) {
  engine::Object& logo = ui::Node(engine, panel, "Logo", {{0, -430}, {960, 360}, ui::kTop});
  engine::Image& rays =
      ui::Picture(engine, logo, "Rays", "Effects/glow_rays", {{0, 0}, {760, 760}});
  rays.color = {1, 0.9f, 0.6f, 0.45f};
  rays.GetObject().AddComponent<Rotator>().speed = 12;
  const std::vector<std::string>& word = art::TitleLetters();
  const int count = static_cast<int>(word.size());
  for (int i = 0; i < count; ++i) {
    // One value gives both the height and the lean: even blocks sit 12 units low and turn by 4
    // degrees, odd ones sit 12 high and turn by -4, so the word looks hand-laid.
    const float tilt = (i % 2 == 0 ? -1.0f : 1.0f) * 12;
    engine::Image& block =
        ui::Picture(engine, logo, "Block" + std::to_string(i), art::LetterBlockPath(word[i]),
                    {{ui::RowX(i, count, 150), tilt}, {150, 150}});
    block.GetObject().SetLocalRotation(-tilt / 3);
  }
  ui::Heading(engine, logo, "Subtitle", "Faites glisser les lettres, formez le mot",
              {{0, -150}, {900, 70}}, 46, ui::kInk);
}

engine::Object& BuildMainMenu(engine::Engine& engine, engine::Object& menu, Managers m) {
  engine::Object& panel = ui::FullScreen(engine, menu, "MainUi");
  m.gm.mainUi = &panel.AddComponent<engine::CanvasGroup>();
  BuildLogo(engine, panel);
  // The press handler outlives this function and its copy of the managers, so it captures a handle
  // of its own rather than a reference to m.
  engine::Handle<GameManager> gm(&m.gm);
  ui::MakeButton(engine, panel, "PlayButton", "Jouer", {{0, 40}, {560, 175}},
                 {Shape::kWide, Tone::kOrange, "Icons/play"}, [gm] { gm->OnClickPlayButton(); });
  return panel;
}

void BuildStageIndicators(engine::Engine& engine, engine::Object& panel, Managers m) {
  engine::Object& indicators =
      ui::Node(engine, panel, "StageIndicators", {{0, -312}, {400, 60}, ui::kTop});
  for (int s = 0; s < kStageCount; ++s) {
    engine::Image& star = ui::Picture(engine, indicators, "Stage" + std::to_string(s), "Icons/star",
                                      {{ui::RowX(s, kStageCount, 80), 0}, {52, 52}});
    // Appended in stage order, so the index in the list is the stage number. The list is not
    // cleared first: building the screen twice on the same managers would double it.
    m.levels.levelIndicators.push_back(&star.GetObject());
  }
}

void BuildStageHeader(engine::Engine& engine, engine::Object& panel, Managers m) {
  ui::Picture(engine, panel, "TitlePlate", "UI/toast", {{0, -210}, {560, 124}, ui::kTop});
  m.levels.titleText = &ui::Heading(engine, panel, "TitleText", "",
                                    {{0, -210}, {500, 100}, ui::kTop}, 70, ui::kLightInk);
  engine::Handle<AllLevels> levels(&m.levels);
  const Look arrow{Shape::kRound, Tone::kBlue, {}};
  // Both arrows copy one look and differ only in their icon, so a change of shape or tone is made
  // once.
  Look previous = arrow, next = arrow;
  previous.icon = "Icons/previous";
  next.icon = "Icons/next";
  // The handlers pass only a step, -1 here and 1 for the next arrow; the current stage is not
  // known to this code.
  m.levels.previousStage =
      &ui::MakeButton(engine, panel, "PreviousStage", "", {{-375, -210}, {140, 140}, ui::kTop},
                      previous, [levels] { levels->ChangeGroup(-1); });
  m.levels.nextStage =
      &ui::MakeButton(engine, panel, "NextStage", "", {{375, -210}, {140, 140}, ui::kTop}, next,
                      [levels] { levels->ChangeGroup(1); });
  BuildStageIndicators(engine, panel, m);
  // Levels won in the stage, right of the stage stars: on the squat 3:4 screen the grid
  // comes up to just below them.
  const engine::Vec2 plateSize{170, 64};
  engine::Object& plate =
      ui::Picture(engine, panel, "ProgressPlate", "UI/toast", {{300, -312}, plateSize, ui::kTop})
          .GetObject();
  m.levels.progressPlate = &plate;
  // A child of the plate, so {0, 0} is the plate's own centre and the text box matches the plate's
  // size.
  m.levels.progressText =
      &ui::Heading(engine, plate, "ProgressText", "", {{0, 0}, plateSize}, 42, ui::kLightInk);
}

// The grid is left empty here. AllLevels receives the parent and the prefab to fill it with, and
// GridLayout places the buttons on a later Update, once it sees that the number of children has
// changed.
void BuildLevelGrid(engine::Engine& engine, engine::Object& panel, Managers m) {
  engine::Object& grid = ui::Node(engine, panel, "Grid", {{0, -95}, {960, 1120}});
  auto& layout = grid.AddComponent<GridLayout>();
  layout.cellSize = kLevelCell;
  layout.spacing = {kLevelSpacing, kLevelSpacing};
  m.levels.gridParent = &grid;
  m.levels.levelButtonPrefab = LevelButtonPrefab();
}

void BuildStageLock(engine::Engine& engine, engine::Object& panel, Managers m) {
  engine::Object& box = ui::Card(engine, panel, {{0, -40}, {720, 860}}).GetObject();
  // The card comes from a shared builder that is given no name, so it is named here.
  box.SetName("StageLock");
  ui::Picture(engine, box, "Padlock", "Icons/lock", {{0, 270}, {150, 150}}).color = ui::kSoftInk;
  ui::Heading(engine, box, "Caption", "Étape verrouillée", {{0, 140}, {640, 100}}, 66);
  ui::Label(engine, box, "Hint", "Débloquez-la avec vos pièces :", {{0, 50}, {640, 70}}, 44,
            ui::kSoftInk);
  ui::Picture(engine, box, "Coin", "Icons/coin", {{-110, -55}, {100, 100}});
  m.levels.priceText =
      &ui::Heading(engine, box, "PriceText", "", {{60, -55}, {240, 110}}, 90, ui::kInk);
  engine::Handle<AllLevels> levels(&m.levels);
  ui::MakeButton(engine, box, "BuyButton", "Débloquer", {{0, -230}, {480, 150}},
                 {Shape::kWide, Tone::kGreen, "Icons/lock"}, [levels] { levels->UnlockStage(); });
  m.levels.stageLock = &box;
  // Hidden only once its contents are built and stored; AllLevels keeps the pointers to the box
  // and to the price text, which is still empty at this point.
  box.SetActive(false);
}

void BuildLevelSelection(engine::Engine& engine, engine::Object& menu, Managers m) {
  engine::Object& panel = ui::FullScreen(engine, menu, "LevelSelectionUi");
  m.gm.levelSelectionUi = &panel.AddComponent<engine::CanvasGroup>();
  engine::Handle<GameManager> gm(&m.gm);
  ui::MakeButton(engine, panel, "BackButton", "", {{85, -80}, {120, 120}, ui::kTopLeft},
                 {Shape::kRound, Tone::kBlue, "Icons/home"}, [gm] { gm->OnClickBackToMenu(); });
  BuildStageHeader(engine, panel, m);
  BuildLevelGrid(engine, panel, m);
  BuildStageLock(engine, panel, m);
  // Needs levelSelectionUi, set at the top of this function. The main menu gets no such call, so
  // of the two panels only this one is turned off while building.
  GameManager::TurnUiPanel(*m.gm.levelSelectionUi, false);
}

}  // namespace

// Stores the canvas that holds both panels in the game manager, but returns only the main menu
// panel inside it, so widgets added to the result belong to that panel and not to the level
// selection.
engine::Object& BuildMenuScreen(engine::Engine& engine, engine::Object& canvas, Managers m) {
  engine::Object& menu = ui::FullScreen(engine, canvas, "MenuUi");
  m.gm.menuUi = &menu.AddComponent<engine::Canvas>();
  engine::Object& mainMenu = BuildMainMenu(engine, menu, m);
  BuildLevelSelection(engine, menu, m);
  return mainMenu;
}

// One level button: the playable look carries the button that launches the level; the
// locked look is a button of its own that only says why the level is closed. A won level
// shows a green tick in its corner, a level won at par without help a gold star.
engine::Prefab LevelButtonPrefab() {
  // Captures nothing, so the prefab can be kept and run long after the scene is built; each run
  // makes a separate button with its own handle.
  return [](engine::Engine& engine, engine::Object* parent) -> engine::Object& {
    engine::Object& root = engine.CreateObject("LevelButton", parent);
    root.AddComponent<engine::RectTransform>().sizeDelta = kLevelCell;
    auto& button = root.AddComponent<LevelButton>();
    // Taken before the two looks are made, because both of their press handlers capture it.
    engine::Handle<LevelButton> self(&button);
    const Place face{{0, 0}, kLevelCell};
    button.unlocked =
        &ui::MakeButton(engine, root, "Unlocked", "", face, {Shape::kSquare, Tone::kOrange, {}},
                        [self] { self->OnClickButton(); })
             .GetObject();
    // Covers the same cell as the unlocked look; LevelButton gets a pointer to each so that it can
    // tell them apart.
    engine::Object& locked =
        ui::MakeButton(engine, root, "Locked", "", face, {Shape::kSquare, Tone::kGrey, {}}, [self] {
          self->OnClickLocked();
        }).GetObject();
    ui::Picture(engine, locked, "Padlock", "Icons/lock", {{60, 58}, {44, 44}});
    button.locked = &locked;
    // Hangs from the root rather than from either look, so one number serves both.
    button.levelText =
        &ui::Heading(engine, root, "Number", "", {{0, 6}, {140, 110}}, 70, ui::kLightInk);
    // Centred 58 right of the middle and 64 wide, the mark reaches 90, which is 8 past the cell's
    // half-width of 82 and well inside the 22 units between cells. The star uses the same place,
    // so the two marks are alternatives.
    engine::Image& done = ui::Picture(engine, root, "Done", "UI/round_green", kMarkPlace);
    ui::Picture(engine, done.GetObject(), "Tick", "Icons/check", {{0, 2}, {40, 40}});
    button.doneMark = &done.GetObject();
    button.perfectMark =
        &ui::Picture(engine, root, "Perfect", "Icons/star", kMarkPlace).GetObject();
    // Comes after both mark pointers are set, so that a new button starts with no mark.
    button.ShowMark(LevelMark::kNone);
    return root;
  };
}

}  // namespace glisse::scene
