#include "fuzz/monkey.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <vector>

#include "content/game_scene_parts.h"
#include "content/scenes.h"
#include "content/ui_kit.h"
#include "engine/headless/headless_runner.h"
#include "engine/object.h"
#include "engine/prefs.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "fuzz/text_storage.h"
#include "game/aids/move_history.h"
#include "game/board/level.h"
#include "game/board/tile.h"
#include "game/economy/currency_manager.h"
#include "game/economy/power_up.h"
#include "game/economy/timed_reward_timer.h"
#include "game/flow/game_manager.h"
#include "game/letters/letter.h"
#include "game/levels/all_levels.h"
#include "game/levels/catalogue.h"
#include "game/levels/level_marks.h"

namespace glisse::fuzz {
namespace {

using engine::Vec2;
using engine::Vec3;

// The script's bytes, read one at a time; past its end every read is 0.
class Script {
 public:
  explicit Script(std::string_view bytes) : bytes_(bytes) {}
  bool Done() const { return next_ >= bytes_.size(); }
  int Byte() { return Done() ? 0 : static_cast<unsigned char>(bytes_[next_++]); }
  // A number in [0, count).
  int Below(int count) { return count <= 0 ? 0 : Byte() % count; }
  // A fraction in [0, 1].
  float Fraction() { return static_cast<float>(Byte()) / 255.0f; }

 private:
  std::string_view bytes_;
  std::size_t next_ = 0;
};

// The shapes of view a game may start on: the usual phone, a tall phone, a tablet, a square
// window and the smallest window allowed. (A landscape view is not one the game is laid out
// for: its level grid runs off the bottom of a 16:9 view.)
constexpr std::array kViewShapes = {Vec2{540, 960}, Vec2{540, 1170}, Vec2{768, 1024},
                                    Vec2{600, 600}, Vec2{64, 64}};

// Keys a newer version of the game stored, of each type; this one must keep them as they are.
constexpr const char* kNewerIntKey = "NEWER_STREAK";
constexpr int kNewerInt = 7;
constexpr const char* kNewerTextKey = "NEWER_NOTE";
constexpr const char* kNewerText = "gardé\ttel quel";  // a tab inside
constexpr const char* kNewerFloatKey = "NEWER_VOLUME";
constexpr float kNewerFloat = 0.25f;

// Frame times from a fast display to a stalled one.
constexpr std::array kFrameTimes = {0.0005f, 1.0f / 240, 1.0f / 60, 1.0f / 30, 0.1f, 0.5f, 2.5f};
constexpr std::array kKeys = {engine::Key::kLeft,   engine::Key::kRight,     engine::Key::kUp,
                              engine::Key::kDown,   engine::Key::kSpace,     engine::Key::kEnter,
                              engine::Key::kEscape, engine::Key::kTab,       engine::Key::kBackTab,
                              engine::Key::kUndo,   engine::Key::kBackspace, engine::Key::kF11,
                              engine::Key::kOther};

// Where each block of a board stands, by block.
using Position = std::map<const Letter*, Cell>;

// A move as the history holds it: the block, where it began and where it ended.
struct SeenMove {
  const Letter* block = nullptr;
  Cell from, to;
  friend bool operator==(const SeenMove&, const SeenMove&) = default;
};

// The saved values the checks compare: coins, stage progress, power-up counts, level marks.
std::vector<std::string> CheckedKeys() {
  std::vector<std::string> keys = {"COINS"};
  for (int stage = 0; stage < kStageCount; ++stage)
    keys.push_back(AllLevels::StageKey(stage));
  for (PowerUp::PowerupType kind :
       {PowerUp::PowerupType::BOMB, PowerUp::PowerupType::SHUFFLE, PowerUp::PowerupType::FINISH}) {
    keys.push_back(PowerUp::PrefKey(kind));
  }
  for (int level = 1; level <= kStageCount * kLevelsPerStage; ++level)
    keys.push_back(LevelMarkKey(level));
  return keys;
}

// Uses of each power-up a save without its key holds.
constexpr int kFreeUses = 1;
constexpr std::array kPowerUpKinds = {PowerUp::PowerupType::BOMB, PowerUp::PowerupType::SHUFFLE,
                                      PowerUp::PowerupType::FINISH};

// What the coin balance answers for: each change of it is a first win (a stage's progress
// goes up), a stage bought (its progress appears), a power-up use bought or a reward claimed;
// and what a player never loses: stage progress and level marks.
struct Ledger {
  int coins = 0;
  std::array<std::optional<int>, kStageCount> progress;
  std::array<int, kPowerUpKinds.size()> powerUps{};
  int rewardsClaimed = 0;
  std::array<int, kStageCount * kLevelsPerStage> marks{};  // which never go down

