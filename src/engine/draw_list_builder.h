// Turns the current scene (world renderers through the main camera, then canvases) into the
// flat list of draw commands the backend paints.
#pragma once

#include "engine/render.h"

namespace engine {

class Engine;

DrawList BuildDrawList(Engine& engine);

}  // namespace engine
