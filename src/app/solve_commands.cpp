/*
 * Parses the arguments of two commands, runs the solver within a budget and prints the answers as
 * text, JSON or C++ table entries. Both commands pass through ParseOptions and ReadBudget, which
 * signal failure by an empty optional with the reason in `error`; Refuse prints that reason and
 * supplies the exit status. The catalogue command fills one LevelRow per level in SolveCatalogue,
 * where threads share an index into the rows, and prints only after they are joined. The
 * single-board command checks and solves one board directly. Answers go to `out`, progress and
 * complaints to `err`.
 */
#include "app/solve_commands.h"

#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <thread>
#include <utility>

#include "app/json_out.h"
#include "app/level_check.h"
#include "app/par_json.h"
#include "app/repeated_option.h"
#include "game/levels/catalogue.h"
#include "game/levels/level_par.h"
#include "game/solver/solver.h"

namespace glisse {
namespace {

// Exit status for arguments that do not fit and, in the solve command, for a board that fails its
// check.
constexpr int kBadInput = 2;
// A malformed board, or a stored par that the solver contradicts.
constexpr int kCatalogueFault = 1;
// Level numbers run from 1 to this value inclusive.
constexpr int kCatalogueSize = kLevelsPerStage * kStageCount;
// The catalogue check is bounded by states only, so it reports the same on every machine.
constexpr SearchBudget kLevelsBudget{20'000'000, 0};
// The 300 second limit makes this one depend on the machine: a hard board can end undecided on a
// slow one.
constexpr SearchBudget kSolveBudget{100'000'000, 300};
// Bounds the shift by 20 in ReadBudget: 2^30 megabytes become 2^50 bytes, which a 64-bit size
// holds.
constexpr std::size_t kLargestMegabytes = std::size_t{1} << 30;
// More searches at once than this only share the same processors and memory.
constexpr int kMostJobs = 64;

// The parsed command line: flags, and options with a value.
struct Options {
  std::set<std::string> flags;
  // Keyed by the option with its dashes; the text stays raw until ReadBudget, ReadJobs or the
  // command converts it.
  std::map<std::string, std::string> values;
};

// Reads `args` against the accepted flags and valued options; the error text when they do
// not fit.
std::optional<Options> ParseOptions(const std::vector<std::string>& args,
                                    const std::set<std::string>& flags,
                                    const std::set<std::string>& valued, std::string& error) {
  Options options;
  // Only valued options are noted here. A repeated flag is harmless, since the flags form a set.
  std::set<std::string> given;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (flags.contains(args[i])) {
      options.flags.insert(args[i]);
    } else if (valued.contains(args[i])) {
      if (i + 1 == args.size()) {
        error = args[i] + " needs a value";
        return std::nullopt;
      }
      if (!NoteOptionOnce(given, args[i], error)) return std::nullopt;
      // The next argument is the value whatever it looks like, so `--word --json` gives the word
      // "--json". The extra increment keeps it from being read again as an option.
      options.values[args[i]] = args[i + 1];
      ++i;
    } else {
      error = "unknown argument \"" + args[i] + "\"";
      return std::nullopt;
    }
  }
  return options;
}

// Reads a whole text as a number of zero or more; used for counts, sizes and seconds alike.
template <class Number>
std::optional<Number> ParseNumber(const std::string& text) {
  Number value{};
  const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check refuses trailing text: "12x" parses as 12 but stops before the x. Empty text
  // fails in from_chars itself. A NaN passes, as it does not compare below zero.
  if (failure != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

// The search budget from --max-seconds, --max-states and --max-megabytes, over `defaults`.
std::optional<SearchBudget> ReadBudget(const Options& options, SearchBudget budget,
                                       std::string& error) {
  if (const auto found = options.values.find("--max-seconds"); found != options.values.end()) {
    const auto seconds = ParseNumber<double>(found->second);
    // from_chars accepts "inf" and "nan" for a double, so they have to be turned away here.
    if (!seconds || !std::isfinite(*seconds)) {
      error =
          "--max-seconds takes a number of seconds (0 for no limit), not \"" + found->second + "\"";
      return std::nullopt;
    }
    budget.maxSeconds = *seconds;
  }
  if (const auto found = options.values.find("--max-states"); found != options.values.end()) {
    const auto states = ParseNumber<std::uint64_t>(found->second);
    if (!states) {
      error = "--max-states takes a whole number (0 for no limit), not \"" + found->second + "\"";
      return std::nullopt;
    }
    budget.maxStates = *states;
  }
  if (const auto found = options.values.find("--max-megabytes"); found != options.values.end()) {
    const auto megabytes = ParseNumber<std::size_t>(found->second);
    // Zero is refused here, whereas it means no limit for the seconds and the states.
    if (!megabytes || *megabytes == 0 || *megabytes > kLargestMegabytes) {
      error = "--max-megabytes takes a whole number of megabytes from 1 to " +
              std::to_string(kLargestMegabytes) + ", not \"" + found->second + "\"";
      return std::nullopt;
    }
    // Megabytes are binary here: 2048 becomes 2,147,483,648 bytes.
    budget.maxBytes = *megabytes << 20;
  }
  // Derived last so that it follows --max-states when given; computed earlier, it would keep the
  // share of the default. The division drops the remainder, so a limit below kPerimeterShare gives
  // 0.
  budget.perimeterStates = budget.maxStates / kPerimeterShare;
  budget.quickShare = kToolQuickShare;
  return budget;
}

// Stage and place within the stage, both counted from 1. Levels start at 1, hence the subtraction
// before dividing: level kLevelsPerStage is the last of stage 1, and the next level is "2-1".
std::string Position(int level) {
  return std::to_string((level - 1) / kLevelsPerStage + 1) + "-" +
         std::to_string((level - 1) % kLevelsPerStage + 1);
}

// These words are the JSON status values and also the keys under which WriteLevelsText counts
// levels, so a change here must be made there too.
std::string StatusName(SolveStatus status) {
  switch (status) {
    case SolveStatus::kSolved:
      return "solved";
    case SolveStatus::kUnsolvable:
      return "unsolvable";
    case SolveStatus::kBudgetExhausted:
      return "undecided";
  }
  return "";
}

std::string Fixed(double value, int decimals) {
  std::ostringstream text;
  text.setf(std::ios::fixed);
  text.precision(decimals);
  text << value;
  return text.str();
}

std::string Joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) {
    if (!text.empty()) text += ' ';
    text += word;
  }
  return text;
}

std::string Megabytes(std::size_t bytes) {
  return Fixed(static_cast<double>(bytes) / 1e6, 1) + " MB";
}

// The moves separated by spaces.
std::string SolutionText(const SolveResult& result) {
  std::vector<std::string> words;
  for (const SolverMove& move : result.moves)
    words.push_back(MoveText(move));
  return Joined(words);
}

// "15", "unsolvable", or ">=17 undecided".
std::string MovesText(const SolveResult& result) {
  switch (result.status) {
    case SolveStatus::kSolved:
      // For a solved board the lower bound is the length of the shortest solution.
      return std::to_string(result.lowerBound);
    case SolveStatus::kUnsolvable:
      return "unsolvable";
    case SolveStatus::kBudgetExhausted:
      return ">=" + std::to_string(result.lowerBound) + " undecided";
  }
  return "";
}

// `text` padded with spaces to `width` characters (UTF-8 aware, so accents line up).
std::string Padded(const std::string& text, std::size_t width) {
  std::size_t characters = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so "É", two bytes long,
  // counts as one character.
  for (const char ch : text)
    characters += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
  // At least one space follows even a text that fills or exceeds its column, so neighbours never
  // run together.
  return text + std::string(width > characters ? width - characters : 1, ' ');
}

void WriteStrings(JsonOut& json, const std::vector<std::string>& texts) {
  json.BeginArray();
  for (const std::string& text : texts)
    json.String(text);
  json.EndArray();
}

// Adds members to an object the caller has already begun and must end; both JSON outputs share it.
void WriteResultMembers(JsonOut& json, const SolveResult& result) {
  json.Key("status");
  json.String(StatusName(result.status));
  json.Key("moves");
  // "moves" is a number only when solved and a word otherwise, so a reader should look at "status"
  // first.
  if (result.status == SolveStatus::kSolved) {
    json.Integer(result.lowerBound);
  } else {
    json.String(result.status == SolveStatus::kUnsolvable ? "unsolvable" : "undecided");
  }
  json.Key("lowerBound");
  json.Integer(result.lowerBound);
  json.Key("solution");
  // The array is written whatever the status. For an undecided search it holds the best solution
  // found, or nothing.
  std::vector<std::string> moves;
  for (const SolverMove& move : result.moves)
    moves.push_back(MoveText(move));
  WriteStrings(json, moves);
  json.Key("states");
  json.Integer(static_cast<std::int64_t>(result.statesStored));
  json.Key("statesExpanded");
  json.Integer(static_cast<std::int64_t>(result.statesExpanded));
  json.Key("seconds");
  json.Number(result.seconds);
  json.Key("peakBytes");
  json.Integer(static_cast<std::int64_t>(result.peakBytes));
}

// One progress line of the search named `label`.
std::string ProgressLine(const std::string& label, const SearchProgress& progress) {
  return "  " + label + ": " + std::to_string(progress.statesStored) + " states, at least " +
         std::to_string(progress.lowerBound) + " moves, " + Fixed(progress.seconds, 1) + " s\n";
}

// Writes a progress line at most about once a second while one search runs.
std::function<void(const SearchProgress&)> ProgressTo(std::ostream& err, std::string label) {
  // The label is copied but the stream is held by reference, so `err` must outlive the returned
  // function. There is no lock: SolveCatalogue, with its several threads, uses its own callback.
  return [&err, label](const SearchProgress& progress) { err << ProgressLine(label, progress); };
}

// One catalogue level, checked and (when playable) solved.
struct LevelRow {
  int level = 0;
  std::string word;
  // The number of rows in the stored board text, known even when the board is malformed.
  int size = 0;
  BoardCheck check;
  // Empty when the board is not playable; the writers then print "malformed", and the command
  // exits with a fault.
  std::optional<SolveResult> result;
  std::string parError;  // empty when the stored par agrees with the solver
};

// A proved par of 12 shows as "12", a best known one as "12?", and a level without a par as "-".
std::string ParColumn(int level) {
  const std::optional<LevelPar> par = ParOf(level);
  if (!par) return "-";
  return std::to_string(par->moves) + (par->proof == ParProof::kProved ? "" : "?");
}

// How many levels --jobs lets the check solve at once (1 unless told).
std::optional<int> ReadJobs(const Options& options, std::string& error) {
  const auto found = options.values.find("--jobs");
  if (found == options.values.end()) return 1;
  const auto jobs = ParseNumber<int>(found->second);
  if (!jobs || *jobs < 1 || *jobs > kMostJobs) {
    error = "--jobs takes a whole number from 1 to " + std::to_string(kMostJobs) + ", not \"" +
            found->second + "\"";
    return std::nullopt;
  }
  return jobs;
}

// Every catalogue level checked and, when playable, solved, in catalogue order. `jobs`
// searches run at once, each on its own thread with the whole budget; each search is
// bounded by states, so the answers are the same whatever the number of jobs. Progress
// lines from different searches are written whole, one at a time.
std::vector<LevelRow> SolveCatalogue(const SearchBudget& budget, int jobs, std::ostream& err) {
  // All the rows are made before any thread starts. The vector must not grow later, because the
  // workers hold references into it.
  std::vector<LevelRow> rows;
  for (int level = 1; level <= kCatalogueSize; ++level) {
    const CatalogueEntry& entry = CatalogueLevel(level);
    const std::vector<std::string> boardRows = SplitBoardRows(entry.board);
    rows.push_back({level, std::string(entry.word), static_cast<int>(boardRows.size()),
                    CheckBoard(boardRows, entry.word, ExtraCharacters::kNoted), std::nullopt, ""});
  }
  std::mutex errLock;
  // Each call takes the lock for one complete text, so callers must pass whole lines, newline
  // included.
  const auto say = [&](const std::string& line) {
    const std::lock_guard<std::mutex> hold(errLock);
    err << line;
  };
  // The index of the next row to take. The atomic increment gives each row to exactly one thread:
  // with two jobs, one takes row 0, the other row 1, and whichever finishes first takes row 2.
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    for (std::size_t at = next++; at < rows.size(); at = next++) {
      // Rows need no lock, since only the thread that drew this index touches the row until the
      // join.
      LevelRow& row = rows[at];
      say("[" + std::to_string(row.level) + "/" + std::to_string(kCatalogueSize) + "] level " +
          std::to_string(row.level) + " (" + Position(row.level) + ") " + row.word + "\n");
      // The grid may be dereferenced only for a playable board; otherwise the result stays empty.
      if (!row.check.Playable()) continue;
      const std::string label = "level " + std::to_string(row.level);
      row.result = SolveBoard(*row.check.grid, row.check.word, budget,
                              [&](const SearchProgress& now) { say(ProgressLine(label, now)); });
      row.parError = ParDisagreement(*row.result, ParOf(row.level));
      // The stored solution is looked at only once the par itself agrees, so a level reports one
      // par fault at most.
      if (row.parError.empty())
        row.parError = StoredSolutionFault(ParOf(row.level), ParSolutionOf(row.level), row.check);
    }
  };
  std::vector<std::thread> helpers;
  // Counting starts at 1 because the calling thread works too: four jobs mean three helpers, and
  // one job starts none.
  for (int j = 1; j < jobs; ++j)
    helpers.emplace_back(work);
  work();
  // The helpers use this function's locals by reference, so they must all finish before it
  // returns.
  for (std::thread& helper : helpers)
    helper.join();
  return rows;
}

