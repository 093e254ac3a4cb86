#include "app/play_command.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string_view>

#include "app/app_options.h"
#include "app/json_out.h"
#include "app/level_launch.h"
#include "app/par_json.h"
#include "app/repeated_option.h"
#include "content/scenes.h"
#include "engine/headless/headless_runner.h"
#include "game/aids/hint_plan.h"
#include "game/aids/move_history.h"
#include "game/aids/move_list.h"
#include "game/aids/player_aids.h"
#include "game/aids/position_analysis.h"
#include "game/board/code_grid.h"
#include "game/board/level.h"
#include "game/board/tile.h"
#include "game/economy/currency_manager.h"
#include "game/flow/game_manager.h"
#include "game/letters/letter.h"
#include "game/levels/all_levels.h"
#include "game/levels/catalogue.h"
#include "game/solver/solver.h"

namespace glisse {
namespace {

constexpr int kBadInput = 2;
constexpr int kNoRest = 1;
constexpr int kCatalogueSize = kLevelsPerStage * kStageCount;

// A drag this long (world units) is well past the length a block needs to start a move,
// whatever the size of the board's cells.
constexpr float kDragLength = 1.3f;
constexpr int kDragSteps = 8;
// Frame caps at 1/60 s; a healthy game needs a small part of each.
constexpr int kBootFrames = 120;
constexpr int kSlideInFrames = 600;
constexpr int kMoveFrames = 1200;
// How close a block must stand to its cell's centre to be at rest there.
constexpr float kRestDistance = 1e-4f;
// The flash left where a block enters a teleport pad (the block template's effect).
constexpr std::string_view kTeleportEffectName = "TeleportEffect";

constexpr std::string_view kUndoWord = "undo";

struct PlayOptions {
  int level = 0;
  std::vector<PlayStep> moves;
  std::filesystem::path dataDir;
};

std::optional<int> ParseLevel(const std::string& text) {
  int level = 0;
  const char* const end = text.data() + text.size();
  const auto [stop, failure] = std::from_chars(text.data(), end, level);
  if (failure != std::errc() || stop != end || level < 1 || level > kCatalogueSize) {
    return std::nullopt;
  }
  return level;
}

std::optional<PlayOptions> ParsePlayOptions(const std::vector<std::string>& args,
                                            std::string& error) {
  PlayOptions options;
  bool levelGiven = false;
  std::set<std::string> given;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& option = args[i];
    if (option == "--json") continue;  // the only output there is
    if (option != "--level" && option != "--moves" && option != "--data-dir") {
      error = "unknown argument \"" + option + "\"";
      return std::nullopt;
    }
    // A value never starts with "--": that is the next option, so this one has no value.
    if (i + 1 == args.size() || args[i + 1].starts_with("--")) {
      error = option + " needs a value";
      return std::nullopt;
    }
    if (!NoteOptionOnce(given, option, error)) return std::nullopt;
    const std::string& value = args[++i];
    if (option == "--level") {
      const std::optional<int> level = ParseLevel(value);
      if (!level) {
        error = "unknown level \"" + value + "\": levels are numbered 1 to " +
                std::to_string(kCatalogueSize);
        return std::nullopt;
      }
      options.level = *level;
      levelGiven = true;
    } else if (option == "--moves") {
      std::optional<std::vector<PlayStep>> moves = ParseMoves(value, error);
      if (!moves) return std::nullopt;
      options.moves = std::move(*moves);
    } else {
      if (value.empty()) {
        error = "--data-dir needs a directory";
        return std::nullopt;
      }
      options.dataDir = value;
    }
  }
  if (!levelGiven) {
    error = "give the level to play with --level N";
    return std::nullopt;
  }
  return options;
}

// What one step did: the block it moved, from where to where.
struct MoveReport {
  PlayStep move;
  Cell from;
  Cell to;
  bool teleported = false;
};

// The real game on the headless backend, played through pointer drags at 1/60 s frames.
class ScriptedGame {
 public:
  explicit ScriptedGame(const std::filesystem::path& dataDir)
      : runner_(dataDir.empty() ? std::make_unique<engine::HeadlessRunner>()
                                : std::make_unique<engine::HeadlessRunner>(dataDir)) {
    // The run plays on the player's save: the timed reward must count on the real clock,
    // not on the fixed moment the headless device starts at, or the stored start of its
    // wait would be a moment long gone and the gift ready at once in the next real game.
    runner_->Backend().Device().SetNow(engine::SystemNow());
  }