  static Ledger Of(const engine::Prefs& prefs) {
    Ledger ledger;
    ledger.coins = prefs.GetInt("COINS");
    for (int stage = 0; stage < kStageCount; ++stage) {
      const std::string key = AllLevels::StageKey(stage);
      if (prefs.HasKey(key)) ledger.progress[stage] = prefs.GetInt(key);
    }
    for (std::size_t kind = 0; kind < kPowerUpKinds.size(); ++kind)
      ledger.powerUps[kind] = prefs.GetInt(PowerUp::PrefKey(kPowerUpKinds[kind]), kFreeUses);
    ledger.rewardsClaimed = prefs.GetInt(TimedRewardTimer::kIndexKey);
    for (int level = 1; level <= kStageCount * kLevelsPerStage; ++level)
      ledger.marks[level - 1] = prefs.GetInt(LevelMarkKey(level));
    return ledger;
  }
};

template <class T>
void Collect(const engine::Object& object, std::vector<T*>& found) {
  if (!object.activeSelf() || object.IsMarkedForDestruction()) return;
  if (T* component = object.GetComponent<T>()) found.push_back(component);
  for (const auto& child : object.children())
    Collect(*child, found);
}

// A start of the game weighs as much as this many frames in a run's budget.
constexpr int kFramesPerStart = 200;

class Monkey {
 public:
  Monkey(std::string_view script, int frameBudget)
      : script_(script), keys_(CheckedKeys()), frameBudget_(frameBudget) {}

  std::string Run() {
    const int kind = script_.Below(3);
    newerKeys_ = kind != 0;
    StartOn(StartingSave(kind));
    while (failure_.empty() && !script_.Done() && frames_ < frameBudget_) {
      ++actions_;
      Act();
    }
    if (failure_.empty()) Settle();
    if (failure_.empty()) FindTheWayBack();
    return failure_;
  }

 private:
  // A new player, a rich one with a reward to claim, or one well into the game; the two
  // last saves were written by a newer version of the game that stores more keys.
  static std::string StartingSave(int kind) {
    std::string text = "glisse-prefs 1\n";
    if (kind == 0) return text;
    text += "int\t" + std::string(kNewerIntKey) + "\t" + std::to_string(kNewerInt) + "\n";
    text += "text\t" + std::string(kNewerTextKey) + "\tgardé\\ttel quel\n";
    text += "float\t" + std::string(kNewerFloatKey) + "\t0.25\n";
    text += "int\tCOINS\t" + std::string(kind == 1 ? "20000" : "350") + "\n";
    for (PowerUp::PowerupType powerUp : kPowerUpKinds)
      text += "int\t" + PowerUp::PrefKey(powerUp) + "\t" + (kind == 1 ? "3" : "1") + "\n";
    // The rich player's free reward has been waiting for years.
    if (kind == 1) text += "text\tTIMED_REWARD_TIME\t2000-01-01T00:00:00.0000000+00:00\n";
    for (int stage = 0; stage < (kind == 1 ? 1 : kStageCount); ++stage) {
      // The last level of the second and the fourth stage (the game's last) is open.
      const int done = kind == 1 ? 3 : (stage % 2 == 1 ? kLevelsPerStage - 1 : 13);
      text += "int\t" + AllLevels::StageKey(stage) + "\t" + std::to_string(done) + "\n";
    }
    return text;
  }

  void StartOn(const std::string& saved) {
    runner_.reset();
    frames_ += kFramesPerStart;
    auto storage = std::make_unique<TextStorage>(saved);
    storage->SetWritable(!diskFull_);
    storage_ = storage.get();
    runner_ = std::make_unique<engine::HeadlessRunner>(
        std::make_unique<engine::Prefs>(std::move(storage), [](const std::string&) {}));
    Backend().SetScreenSize(kViewShapes[script_.Below(kViewShapes.size())]);
    startedAt_ = Backend().Device().Now();
    engine::Engine& engine = runner_->GetEngine();
    RegisterScenes(engine);
    engine.LoadScene(kBootScene);
    const bool up = runner_->RunUntil(
        [&engine] { return engine.ActiveSceneIndex() == kGameScene && AllLevels::_instance; }, 60);
    if (!up) return Fail("the game scene did not come up");
    board_ = {};
    ledgerKept_ = false;
    powerUpsShown_ = false;
    runner_->RunFrame();
    CheckReloaded(saved);
  }

  engine::Engine& Engine() { return runner_->GetEngine(); }
  engine::HeadlessBackend& Backend() { return runner_->Backend(); }
  GameManager& Gm() { return *GameManager::_instance; }

