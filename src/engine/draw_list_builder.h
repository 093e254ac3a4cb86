// Turns the current scene (world renderers through the main camera, then canvases) into the
// flat list of draw commands the backend paints.
#pragma once

#include "engine/render.h"

namespace engine {

class Engine;

// Refills `list`, keeping its capacity from the previous frame.
void BuildDrawList(Engine& engine, DrawList& list);
DrawList BuildDrawList(Engine& engine);

}  // namespace engine
