// The builders of the game scene's screens, shared by the files that build them.
#pragma once

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/ui.h"
#include "game/aids/player_aids.h"
#include "game/economy/power_up.h"
#include "game/flow/game_manager.h"
#include "game/levels/all_levels.h"

namespace glisse::scene {

// How far below the top edge the word strip's centre lies (canvas units); the message toast
// shows over it.
inline constexpr float kWordStripY = -212;
// The row of the move counter, the hint line, undo and hint: its centre below the top edge
// and its height.
inline constexpr float kAidsRowY = -316;
inline constexpr float kAidsRowHeight = 76;

// The managers the screens wire their controls to; all live in the scene being built.
struct Managers {
  GameManager& gm;
  AllLevels& levels;
  PlayerAids& aids;
};

// The menu screen: main menu and stage and level selection. Returns the main menu panel,
// where the reward widgets go.
engine::Object& BuildMenuScreen(engine::Engine& engine, engine::Object& canvas, Managers m);
// The template of one level button.
engine::Prefab LevelButtonPrefab();

// The in-game screen: caption, word strip, message line, coins, power-ups, pause, restart.
// Returns the three power-ups in the order bomb, shuffle, finish.
std::vector<engine::Handle<PowerUp>> BuildGameScreen(engine::Engine& engine, engine::Object& canvas,
                                                     Managers m);
// The coin counter, drawn over the menu and the game alike.
engine::Text& BuildCoinBar(engine::Engine& engine, engine::Object& canvas);

void BuildPauseMenu(engine::Engine& engine, engine::Object& canvas, Managers m);
void BuildWinPanel(engine::Engine& engine, engine::Object& canvas, Managers m);
// The stage-complete screen, over the level selection.
void BuildStageComplete(engine::Engine& engine, engine::Object& canvas, Managers m);
void BuildCoinShop(engine::Engine& engine, engine::Object& canvas, Managers m);
void BuildBoosterShop(engine::Engine& engine, engine::Object& canvas, Managers m,
                      const std::vector<engine::Handle<PowerUp>>& powerUps);
void BuildTutorial(engine::Engine& engine, engine::Object& gameScreen, Managers m);
// The message toast; its widgets start transparent.
void BuildMessageToast(engine::Engine& engine, engine::Object& canvas);
void BuildScreenFade(engine::Engine& engine, engine::Object& canvas, Managers m);
// The small panel that asks whether to quit the game, hidden; returns it.
engine::CanvasGroup& BuildQuitConfirm(engine::Engine& engine, engine::Object& canvas);
// The ring that shows which button has the keyboard focus, hidden until a key moves it.
engine::RectTransform& BuildFocusRing(engine::Engine& engine, engine::Object& canvas);

// A power-up's price in coins, as its buy button asks.
int PowerUpPrice(PowerUp::PowerupType type);

}  // namespace glisse::scene