  void Fail(const std::string& what) {
    if (!failure_.empty()) return;
    std::ostringstream out;
    out << "after " << actions_ << " actions: " << what;
    failure_ = out.str();
  }

  void Frame(float dt) {
    if (!failure_.empty()) return;
    const Position resting = RestingUnderPanel();
    const engine::Handle<Level> board = Board();
    runner_->RunFrame(dt);
    ++frames_;
    if (Engine().QuitRequested()) return Reopen();
    CheckFrame();
    CheckStillUnderPanel(resting, board.Get());
  }

  // A panel the player reads with the board behind it: a shop, the pause menu, the win panel.
  bool PanelOverBoard() {
    return GameManager::_instance && Gm().gameUi->ActiveInHierarchy() &&
           (ShopShown() || ui::GroupPanelShown(*Gm().pauseMenu) ||
            ui::GroupPanelShown(*Gm().winPanel));
  }

  // The blocks resting on their cells while a panel covers the board, nothing moves and the
  // gate is shut. (An animation that ends under the pause panel opens the gate, and a drag
  // held from before the pause may then slide a block: that is left out.)
  Position RestingUnderPanel() {
    Position resting;
    Level* level = Board();
    if (!level || level->GateHeld() || !PanelOverBoard() || Gm().canMove) return resting;
    for (Letter* block : Blocks(*level)) {
      const Vec3 shownAt = block->GetObject().WorldPosition();
      const Vec3 cell = level->CellWorldPosition({block->x, block->y});
      if (std::abs(shownAt.x - cell.x) < 1e-4f && std::abs(shownAt.y - cell.y) < 1e-4f)
        resting.emplace(block, Cell{block->x, block->y});
    }
    return resting;
  }

  // A block at rest stays on its cell while a panel covers its board with the gate shut.
  void CheckStillUnderPanel(const Position& resting, const Level* board) {
    Level* level = Board();
    if (resting.empty() || !level || level != board || !PanelOverBoard()) return;
    for (Letter* block : Blocks(*level)) {
      const auto before = resting.find(block);
      if (before != resting.end() && before->second != Cell{block->x, block->y}) {
        std::ostringstream out;
        out << "the block of cell " << before->second.row << "," << before->second.column
            << " moved to " << block->x << "," << block->y << " under a panel, the gate shut";
        return Fail(out.str());
      }
    }
  }

  void Frames(int count, float dt) {
    for (int i = 0; i < count && failure_.empty(); ++i)
      Frame(dt);
  }
  float FrameTime() { return kFrameTimes[script_.Below(kFrameTimes.size())]; }

  // The player quits; the next start must show what the save holds.
  void Reopen() {
    const std::string saved = storage_->Text().value_or("");
    StartOn(saved);
  }

  // A point of the view or a little beyond it (a window's bars around the view).
  Vec2 AnyPoint() {
    const Vec2 size = Engine().ScreenSize();
    return {(script_.Fraction() * 1.2f - 0.1f) * size.x,
            (script_.Fraction() * 1.2f - 0.1f) * size.y};
  }

  // The centre of a button that shows, the ones that cannot be pressed now too.
  std::optional<Vec2> ButtonSpot() {
    std::vector<engine::Button*> buttons;
    for (const auto& root : Engine().Roots())
      Collect(*root, buttons);
    std::erase_if(buttons, [](engine::Button* b) {
      return !b->GetObject().GetComponent<engine::RectTransform>() ||
             !b->GetObject().ActiveInHierarchy();
    });
    if (buttons.empty()) return std::nullopt;
    engine::Button& button = *buttons[script_.Below(static_cast<int>(buttons.size()))];
    return runner_->ScreenOfUi(button.GetObject());
  }

  std::optional<Vec2> CellSpot() {
    Level* level = Board();
    if (!level) return std::nullopt;
    const int row = script_.Below(static_cast<int>(level->tileMap.size()));
    const int column = script_.Below(static_cast<int>(level->tileMap[row].size()));
    return runner_->ScreenOfWorld(level->CellWorldPosition({row, column}));
  }

  // Where a gesture begins or ends: a button, a cell of the board or anywhere.
  Vec2 Spot() {
    switch (script_.Below(3)) {
      case 0:
        return ButtonSpot().value_or(AnyPoint());
      case 1:
        return CellSpot().value_or(AnyPoint());
      default:
        return AnyPoint();
    }
  }