void WriteLevelsText(const std::vector<LevelRow>& rows, double seconds, std::ostream& out) {
  out << Padded("Level", 6) << Padded("Pos", 6) << Padded("Word", 10) << Padded("Size", 5)
      << Padded("Moves", 16) << Padded("Par", 5) << Padded("States", 12) << Padded("Time", 9)
      << "Solution\n";
  // Keyed by StatusName, plus "malformed" for rows without a result. Reading a missing key below
  // yields 0.
  std::map<std::string, int> counts;
  for (const LevelRow& row : rows) {
    const std::string moves = row.result ? MovesText(*row.result) : "malformed";
    counts[row.result ? StatusName(row.result->status) : "malformed"]++;
    out << Padded(std::to_string(row.level), 6) << Padded(Position(row.level), 6)
        << Padded(row.word, 10) << Padded(std::to_string(row.size), 5) << Padded(moves, 16)
        << Padded(ParColumn(row.level), 5)
        << Padded(row.result ? std::to_string(row.result->statesStored) : "-", 12)
        << Padded(row.result ? Fixed(row.result->seconds, 2) + "s" : "-", 9)
        << (row.result ? SolutionText(*row.result) : "") << "\n";
  }
  // The title is printed with the first message, so a catalogue without errors or notes shows no
  // empty section.
  bool notesTitle = false;
  int parErrors = 0;
  for (const LevelRow& row : rows) {
    // A copy, so that the par error can join the board's errors without changing the row.
    std::vector<std::string> errors = row.check.errors;
    if (!row.parError.empty()) {
      errors.push_back(row.parError);
      ++parErrors;
    }
    const std::vector<std::string>& notes = row.check.notes;
    // as_const gives both pointers the same type, which the braced list needs. Errors come before
    // notes, and comparing the pointer tells which list is being printed.
    for (const auto* list : {&std::as_const(errors), &notes}) {
      for (const std::string& text : *list) {
        if (!notesTitle) out << "\nNotes:\n";
        notesTitle = true;
        out << "  level " << row.level << ": " << (list == &errors ? "error: " : "") << text
            << "\n";
      }
    }
  }
  out << "\n"
      << rows.size() << " levels: " << counts["solved"] << " solved, " << counts["unsolvable"]
      << " unsolvable, " << counts["undecided"] << " undecided, " << counts["malformed"]
      << " malformed; " << Fixed(seconds, 1) << " s\n";
  out << "Par: "
      << (parErrors == 0 ? "every stored par agrees with the solver"
                         : std::to_string(parErrors) + " disagree with the solver")
      << " (\"?\" marks a best known par, not yet proved)\n";
  if (counts["undecided"] > 0) {
    out << "Undecided levels show a proved lower bound and the best solution found.\n";
  }
}

