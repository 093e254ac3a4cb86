// What the page shows, as JSON, for the browser tests and other automation: the texts drawn
// and the board's blocks, each at its place on the page (CSS pixels from the top-left).
#pragma once

#include <string>

#include "engine/engine.h"
#include "engine/web/web_backend.h"

namespace glisse {

std::string DescribePage(engine::Engine& engine, const engine::WebBackend& backend);

}  // namespace glisse
