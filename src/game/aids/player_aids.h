// The helps of a level in play: the move counter, undo, the hint and the dead-end warning.
// Each time the position changes it looks the position up in the hint's plans (the level's
// stored solution, the last solution found and the latest searches' answers), and has the
// solver look at it on a worker thread unless they already answer (a proved plan, a search
// of that very position, or any plan where the search would share the frame); the answer
// serves both the warning (shown as soon as it comes) and the hint button. With a worker the
// search starts as a slide begins, on the position the block will rest on, so that a
// player who asks as it rests waits less.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/ui.h"
#include "game/aids/hint_plan.h"
#include "game/aids/position_analysis.h"
#include "game/board/code_grid.h"

namespace glisse {

class AnalysisWorker;
class Level;
class MoveHistory;

class PlayerAids : public engine::Component {
 public:
  static PlayerAids* _instance;

  // Scene widgets.
  engine::Handle<engine::Text> moveText;       // "Coups : N"
  engine::Handle<engine::Text> statusText;     // hint and dead-end lines
  engine::Handle<engine::Object> statusPlate;  // behind the status line, shown with it
  engine::Handle<engine::Button> undoButton;
  // Rings that point at a control; switched on to draw the player's eye there.
  engine::Handle<engine::Object> undoHighlight, restartHighlight, finishHighlight;
  // The arrow shown over the block of the hinted move, pointing right at rotation 0.
  engine::Prefab hintArrowPrefab;
  engine::Color hintColor, roughHintColor, warningColor, searchingColor;
  // What one analysis may spend on the worker thread.
  SearchBudget analysisBudget = kHintBudget;

  PlayerAids();
  ~PlayerAids() override;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  // The undo button and keys. False when refused (nothing to undo, or the gate is shut).
  bool OnClickUndo();
  // The hint button: shows the hint now, or as soon as the search answers.
  void OnClickHint();

  // The latest analysis of the position now on the board, once the solver has answered.
  const std::optional<PositionAnalysis>& Analysis() const { return analysis_; }
  // The position is a dead end (and the level itself could be won by sliding).
  bool DeadEndShown() const { return deadEnd_; }
  // The arrow of a hint is on the board.
  bool HintShown() const { return static_cast<bool>(arrow_); }
  // The worker searches for the board in play (the position on it or the one a slide heads to).
  bool Searching() const;

 private:
  MoveHistory* CurrentHistory() const;
  void LookAgainIfChanged(MoveHistory& history);
  void Watch(Level& level, MoveHistory& history);
  void Foresee(const MoveHistory& history);
  bool WantsSearch(const CodeGrid& board) const;
  void Think(const CodeGrid& board, std::string key);
  // Calls off the search under way, if any: its answer is no longer wanted.
  void StopThinking();
  void TakeAnswer();
  // Shows the dead-end warning when the analysis says the position is one (at a board's start,
  // marks the board as one sliding cannot win instead).
  void NoteDeadEnd();
  void ShowWarning();
  void ShowHint();
  void HideHint();
  void SetStatus(const std::string& text, engine::Color color);
  void Highlight(bool undo, bool restart, bool finish);

  std::unique_ptr<AnalysisWorker> worker_;
  engine::Handle<Level> watched_;
  std::uint64_t watchedVersion_ = 0;
  // The slides begun on the watched board that were looked ahead of.
  std::uint64_t foreseenSlides_ = 0;
  std::uint64_t ticket_ = 0;
  std::optional<PositionAnalysis> analysis_;
  // The position watched and its word, as the solver and the plans see them.
  std::optional<CodeGrid> board_;
  std::string boardKey_;
  std::vector<std::string> word_;
  // The position the worker was last asked about (the one watched, or the one a slide heads
  // to), and its answer once it came.
  struct Thinking {
    std::uint64_t ticket = 0;
    std::string key;
    std::optional<PositionAnalysis> answer;
  };
  std::optional<Thinking> thinking_;
  HintPlanner planner_;
  // The catalogue level whose plans the planner holds (0: none yet).
  int plannedLevel_ = 0;
  // The board's starting position cannot be won by sliding (four catalogue levels).
  bool unwinnable_ = false;
  bool deadEnd_ = false;
  bool hintWanted_ = false;
  engine::Handle<engine::Object> arrow_;
};

}  // namespace glisse
