// Fades its object out while the message toast shows over it, and back in as the message
// goes: the word strip gives way to a message rather than showing through its backing.
#pragma once

#include "engine/component.h"

namespace glisse {

class HidesUnderMessages : public engine::Component {
 public:
  void Update() override;
};

}  // namespace glisse
