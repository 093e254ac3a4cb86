// Says why a button does nothing for now: a press on it while it cannot be pressed shows
// the reason in the message line.
#pragma once

#include <functional>
#include <string>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/ui.h"

namespace glisse {

class RefusedPress : public engine::Component {
 public:
  engine::Handle<engine::Button> button;
  std::function<std::string()> reason;

  void OnPointerDown() override;
  void OnPointerClick() override;

 private:
  // Whether the button could not be pressed when the press began: its own click handlers
  // run before this component's and may switch it off.
  bool refusedAtPress_ = false;
};

// While the bomb waits for its cell the board cannot change: says so in the message line, for
// a press refused because of it. False, and says nothing, when no bomb waits.
bool SayTheBombWaits();

}  // namespace glisse
