// The narrow interface between the engine and a platform: the SDL window or the headless
// test platform. Game code never sees it.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/audio.h"
#include "engine/input.h"
#include "engine/math.h"
#include "engine/render.h"
#include "engine/services.h"

namespace engine {

class Backend {
 public:
  virtual ~Backend() = default;
  // Size of the game's view in pixels (a window may letterbox it; a web page may change
  // its shape).
  virtual Vec2 ScreenSize() const = 0;
  // The largest the view may be drawn, in output pixels (a window grown to fill the
  // display), never less than ScreenSize(): pictures made at this size stay sharp however
  // the window is resized.
  virtual Vec2 LargestViewSize() const { return ScreenSize(); }
  // Appends the events that arrived since the last call, in order.
  virtual void PollEvents(std::vector<PlatformEvent>& events) = 0;
  // Paints one frame.
  virtual void Present(const DrawList& drawList, Color background) = 0;
  // How many of the list's first commands Present would leave unpainted, hidden beneath an
  // opaque cover over the whole view, whatever those commands are (their pictures need not
  // be ready): none unless the backend leaves hidden commands out.
  virtual std::size_t HiddenByCover(const DrawList& /*drawList*/) { return 0; }
  // The `late` commands of the list last presented, hidden then beneath its cover, given
  // their pictures only now: they count as drawn hidden in that frame, as the others
  // beneath the cover did.
  virtual void CountHiddenAsDrawn(const DrawList& /*drawList*/,
                                  const std::vector<std::size_t>& /*late*/) {}
  virtual AudioOutput& Audio() = 0;
  virtual Platform& GetPlatform() = 0;
};

}  // namespace engine