  Level* Board() {
    Level* level = AllLevels::_instance ? AllLevels::_instance->currentLevel.Get() : nullptr;
    return level && !level->tileMap.empty() ? level : nullptr;
  }
  std::vector<Letter*> Blocks(const Level& level) {
    std::vector<Letter*> blocks;
    for (const auto& child : level.GetObject().children()) {
      Letter* block = child->GetComponent<Letter>();
      if (block && !child->IsMarkedForDestruction()) blocks.push_back(block);
    }
    return blocks;
  }

  // Actions by weight: a player mostly presses buttons and drags blocks.
  void Act() {
    Level* level = Board();
    const bool boardTakesMoves =
        level && !level->IsLeaving() && Gm().canMove && Gm().gameUi->ActiveInHierarchy();
    if (boardTakesMoves && script_.Below(3) == 0) return DragBlock();
    const int action = script_.Below(32);
    if (action < 7) return TapButton();
    if (action < 15) return DragBlock();
    if (action < 17) return Tap(AnyPoint());
    if (action < 19) return TapCell();
    if (action < 21) return RawPointer();
    if (action < 26) {
      // Mostly one key a frame; two or three on a slow frame.
      const int keys = script_.Below(4) == 0 ? 2 + script_.Below(2) : 1;
      for (int key = 0; key < keys; ++key)
        Backend().KeyDown(kKeys[script_.Below(kKeys.size())]);
      return Frames(1 + script_.Below(3), FrameTime());
    }
    if (action < 29) return Frames(1 + script_.Below(12), FrameTime());
    if (action < 30) return AppEvent();
    Settle();
  }

  // A press and release at one point, with a key pressed in the release's frame if given.
  void Tap(Vec2 at, std::optional<engine::Key> keyOnRelease = {}) {
    Backend().PointerMove(at);
    Backend().PointerDown(at);
    Frame(FrameTime());
    Backend().PointerUp(at);
    if (keyOnRelease) Backend().KeyDown(*keyOnRelease);
    Frame(FrameTime());
  }

  // A press on whatever button shows; now and then a key comes in the same frame as the
  // release, while what the press opened is still coming in.
  void TapButton() {
    const Vec2 at = ButtonSpot().value_or(AnyPoint());
    std::optional<engine::Key> key;
    if (script_.Below(4) == 0) key = kKeys[script_.Below(kKeys.size())];
    Tap(at, key);
  }

  void TapCell() { Tap(CellSpot().value_or(AnyPoint())); }

  // A drag from a block (or from a button, or anywhere) of any length, at any speed, that
  // may end on a button or a cell far from where it began; a second press (a mouse beside
  // the finger) may come and go in the middle of it.
  void DragBlock() {
    Level* level = Board();
    std::vector<Letter*> blocks = level ? Blocks(*level) : std::vector<Letter*>{};
    Vec2 from = AnyPoint();
    if (!blocks.empty()) {
      const Letter& block = *blocks[script_.Below(static_cast<int>(blocks.size()))];
      from = runner_->ScreenOfWorld(block.GetObject().WorldPosition());
    }
    if (script_.Below(6) == 0) from = ButtonSpot().value_or(from);
    constexpr std::array<Vec2, 4> kWays = {Vec2{1, 0}, Vec2{-1, 0}, Vec2{0, 1}, Vec2{0, -1}};
    const float cell =
        level ? runner_->ScreenOfWorld({level->size, 0, 0}).x - runner_->ScreenOfWorld({0, 0, 0}).x
              : 60;
    const Vec2 way = kWays[script_.Below(4)];
    const float length = cell * (0.1f + 3.0f * script_.Fraction());
    const Vec2 slant = Vec2{way.y, way.x} * (cell * (script_.Fraction() - 0.5f));
    const Vec2 to = script_.Below(6) == 0 ? Spot() : from + way * length + slant;
    const int steps = 1 + script_.Below(8);
    const int secondPressAt = script_.Below(4) == 0 ? 1 + script_.Below(steps) : 0;
    const float dt = FrameTime();
    Backend().PointerMove(from);
    Backend().PointerDown(from);
    Frame(dt);
    for (int step = 1; step <= steps; ++step) {
      if (step == secondPressAt) {
        const Vec2 other = Spot();
        Backend().PointerDown(other);
        Frame(dt);
        Backend().PointerUp(other);
      }
      Backend().PointerMove(from + (to - from) * (static_cast<float>(step) / steps));
      Frame(dt);
    }
    if (script_.Below(8) != 0) {
      Backend().PointerUp(to);
      Frame(dt);
    }
  }

