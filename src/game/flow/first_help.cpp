/*
 * Chooses, words and records the one-time explanations: BoardNovelty picks a topic from a board's
 * rows, and ShowHelpOnce uses that topic's key to test and mark it as shown and its text as the
 * message.
 */
#include "game/flow/first_help.h"

#include <algorithm>

#include "engine/prefs.h"
#include "game/economy/message_handler.h"

namespace glisse {
namespace {

constexpr float kHelpSeconds = 4;

bool BoardHolds(const std::vector<std::string>& rows, char code) {
  return std::any_of(rows.begin(), rows.end(), [code](const std::string& row) {
    return row.find(code) != std::string::npos;
  });
}

}  // namespace

// These strings are the saved keys, so changing one makes its explanation appear again for players
// who have already seen it.
std::string HelpKey(HelpTopic topic) {
  switch (topic) {
    case HelpTopic::kTeleport:
      return "HELP_SHOWN_TELEPORT";
    case HelpTopic::kBlank:
      return "HELP_SHOWN_BLANK";
    case HelpTopic::kBomb:
      return "HELP_SHOWN_BOMB";
    case HelpTopic::kShuffle:
      return "HELP_SHOWN_SHUFFLE";
    case HelpTopic::kFinish:
      return "HELP_SHOWN_FINISH";
  }
  return "HELP_SHOWN_";
}

std::string HelpText(HelpTopic topic) {
  switch (topic) {
    case HelpTopic::kTeleport:
      return "Un bloc qui glisse sur un téléporteur ressort par l'autre";
    case HelpTopic::kBlank:
      return "Les blocs blancs n'ont pas de lettre : servez-vous-en comme appuis";
    case HelpTopic::kBomb:
      return "Bombe : la case touchée est devenue un mur";
    case HelpTopic::kShuffle:
      return "Mélange : les lettres changent de place au hasard";
    case HelpTopic::kFinish:
      return "Fin : le niveau est gagné pour vous, sans la marque « parfait »";
  }
  return "";
}

std::optional<HelpTopic> BoardNovelty(const std::vector<std::string>& rows) {
  // Pad and blank codes are single bytes that no other UTF-8 character contains.
  if (BoardHolds(rows, '[') && BoardHolds(rows, ']')) return HelpTopic::kTeleport;
  // Pads come first: a board with both a pad pair and blanks gives kTeleport on every call, even
  // after that help was shown.
  if (BoardHolds(rows, '-')) return HelpTopic::kBlank;
  return std::nullopt;
}

bool ShowHelpOnce(engine::Prefs& prefs, HelpTopic topic) {
  const std::string key = HelpKey(topic);
  // Without a message handler the key stays unset, so a later call can still show the explanation.
  if (prefs.HasKey(key) || !MessageHandler::_instance) return false;
  prefs.SetInt(key, 1);
  MessageHandler::_instance->ShowMessage(HelpText(topic), kHelpSeconds, engine::Color::White());
  return true;
}

}  // namespace glisse
