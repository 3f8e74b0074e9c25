// The paper doll: the order of its layers by stance and weapon choice, the
// pictures each item shows, the face, creatures, and the item under the
// pointer. Every doll picture is a solid square in a colour of its own, so
// a pixel of the drawn doll tells which picture lies on top there.
#include "ui/paper_doll.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <vector>

#include "data/game_data.h"
#include "data/interface_pictures.h"
#include "gfx/draw2d.h"
#include "gfx/sprite.h"
#include "gfx/tint.h"
#include "items/held_item.h"
#include "items/item_types.h"
#include "items/items.h"
#include "support/frame_support.h"
#include "support/unit_records.h"
#include "units/character_rules.h"
#include "units/units.h"
#include "view/hover.h"

using namespace test_support;

namespace {

constexpr i32 sword = 102, two_handed_sword = 108, bow = 115, armour = 120, shield = 124, helmet = 129;
// The categories of these three types are set by hand in `wear`, not taken from
// `item_kind_of_type`.
constexpr i32 necklace = 60, bracelet = 63, arrows = 202;
// Doll pictures of those kinds (their `doll_sprite`).
constexpr i32 sword_pic = 243, two_handed_pic = 71, bow_pic = 118, armour_pic = 148, shield_pic = 207;
constexpr i32 helmet_pic = 159, necklace_pic = 152, bracelet_pic = 279, arrows_pic = 54;
constexpr i32 human_palette = 57 * 512;  // body pictures 1 (even body types) and 2 (odd)

// A pixel's colour names the picture on top there: picture n is drawn in 0x4000 + n, and none of
// the picture numbers used here gives 0x0101.
constexpr u16 colour_of(i32 picture) { return static_cast<u16>(0x4000 + picture); }
constexpr u16 background = 0x0101;

// DOLL.RES in memory: picture n is a solid square of its own colour, of
// the size given, or an empty picture.
class doll_pictures {
public:
    // Pictures never given a size are installed as empty sprites.
    void set(i32 picture, i32 size) { sizes_[picture] = size; }
    // The doll data is rebuilt as records, one per picture, each a palette16 whose colour 1 is the
    // picture's colour followed by an 8-bit square filled with index 1. Call `set` first;
    // `doll_data` points into `data_`, so this object must outlive every draw.
    void install() {
        data_.clear();
        for (i32 n = 0; n < doll_picture_count; ++n) {
            // `doll_offsets[n]` records where record n starts in the data.
            doll_offsets[n] = static_cast<i32>(data_.size());
            palette16 palette{};
            palette.colour[1] = colour_of(n);
            const u8* p = reinterpret_cast<const u8*>(&palette);
            data_.insert(data_.end(), p, p + sizeof palette);
            const auto it = sizes_.find(n);
            const std::vector<u8> sprite = it == sizes_.end() ? frame_support::solid_sprite8(0, 0, 1)
                                                              : frame_support::solid_sprite8(it->second, it->second, 1);
            data_.insert(data_.end(), sprite.begin(), sprite.end());
            // One pad byte keeps the offset of the next record even.
            if (data_.size() % 2) data_.push_back(0);
        }
        doll_data = data_.data();
        doll_data_size = static_cast<u32>(data_.size());
        // The test stops here unless `place_doll_palettes` accepts the data.
        ASSERT_EQ(place_doll_palettes(), 1);
    }
    ~doll_pictures() {
        // The globals are cleared so no later test reads the freed vector.
        doll_data = nullptr;
        doll_data_size = 0;
    }

private:
    std::map<i32, i32> sizes_;
    std::vector<u8> data_;
};

// Interface pictures: solid squares, each with a palette of its own colour.
class interface_squares {
public:
    void set(i32 image, i32 size, u16 colour) { squares_[image] = {size, colour}; }
    void install() {
        block_.clear();
        // Every entry is first marked absent, so only images given to `set` resolve.
        for (image_entry& e : image_table) e = {image_offset_none, 0};
        i32 slot = 1;
        for (const auto& [image, square] : squares_) {
            // Each entry holds the square's offset in the block and the offset of palette slot *
            // 512. Slots start at 1, so slot 0 stays all zero.
            image_table[image] = {static_cast<u32>(block_.size()), static_cast<u32>(slot * 512)};
            palettes_[slot].colour[1] = square.colour;
            ++slot;
            const std::vector<u8> sprite = frame_support::solid_sprite8(square.size, square.size, 1);
            block_.insert(block_.end(), sprite.begin(), sprite.end());
        }
        screen_block = block_.data();
        screen_block_fill = static_cast<u32>(block_.size());
        // The live palette block is kept and restored by the destructor.
        saved_palettes_ = palette_block;
        palette_block = palettes_.data();
    }
    ~interface_squares() {
        screen_block = nullptr;
        screen_block_fill = 0;
        palette_block = saved_palettes_;
    }

private:
    struct square {
        i32 size;
        u16 colour;
    };
    std::map<i32, square> squares_;
    std::vector<u8> block_;
    std::vector<palette16> palettes_ = std::vector<palette16>(palette_count);
    palette16* saved_palettes_ = nullptr;
};

class PaperDoll : public ::testing::Test {
protected:
    // The hit probe starts at (-100, -100), off the surface, so nothing is found unless a test
    // moves it. The surface is 1024 x 768 in the background colour, and the unit is a human with
    // the human palette.
    void SetUp() override {
        reset_unit_records();
        mixing_item = 0;
        hovered_doll_slot = 0;
        hit_probe = {-100, -100};
        set_surface_width(1024);
        surface.assign(1024 * 768, background);
        u = make_human(3);
        u->palette_offset = human_palette;
    }
    // The clip is put back to the whole 1024 x 768 surface for the tests that follow.
    void TearDown() override { set_clip(0, 0, 1023, 767); }

