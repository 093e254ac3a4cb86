/*
 * Hands over each scripted event once, clearing the queue after copying it.
 */
#include "app/scripted_backend.h"

namespace glisse {

void ScriptedBackend::PollEvents(std::vector<engine::PlatformEvent>& events) {
  real_.PollEvents(events);
  events.insert(events.end(), queued_.begin(), queued_.end());
  queued_.clear();
}

}  // namespace glisse
