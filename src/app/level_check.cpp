/*
 * Checks a level's board and word, and compares its stored par and solution with what the solver
 * and a replay say. CheckBoard parses the rows into a grid, then runs the small checks in turn,
 * each adding errors or notes to one BoardCheck, so a single pass can report several faults.
 * ParDisagreement and StoredSolutionFault answer with a sentence, or with an empty string when
 * nothing disagrees.
 */
#include "app/level_check.h"

#include <algorithm>
#include <map>

#include "game/aids/move_list.h"
#include "game/board/board_rules.h"
#include "game/solver/solver.h"

namespace glisse {
namespace {

std::string Quoted(std::string_view text) {
  std::string quoted(1, '"');
  quoted += text;
  quoted += '"';
  return quoted;
}

// Counts from 1 for the reader: index 0 is "row 1".
std::string RowName(std::size_t index) {
  return "row " + std::to_string(index + 1);
}

// Fills check.word only when every character is a letter; otherwise it stays empty, which makes
// CheckBoard skip the letter count. Only the first character that is not a letter is reported.
void CheckWord(std::string_view word, BoardCheck& check) {
  const auto letters = SplitCharacters(word);
  if (!letters) {
    check.errors.push_back("the word is not valid UTF-8");
    return;
  }
  if (letters->empty()) check.errors.push_back("the word is empty");
  for (const std::string& letter : *letters) {
    if (!IsLetter(letter)) {
      check.errors.push_back("the word holds " + Quoted(letter) + ", which is not a letter");
      return;
    }
  }
  check.word = *letters;
}

// Rows longer than the board is tall: noted or refused.
void CheckRowLengths(const std::vector<std::string>& rows, ExtraCharacters extra,
                     BoardCheck& check) {
  const std::size_t n = rows.size();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const auto characters = SplitCharacters(rows[i]);
    // The row count sets the width: with 6 rows, a row of 8 characters has 2 extra, and one of 6
    // or fewer passes here.
    if (!characters || characters->size() <= n) continue;
    const std::string count = std::to_string(characters->size() - n);
    if (extra == ExtraCharacters::kRefused) {
      check.errors.push_back(RowName(i) + " holds " + std::to_string(characters->size()) +
                             " characters; a board of " + std::to_string(n) +
                             " rows needs exactly " + std::to_string(n) + " in every row");
    } else {
      check.notes.push_back(RowName(i) + " carries " + count + " unread extra character(s)");
    }
  }
}

void CheckRing(const CodeGrid& grid, BoardCheck& check) {
  if (grid.WallRingIntact()) return;
  const int last = grid.Size() - 1;
  // Grid rows count from the bottom and text rows from the top, so starting at the last one
  // reports the topmost break. On a board of 8, r = 7 is text index 0, named "row 1", and r = 0 is
  // "row 8".
  for (int r = last; r >= 0; --r) {
    for (int c = 0; c <= last; ++c) {
      const bool onRing = r == 0 || r == last || c == 0 || c == last;
      if (!onRing || grid.DefaultValue(r, c) == kWall) continue;
      const auto shown = grid.TopDownRows()[static_cast<std::size_t>(last - r)];
      // Split first because c counts characters, and one character may take several bytes.
      const auto code = SplitCharacters(shown).value()[static_cast<std::size_t>(c)];
      check.errors.push_back(
          "the wall ring is broken: " + RowName(static_cast<std::size_t>(last - r)) +
          ", character " + std::to_string(c + 1) + " is " + Quoted(code) + ", not \"x\"");
      return;
    }
  }
}

void CheckPads(const CodeGrid& grid, BoardCheck& check) {
  const int open = grid.PadCount(kPadOpen);
  const int close = grid.PadCount(kPadClose);
  for (const auto& [pad, count] : {std::pair{kPadOpen, open}, std::pair{kPadClose, close}}) {
    if (count > 1) {
      check.errors.push_back("the board holds " + std::to_string(count) + " " + Quoted(pad) +
                             " pads; at most one of each kind");
    }
  }
  // True for exactly one pad in all. One of each kind adds up to 2 and makes a pair; two of the
  // same kind also add up to 2, but were reported above.
  if (open + close == 1) {
    check.notes.push_back("a lone " + Quoted(open == 1 ? kPadOpen : kPadClose) +
                          " pad, which acts as floor");
  }
}

void CheckLetters(const CodeGrid& grid, BoardCheck& check) {
  // Blocks on the board minus letters the word needs: above zero is spare, below zero is missing.
  std::map<std::string, int> spare;
  for (const std::string& letter : grid.LetterCodes())
    ++spare[letter];
  for (const std::string& letter : check.word)
    --spare[letter];
  std::string spareText;
  for (const auto& [letter, count] : spare) {
    if (count < 0) {
      // The missing amount is negative, so adding it gives what the board holds: a word with two E
      // and a board with one leaves -1, reported as needing 2 and holding 2 - 1 = 1.
      const auto needed = std::count(check.word.begin(), check.word.end(), letter);
      check.errors.push_back("the word needs " + std::to_string(needed) + " " + Quoted(letter) +
                             " block(s); the board holds " + std::to_string(needed + count));
    }
    for (int i = 0; i < count; ++i) {
      if (!spareText.empty()) spareText += ' ';
      spareText += letter;
    }
  }
  if (!spareText.empty()) check.notes.push_back("spare letter blocks: " + spareText);
}

std::string ParText(const std::optional<LevelPar>& par) {
  if (!par) return "no par";
  return "par " + std::to_string(par->moves) +
         (par->proof == ParProof::kProved ? " (proved)" : " (best known)");
}

}  // namespace

