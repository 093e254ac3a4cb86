// The hint's plan: a whole solution kept across moves. A player who asks for a hint usually
// plays it and asks again; while the position stays on the plan, the next hint is the plan's
// next move at once, and two hints in a row never follow two different plans that are no
// better than each other (a block sent one way, then back).
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/aids/position_analysis.h"
#include "game/board/code_grid.h"
#include "game/solver/solver.h"

namespace glisse {

// Every cell's two codes: two boards have the same key exactly when they are the same
// position.
std::string PositionKey(const CodeGrid& board);

class HintPlan {
 public:
  // The plan of playing `moves` from `start`, proved when they are a shortest solution;
  // nothing when they do not win `word`.
  static std::optional<HintPlan> Make(CodeGrid start, const std::vector<std::string>& word,
                                      std::vector<SolverMove> moves, bool proved);

  // What the plan says about `board` when it passes through that position: winnable, the
  // plan's next move and the moves left, proved when the plan is (the rest of a shortest
  // solution is a shortest solution from where it starts). Nothing off the plan.
  std::optional<PositionAnalysis> AnalysisOf(const CodeGrid& board) const;

 private:
  HintPlan() = default;

  // positions_[i] is the position before moves_[i]; the last one is the winning position.
  std::vector<std::string> positions_;
  std::vector<SolverMove> moves_;
  bool proved_ = false;
};

// The plans of the level in play: the level's own (its catalogue solution) and the latest
// one a search found; and the answers of the latest searches, so that a position searched
// once (say, before an undo) is not searched again.
class HintPlanner {
 public:
  // The searches remembered.
  static constexpr std::size_t kSearchesKept = 64;

  // Starts on a level: forgets what searches found, and serves `levelPlan` from now on.
  void Reset(std::optional<HintPlan> levelPlan);
  // The best a plan or a remembered search says about `board`: proved before best found,
  // then the fewest moves.
  std::optional<PositionAnalysis> Known(const CodeGrid& board) const;
  // Whether a search of `board` has answered since the level started (one of the latest).
  bool Searched(const CodeGrid& board) const;
  // A search's answer about `board`, remembered: its solution becomes the plan found when no
  // plan knows the position, or when it is better than what they know there (proved, or
  // shorter).
  void Learn(const CodeGrid& board, const std::vector<std::string>& word,
             const PositionAnalysis& answer);

 private:
  const PositionAnalysis* SearchedAnswer(const std::string& key) const;

  std::optional<HintPlan> levelPlan_;
  std::optional<HintPlan> foundPlan_;
  // The latest first.
  std::deque<std::pair<std::string, PositionAnalysis>> searches_;
};

// The plan at the start of catalogue level `levelNum`: the solution stored beside its par.
// Nothing for a level without par.
std::optional<HintPlan> CataloguePlan(int levelNum);

}  // namespace glisse
