// The letter blocks: a rounded, bevelled wooden block with a cream face, the letter printed
// in dark ink; the blank block is the same block, greyer and hatched, without a letter.
#pragma once

#include <string>

#include "content/art/canvas.h"
#include "content/art/text_print.h"
#include "engine/render.h"

namespace glisse::art {

// The height to ask the platform for when drawing a block's letter, for a block `pixels` wide.
int LetterGlyphHeight(int pixels);
// The block without its letter, `pixels` square; print letters on copies of it.
Canvas PaintLetterBlock(int pixels);
// `glyph` (white on transparent) printed in ink on `block`. `rows` (the ink rows of a
// capital without accent at the same height) keeps every letter on one baseline.
engine::ImageData PrintLetter(Canvas block, const engine::ImageData& glyph, const InkBox& rows,
                              std::string name);
engine::ImageData BlankBlock(int pixels, std::string name);

}  // namespace glisse::art
