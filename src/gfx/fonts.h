#pragma once
// The three built-in glyph fonts: one set of glyph shapes in three colourings,
// stored as 5:5:5 rle_sprite16 pictures.
#include "gfx/picture.h"

extern glyph_font font_brown;
extern glyph_font font_white;
extern glyph_font font_green;

// Converts the font's glyphs to 5:6:5 in place (slots 0 to count - 2, the
// last slot being always empty). Start-up runs it once per font in 5:6:5 mode.
void font_to_565(glyph_font* font);