std::string ParDisagreement(const SolveResult& result, const std::optional<LevelPar>& par) {
  const std::string stored = "the stored " + ParText(par);
  const int found = static_cast<int>(result.moves.size());
  switch (result.status) {
    case SolveStatus::kSolved:
      // Compares the proof as well as the number, so a par with the right count that is marked as
      // best known still differs. So does a missing par.
      if (par == LevelPar{result.lowerBound, ParProof::kProved}) return "";
      return stored + " differs from the proved minimum of " + std::to_string(result.lowerBound) +
             " moves";
    case SolveStatus::kUnsolvable:
      if (!par) return "";
      return stored + ", but no sequence of moves wins this level";
    // The search stopped early, so the par is judged only against what was established. With a
    // lower bound of 9 and a found solution of 14 moves, a par of 8 or 15 is reported and one of
    // 12 stands.
    case SolveStatus::kBudgetExhausted:
      if (par && par->moves < result.lowerBound) {
        return stored + " is below the proved lower bound of " + std::to_string(result.lowerBound) +
               " moves";
      }
      // A missing par is also reported here, since the found moves show that the level can be won.
      if (!result.moves.empty() && (!par || found < par->moves)) {
        return stored + ", but a solution of " + std::to_string(found) + " moves was found";
      }
      return "";
  }
  return "";
}

BoardCheck CheckBoard(const std::vector<std::string>& rows, std::string_view word,
                      ExtraCharacters extra) {
  BoardCheck check;
  CheckWord(word, check);
  // This return and the next leave check.grid empty. Errors in the word do not stop the board from
  // being checked.
  if (rows.size() > static_cast<std::size_t>(kLargestSolverBoard)) {
    check.errors.push_back("the board has " + std::to_string(rows.size()) + " rows; at most " +
                           std::to_string(kLargestSolverBoard) + " are allowed");
    return check;
  }
  CodeGridResult read = CodeGrid::FromRows(rows);
  if (!read.grid) {
    check.errors.push_back(read.error);
    return check;
  }
  CheckRowLengths(rows, extra, check);
  CheckRing(*read.grid, check);
  CheckPads(*read.grid, check);
  // With an empty word, every block on the board would be listed as spare.
  if (!check.word.empty()) CheckLetters(*read.grid, check);
  // Moved last because the checks above still read it. It is set even when they found errors, so a
  // filled grid does not mean that the board passed.
  check.grid = std::move(read.grid);
  return check;
}

// Needs a check whose grid is filled whenever there is a par, because the stored moves are
// replayed on it.
std::string StoredSolutionFault(const std::optional<LevelPar>& par, std::string_view solution,
                                const BoardCheck& check) {
  // Without a par, the only fault possible is a solution stored anyway.
  if (!par) return solution.empty() ? "" : "a solution is stored for a level without par";
  const std::optional<std::vector<SolverMove>> moves = ParseMoveList(solution);
  if (!moves) return "the stored solution is not a list of moves: " + Quoted(solution);
  // The length must match exactly: a winning list of 11 moves is still a fault beside a par of 12.
  if (static_cast<int>(moves->size()) != par->moves) {
    return "the stored solution has " + std::to_string(moves->size()) + " moves, the par " +
           std::to_string(par->moves);
  }
  if (!WinsAfter(*check.grid, check.word, *moves)) return "the stored solution does not win";
  return "";
}

}  // namespace glisse
