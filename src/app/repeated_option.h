// Every option that takes a value may be given once: a second value would silently replace
// the first, so the command line is refused instead.
#pragma once

#include <set>
#include <string>

namespace glisse {

// Records `option` as given; false, with `error` saying so, when it was given before.
inline bool NoteOptionOnce(std::set<std::string>& given, const std::string& option,
                           std::string& error) {
  if (given.insert(option).second) return true;
  error = option + " is given more than once";
  return false;
}

}  // namespace glisse
