// The icons. Symbols are white with a soft shadow, to sit on coloured buttons (and to be
// tinted); items (coin, chest, bomb, ...) are drawn in their own colours.
#pragma once

#include <string>

#include "engine/render.h"

namespace glisse::art {

enum class Symbol {
  kPlay,
  kPause,
  kRestart,
  kHome,
  kMenu,
  kNext,
  kPrevious,
  kClose,
  kLock,
  kSoundOn,
  kSoundOff,
  kShare,
  kShuffle,
  kUndo,
  kHint,
  kArrow,
  kCheck,
};

engine::ImageData SymbolIcon(Symbol symbol, int pixels, std::string name);

engine::ImageData CoinIcon(int pixels, std::string name);
engine::ImageData StarIcon(int pixels, std::string name);
engine::ImageData BombIcon(int pixels, std::string name);
// The finish power-up: a lightning bolt.
engine::ImageData LightningIcon(int pixels, std::string name);
engine::ImageData GiftIcon(int pixels, std::string name);
engine::ImageData ClockIcon(int pixels, std::string name);
engine::ImageData ChestIcon(int pixels, bool open, std::string name);
// The remove-ads choice: `letters` (white text, "AD") crossed out in red.
engine::ImageData NoAdsIcon(int pixels, const engine::ImageData& letters, std::string name);
// The height to ask the platform for when drawing the letters of NoAdsIcon.
int NoAdsGlyphHeight(int pixels);

}  // namespace glisse::art