  // One pointer event on its own: a press held through later actions, a move, a release.
  void RawPointer() {
    const Vec2 at = AnyPoint();
    switch (script_.Below(3)) {
      case 0:
        Backend().PointerDown(at);
        break;
      case 1:
        Backend().PointerMove(at);
        break;
      default:
        Backend().PointerUp(at);
        break;
    }
    Frame(FrameTime());
  }

  // The app goes to the background and back (the clock may change meanwhile), the device's
  // clock or time zone changes, the disk fills up or has room again, the player quits or
  // starts again.
  void AppEvent() {
    const int event = script_.Below(12);
    if (event < 4) {
      Backend().Background();
      Frames(1 + script_.Below(3), FrameTime());
      if (script_.Below(2) == 0) ChangeClock();
      Backend().Foreground();
    } else if (event < 8) {
      ChangeClock();
    } else if (event < 9) {
      diskFull_ = !diskFull_;
      storage_->SetWritable(!diskFull_);
    } else if (event < 10) {
      Backend().Quit();
    } else {
      return Reopen();
    }
    Frame(FrameTime());
  }

  // Time passes, the clock is set back, jumps years either way, or the time zone changes.
  void ChangeClock() {
    engine::HeadlessPlatform& device = Backend().Device();
    constexpr std::array kYears = {1.01, 10.0, 150.0};
    constexpr double kSecondsPerYear = 365.25 * 24 * 3600;
    switch (script_.Below(5)) {
      case 0:
      case 1:
        return device.AdvanceSeconds(60.0 * (1 + script_.Byte()) * (1 + script_.Below(60)));
      case 2:
        return device.AdvanceSeconds(-60.0 * (1 + script_.Byte()) * (1 + script_.Below(60)));
      case 3: {
        // Years from the moment this start began, so that jumps never add up past what a
        // clock can hold.
        const double sign = script_.Below(2) == 0 ? 1 : -1;
        engine::LocalDateTime then = startedAt_;
        then.instant += std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::duration<double>(sign * kYears[script_.Below(kYears.size())] *
                                          kSecondsPerYear));
        return device.SetNow(then);
      }
      default: {
        // From UTC−12 to UTC+14 in quarter hours.
        engine::LocalDateTime now = device.Now();
        now.utcOffset = std::chrono::minutes(-12 * 60 + 15 * script_.Below(26 * 4 + 1));
        return device.SetNow(now);
      }
    }
  }

  // Lets go of the pointer and waits, then looks for a stuck game.
  void Settle() {
    Backend().PointerUp(Engine().GetInput().pointerPosition());
    Frames(30, 0.2f);
    if (!failure_.empty() || !GameManager::_instance) return;
    CheckButtonsInView();
    if (!failure_.empty()) return;
    Level* level = Board();
    GameManager& gm = Gm();
    if (!level || level->IsLeaving() || !gm.gameUi->ActiveInHierarchy() || BoardCovered()) return;
    if (!gm.canMove) return Fail("the move gate stays shut on a board with nothing over it");
    for (Letter* block : Blocks(*level)) {
      const Vec3 shownAt = block->GetObject().WorldPosition();
      const Vec3 cell = level->CellWorldPosition({block->x, block->y});
      if (std::abs(shownAt.x - cell.x) > 1e-3f || std::abs(shownAt.y - cell.y) > 1e-3f) {
        std::ostringstream out;
        out << "the block of cell " << block->x << "," << block->y << " rests away from it";
        return Fail(out.str());
      }
    }
  }

  // Every button that shows at rest can be reached: its centre is inside the view.
  void CheckButtonsInView() {
    std::vector<engine::Button*> buttons;
    for (const auto& root : Engine().Roots())
      Collect(*root, buttons);
    const Vec2 size = Engine().ScreenSize();
    for (engine::Button* button : buttons) {
      const engine::Object& object = button->GetObject();
      if (!object.GetComponent<engine::RectTransform>() || !object.ActiveInHierarchy()) continue;
      const Vec2 at = runner_->ScreenOfUi(object);
      if (at.x < 0 || at.y < 0 || at.x > size.x || at.y > size.y) {
        std::ostringstream out;
        out << "the button " << object.name() << " shows at " << at.x << "," << at.y
            << ", outside the view of " << size.x << "x" << size.y;
        return Fail(out.str());
      }
    }
  }

  bool ShopShown() { return Gm().OpenShop() != nullptr; }
  // Something over the board that takes the player's input first, or a bomb waiting.
  bool BoardCovered() {
    return ShopShown() || ui::GroupPanelShown(*Gm().pauseMenu) ||
           ui::GroupPanelShown(*Gm().winPanel) || Gm().powerUp;
  }

