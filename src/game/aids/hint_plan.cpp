#include "game/aids/hint_plan.h"

#include <cstddef>
#include <utility>

#include "game/aids/move_list.h"
#include "game/board/board_rules.h"
#include "game/levels/catalogue.h"
#include "game/levels/level_par.h"

namespace glisse {
namespace {

// Every cell's two codes, so that two boards have the same key exactly when they are the
// same position.
std::string PositionKey(const CodeGrid& board) {
  std::string key;
  for (int r = 0; r < board.Size(); ++r) {
    for (int c = 0; c < board.Size(); ++c) {
      key += board.DefaultValue(r, c);
      key += board.CurrentValue(r, c);
      key += '|';
    }
  }
  return key;
}

// `a` is the better answer: proved where `b` is not, or shorter.
bool Better(const PositionAnalysis& a, const PositionAnalysis& b) {
  return (a.proved && !b.proved) || a.solutionLength < b.solutionLength;
}

}  // namespace

std::optional<HintPlan> HintPlan::Make(CodeGrid start, const std::vector<std::string>& word,
                                       std::vector<SolverMove> moves, bool proved) {
  HintPlan plan;
  plan.positions_.push_back(PositionKey(start));
  for (const SolverMove& move : moves) {
    if (!PlaySolverMove(start, move)) return std::nullopt;
    plan.positions_.push_back(PositionKey(start));
  }
  if (!IsSolved(start, word)) return std::nullopt;
  plan.moves_ = std::move(moves);
  plan.proved_ = proved;
  return plan;
}

std::optional<PositionAnalysis> HintPlan::AnalysisOf(const CodeGrid& board) const {
  const std::string key = PositionKey(board);
  // The last time the plan passes there leaves the fewest moves.
  for (std::size_t at = positions_.size(); at-- > 0;) {
    if (positions_[at] != key) continue;
    PositionAnalysis analysis;
    analysis.verdict = PositionAnalysis::Verdict::kWinnable;
    analysis.proved = proved_;
    analysis.solution.assign(moves_.begin() + static_cast<std::ptrdiff_t>(at), moves_.end());
    analysis.solutionLength = static_cast<int>(analysis.solution.size());
    if (!analysis.solution.empty()) analysis.hint = analysis.solution.front();
    return analysis;
  }
  return std::nullopt;
}

void HintPlanner::Reset(std::optional<HintPlan> levelPlan) {
  levelPlan_ = std::move(levelPlan);
  foundPlan_.reset();
}

std::optional<PositionAnalysis> HintPlanner::Known(const CodeGrid& board) const {
  std::optional<PositionAnalysis> found = foundPlan_ ? foundPlan_->AnalysisOf(board) : std::nullopt;
  std::optional<PositionAnalysis> level = levelPlan_ ? levelPlan_->AnalysisOf(board) : std::nullopt;
  if (level && (!found || Better(*level, *found))) return level;
  return found;
}

void HintPlanner::Learn(const CodeGrid& board, const std::vector<std::string>& word,
                        const PositionAnalysis& answer) {
  if (answer.solution.empty()) return;
  const std::optional<PositionAnalysis> known = Known(board);
  if (known && !Better(answer, *known)) return;
  if (std::optional<HintPlan> plan = HintPlan::Make(board, word, answer.solution, answer.proved)) {
    foundPlan_ = std::move(plan);
  }
}

std::optional<HintPlan> CataloguePlan(int levelNum) {
  const std::optional<LevelPar> par = ParOf(levelNum);
  if (!par) return std::nullopt;
  const CatalogueEntry& entry = CatalogueLevel(levelNum);
  const std::optional<CodeGrid> start = CodeGrid::FromRows(SplitBoardRows(entry.board)).grid;
  const std::optional<std::vector<std::string>> word = SplitCharacters(entry.word);
  std::optional<std::vector<SolverMove>> moves = ParseMoveList(ParSolutionOf(levelNum));
  if (!start || !word || !moves) return std::nullopt;
  return HintPlan::Make(*start, *word, std::move(*moves), par->proof == ParProof::kProved);
}

}  // namespace glisse