// Holds the same facts as the text table. A malformed level gets only a "status" in place of the
// result members, so "moves" and "solution" are absent there.
void WriteLevelsJson(const std::vector<LevelRow>& rows, double seconds, std::ostream& out) {
  JsonOut json(out);
  json.BeginObject();
  json.Key("levels");
  json.BeginArray();
  for (const LevelRow& row : rows) {
    json.BeginObject();
    json.Key("level");
    json.Integer(row.level);
    json.Key("position");
    json.String(Position(row.level));
    json.Key("word");
    json.String(row.word);
    json.Key("size");
    json.Integer(row.size);
    json.Key("errors");
    WriteStrings(json, row.check.errors);
    json.Key("notes");
    WriteStrings(json, row.check.notes);
    WriteParJson(json, row.level);
    json.Key("parError");
    json.String(row.parError);
    if (row.result) {
      WriteResultMembers(json, *row.result);
    } else {
      json.Key("status");
      json.String("malformed");
    }
    json.EndObject();
  }
  json.EndArray();
  json.Key("seconds");
  json.Number(seconds);
  json.EndObject();
  out << "\n";
}

// One entry of the par table: `Proved(moves, "solution")` or `BestKnown(...)`.
std::string ParEntryText(bool proved, std::size_t moves, std::string_view solution) {
  return std::string(proved ? "Proved(" : "BestKnown(") + std::to_string(moves) + ", \"" +
         std::string(solution) + "\")";
}

