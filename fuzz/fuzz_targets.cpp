#include "fuzz/fuzz_targets.h"

#include <array>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/level_check.h"
#include "app/play_command.h"
#include "engine/prefs.h"
#include "fuzz/monkey.h"
#include "fuzz/text_storage.h"
#include "game/board/board_rules.h"
#include "game/economy/date_time_text.h"
#include "game/levels/catalogue.h"

namespace glisse::fuzz {
namespace {

// A save that reads without complaint writes back as text that reads again without
// complaint, holding the same values.
bool CheckPrefsText(std::string_view input) {
  auto stored = std::make_unique<TextStorage>(std::string(input));
  TextStorage& storage = *stored;
  int reports = 0;
  engine::Prefs prefs(std::move(stored), [&reports](const std::string&) { ++reports; });
  if (storage.WasSetAside()) return reports == 1;
  if (reports != 0) return false;
  // A change makes the store write its whole text back.
  prefs.SetInt("FUZZ", 1);
  prefs.Commit();
  if (!storage.Text()) return false;
  auto again = std::make_unique<TextStorage>(storage.Text());
  TextStorage& written = *again;
  engine::Prefs reread(std::move(again), [&reports](const std::string&) { ++reports; });
  reread.Commit();
  return reports == 0 && !written.WasSetAside() && reread.GetInt("FUZZ") == 1;
}

// A moment that reads is written back as text that reads as the very same moment.
bool CheckMomentText(std::string_view input) {
  const std::optional<engine::LocalDateTime> moment = ParseMoment(input);
  if (!moment) return true;
  const std::optional<engine::LocalDateTime> again = ParseMoment(FormatMoment(*moment));
  return again && again->instant == moment->instant && again->utcOffset == moment->utcOffset;
}

// The word on the first line, the board rows after it separated by "/". A playable board
// writes back as rows that check as playable again, and its solution check runs safely.
bool CheckBoardText(std::string_view input) {
  const std::size_t lineEnd = input.find('\n');
  if (lineEnd == std::string_view::npos) return true;
  const std::string_view word = input.substr(0, lineEnd);
  const std::vector<std::string> rows = SplitBoardRows(input.substr(lineEnd + 1));
  for (const ExtraCharacters extra : {ExtraCharacters::kRefused, ExtraCharacters::kNoted}) {
    const BoardCheck check = CheckBoard(rows, word, extra);
    if (!check.Playable()) continue;
    IsSolved(*check.grid, check.word);
    if (!CheckBoard(check.grid->TopDownRows(), word, ExtraCharacters::kRefused).Playable()) {
      return false;
    }
  }
  return true;
}

// A move list that reads is written back as text that reads as the same steps.
bool CheckMoveList(std::string_view input) {
  std::string error;
  const auto steps = ParseMoves(std::string(input), error);
  if (!steps) return !error.empty();
  std::string text;
  for (const PlayStep& step : *steps)
    text += (step ? MoveText(*step) : std::string("undo")) + " ";
  const auto again = ParseMoves(text, error);
  return again && *again == *steps;
}

// The game played by the input as a script of player actions keeps everything that must
// always hold; what broke is told on stderr.
bool CheckMonkey(std::string_view input) {
  // Some 150 actions: about three seconds a run in the sanitizer build.
  const std::string failure = RunMonkey(input, 600);
  if (!failure.empty()) std::fprintf(stderr, "monkey: %s\n", failure.c_str());
  return failure.empty();
}

constexpr std::array kTargets = {
    FuzzTarget{"prefs_text", CheckPrefsText}, FuzzTarget{"moment_text", CheckMomentText},
    FuzzTarget{"board_text", CheckBoardText}, FuzzTarget{"move_list", CheckMoveList},
    FuzzTarget{"monkey", CheckMonkey},
};

}  // namespace

std::span<const FuzzTarget> FuzzTargets() {
  return kTargets;
}

}  // namespace glisse::fuzz
