#pragma once
// A game screen in memory for the interface tests: clean world records, the
// selection, bag strip, action bar and status line as a game starts them, and
// an interface picture set where every picture the panels queue exists.
// Picture i is a small 8-bit picture of its own size, drawn through palette
// slot i % 256 of a palette block whose colours are all different, so a test
// can tell from a queued request which picture and which palette it names.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "gfx/picture.h"
#include "base/types.h"
#include "support/colour_format.h"

struct unit;

namespace panel_fixture {

// A queued picture request, with its picture and palette resolved.
struct request {
    const void* picture;
    const palette16* palette;
    i32 x, y;
    i32 clip_x0, clip_y0, clip_x1, clip_y1;
};
std::vector<request> overlays();
std::vector<request> images();
// The texts of the text list, in order.
std::vector<std::string> texts();
// The overlays that show interface picture `image`.
std::vector<request> overlays_of(i32 image);

// Interface picture `image` of the test set, and its own palette.
const void* picture(i32 image);
const palette16* own_palette(i32 image);
// The test set gives picture `image` this size.
i32 picture_width(i32 image);
i32 picture_height(i32 image);

// The hero's group: `count` humans from units[first] on, the hero first,
// standing with their weapons sheathed at full health.
void make_party(i32 first, i32 count);
// Member k of the hero's group.
unit* member(i32 k);
// The selection becomes these members (numbers as for `member`), in this order.
void select_members(std::initializer_list<i32> members);

class game_screen : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    colour_format::scope format{colour_format::rgb565};
};

}  // namespace panel_fixture
