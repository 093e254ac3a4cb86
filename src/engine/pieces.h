// Splitting text at a separator without a string stream (which would bring the whole of
// iostreams and locales into the web build).
#pragma once

#include <string_view>
#include <vector>

namespace engine {

// The pieces of `text` between `separator`s, as std::getline reads them: a separator at the
// very end closes the last piece and opens no new one, and an empty text has no pieces.
inline std::vector<std::string_view> PiecesOf(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  while (!text.empty()) {
    const std::size_t end = text.find(separator);
    pieces.push_back(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return pieces;
}

}  // namespace engine