// Whether the stored par of `level` stands against a search that ran out of budget: it is
// no shorter than what the search proved and no longer than what it found. It may come from
// a larger search than the checker's (so a level proved with more positions stays proved).
bool StoredParStands(int level, const SolveResult& result) {
  const std::optional<LevelPar> stored = ParOf(level);
  // With a lower bound of 14 and a solution of 17 moves found, a stored par of 15 stands, while 13
  // or 18 does not. When no solution was found, only the lower bound counts.
  return stored && stored->moves >= result.lowerBound &&
         (result.moves.empty() || stored->moves <= static_cast<int>(result.moves.size()));
}

// The par table as the C++ data of game/levels/level_par.cpp, one level a line: the par and
// the solution found, or the stored one where the search ran out before beating it.
void WriteParTable(const std::vector<LevelRow>& rows, std::ostream& out) {
  for (const LevelRow& row : rows) {
    const SolveResult* result = row.result ? &*row.result : nullptr;
    // This stays for a malformed or unsolvable board, and for an undecided one with neither a
    // standing par nor a solution found. Every level still gets its line, which keeps the table in
    // step with the level numbers.
    std::string entry = "std::nullopt";
    if (result && result->status == SolveStatus::kSolved) {
      entry = ParEntryText(true, result->moves.size(), SolutionText(*result));
    } else if (result && result->status == SolveStatus::kBudgetExhausted) {
      // The stored par is preferred and keeps its own proof mark, so a rerun with a smaller budget
      // does not downgrade a proved entry.
      if (StoredParStands(row.level, *result)) {
        const LevelPar stored = *ParOf(row.level);
        entry = ParEntryText(stored.proof == ParProof::kProved,
                             static_cast<std::size_t>(stored.moves), ParSolutionOf(row.level));
      } else if (!result->moves.empty()) {
        // A solution from an unfinished search is only an upper bound, hence not marked as proved.
        entry = ParEntryText(false, result->moves.size(), SolutionText(*result));
      }
    }
    out << "    " << entry << ",  // " << row.level << " " << row.word << "\n";
  }
}

