#include "game/aids/player_aids.h"

#include <cstddef>
#include <utility>

#include "engine/world.h"
#include "game/aids/analysis_worker.h"
#include "game/aids/move_history.h"
#include "game/board/board_rules.h"
#include "game/board/level.h"
#include "game/board/tile.h"
#include "game/flow/game_manager.h"
#include "game/levels/all_levels.h"

namespace glisse {

PlayerAids* PlayerAids::_instance = nullptr;

namespace {

// The arrow stands this share of a cell from the block's centre, this share of a cell large.
constexpr float kArrowOffset = 0.62f;
constexpr float kArrowSize = 0.75f;

}  // namespace

PlayerAids::PlayerAids() = default;
PlayerAids::~PlayerAids() = default;

void PlayerAids::Awake() {
  _instance = this;
  worker_ = std::make_unique<AnalysisWorker>();
}

void PlayerAids::OnDestroy() {
  if (_instance == this) _instance = nullptr;
  worker_.reset();
}

bool PlayerAids::Searching() const {
  return worker_ && worker_->Busy();
}

MoveHistory* PlayerAids::CurrentHistory() const {
  if (!AllLevels::_instance) return nullptr;
  Level* level = AllLevels::_instance->currentLevel.Get();
  if (!level || level->tileMap.empty()) return nullptr;
  return MoveHistory::Of(*level);
}

void PlayerAids::Update() {
  MoveHistory* history = CurrentHistory();
  if (!history) {
    // The level was left for the menu: no answer about its board is wanted any more.
    StopThinking();
    return;
  }
  LookAgainIfChanged(*history);
  if (history->SlidesBegun() != foreseenSlides_) Foresee(*history);
  TakeAnswer();
  moveText->text = "Coups : " + std::to_string(history->MoveCount());
  undoButton->interactable = history->CanUndo();
}

void PlayerAids::LookAgainIfChanged(MoveHistory& history) {
  Level& level = *history.GetObject().GetComponent<Level>();
  if (watched_.Get() != &level || history.Version() != watchedVersion_) Watch(level, history);
}

void PlayerAids::Watch(Level& level, MoveHistory& history) {
  const bool newBoard = watched_.Get() != &level;
  watched_ = &level;
  watchedVersion_ = history.Version();
  if (newBoard) {
    unwinnable_ = false;
    foreseenSlides_ = 0;
  }
  // A restart keeps the plans: its start is on the level's own plan.
  if (level.levelNum != plannedLevel_) {
    planner_.Reset(CataloguePlan(level.levelNum));
    plannedLevel_ = level.levelNum;
  }
  deadEnd_ = false;
  hintWanted_ = false;
  HideHint();
  SetStatus("", searchingColor);
  Highlight(false, false, false);
  board_ = CodesOf(level);
  boardKey_ = PositionKey(*board_);
  word_ = SplitCharacters(level.word).value_or(std::vector<std::string>{});
  analysis_ = planner_.Known(*board_);
  // A dead end found by an earlier search is not searched again: it is reported now.
  NoteDeadEnd();
  if (!WantsSearch(*board_)) {
    StopThinking();
  } else if (!thinking_ || thinking_->key != boardKey_) {
    Think(*board_, boardKey_);
  }
}

// A slide has begun: the board's rules say where the block comes to rest, so the worker
// starts on that position now, while the block slides.
void PlayerAids::Foresee(const MoveHistory& history) {
  foreseenSlides_ = history.SlidesBegun();
  const std::optional<CodeGrid>& next = history.Heading();
  if (!next || worker_->SharesTheFrame()) return;
  std::string key = PositionKey(*next);
  if (thinking_ && thinking_->key == key) return;
  if (WantsSearch(*next)) {
    Think(*next, std::move(key));
  } else {
    // The plans answer there: a search of the position being left is of no more use.
    StopThinking();
  }
}

// A proved plan cannot be bettered, nor a search of that very position; a best-found plan
// may be, by a search from here, but not by one that shares the frame: its few milliseconds
// seldom better a plan, and would hold up the frame after every move along it.
bool PlayerAids::WantsSearch(const CodeGrid& board) const {
  if (planner_.Searched(board)) return false;
  const std::optional<PositionAnalysis> known = planner_.Known(board);
  return !known || (!known->proved && !worker_->SharesTheFrame());
}

void PlayerAids::StopThinking() {
  if (!thinking_) return;
  worker_->CallOff();
  thinking_.reset();
}

void PlayerAids::Think(const CodeGrid& board, std::string key) {
  thinking_ = Thinking{++ticket_, std::move(key), std::nullopt};
  worker_->Request(ticket_, board, word_, analysisBudget);
}

void PlayerAids::TakeAnswer() {
  std::optional<AnalysisWorker::Answer> answer = worker_->TakeAnswer();
  if (answer && thinking_ && answer->ticket == thinking_->ticket) {
    thinking_->answer = std::move(answer->analysis);
  }
  // An answer about the position a slide heads to waits for the block to rest there.
  if (!thinking_ || !thinking_->answer || thinking_->key != boardKey_) return;
  const PositionAnalysis found = std::move(*thinking_->answer);
  thinking_.reset();
  planner_.Learn(*board_, word_, found);
  const std::optional<PositionAnalysis> planned = planner_.Known(*board_);
  const PositionAnalysis& now = planned ? *planned : found;
  // The plan followed so far stays unless the search found a better one.
  const bool sameHint = analysis_ && analysis_->hint == now.hint &&
                        analysis_->proved == now.proved &&
                        analysis_->solutionLength == now.solutionLength;
  analysis_ = now;
  NoteDeadEnd();
  if (!hintWanted_) return;
  if (!sameHint) HideHint();
  ShowHint();
}

void PlayerAids::NoteDeadEnd() {
  if (!analysis_ || analysis_->verdict != PositionAnalysis::Verdict::kDeadEnd) return;
  // A dead end at the very start of a board: sliding cannot win it.
  if (watchedVersion_ == 0 && MoveHistory::Of(*watched_)->MoveCount() == 0) unwinnable_ = true;
  if (!unwinnable_) ShowWarning();
}

void PlayerAids::ShowWarning() {
  deadEnd_ = true;
  SetStatus("Impasse : annulez ou recommencez", warningColor);
  // Undo points the way only when there is a move to take back (a bomb or a shuffle
  // clears them).
  const MoveHistory* history = CurrentHistory();
  Highlight(history && history->CanUndo(), true, false);
}

bool PlayerAids::OnClickUndo() {
  MoveHistory* history = CurrentHistory();
  return history && history->Undo();
}

void PlayerAids::OnClickHint() {
  MoveHistory* history = CurrentHistory();
  // While a block slides the position is about to change; a hint would be about the old one.
  if (!history || !GameManager::_instance->canMove) return;
  // A block that came to rest after this frame's look: the hint is about where it rests.
  LookAgainIfChanged(*history);
  GameManager::_instance->NoteHelpUsed();
  hintWanted_ = true;
  if (watched_.Get() && analysis_) {
    ShowHint();
  } else {
    SetStatus("Recherche d'un indice…", searchingColor);
  }
}

void PlayerAids::ShowHint() {
  if (analysis_->verdict == PositionAnalysis::Verdict::kDeadEnd) {
    if (unwinnable_) {
      SetStatus("Ce mot ne se forme pas en glissant : utilisez Fin", warningColor);
      Highlight(false, false, true);
    } else {
      ShowWarning();
    }
    return;
  }
  if (!analysis_->hint && analysis_->verdict == PositionAnalysis::Verdict::kWinnable) {
    // The word reads already (a level that starts so): any push, even against a wall,
    // checks it and wins.
    SetStatus("Mot déjà formé : poussez une lettre contre un mur", hintColor);
    return;
  }
  if (!analysis_->hint) {
    // Undo and restart lead back towards the level's own plan, where the hint answers at
    // once.
    const MoveHistory* history = CurrentHistory();
    SetStatus("Pas d'indice trouvé à temps : annulez ou recommencez", searchingColor);
    Highlight(history && history->CanUndo(), true, false);
    return;
  }
  const SolverMove move = *analysis_->hint;
  const bool proved = analysis_->proved;
  if (!arrow_) {
    Level& level = *watched_;
    engine::Object& arrow = GetEngine().Instantiate(hintArrowPrefab, &level.GetObject());
    const Tile& cell = *level.tileMap[static_cast<std::size_t>(move.from.row)]
                                     [static_cast<std::size_t>(move.from.column)];
    // Beside the block, on the side it is to go, so its letter stays in view.
    const engine::Vec3 towards{static_cast<float>(move.direction.dy),
                               static_cast<float>(move.direction.dx), 0};
    arrow.SetWorldPosition(cell.GetObject().WorldPosition() +
                           towards * (kArrowOffset * level.size));
    arrow.SetLocalScale(engine::Vec3::One(kArrowSize * level.size));
    arrow.SetLocalRotation(ArrowDegrees(move.direction));
    if (auto* sprite = arrow.GetComponent<engine::SpriteRenderer>()) {
      sprite->color = proved ? hintColor : roughHintColor;
    }
    arrow_ = &arrow;
  }
  const std::string left = MovesText(analysis_->solutionLength);
  if (proved) {
    SetStatus("Indice : encore " + left, hintColor);
  } else {
    SetStatus("Indice approché : solution en " + left, roughHintColor);
  }
}

void PlayerAids::HideHint() {
  if (arrow_) arrow_->Destroy();
  arrow_ = nullptr;
}

void PlayerAids::SetStatus(const std::string& text, engine::Color color) {
  statusText->text = text;
  statusText->color = color;
  statusPlate->SetActive(!text.empty());
}

void PlayerAids::Highlight(bool undo, bool restart, bool finish) {
  undoHighlight->SetActive(undo);
  restartHighlight->SetActive(restart);
  finishHighlight->SetActive(finish);
}

}  // namespace glisse
