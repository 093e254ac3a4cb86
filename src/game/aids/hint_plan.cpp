/*
 * Keeps whole solutions so that a hint can be answered without a new search. A HintPlan is made by
 * replaying its moves and storing a key for each position passed, which AnalysisOf later looks up.
 * HintPlanner weighs the level's plan, the plan found by search and the remembered answers against
 * each other in Known; Learn feeds search results back in.
 */
#include "game/aids/hint_plan.h"

#include <cstddef>
#include <utility>

#include "game/aids/move_list.h"
#include "game/board/board_rules.h"
#include "game/levels/catalogue.h"
#include "game/levels/level_par.h"

namespace glisse {
namespace {

// `a` is the better answer: proved where `b` is not, or shorter.
bool Better(const PositionAnalysis& a, const PositionAnalysis& b) {
  // A proved solution is a shortest one, so an unproved solution of the same position cannot beat
  // it on length. Equal answers are not better either way.
  return (a.proved && !b.proved) || a.solutionLength < b.solutionLength;
}

}  // namespace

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

std::optional<HintPlan> HintPlan::Make(CodeGrid start, const std::vector<std::string>& word,
                                       std::vector<SolverMove> moves, bool proved) {
  // start is this function's own copy and is played forward move by move, so three moves leave
  // four keys. A move that cannot be played, or an end that does not solve the word, gives no
  // plan.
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
    // With five moves, a match at position 2 leaves moves 2 to 4, a length of 3. At the winning
    // position nothing is left, so there is no hint.
    analysis.solution.assign(moves_.begin() + static_cast<std::ptrdiff_t>(at), moves_.end());
    analysis.solutionLength = static_cast<int>(analysis.solution.size());
    if (!analysis.solution.empty()) analysis.hint = analysis.solution.front();
    return analysis;
  }
  return std::nullopt;
}

// Keys hold the board's codes but not the word to form, so answers kept from another level could
// be wrong here.
void HintPlanner::Reset(std::optional<HintPlan> levelPlan) {
  levelPlan_ = std::move(levelPlan);
  foundPlan_.reset();
  searches_.clear();
}

// The pointer leads into searches_, so use it before the next Learn or Reset.
const PositionAnalysis* HintPlanner::SearchedAnswer(const std::string& key) const {
  for (const auto& [searched, answer] : searches_) {
    if (searched == key) return &answer;
  }
  return nullptr;
}

std::optional<PositionAnalysis> HintPlanner::Known(const CodeGrid& board) const {
  std::optional<PositionAnalysis> best;
  const auto consider = [&best](std::optional<PositionAnalysis> answer) {
    if (answer && (!best || Better(*answer, *best))) best = std::move(answer);
  };
  // The plan found first: at a tie it stays, being the one followed since the search.
  consider(foundPlan_ ? foundPlan_->AnalysisOf(board) : std::nullopt);
  consider(levelPlan_ ? levelPlan_->AnalysisOf(board) : std::nullopt);
  if (const PositionAnalysis* searched = SearchedAnswer(PositionKey(board))) {
    // Without a solution (a dead end, or none found in time) it stands only where no plan
    // passes.
    if (!searched->solution.empty()) {
      consider(*searched);
    } else if (!best) {
      best = *searched;
    }
  }
  return best;
}

// True also for a search that ended without a solution.
bool HintPlanner::Searched(const CodeGrid& board) const {
  return SearchedAnswer(PositionKey(board)) != nullptr;
}

void HintPlanner::Learn(const CodeGrid& board, const std::vector<std::string>& word,
                        const PositionAnalysis& answer) {
  // Asked before the answer is stored below; otherwise Known could return this very answer, which
  // is not better than itself, and no plan would be made from it.
  const std::optional<PositionAnalysis> known = Known(board);
  if (!answer.solution.empty() && (!known || Better(answer, *known))) {
    if (std::optional<HintPlan> plan =
            HintPlan::Make(board, word, answer.solution, answer.proved)) {
      foundPlan_ = std::move(plan);
    }
  }
  std::string key = PositionKey(board);
  for (auto& [searched, remembered] : searches_) {
    // A position searched again keeps its place in the queue, so its age counts from the first
    // search.
    if (searched != key) continue;
    if (Better(answer, remembered)) remembered = answer;
    return;
  }
  searches_.emplace_front(std::move(key), answer);
  if (searches_.size() > kSearchesKept) searches_.pop_back();
}

std::optional<HintPlan> CataloguePlan(int levelNum) {
  const std::optional<LevelPar> par = ParOf(levelNum);
  if (!par) return std::nullopt;
  const CatalogueEntry& entry = CatalogueLevel(levelNum);
  const std::optional<CodeGrid> start = CodeGrid::FromRows(SplitBoardRows(entry.board)).grid;
  const std::optional<std::vector<std::string>> word = SplitCharacters(entry.word);
  std::optional<std::vector<SolverMove>> moves = ParseMoveList(ParSolutionOf(levelNum));
  if (!start || !word || !moves) return std::nullopt;
  // Make replays the stored solution on the level's board, so one that does not win gives no plan.
  return HintPlan::Make(*start, *word, std::move(*moves), par->proof == ParProof::kProved);
}

}  // namespace glisse