  // A board the player can move on, or a menu.
  bool Playable() {
    GameManager& gm = Gm();
    if (!gm.gameUi->ActiveInHierarchy()) {
      return !ShopShown() &&
             (ui::GroupPanelShown(*gm.mainUi) || ui::GroupPanelShown(*gm.levelSelectionUi));
    }
    const Level* level = Board();
    return level && !level->IsLeaving() && gm.canMove && !BoardCovered();
  }

  // From wherever the script left the game, Escape leads back to a board in play or a menu
  // within a few presses; so do the win panel's menu button and a second press on the
  // waiting bomb's own button.
  void FindTheWayBack() {
    for (int press = 0; press < 4 && failure_.empty() && GameManager::_instance; ++press) {
      if (Playable()) return;
      engine::Object* menuButton = Engine().Find("Canvas/WinPanel/Card/MenuButton");
      if (ui::GroupPanelShown(*Gm().winPanel) && menuButton) {
        Tap(runner_->ScreenOfUi(*menuButton));
      } else if (Gm().powerUp && !ui::GroupPanelShown(*Gm().pauseMenu) && !ShopShown()) {
        Tap(runner_->ScreenOfUi(Gm().powerUp->GetObject()));  // a second press cancels it
      } else {
        Backend().KeyDown(engine::Key::kEscape);
      }
      Settle();
    }
    if (failure_.empty() && GameManager::_instance && !Playable())
      Fail("neither a board in play nor a menu is reached again");
  }

  void CheckFrame() {
    if (!AllLevels::_instance || !CurrencyManager::_instance) return;
    const int coins = CurrencyManager::_instance->coins;
    if (coins < 0) return Fail("the balance is negative: " + std::to_string(coins));
    CheckSave();
    CheckShown();
    CheckCoins();
    CheckField();
    CheckBoard();
    CheckDrawn();
  }

  // Everything drawn this frame has a place, a size, a turn and a colour that are numbers.
  void CheckDrawn() {
    for (const engine::DrawCommand& command : Backend().LastPresented()) {
      const engine::Color& c = command.color;
      for (float number : {command.center.x, command.center.y, command.size.x, command.size.y,
                           command.rotation, command.fontSize, c.r, c.g, c.b, c.a}) {
        if (!std::isfinite(number)) return Fail(command.objectName + " is drawn with NaN or ∞");
      }
    }
  }

  // The game field holds the board in play and boards falling away, nothing else.
  void CheckField() {
    if (!GameManager::_instance) return;
    const Level* current = AllLevels::_instance->currentLevel.Get();
    for (const auto& child : Gm().gameField->children()) {
      const Level* level = child->GetComponent<Level>();
      if (level && level != current && !level->IsLeaving() && !child->IsMarkedForDestruction())
        return Fail("level " + std::to_string(level->levelNum) + " stays on the field unplayed");
    }
  }

  // The coins gained or spent since the last frame are what the game's own changes pay.
  void CheckCoins() {
    const Ledger now = Ledger::Of(Engine().GetPrefs());
    const Ledger before = std::exchange(ledger_, now);
    if (!ledgerKept_) {
      ledgerKept_ = true;
      return;
    }
    for (int stage = 0; stage < kStageCount; ++stage) {
      if (before.progress[stage] && now.progress[stage].value_or(-1) < *before.progress[stage])
        return Fail("the progress of stage " + std::to_string(stage + 1) + " went down");
    }
    for (int level = 1; level <= kStageCount * kLevelsPerStage; ++level) {
      if (now.marks[level - 1] < before.marks[level - 1])
        return Fail("the mark of level " + std::to_string(level) + " went down");
    }
    for (int uses : now.powerUps) {
      if (uses < 0) return Fail("a power-up count is negative: " + std::to_string(uses));
    }
    long long expected = 0;
    for (int stage = 0; stage < kStageCount; ++stage) {
      if (!before.progress[stage] && now.progress[stage]) {
        expected -= AllLevels::_instance->levelGroups[stage].unlockPrice;
      }
      if (now.progress[stage].value_or(0) > before.progress[stage].value_or(0)) expected += 100;
    }
    for (std::size_t kind = 0; kind < kPowerUpKinds.size(); ++kind) {
      const int bought = now.powerUps[kind] - before.powerUps[kind];
      if (bought > 0)
        expected -= static_cast<long long>(bought) * scene::PowerUpPrice(kPowerUpKinds[kind]);
    }
    const long long change = static_cast<long long>(now.coins) - before.coins;
    if (now.rewardsClaimed != before.rewardsClaimed) {
      // The reward paid is the one at the index after the claim.
      std::vector<TimedRewardTimer*> timers;
      for (const auto& root : Engine().Roots())
        Collect(*root, timers);
      if (timers.empty()) return Fail("a reward was claimed with no reward timer");
      const TimedReward& reward = timers.front()->GetReward(now.rewardsClaimed);
      if (reward.unit == "COINS") expected += reward.amount;
    }
    if (change != expected) {
      return Fail("the balance went from " + std::to_string(before.coins) + " to " +
                  std::to_string(now.coins) + " where the game's changes pay " +
                  std::to_string(expected) + " pu " + std::to_string(before.powerUps[0]) + ">" +
                  std::to_string(now.powerUps[0]) + " " + std::to_string(before.powerUps[1]) + ">" +
                  std::to_string(now.powerUps[1]) + " " + std::to_string(before.powerUps[2]) + ">" +
                  std::to_string(now.powerUps[2]) + " st " +
                  std::to_string(before.progress[0].value_or(-1)) + ">" +
                  std::to_string(now.progress[0].value_or(-1)) + " " +
                  std::to_string(before.progress[1].value_or(-1)) + ">" +
                  std::to_string(now.progress[1].value_or(-1)));
    }
  }

