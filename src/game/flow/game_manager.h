// The controller of the game scene: screens and panels, the move gate, winning and the
// target-word strip.
#pragma once

#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/component.h"
#include "engine/engine.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/render.h"
#include "engine/routine.h"
#include "engine/ui.h"
#include "game/levels/level_marks.h"

namespace glisse {

class Level;
class PowerUp;

class GameManager : public engine::Component {
 public:
  static GameManager* _instance;

  bool useSprites = true;
  engine::Handle<engine::Canvas> menuUi;
  engine::Handle<engine::CanvasGroup> mainUi, levelSelectionUi, pauseMenu, winPanel;
  engine::Handle<engine::Object> gameUi, specialOffer1, gameField, wordLettersParent, tutorial,
      fadeOut, glowUiEffect, winChest;
  engine::Handle<engine::Canvas> coinShopUi, boosterShop;
  std::vector<engine::Sprite> sides;
  engine::Prefab tilePrefab, letterPrefab, teleportPrefab;
  static std::string letterFolderPath;
  // The move gate: true while the player may act on the board.
  bool canMove = true;
  std::vector<engine::Handle<engine::Image>> letterImages;
  engine::Handle<engine::Text> messageText, levelText;
  // On the win card: the moves the level took against its par.
  engine::Handle<engine::Text> winScoreText;
  // The power-up selected and waiting for its target (only ever a bomb).
  engine::Handle<PowerUp> powerUp;
  engine::Handle<engine::AudioSource> levelCompletes;
  engine::Sound levelComp;
  // A hint was shown or the finish power-up used on the level in play (NoteHelpUsed), so
  // its win earns no parfait. It lasts through restarts: a restart does not wash a hint away.
  bool helpUsed = false;

  void Awake() override;
  void OnDestroy() override;

  static void TurnUiPanel(engine::CanvasGroup& cg, bool b);
  void FadeScreen();
  void OnClickPlayButton();
  void OnClickBackToMenu();
  void StartGame();
  void PauseGame();
  void Resume();
  void RestartStage();
  void BackToMenu();
  void WinLevel();
  // Opens the move gate (a block's step or glide ended, the pause panel closed, a waiting
  // bomb is done), except after a win: then it stays shut until the next board has landed;
  // and except while a block of the board in play still moves (GateHold).
  void OpenGate();
  // The slide-in of `board` has ended: the gate opens, unless `board` is the one just won.
  void BoardLanded(const Level& board);
  // The board in play has been won (its win panel may still be on its way).
  bool BoardInPlayWon() const;
  // The bomb is selected and waits for the cell it takes.
  bool BombWaits() const;
  // The pause panel is up: nothing on the board moves on the player's behalf.
  bool Paused() const;
  // The shop shown (the coin shop or the booster shop), if one is: its canvas is enabled and
  // its object switched on.
  engine::Canvas* OpenShop() const;
  // A panel covers the level: the pause panel, a shop or the win panel.
  bool PanelOverLevel() const;
  void NoteHelpUsed();
  void StartTutorial();
  void HideTutorial();
  void SetMessageText(const std::string& s);
  void SetLetterImages(const std::string& s);

 private:
  // Lights up the word on `board`, lets it show for a moment, then opens the win panel.
  engine::Routine WinBeat(engine::Handle<Level> board);
  void ShowWinPanel();

  bool winHoldsGate = false;
  bool winBeatRunning = false;
  engine::Handle<Level> wonBoard;
};

}  // namespace glisse