  bool SaveInUseElsewhere() { return runner_->GetPrefs().InUseElsewhere(); }

  // Boots from scene 0 and launches catalogue level `number` as its level button would,
  // then waits out the board's slide-in.
  bool Launch(int number, std::string& error) {
    engine::Engine& engine = runner_->GetEngine();
    RegisterScenes(engine);
    engine.LoadScene(kBootScene);
    const bool up = runner_->RunUntil(
        [&engine] {
          return engine.ActiveSceneIndex() == kGameScene && AllLevels::_instance &&
                 GameManager::_instance && CurrencyManager::_instance;
        },
        kBootFrames);
    if (!up) {
      error = "the game scene did not come up";
      return false;
    }
    runner_->RunFrame();  // lets the managers start
    LaunchLevelDirectly(number);
    runner_->RunFrame();  // the board starts: it builds its grid and begins to slide in
    if (Board().tileMap.empty()) {
      error = "level " + std::to_string(number) + " has no playable board";
      return false;
    }
    if (!SettleWithin(kSlideInFrames)) {
      error = "the board of level " + std::to_string(number) + " did not finish sliding in";
      return false;
    }
    NoteNewTeleportEffects();
    return true;
  }

  Level& Board() const { return *AllLevels::_instance->currentLevel; }

  // The block standing on `cell`, or nullptr (also for a cell off the board).
  Letter* BlockAt(Cell cell) const {
    const int size = Board().rowCount;
    if (cell.row >= size || cell.column >= size) return nullptr;
    for (const auto& child : Board().GetObject().children()) {
      Letter* block = child->GetComponent<Letter>();
      if (block && !child->IsMarkedForDestruction() && block->x == cell.row &&
          block->y == cell.column) {
        return block;
      }
    }
    return nullptr;
  }

  // Drags `block` one drag length in the move's direction and runs frames until what the
  // drag set going has ended; nothing when it never does.
  std::optional<MoveReport> Play(Letter& block, const SolverMove& move) {
    const engine::Handle<Letter> moved(&block);
    const engine::Vec3 from = block.GetObject().WorldPosition();
    const engine::Vec3 to = from + engine::Vec3{static_cast<float>(move.direction.dy),
                                                static_cast<float>(move.direction.dx), 0} *
                                       kDragLength;
    runner_->DragWorld(from, to, kDragSteps);
    bool teleported = NoteNewTeleportEffects();
    if (!SettleWithin(kMoveFrames, &teleported) || !moved) return std::nullopt;
    return MoveReport{move, move.from, {moved->x, moved->y}, teleported};
  }

  bool CanUndo() const { return MoveHistory::Of(Board())->CanUndo(); }

  // Presses Undo and runs frames until the block has glided back; nothing when it never
  // comes to rest.
  std::optional<MoveReport> Undo() {
    const MoveHistory::Move last = *MoveHistory::Of(Board())->LastMove();
    PlayerAids::_instance->OnClickUndo();
    if (!SettleWithin(kMoveFrames)) return std::nullopt;
    return MoveReport{std::nullopt, last.to, last.from, false};
  }

  // What the hint button and the dead-end warning would say about the final position, asked
  // for the first time there: the level's stored solution when the position is on it, else
  // the search's answer. The search is bounded by positions alone, so every machine prints
  // the same answer.
  PositionAnalysis Analysis() const {
    const CodeGrid board = CodesOf(Board());
    if (const std::optional<HintPlan> plan = CataloguePlan(Board().levelNum)) {
      if (std::optional<PositionAnalysis> planned = plan->AnalysisOf(board)) return *planned;
    }
    SearchBudget budget = kHintBudget;
    budget.maxSeconds = 0;
    return AnalysePosition(
        board, SplitCharacters(Board().word).value_or(std::vector<std::string>{}), budget);
  }

