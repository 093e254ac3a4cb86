// Buttons, panels and the stage backgrounds, made at the pixel size the screen asks for.
#pragma once

#include <string>

#include "engine/math.h"
#include "engine/render.h"

namespace glisse::art {

// The button colours of the screens.
enum class Tone { kBlue, kGreen, kOrange, kRed, kPurple, kGrey };
engine::Color ToneColour(Tone tone);

// A raised rounded button: gradient face, darker lip below, soft shadow.
engine::ImageData ButtonArt(int width, int height, Tone tone, std::string name);
// The same, round.
engine::ImageData RoundButtonArt(int pixels, Tone tone, std::string name);
// A light rounded panel with a soft shadow.
engine::ImageData PanelArt(int width, int height, std::string name);
// A dark, slightly see-through pill for messages.
engine::ImageData ToastArt(int width, int height, std::string name);

inline constexpr int kStageBackgrounds = 4;
// A calm vertical gradient with soft round lights; `stage` from 0 to kStageBackgrounds - 1.
engine::ImageData StageBackground(int stage, int width, int height, std::string name);

}  // namespace glisse::art