void WriteSolveText(const std::string& title, const SolveResult& result, std::ostream& out) {
  out << title << "\n";
  switch (result.status) {
    case SolveStatus::kSolved:
      out << "Shortest solution: " << result.lowerBound
          << (result.lowerBound == 1 ? " move\n" : " moves\n");
      break;
    case SolveStatus::kUnsolvable:
      out << "Unsolvable: no sequence of moves makes the word read on the board\n";
      break;
    case SolveStatus::kBudgetExhausted:
      out << "Undecided: the search " << (result.outOfMemory ? "memory" : "budget")
          << " ran out; a solution needs at least " << result.lowerBound << " moves\n";
      if (!result.moves.empty())
        out << "Best solution found: " << result.moves.size() << " moves\n";
      break;
  }
  // For an undecided search these are the moves of the best solution found; an unsolvable board
  // normally has none to list.
  for (std::size_t i = 0; i < result.moves.size(); ++i) {
    out << "  " << i + 1 << ". " << MoveText(result.moves[i]) << "\n";
  }
  if (result.status == SolveStatus::kSolved && result.moves.empty()) {
    out << "  the word reads already: the first drag that stops a block reports the win\n";
  }
  out << "States searched: " << result.statesStored << ", time: " << Fixed(result.seconds, 2)
      << " s, peak memory: " << Megabytes(result.peakBytes) << "\n";
}

// Returns the status so that a caller can report and leave in one statement.
int Refuse(std::ostream& err, const std::string& command, const std::string& error) {
  err << "glisse " << command << ": " << error << "\n";
  return kBadInput;
}

}  // namespace

int RunLevelsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string error;
  const auto options =
      ParseOptions(args, {"--json", "--par-table"},
                   {"--max-seconds", "--max-states", "--max-megabytes", "--jobs"}, error);
  // When parsing failed, the budget is empty too and `error` already holds the reason, so the one
  // test below covers both steps.
  const auto budget = options ? ReadBudget(*options, kLevelsBudget, error) : std::nullopt;
  if (!budget) return Refuse(err, "levels", error);
  const auto jobs = ReadJobs(*options, error);
  if (!jobs) return Refuse(err, "levels", error);
  std::vector<LevelRow> rows = SolveCatalogue(*budget, *jobs, err);
  // The sum of the search times, not the time elapsed: two searches of 10 s run side by side count
  // as 20 s.
  double seconds = 0;
  for (const LevelRow& row : rows) {
    if (row.result) seconds += row.result->seconds;
  }
  // The par table wins when --json is given as well.
  if (options->flags.contains("--par-table")) {
    WriteParTable(rows, out);
  } else if (options->flags.contains("--json")) {
    WriteLevelsJson(rows, seconds, out);
  } else {
    WriteLevelsText(rows, seconds, out);
  }
  // An undecided level is no fault by itself; only a missing result or a par error is. The output
  // format does not affect the status.
  const bool faulty = std::any_of(rows.begin(), rows.end(), [](const LevelRow& row) {
    return !row.result || !row.parError.empty();
  });
  return faulty ? kCatalogueFault : 0;
}

int RunSolveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string error;
  const auto options = ParseOptions(
      args, {"--json"},
      {"--level", "--board", "--word", "--max-seconds", "--max-states", "--max-megabytes"}, error);
  const auto budget = options ? ReadBudget(*options, kSolveBudget, error) : std::nullopt;
  if (!budget) return Refuse(err, "solve", error);
  const auto& values = options->values;
  const bool byLevel = values.contains("--level");
  // Equal means both were given or neither, and each case is refused.
  if (byLevel == values.contains("--board")) {
    return Refuse(err, "solve", "give either --level N or --board \"row/row/...\" --word W");
  }
  std::string title;
  std::vector<std::string> rows;
  std::string word;
  // A board typed by the user is checked with extra characters refused; a catalogue board has them
  // noted instead.
  ExtraCharacters extra = ExtraCharacters::kRefused;
  if (byLevel) {
    if (values.contains("--word"))
      return Refuse(err, "solve", "--word goes with --board, not --level");
    const auto level = ParseNumber<int>(values.at("--level"));
    if (!level || *level < 1 || *level > kCatalogueSize) {
      return Refuse(err, "solve",
                    "--level takes a level number from 1 to " + std::to_string(kCatalogueSize) +
                        ", not \"" + values.at("--level") + "\"");
    }
    const CatalogueEntry& entry = CatalogueLevel(*level);
    rows = SplitBoardRows(entry.board);
    word = entry.word;
    extra = ExtraCharacters::kNoted;
    title = "Level " + std::to_string(*level) + " (" + Position(*level) + ") " + word;
  } else {
    if (!values.contains("--word")) return Refuse(err, "solve", "--board needs --word W");
    rows = SplitBoardRows(values.at("--board"));
    word = values.at("--word");
    title = "Board for " + word;
  }
  const BoardCheck check = CheckBoard(rows, word, extra);
  // A board can have several errors, so each gets its own line rather than going through Refuse.
  // This must come before the grid is used below.
  if (!check.Playable()) {
    for (const std::string& text : check.errors)
      err << "glisse solve: " << text << "\n";
    return kBadInput;
  }
  title += ", " + std::to_string(check.grid->Size()) + " x " + std::to_string(check.grid->Size());
  const SolveResult result =
      SolveBoard(*check.grid, check.word, *budget, ProgressTo(err, "search"));
  if (options->flags.contains("--json")) {
    JsonOut json(out);
    json.BeginObject();
    json.Key("word");
    json.String(word);
    json.Key("size");
    json.Integer(check.grid->Size());
    json.Key("notes");
    WriteStrings(json, check.notes);
    WriteResultMembers(json, result);
    json.EndObject();
    out << "\n";
  } else {
    WriteSolveText(title, result, out);
  }
  // Unsolvable and undecided boards also end with 0: the status says only that the input was
  // usable.
  return 0;
}

}  // namespace glisse
