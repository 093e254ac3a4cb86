// Text drawn by the browser's canvas 2D API with the page's own copy of DejaVu Sans.
#pragma once

#include <memory>
#include <string>

#include "engine/render.h"

namespace engine {

// White text on a transparent background, `pixels` per em, shrunk (never below `smallest`)
// until it fits boxWidth × boxHeight. wrapWidth > 0 wraps words inside that width.
std::shared_ptr<ImageData> DrawWebText(const std::string& text, int pixels, bool bold,
                                       int wrapWidth, TextAlign align, int boxWidth, int boxHeight,
                                       int smallest);

// One line of white text exactly `pixelHeight` rows tall, centred in them.
std::shared_ptr<ImageData> DrawWebLine(const std::string& text, int pixelHeight, bool bold);

}  // namespace engine
