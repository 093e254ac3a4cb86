/*
 * Start begins a routine that waits out the set seconds, then destroys the object.
 */
#include "content/lifetime.h"

#include "engine/object.h"

namespace glisse {

void Lifetime::Start() {
  StartRoutine(Expire());
}

engine::Routine Lifetime::Expire() {
  co_await engine::Seconds{seconds};
  GetObject().Destroy();
}

}  // namespace glisse