  // What this frame wrote reads back as what the game holds, a newer version's keys too;
  // a full disk keeps the last save that could be written.
  void CheckSave() {
    const std::optional<std::string>& text = storage_->Text();
    if (!text || !storage_->Writable()) return;
    engine::Prefs reread(std::make_unique<TextStorage>(*text), [](const std::string&) {});
    const engine::Prefs& live = Engine().GetPrefs();
    for (const std::string& key : keys_) {
      if (reread.HasKey(key) != live.HasKey(key) || reread.GetInt(key) != live.GetInt(key)) {
        return Fail("the save holds " + key + " = " + std::to_string(reread.GetInt(key)) +
                    ", the game " + std::to_string(live.GetInt(key)));
      }
    }
    if (newerKeys_ && (reread.GetInt(kNewerIntKey) != kNewerInt ||
                       reread.GetString(kNewerTextKey) != kNewerText ||
                       reread.GetFloat(kNewerFloatKey) != kNewerFloat)) {
      return Fail("the save lost the keys a newer version stored");
    }
    if (reread.GetInt("COINS") != CurrencyManager::_instance->coins) {
      return Fail("the save holds " + std::to_string(reread.GetInt("COINS")) +
                  " coins, the wallet " + std::to_string(CurrencyManager::_instance->coins));
    }
  }

  // The power-up buttons and their badges show the counts the game holds, the coin bar
  // the balance.
  void CheckShown() {
    const engine::Prefs& live = Engine().GetPrefs();
    // A button shown first this frame reads its count when the next frame starts it.
    const std::vector<PowerUp*> powerUps = PowerUps();
    const bool started = std::exchange(powerUpsShown_, !powerUps.empty());
    for (const PowerUp* powerUp : started ? powerUps : std::vector<PowerUp*>{}) {
      const std::string key = PowerUp::PrefKey(powerUp->type);
      if (powerUp->Quantity() != live.GetInt(key, kFreeUses)) {
        return Fail("the game holds " + key + " = " + std::to_string(live.GetInt(key, kFreeUses)) +
                    ", its button " + std::to_string(powerUp->Quantity()));
      }
      // The badge shows the uses left, less the one a waiting bomb is about to spend.
      const engine::Object* badge = powerUp->GetObject().FindChild("Badge");
      const engine::Object* count = badge ? badge->FindChild("Count") : nullptr;
      const int shown = powerUp->Quantity() - (Gm().powerUp.Get() == powerUp ? 1 : 0);
      if (count && count->GetComponent<engine::Text>()->text != std::to_string(shown)) {
        return Fail("the " + key + " badge shows " + count->GetComponent<engine::Text>()->text +
                    " for " + std::to_string(shown) + " uses left");
      }
    }
    const engine::Object* coinsText = Engine().Find("Canvas/CoinBar/Plate/CoinsText");
    const std::string balance = CurrencyManager::GetSuffix(CurrencyManager::_instance->coins);
    if (coinsText && coinsText->GetComponent<engine::Text>()->text != balance) {
      return Fail("the coin bar shows " + coinsText->GetComponent<engine::Text>()->text +
                  " for a balance of " + balance);
    }
  }

  // After a start: the wallet holds what the save holds (the power-up buttons are checked
  // against it on every frame they show).
  void CheckReloaded(const std::string& saved) {
    engine::Prefs stored(std::make_unique<TextStorage>(saved), [](const std::string&) {});
    if (CurrencyManager::_instance->coins != std::max(0, stored.GetInt("COINS"))) {
      return Fail("a start shows " + std::to_string(CurrencyManager::_instance->coins) +
                  " coins, the save holds " + std::to_string(stored.GetInt("COINS")));
    }
  }

