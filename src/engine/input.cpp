/*
 * Searches the frame's list of keys linearly; duplicates do not matter.
 */
#include "engine/input.h"

#include <algorithm>

namespace engine {

bool Input::KeyPressedThisFrame(Key key) const {
  return std::find(keysThisFrame_.begin(), keysThisFrame_.end(), key) != keysThisFrame_.end();
}

}  // namespace engine