  int MoveCount() const { return MoveHistory::Of(Board())->MoveCount(); }

  bool Won() const {
    const std::vector<std::string>& lines = runner_->GetEngine().GetLog().Lines();
    return std::find(lines.begin(), lines.end(), "SOLVED") != lines.end();
  }

  int Coins() const { return CurrencyManager::_instance->coins; }

  int StageProgress(int stage) const {
    return runner_->GetPrefs().GetInt(AllLevels::StageKey(stage), 0);
  }

  // The board as board text, top row first: each cell's current code, a free pad as its own.
  std::vector<std::string> BoardRows() const { return CodesOf(Board()).TopDownRows(); }

 private:
  std::vector<Letter*> Blocks() const {
    std::vector<Letter*> blocks;
    for (const auto& child : Board().GetObject().children()) {
      Letter* block = child->GetComponent<Letter>();
      if (block && !child->IsMarkedForDestruction()) blocks.push_back(block);
    }
    return blocks;
  }

  // Where each block stands and how large it shows.
  std::vector<engine::Vec3> BlockPoses() const {
    std::vector<engine::Vec3> poses;
    for (const Letter* block : Blocks()) {
      poses.push_back(block->GetObject().WorldPosition());
      poses.push_back(block->GetObject().localScale());
    }
    return poses;
  }

  bool BlocksOnTheirCells() const {
    const Level& board = Board();
    return std::ranges::all_of(Blocks(), [&board](const Letter* block) {
      const engine::Vec3 at = block->GetObject().WorldPosition();
      const engine::Vec3 cell =
          board.tileMap[static_cast<std::size_t>(block->x)][static_cast<std::size_t>(block->y)]
              ->GetObject()
              .WorldPosition();
      return std::abs(at.x - cell.x) < kRestDistance && std::abs(at.y - cell.y) < kRestDistance;
    });
  }

  // Runs frames until the game is won, or the move gate is open with the board and every
  // block at rest: each block on its cell, and nothing moving or growing since the frame
  // before (the routines that glide, pop and hover have all ended). Notes teleports on the
  // way when `teleported` is given.
  bool SettleWithin(int maxFrames, bool* teleported = nullptr) {
    std::vector<engine::Vec3> before = BlockPoses();
    engine::Vec3 boardBefore = Board().GetObject().WorldPosition();
    for (int frame = 0; frame < maxFrames; ++frame) {
      runner_->RunFrame();
      if (teleported && NoteNewTeleportEffects()) *teleported = true;
      std::vector<engine::Vec3> now = BlockPoses();
      const engine::Vec3 boardNow = Board().GetObject().WorldPosition();
      if (Won()) return true;
      if (GameManager::_instance->canMove && now == before && boardNow == boardBefore &&
          BlocksOnTheirCells()) {
        return true;
      }
      before = std::move(now);
      boardBefore = boardNow;
    }
    return false;
  }

  // Remembers every teleport flash on screen; true when one appeared since the last call.
  bool NoteNewTeleportEffects() {
    std::erase_if(seenEffects_, [](const engine::Handle<engine::Object>& seen) { return !seen; });
    bool fresh = false;
    for (const auto& root : runner_->GetEngine().Roots()) {
      if (root->name() != kTeleportEffectName || root->IsMarkedForDestruction()) continue;
      if (std::find(seenEffects_.begin(), seenEffects_.end(), root.get()) == seenEffects_.end()) {
        seenEffects_.emplace_back(root.get());
        fresh = true;
      }
    }
    return fresh;
  }