  std::vector<PowerUp*> PowerUps() {
    std::vector<PowerUp*> powerUps;
    for (const auto& root : Engine().Roots())
      Collect(*root, powerUps);
    return powerUps;
  }

  void CheckBoard() {
    Level* level = Board();
    if (!level) return;
    if (board_.Get() != level) {
      board_ = level;
      builtWith_.clear();
      undoTrail_.clear();
      seenMoves_ = 0;
      lastMove_.reset();
      for (Letter* block : Blocks(*level))
        builtWith_[block] = level->tileMap[block->x][block->y]->currentValue;
    }
    Position position;
    const int rows = static_cast<int>(level->tileMap.size());
    int recorded = 0;
    for (const auto& row : level->tileMap) {
      for (const auto& tile : row)
        recorded += tile->currentValue != "." && tile->currentValue != "x";
    }
    for (Letter* block : Blocks(*level)) {
      std::ostringstream where;
      where << block->x << "," << block->y;
      if (block->x < 0 || block->x >= rows || block->y < 0 ||
          block->y >= static_cast<int>(level->tileMap[block->x].size())) {
        return Fail("a block stands off the grid at " + where.str());
      }
      const Tile& tile = *level->tileMap[block->x][block->y];
      if (tile.defaultValue == "x") return Fail("a block stands on the wall at " + where.str());
      position.emplace(block, Cell{block->x, block->y});
      const auto built = builtWith_.find(block);
      if (built == builtWith_.end()) return Fail("a block appeared on " + where.str());
      if (tile.currentValue != built->second) {
        return Fail("cell " + where.str() + " records " + tile.currentValue + ", its block is " +
                    built->second);
      }
    }
    std::set<std::pair<int, int>> cells;
    for (const auto& [block, cell] : position) {
      if (!cells.emplace(cell.row, cell.column).second) {
        return Fail("two blocks stand on " + std::to_string(cell.row) + "," +
                    std::to_string(cell.column));
      }
    }
    if (recorded != static_cast<int>(position.size())) {
      return Fail(std::to_string(recorded) + " cells record a block, " +
                  std::to_string(position.size()) + " blocks stand on the board");
    }
    CheckUndo(*level, position);
  }

  // Each move keeps the position it began from; the undo of it must give that back.
  void CheckUndo(const Level& level, const Position& position) {
    const MoveHistory* history = MoveHistory::Of(level);
    if (!history) return;
    const int moves = history->MoveCount();
    std::optional<SeenMove> last;
    if (const MoveHistory::Move* move = history->LastMove())
      last = SeenMove{move->block.Get(), move->from, move->to};
    // A count that rises with no new move to take back (a teleport home) or by more than
    // one leaves the earlier positions unmatched: they are not checked.
    if (!history->CanUndo()) undoTrail_.clear();
    if (moves == seenMoves_ + 1 && last && last != lastMove_) {
      Position before = position;
      before[last->block] = last->from;
      undoTrail_.push_back({seenMoves_, before});
    } else if (moves == seenMoves_ - 1 && !undoTrail_.empty() && undoTrail_.back().first == moves) {
      if (undoTrail_.back().second != position)
        return Fail("an undo did not give back the position before the move");
      undoTrail_.pop_back();
    } else if (moves != seenMoves_) {
      undoTrail_.clear();
    }
    seenMoves_ = moves;
    lastMove_ = last;
  }

  Script script_;
  const std::vector<std::string> keys_;
  const int frameBudget_;
  std::unique_ptr<engine::HeadlessRunner> runner_;
  TextStorage* storage_ = nullptr;
  Ledger ledger_;
  bool powerUpsShown_ = false;
  bool ledgerKept_ = false;
  bool newerKeys_ = false;           // the save holds keys a newer version stored
  bool diskFull_ = false;            // the save refuses writes
  engine::LocalDateTime startedAt_;  // the device's clock when this start began
  std::string failure_;
  int actions_ = 0;
  int frames_ = 0;  // frames run, a start counted as kFramesPerStart
  // The board the checks last saw, what it was built with and the positions its moves began on.
  engine::Handle<Level> board_;
  std::map<const Letter*, std::string> builtWith_;
  std::vector<std::pair<int, Position>> undoTrail_;
  int seenMoves_ = 0;
  std::optional<SeenMove> lastMove_;
};

}  // namespace

std::string RunMonkey(std::string_view script, int frameBudget) {
  return Monkey(script, frameBudget).Run();
}

}  // namespace glisse::fuzz
