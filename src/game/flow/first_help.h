// One-line explanations shown the first time the player meets something new: a board with
// teleport pads or blank blocks, or a power-up used. Each is remembered in the save once
// shown, so it never comes back.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Prefs;
}

namespace glisse {

enum class HelpTopic { kTeleport, kBlank, kBomb, kShuffle, kFinish };

// The preference key that remembers the topic was explained, "HELP_SHOWN_" + its name.
std::string HelpKey(HelpTopic topic);
// The explanation itself.
std::string HelpText(HelpTopic topic);

// What a board shows the player that may need explaining: teleport pads (a pair of them;
// a lone pad acts as floor), else blank blocks.
std::optional<HelpTopic> BoardNovelty(const std::vector<std::string>& rows);

// Shows the topic's explanation in the message line, unless it was shown before, and
// remembers it. True when it was shown now.
bool ShowHelpOnce(engine::Prefs& prefs, HelpTopic topic);

}  // namespace glisse