  std::unique_ptr<engine::HeadlessRunner> runner_;
  std::vector<engine::Handle<engine::Object>> seenEffects_;
};

void WriteCell(JsonOut& json, Cell cell) {
  json.BeginArray();
  json.Integer(cell.row);
  json.Integer(cell.column);
  json.EndArray();
}

void WritePlayJson(ScriptedGame& game, int level, const std::vector<MoveReport>& reports,
                   std::ostream& out) {
  const Level& board = game.Board();
  JsonOut json(out);
  json.BeginObject();
  json.Key("level");
  json.Integer(level);
  json.Key("word");
  json.String(board.word);
  json.Key("size");
  json.Integer(board.rowCount);
  json.Key("board");
  json.BeginArray();
  for (const std::string& row : game.BoardRows())
    json.String(row);
  json.EndArray();
  json.Key("moves");
  json.BeginArray();
  for (const MoveReport& report : reports) {
    json.BeginObject();
    json.Key("move");
    json.String(report.move ? MoveText(*report.move) : std::string(kUndoWord));
    json.Key("from");
    WriteCell(json, report.from);
    json.Key("to");
    WriteCell(json, report.to);
    json.Key("teleported");
    json.Bool(report.teleported);
    json.EndObject();
  }
  json.EndArray();
  json.Key("won");
  json.Bool(game.Won());
  json.Key("coins");
  json.Integer(game.Coins());
  json.Key("progress");
  json.Integer(game.StageProgress((level - 1) / kLevelsPerStage));
  json.Key("moveCount");
  json.Integer(game.MoveCount());
  WriteParJson(json, level);
  const PositionAnalysis analysis = game.Analysis();
  json.Key("deadEnd");
  json.Bool(analysis.verdict == PositionAnalysis::Verdict::kDeadEnd);
  json.Key("hint");
  if (analysis.hint) {
    json.BeginObject();
    json.Key("move");
    json.String(MoveText(*analysis.hint));
    json.Key("proved");
    json.Bool(analysis.proved);
    json.Key("solutionLength");
    json.Integer(analysis.solutionLength);
    json.EndObject();
  } else {
    json.Null();
  }
  json.EndObject();
  out << "\n";
}

int Refuse(std::ostream& err, int status, const std::string& error) {
  err << "glisse play: " << error << "\n";
  return status;
}

}  // namespace

std::optional<std::vector<PlayStep>> ParseMoves(const std::string& text, std::string& error) {
  std::vector<PlayStep> moves;
  std::istringstream words(text);
  std::string word;
  while (words >> word) {
    if (word == kUndoWord) {
      moves.emplace_back();
      continue;
    }
    const std::optional<SolverMove> move = ParseMoveText(word);
    if (!move) {
      error = "move " + std::to_string(moves.size() + 1) + " (\"" + word +
              "\") is not of the form r,cD (row, column, then L, R, D or U), e.g. 1,2R";
      return std::nullopt;
    }
    moves.push_back(*move);
  }
  return moves;
}

int RunPlayCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string error;
  const std::optional<PlayOptions> options = ParsePlayOptions(args, error);
  if (!options) return Refuse(err, kBadInput, error);

  ScriptedGame game(options->dataDir);
  if (game.SaveInUseElsewhere()) return Refuse(err, kNoRest, kSaveInUseAdvice);
  if (!game.Launch(options->level, error)) return Refuse(err, kNoRest, error);
  std::vector<MoveReport> reports;
  for (const PlayStep& step : options->moves) {
    const std::string name = "move " + std::to_string(reports.size() + 1) + " (\"" +
                             (step ? MoveText(*step) : std::string(kUndoWord)) + "\")";
    if (!step) {
      if (!game.CanUndo()) return Refuse(err, kBadInput, name + " has no move to take back");
      const std::optional<MoveReport> report = game.Undo();
      if (!report) return Refuse(err, kNoRest, name + " did not come to rest");
      reports.push_back(*report);
      continue;
    }
    const SolverMove& move = *step;
    Letter* block = game.BlockAt(move.from);
    if (!block) {
      return Refuse(err, kBadInput,
                    name + " names row " + std::to_string(move.from.row) + ", column " +
                        std::to_string(move.from.column) + ", where no block stands");
    }
    const std::optional<MoveReport> report = game.Play(*block, move);
    if (!report) return Refuse(err, kNoRest, name + " did not come to rest");
    reports.push_back(*report);
  }
  WritePlayJson(game, options->level, reports, out);
  return 0;
}

}  // namespace glisse
