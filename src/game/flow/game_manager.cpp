#include "game/flow/game_manager.h"

#include "engine/prefs.h"
#include "game/aids/move_history.h"
#include "game/board/board_rules.h"
#include "game/board/level.h"
#include "game/board/tile_board.h"
#include "game/economy/currency_manager.h"
#include "game/economy/power_up.h"
#include "game/letters/letter.h"
#include "game/levels/all_levels.h"
#include "game/levels/catalogue.h"
#include "game/levels/level_par.h"

namespace glisse {

GameManager* GameManager::_instance = nullptr;
std::string GameManager::letterFolderPath = "Letters/Letter_Blocks_01_Set_2_";

namespace {
constexpr int kTargetFrameRate = 30;
// How long a word just made shows on the board before the win panel covers it.
constexpr double kWinBeatSeconds = 0.9;
constexpr float kFirstWinReward = 100;
// The two levels whose first win withdraws the special offer.
constexpr int kOfferLevelA = 7;
constexpr int kOfferLevelB = 21;

// "En 9 coups · par 7"; a par the solver has not proved is only a best known, which the
// true par may beat: "par ≤ 7".
std::string ScoreLine(int moves, const std::optional<LevelPar>& par) {
  std::string line = "En " + MovesText(moves);
  if (!par) return line;
  const char* bound = par->proof == ParProof::kProved ? " · par " : " · par ≤ ";
  return line + bound + std::to_string(par->moves);
}

void Replay(engine::Object& effect) {
  effect.SetActive(false);
  effect.SetActive(true);
}
}  // namespace

void GameManager::Awake() {
  _instance = this;
  GetEngine().GetTime().targetFrameRate = kTargetFrameRate;
}

void GameManager::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

void GameManager::TurnUiPanel(engine::CanvasGroup& cg, bool b) {
  cg.alpha = b ? 1.0f : 0.0f;
  cg.interactable = b;
  cg.blocksRaycasts = b;
}

void GameManager::FadeScreen() {
  Replay(*fadeOut);
}

void GameManager::OnClickPlayButton() {
  TurnUiPanel(*mainUi, false);
  TurnUiPanel(*levelSelectionUi, true);
  FadeScreen();
}

void GameManager::OnClickBackToMenu() {
  TurnUiPanel(*mainUi, true);
  TurnUiPanel(*levelSelectionUi, false);
  FadeScreen();
}

void GameManager::StartGame() {
  Replay(*wordLettersParent);
  menuUi->SetEnabled(false);
  gameUi->SetActive(true);
  gameField->SetActive(true);
  winHoldsGate = false;
  canMove = true;
}

void GameManager::PauseGame() {
  canMove = false;
  TurnUiPanel(*pauseMenu, true);
}

void GameManager::Resume() {
  TurnUiPanel(*pauseMenu, false);
  OpenGate();
}

void GameManager::RestartStage() {
  if (canMove) AllLevels::_instance->DoNextLevel(0);
}

void GameManager::BackToMenu() {
  TurnUiPanel(*pauseMenu, false);
  gameUi->SetActive(false);
  menuUi->SetEnabled(true);
  // The board in play and any board still falling away: switching the field off would stop
  // a fall-away before it destroys its board.
  for (const auto& child : gameField->children()) {
    if (child->GetComponent<Level>()) child->Destroy();
  }
  gameField->SetActive(false);
  FadeScreen();
  AllLevels::_instance->SetLevelGroup(AllLevels::_instance->currentStageId);
}

void GameManager::WinLevel() {
  levelCompletes->clip = levelComp;
  levelCompletes->Play();
  AllLevels& levels = *AllLevels::_instance;
  // A word made on the board shows for a beat, lit up, before the panel covers it; a win
  // by the finish power-up (or a second call while the beat runs) shows it at once.
  Level* board = levels.currentLevel.Get();
  if (board && board->IsSolved() && !winBeatRunning) {
    winBeatRunning = true;
    StartRoutine(WinBeat(board));
  } else if (!winBeatRunning) {
    ShowWinPanel();
  }
  winChest->SetActive(false);
  canMove = false;
  winHoldsGate = true;
  wonBoard = levels.currentLevel;

  engine::Prefs& prefs = GetEngine().GetPrefs();
  const std::string key = AllLevels::StageKey(levels.currentStageId);
  const int progress = prefs.GetIntInRange(key, 0, 0, kLevelsPerStage);
  const int levelNum = levels.currentLevel->levelNum;
  const int levelInStage = levelNum - kLevelsPerStage * levels.currentStageId;
  const MoveHistory* history = MoveHistory::Of(*levels.currentLevel);
  const BoardScore score{history ? history->MoveCount() : 0, helpUsed};
  KeepBetterMark(prefs, levelNum, MarkForWin(score, ParOf(levelNum)));
  if (winScoreText) winScoreText->text = ScoreLine(score.moves, ParOf(levelNum));
  // A level completed before pays nothing: the stored progress already covers it.
  if (progress >= levelInStage) return;

  prefs.SetInt(key, levelInStage);
  CurrencyManager::_instance->AddCoins(kFirstWinReward);
  winChest->SetActive(true);
  if (levelNum == kOfferLevelA || levelNum == kOfferLevelB) specialOffer1->SetActive(false);
}

void GameManager::ShowWinPanel() {
  // A pause pressed while the word was being made has nothing left to resume.
  TurnUiPanel(*pauseMenu, false);
  glowUiEffect->SetActive(true);
  TurnUiPanel(*winPanel, true);
  // The chest's pop plays as the panel shows.
  if (winChest->activeSelf()) Replay(*winChest);
}

engine::Routine GameManager::WinBeat(engine::Handle<Level> board) {
  const TileBoard cells(board->tileMap);
  const std::vector<std::string> word =
      SplitCharacters(board->word).value_or(std::vector<std::string>{});
  if (const std::optional<WordRun> run = FindWord(cells, word)) {
    for (int i = 0; i < static_cast<int>(word.size()); ++i) {
      const Cell cell = run->At(i);
      for (const auto& child : board->GetObject().children()) {
        Letter* block = child->GetComponent<Letter>();
        if (block && block->x == cell.row && block->y == cell.column) block->LightUp();
      }
    }
  }
  co_await engine::Seconds{kWinBeatSeconds};
  winBeatRunning = false;
  // Left for the menu meanwhile: no panel.
  if (gameUi->ActiveInHierarchy() && AllLevels::_instance->currentLevel.Get() == board.Get()) {
    ShowWinPanel();
  }
}

// A slide that ends under the pause menu leaves the gate shut until the game resumes: a
// drag still held would otherwise move a block behind the menu.
void GameManager::OpenGate() {
  const Level* board = AllLevels::_instance ? AllLevels::_instance->currentLevel.Get() : nullptr;
  if (!winHoldsGate && !Paused() && !(board && board->GateHeld())) canMove = true;
}

bool GameManager::Paused() const {
  return pauseMenu && pauseMenu->interactable;
}

engine::Canvas* GameManager::OpenShop() const {
  for (engine::Canvas* shop : {coinShopUi.Get(), boosterShop.Get()}) {
    if (shop && shop->enabled() && shop->GetObject().ActiveInHierarchy()) return shop;
  }
  return nullptr;
}

bool GameManager::PanelOverLevel() const {
  return OpenShop() || Paused() || (winPanel && winPanel->interactable);
}

void GameManager::BoardLanded(const Level& board) {
  if (winHoldsGate && wonBoard.Get() == &board) return;
  winHoldsGate = false;
  OpenGate();
}

bool GameManager::BoardInPlayWon() const {
  return winHoldsGate && wonBoard && wonBoard.Get() == AllLevels::_instance->currentLevel.Get();
}

bool GameManager::BombWaits() const {
  return powerUp && powerUp->type == PowerUp::PowerupType::BOMB;
}

void GameManager::NoteHelpUsed() {
  helpUsed = true;
}

void GameManager::StartTutorial() {
  tutorial->SetActive(true);
}

void GameManager::HideTutorial() {
  tutorial->SetActive(false);
}

void GameManager::SetMessageText(const std::string& s) {
  messageText->text = s;
}

void GameManager::SetLetterImages(const std::string& s) {
  // Text that is not valid UTF-8 shows no letters at all.
  const std::vector<std::string> letters = SplitCharacters(s).value_or(std::vector<std::string>{});
  for (std::size_t i = 0; i < letterImages.size(); ++i) {
    engine::Image& slot = *letterImages[i];
    if (i >= letters.size()) {
      slot.GetObject().SetActive(false);
      continue;
    }
    slot.GetObject().SetActive(true);
    engine::Text* caption = slot.GetObject().Child(0)->GetComponent<engine::Text>();
    if (useSprites) {
      slot.sprite =
          GetEngine().GetResources().LoadSprite(letterFolderPath + letters[i] + "_128x128");
      caption->text = "";
    } else {
      caption->text = letters[i];
    }
  }
}

}  // namespace glisse
