// The draw request lists: what a queue call records, and when it records nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "gfx/draw_requests.h"
#include "gfx/picture.h"

namespace {

class RequestLists : public ::testing::Test {
protected:
    // Resetting the three counts gives each test empty lists. The palette, picture and font are
    // blank objects; what the lists keep are their addresses.
    void SetUp() override { image_list_count = overlay_list_count = text_list_count = 0; }
    palette16 palette{};
    u8 picture[8]{};
    glyph_font font{};
};

// The arguments run x, y, then clip x0, y0, x1, y1. A palette16 marks the request as sprite8, and
// the picture and palette go to side arrays indexed by r.image.
TEST_F(RequestLists, RecordKeepsXWithHorizontalClipAndYWithVertical) {
    queue_image(picture, &palette, 10, 20, 1, 2, 3, 4);
    ASSERT_EQ(image_list_count, 1);
    const draw_request& r = image_list[0];
    EXPECT_EQ(r.x, 10);
    EXPECT_EQ(r.y, 20);
    EXPECT_EQ(r.clip_x0, 1);
    EXPECT_EQ(r.clip_y0, 2);
    EXPECT_EQ(r.clip_x1, 3);
    EXPECT_EQ(r.clip_y1, 4);
    EXPECT_EQ(r.palette, request_sprite8);
    EXPECT_EQ(image_list_pictures[r.image], picture);
    EXPECT_EQ(image_list_palettes[r.image], &palette);
}

// nullptr selects sprite16, raw_picture selects raw keyed and a real palette selects sprite8.
TEST_F(RequestLists, PaletteArgumentSelectsThePictureKind) {
    queue_overlay(picture, nullptr, 0, 0, 0, 0, 9, 9);
    queue_overlay(picture, raw_picture, 0, 0, 0, 0, 9, 9);
    queue_overlay(picture, &palette, 0, 0, 0, 0, 9, 9);
    ASSERT_EQ(overlay_list_count, 3);
    EXPECT_EQ(overlay_list[0].palette, request_sprite16);
    EXPECT_EQ(overlay_list[1].palette, request_raw_keyed);
    EXPECT_EQ(overlay_list[2].palette, request_sprite8);
}

TEST_F(RequestLists, ImageListRefusesRawPictures) {
    queue_image(picture, raw_picture, 0, 0, 0, 0, 9, 9);
    EXPECT_EQ(image_list_count, 0);
}

// The 200th request (x = 199) is kept, and the 201st is dropped from each list.
TEST_F(RequestLists, EachListDropsRequestsBeyondTheTwoHundredth) {
    for (int i = 0; i < 201; ++i) {
        queue_image(picture, nullptr, i, 0, 0, 0, 0, 0);
        queue_overlay(picture, nullptr, i, 0, 0, 0, 0, 0);
        queue_text("a", &font, i, 0, 0, 0, 0, 0);
    }
    EXPECT_EQ(image_list_count, 200);
    EXPECT_EQ(overlay_list_count, 200);
    EXPECT_EQ(text_list_count, 200);
    EXPECT_EQ(image_list[199].x, 199);
}

TEST_F(RequestLists, QueuedTextIsACopyTheCallerMayOverwrite) {
    char buffer[16] = "first";
    queue_text(buffer, &font, 0, 0, 0, 0, 0, 0);
    std::strcpy(buffer, "second");
    EXPECT_STREQ(text_list_strings[text_list[0].image], "first");
    EXPECT_EQ(text_list_fonts[text_list[0].image], &font);
}

TEST_F(RequestLists, TextLongerThanItsSlotIsCutAndLeavesTheNextSlotAlone) {
    // Slot 1 is pre-filled so that an overlong copy into slot 0 would show there.
    text_list_strings[1][0] = 'n';
    text_list_strings[1][1] = '\0';
    const std::string long_text(300, 'a');
    queue_text(long_text.c_str(), &font, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(std::strlen(text_list_strings[0]), static_cast<std::size_t>(text_slot_size - 1));
    EXPECT_STREQ(text_list_strings[1], "n");

    // The last slot has no neighbour: a long text there stays inside the array.
    text_list_count = draw_list_capacity - 1;
    queue_text(long_text.c_str(), &font, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(std::strlen(text_list_strings[draw_list_capacity - 1]), static_cast<std::size_t>(text_slot_size - 1));
}

}  // namespace
