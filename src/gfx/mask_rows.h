#pragma once
// Shadow masks kept as column bits. A frame lays the same few masks (a
// figure's body, its weapons, a tree's shade) hundreds of times; walking a
// mask's codes row by row for every one of them is most of the cost of
// collecting a scene's shadow. A mask is walked once, each row kept as the
// bits of the columns it covers and the number of runs (spans) it holds,
// so that adding it again shifts its words into place.
//
// A kept mask is found again by its address and checked against a copy of
// its own bytes, so a mask that changed (or another one at the same place)
// is never mistaken for it.
#include "base/types.h"
#include "gfx/picture.h"

struct kept_mask_rows {
    const u16* runs;  // per row, the literal runs it holds
    // Per row `words` words: word 0 is 0, column c is bit c % 64 of word
    // 1 + c / 64, and the last word is 0 (so that shifting a row into place
    // reads a neighbour on either side).
    const u64* bits;
    i32 words;
};

// The kept rows of the mask, made when there are none; false when the mask
// cannot be kept (too large, or `keep_pictures` is off).
bool find_mask_rows(const shadow_mask* mask, kept_mask_rows& out);