    void wear(i32 entry, i32 type) {
        i8 category = static_cast<i8>(item_kind_of_type(type));
        if (type == arrows) category = category_ammunition;
        if (type == necklace) category = category_necklace;
        if (type == bracelet) category = category_bracelet;
        // Ammunition is made as a stack of 10; every other item is made as a single item of its
        // category.
        set_unit_item_entry(u, entry, category == category_ammunition ? new_ammunition(type, 10) : new_item(category, type));
    }
    // Reads a pixel relative to the doll's origin on the 1024-wide surface.
    u16 at(i32 dx, i32 dy) const { return surface[(doll_y0 + dy) * 1024 + doll_x0 + dx]; }
    void draw() { draw_doll(surface.data(), u); }

    std::vector<u16> surface;
    unit* u = nullptr;
    doll_pictures pictures;
};

constexpr i32 E(i32 slot) { return unit_entry_equipment + slot; }
constexpr i32 W(i32 slot) { return unit_entry_worn + slot; }

struct order_case {
    const char* what;
    bool drawn;
    i8 choice;
    i8 body_type;
    std::vector<std::pair<i32, i32>> kit;  // (unit entry, type)
    std::vector<i32> back_to_front;        // the pictures drawn at the doll's origin
};

// Some expected pictures are a kind's picture plus 1 to 3, and 1 or 2 is the body. Sheathed, the
// shield is expected as `shield_pic + 1`, behind the body; drawn for melee it is `shield_pic`, in
// front.
const order_case order_cases[] = {
    {"sheathed, a sword and a shield",
     false,
     0,
     0,
     {{E(slot_main_hand), sword}, {E(slot_off_hand), shield}, {E(slot_ranged), bow}, {unit_entry_ammo, arrows},
      {E(slot_body_armour), armour}, {E(slot_helmet), helmet}, {W(0), necklace}, {W(1), bracelet}},
     {shield_pic + 1, bow_pic, arrows_pic, 1, armour_pic, necklace_pic, bracelet_pic, sword_pic, helmet_pic}},
    {"sheathed, a two-handed sword behind the body",
     false,
     0,
     0,
     {{E(slot_main_hand), two_handed_sword}, {E(slot_ranged), bow}, {E(slot_body_armour), armour}},
     {two_handed_pic, bow_pic, 1, armour_pic}},
    {"drawn for melee, a sword and a shield in front",
     true,
     0,
     0,
     {{E(slot_main_hand), sword}, {E(slot_off_hand), shield}, {E(slot_ranged), bow}, {E(slot_body_armour), armour},
      {E(slot_helmet), helmet}},
     {bow_pic, 1, armour_pic, shield_pic, sword_pic + 3, helmet_pic}},
    {"drawn for melee, a two-handed sword in front with its second picture",
     true,
     0,
     0,
     {{E(slot_main_hand), two_handed_sword}, {E(slot_body_armour), armour}},
     {1, armour_pic, two_handed_pic + 1}},
    {"drawn for melee, a second sword held",
     true,
     0,
     0,
     {{E(slot_main_hand), sword}, {E(slot_off_hand), sword}},
     {1, sword_pic + 2, sword_pic + 3}},
    {"drawn for ranged, the bow held in front and the sword plain",
     true,
     1,
     0,
     {{E(slot_main_hand), sword}, {E(slot_off_hand), shield}, {E(slot_ranged), bow}, {E(slot_body_armour), armour}},
     {shield_pic + 1, 1, armour_pic, bow_pic + 1, sword_pic}},
    {"drawn for ranged, a two-handed sword stays behind",
     true,
     1,
     0,
     {{E(slot_main_hand), two_handed_sword}, {E(slot_ranged), bow}},
     {two_handed_pic, 1, bow_pic + 1}},
    {"an odd body type shows the other body and armour",
     false,
     0,
     1,
     {{E(slot_body_armour), armour}},
     {2, armour_pic + 1}},
};

// Each picture of the expected order is a square, each smaller than the one
// drawn before it: the inner corner of each shows it only when nothing
// expected behind it was drawn over it.
TEST_F(PaperDoll, LayersAreDrawnInTheOrderOfStanceAndWeaponChoice) {
    for (const order_case& c : order_cases) {
        SCOPED_TRACE(c.what);
        // SetUp is called again for each case to get a fresh unit and surface, and a local picture
        // set replaces the fixture's.
        SetUp();
        doll_pictures pics;
        const i32 n = static_cast<i32>(c.back_to_front.size());
        // With n pictures, picture i is 8 + 4 * (n - i) square: for n = 4 that gives 24, 20, 16
        // and 12. Each square's far corner lies outside every later, smaller square.
        for (i32 i = 0; i < n; ++i) pics.set(c.back_to_front[i], 8 + 4 * (n - i));
        pics.install();
        u->flags = c.drawn ? unit_flag_weapons_drawn : 0;
        u->weapon_choice = c.choice;
        u->body_type = c.body_type;
        for (const auto& [entry, type] : c.kit) wear(entry, type);
        draw();
        for (i32 i = 0; i < n; ++i) {
            // For i = 0 with n = 4 the corner is (23, 23), which only the first picture covers.
            const i32 corner = 8 + 4 * (n - i) - 1;
            EXPECT_EQ(at(corner, corner), colour_of(c.back_to_front[i])) << "picture " << c.back_to_front[i];
        }
        // The drawn unit is recorded in `doll_unit`.
        EXPECT_EQ(doll_unit, u);
    }
}

TEST_F(PaperDoll, WornItemsSitAtTheirPlacesWithTheLeftArmsPicture) {
    // Worn entry 3 at (-3, -9) with the plain picture, 20 square; entry 4
    // (the left arm) at (-4, -9) with the second picture, 10 square, on top.
    pictures.set(bracelet_pic, 20);
    pictures.set(bracelet_pic + 1, 10);
    pictures.install();
    wear(W(worn_bracelet_3), bracelet);
    wear(W(worn_bracelet_4), bracelet);
    draw();
    // The small square covers x -4..5 and y -9..0, so (5, 0) is its corner. (6, 0) and (5, 1) fall
    // just outside it, on the big square (x -3..16, y -9..10), whose corner is (16, 10).
    EXPECT_EQ(at(5, 0), colour_of(bracelet_pic + 1));
    EXPECT_EQ(at(6, 0), colour_of(bracelet_pic));
    EXPECT_EQ(at(5, 1), colour_of(bracelet_pic));
    EXPECT_EQ(at(16, 10), colour_of(bracelet_pic));
    EXPECT_EQ(at(17, 10), background);
    EXPECT_EQ(at(16, 11), background);
}

// ---------------------------------------------------------------- under the pointer

TEST_F(PaperDoll, ThePictureDrawnLastUnderThePointerGivesItsCode) {
    pictures.set(1, 60);
    pictures.set(armour_pic, 40);
    pictures.set(helmet_pic, 10);
    pictures.install();
    wear(E(slot_body_armour), armour);
    wear(E(slot_helmet), helmet);
    struct probe {
        i32 dx, dy;
        i32 code;
    };
    // (5, 5) lies in all three squares, under the helmet, and gives 0x14. (20, 20) lies in the
    // body and the armour only and gives 0x13. (50, 50) is on the body alone and gives no code.
    for (const probe& p : {probe{5, 5, 0x14}, probe{20, 20, 0x13}, probe{50, 50, 0}}) {
        // The slot is cleared before each draw so that a miss reads 0.
        hovered_doll_slot = 0;
        hit_probe = {doll_x0 + p.dx, doll_y0 + p.dy};
        draw();
        EXPECT_EQ(hovered_doll_slot, p.code) << p.dx;
    }
}

TEST_F(PaperDoll, TheLaidItemIsNeitherDrawnNorFound) {
    pictures.set(1, 60);
    pictures.set(sword_pic, 30);
    pictures.install();
    wear(E(slot_main_hand), sword);
    // The sword being mixed is expected to be skipped, so the body's colour shows where the sword
    // would lie.
    mixing_item = u->equipment[slot_main_hand];
    hit_probe = {doll_x0 + 5, doll_y0 + 5};
    draw();
    EXPECT_EQ(hovered_doll_slot, 0);
    EXPECT_EQ(at(5, 5), colour_of(1));
    mixing_item = 0;
}

TEST_F(PaperDoll, PixelsOutsideTheDollAreNeitherDrawnNorFound) {
    // The necklace's square reaches past the doll's right edge.
    pictures.set(necklace_pic, 200);
    pictures.install();
    wear(W(worn_necklace), necklace);
    // The 200 square runs past `doll_x1`: 5 pixels beyond it nothing is drawn or found, while
    // `doll_x1` itself is found as 0x17.
    hit_probe = {doll_x1 + 5, doll_y0 + 5};
    draw();
    EXPECT_EQ(hovered_doll_slot, 0);
    EXPECT_EQ(surface[(doll_y0 + 5) * 1024 + doll_x1 + 5], background);
    hit_probe = {doll_x1, doll_y0 + 5};
    draw();
    EXPECT_EQ(hovered_doll_slot, 0x17);
}

// ---------------------------------------------------------------- face, creatures, no unit

TEST_F(PaperDoll, TheFaceIsThePortraitOrOneByBodyType) {
    interface_squares faces;
    // Portrait 5 is expected to show image 274 + 5. Portrait 0 on body type 2 shows 274 + 41 + 2 =
    // 317, and the hero with portrait 0 shows 274.
    faces.set(274, 4, 0x1111);
    faces.set(274 + 5, 4, 0x2222);
    faces.set(274 + 41 + 2, 4, 0x3333);
    faces.install();
    // No doll picture has a size, so only the face colours reach the surface.
    pictures.install();
    struct face_case {
        bool is_hero;
        u8 portrait;
        i8 body_type;
        u16 colour;
    };
    for (const face_case& c : {face_case{false, 5, 2, 0x2222}, face_case{false, 0, 2, 0x3333},
                               face_case{true, 0, 2, 0x1111}}) {
        u->portrait = c.portrait;
        u->body_type = c.body_type;
        hero = c.is_hero ? u : &units[0];
        draw();
        // The face is read at doll offset (18, 11).
        EXPECT_EQ(at(18, 11), c.colour) << int{c.portrait} << " " << c.is_hero;
    }
}

TEST_F(PaperDoll, ACreatureShowsOnePictureAndNoCodes) {
    pictures.set(16, 20);
    pictures.set(2, 30);
    pictures.set(1, 40);
    pictures.install();
    u->kind = kind_creature | 'B';
    wear(E(slot_main_hand), sword);
    hit_probe = {doll_x0 + 1, doll_y0 + 1};
    struct creature_case {
        i8 body_type;
        i8 action;
        i32 picture;
    };
    // Body type 16 shows picture 16 whatever its action. Type 24 shows 16 while rising and 2 while
    // standing, and type 5 shows 1. The worn sword adds no picture and no code, even under the
    // probe at (1, 1).
    for (const creature_case& c : {creature_case{16, 0, 16}, creature_case{24, action_rise, 16},
                                   creature_case{24, action_stand, 2}, creature_case{5, 0, 1}}) {
        // The surface is cleared for each case so that an earlier case's picture cannot be read.
        surface.assign(surface.size(), background);
        u->body_type = c.body_type;
        u->action = c.action;
        draw();
        EXPECT_EQ(at(0, 0), colour_of(c.picture)) << int{c.body_type};
        EXPECT_EQ(hovered_doll_slot, 0);
    }
}

TEST_F(PaperDoll, AnUnknownColourVariantAndNoUnitDrawNoBody) {
    pictures.set(0, 10);
    pictures.install();
    // Both this offset and -512 lie outside the palette table, and the test expects only picture 0
    // at the origin.
    u->palette_offset = 300 * 512;  // beyond the table
    draw();
    EXPECT_EQ(at(0, 0), colour_of(0));
    u->palette_offset = -512;
    draw();
    EXPECT_EQ(at(0, 0), colour_of(0));

    surface.assign(surface.size(), background);
    // With no unit, `doll_unit` is cleared and nothing is drawn at the origin.
    draw_doll(surface.data(), nullptr);
    EXPECT_EQ(doll_unit, nullptr);
    EXPECT_EQ(at(0, 0), background);
}

}  // namespace
