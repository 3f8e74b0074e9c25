/*
 * Tests draw_unit and draw_unit_shadow for human figures made of layered pictures, and for
 * creatures. Most tests build a frame with lf::add_human_frame, equip a unit through the
 * UnitFigure fixture, draw it at (300, 200), and read pixels, hover and see-through globals. Layer
 * order is checked with staircase frames: nested runs on one row whose visible bands show the
 * order in which the layers were drawn. Other tests cover rescaled bodies, translucency outside
 * the main pass, phantoms, paused attack targets, tint exceptions, see-through collection, shadow
 * layers, selection markers, and whether the merged opaque picture matches direct drawing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gfx/colour_tables.h"
#include "gfx/draw2d.h"
#include "gfx/shadow.h"
#include "gfx/sprite.h"
#include "gfx/tint.h"
#include "items/item_types.h"
#include "shell/game_modes.h"
#include "shell/game_state.h"
#include "support/location_fixture.h"
#include "support/unit_records.h"
#include "ui/panels.h"
#include "ui/selection.h"
#include "units/units.h"
#include "view/camera.h"
#include "view/daylight.h"
#include "view/hover.h"
#include "view/location_view.h"
#include "view/unit_figure.h"
#include "world/cell_map.h"
#include "world/travel.h"

namespace lf = location_fixture;

namespace {

// Item types of the built-in table and the figure layers their forms name.
constexpr i32 sword = 101;    // form 1
constexpr i32 axe = 104;      // form 5
constexpr i32 bow = 115;      // form 19
constexpr i32 armour = 120;   // form 23
constexpr i32 shield = 125;   // form 27
constexpr i32 helmet = 130;   // form 39
constexpr i32 dagger = 100;   // form 0: no figure layer
constexpr i32 body_slot = 9;  // the unit's own palette
constexpr i32 figure_x = 300, figure_y = 200;

// Gives the palette slot the test expects palette_of to report for the item's doll palette,
// computed as doll_palette / 512.
i32 doll_slot(i32 type) { return static_cast<i32>(item_type_row(type).doll_palette / 512); }
i32 form(i32 type) { return item_type_row(type).form; }

struct equipment {
    i32 main = 0, ranged = 0, body = 0, head = 0, off = 0;
};

u16 equip(i32 type) {
    // A type of 0 stands for an empty slot, and the slot is given the value 0.
    if (type == 0) return 0;
    // The bow, armour, helmet and shield get their own categories. Any other type, such as the axe
    // or the dagger, is made as a melee item.
    const i8 category = type == bow ? category_ranged : type == armour ? category_body_armour
                        : type == helmet ? category_helmet : type == shield ? category_shield : category_melee;
    return test_support::new_item(category, type);
}

// The layers an equipment could show: every body layer and, for each piece,
// every layer counted from its form.
std::vector<i32> candidate_layers(const equipment& e) {
    // Layer 0 plus layers 49-55, which are the body layers 48 + b for body types 1-7.
    std::vector<i32> layers{0};
    for (i32 b = 1; b < 8; ++b) layers.push_back(48 + b);
    for (i32 type : {e.main, e.ranged, e.body, e.head, e.off})
        if (type != 0)
            for (i32 d : {0, 1, 2, 3, 6}) layers.push_back(form(type) + d);
    return layers;
}

// A frame in which each expected layer is a run on row 0 of a width that
// falls with its place in the order, so that each shows as its own band only
// when drawn in that order; every other layer is a wide run that shows
// wherever it is drawn.
u32 staircase_frame(const std::vector<i32>& candidates, const std::vector<i32>& expected) {
    std::vector<lf::layer_picture> layers;
    const i32 n = static_cast<i32>(expected.size());
    for (i32 layer : candidates) {
        i32 width = 200;
        for (i32 k = 0; k < n; ++k)
            if (expected[k] == layer) width = 4 * (n - k);
        // Only the first listing of a layer is kept, so a duplicate cannot replace its staircase
        // width with 200.
        const bool listed = std::any_of(layers.begin(), layers.end(),
                                        [layer](const lf::layer_picture& l) { return l.layer == layer; });
        if (!listed) layers.push_back({layer, lf::solid8(width, 1, static_cast<u8>(layer))});
    }
    return lf::add_human_frame(layers);
}

class UnitFigure : public ::testing::Test {
protected:
    void SetUp() override {
        lf::reset();
        lf::make_group(0, 0, 1);
        // Most tests expect the main pass. TearDown sets the global back to 0.
        view_main_pass = 1;
    }
    void TearDown() override { view_main_pass = 0; }

    unit* human(const equipment& e, u32 frame) {
        // The unit is number 1 at cell (40, 40) in group 0, with the body palette.
        unit* u = lf::add_human(1, 40, 40, frame, lf::palette(body_slot));
        u->group_index = 0;
        u->equipment[slot_main_hand] = equip(e.main);
        u->equipment[slot_ranged] = equip(e.ranged);
        u->equipment[slot_body_armour] = equip(e.body);
        u->equipment[slot_helmet] = equip(e.head);
        u->equipment[slot_off_hand] = equip(e.off);
        return u;
    }
};

struct layer_seen {
    i32 layer;
    char source;  // 'b' body, 'w' weapon, 'a' armour, 'h' helmet, 's' shield
};

struct order_case {
    const char* name;
    i32 facing;
    bool drawn;
    i8 choice;
    equipment gear;
    i32 body_type;
    std::vector<layer_seen> order;
};

// Gives the palette slot each source is expected to use; weapon layers are expected in slot 2.
i32 source_slot(char source) {
    switch (source) {
    case 'b': return body_slot;
    case 'w': return 2;
    case 'a': return doll_slot(armour);
    case 'h': return doll_slot(helmet);
    default: return doll_slot(shield);
    }
}

TEST_F(UnitFigure, LayersFollowTheFacingAndTheWeaponStance) {
    const i32 f_sword = form(sword), f_axe = form(axe), f_bow = form(bow);
    const i32 f_armour = form(armour), f_shield = form(shield), f_helmet = form(helmet);
    const order_case cases[] = {
        {"facing south, sword drawn, shield: held things over the helmet", 6, true, 0,
         {sword, 0, armour, helmet, shield}, 0,
         {{0, 'b'}, {f_armour, 'a'}, {f_helmet, 'h'}, {f_sword, 'w'}, {f_shield, 's'}}},
        {"facing west, the same: held things under the helmet", 0, true, 0,
         {sword, 0, armour, helmet, shield}, 0,
         {{0, 'b'}, {f_armour, 'a'}, {f_shield, 's'}, {f_sword, 'w'}, {f_helmet, 'h'}}},
        {"sheathed with the bow chosen: sword and bow carried", 2, false, 1,
         {sword, bow, 0, 0, 0}, 0,
         {{0, 'b'}, {f_sword + 1, 'w'}, {f_bow + 1, 'w'}}},
        {"bow drawn: sword and shield carried", 4, true, 1,
         {sword, bow, 0, 0, shield}, 0,
         {{0, 'b'}, {f_bow, 'w'}, {f_sword + 1, 'w'}, {f_shield + 6, 's'}}},
        {"sword drawn with the bow chosen as melee: bow carried", 6, true, 0,
         {sword, bow, 0, 0, 0}, 0,
         {{0, 'b'}, {f_bow + 1, 'w'}, {f_sword, 'w'}}},
        {"two weapons drawn facing south-east", 5, true, 0,
         {sword, 0, 0, 0, axe}, 0,
         {{0, 'b'}, {f_sword, 'w'}, {f_axe + 2, 'w'}}},
        {"two weapons sheathed facing south-west", 7, false, 0,
         {sword, 0, 0, 0, axe}, 0,
         {{0, 'b'}, {f_sword + 1, 'w'}, {f_axe + 3, 'w'}}},
        {"shield sheathed facing north-east", 3, false, 0,
         {0, 0, 0, 0, shield}, 0,
         {{0, 'b'}, {f_shield + 6, 's'}}},
        {"body type 3 has its own body layer", 6, false, 0, {}, 3, {{51, 'b'}}},
        {"body type 9 has no figure of its own: body type 0's", 6, false, 0, {}, 9, {{0, 'b'}}},
        {"a weapon without a form shows nothing", 6, false, 0, {dagger, 0, 0, 0, 0}, 0, {{0, 'b'}}},
    };
    for (const order_case& c : cases) {
        lf::reset();
        std::vector<i32> expected;
        for (const layer_seen& l : c.order) expected.push_back(l.layer);
        const u32 frame = staircase_frame(candidate_layers(c.gear), expected);
        unit* u = human(c.gear, frame);
        u->facing = static_cast<i8>(c.facing);
        u->flags = c.drawn ? unit_flag_weapons_drawn : 0;
        u->weapon_choice = c.choice;
        u->body_type = static_cast<i8>(c.body_type);
        view_main_pass = 1;
        draw_unit(lf::frame().data(), u, figure_x, figure_y);
        const i32 n = static_cast<i32>(c.order.size());
        for (i32 k = 0; k < n; ++k) {
            // Place k is read at x = 4 * (n - k) - 1, the right edge of its band: with n = 3 that
            // is 11, 7 and 3.
            const u16 seen = lf::pixel(figure_x + 4 * (n - k) - 1, figure_y);
            EXPECT_EQ(lf::index_of(seen), c.order[k].layer) << c.name << ": place " << k;
            EXPECT_EQ(lf::palette_of(seen), source_slot(c.order[k].source)) << c.name << ": place " << k;
        }
        // Every unexpected layer is 200 wide, so if any of them were drawn it would show somewhere
        // past the bands.
        for (i32 x = 4 * n; x < 200; ++x)
            ASSERT_EQ(lf::pixel(figure_x + x, figure_y), lf::background) << c.name << ": a layer not expected shows";
    }
}

// A body covering the whole 256 x 150 figure.
u32 full_body_frame(i32 layer = 0) { return lf::add_human_frame({{layer, lf::solid8(256, 150, 7)}}); }

struct box {
    // The start values ensure that a box with no drawn pixel keeps x1 == -1; the phantom test
    // relies on this.
    i32 x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
};
box drawn_box() {
    box b;
    // Scans the whole 1024 x 768 frame for pixels that differ from the background.
    for (i32 y = 0; y < 768; ++y)
        for (i32 x = 0; x < 1024; ++x)
            if (lf::pixel(x, y) != lf::background) {
                b.x0 = std::min(b.x0, x);
                b.y0 = std::min(b.y0, y);
                b.x1 = std::max(b.x1, x);
                b.y1 = std::max(b.y1, y);
            }
    return b;
}

struct scale_case {
    i32 body_type;
    i32 width, height;  // of the 256 x 150 figure rescaled
    i32 dx, dy;         // where it moves so that its feet stay put
};

TEST_F(UnitFigure, ARescaledFigureKeepsItsFeetInPlace) {
    // 150 x 1.02f is just below 153: the product is truncated, not rounded.
    for (const scale_case& c : {scale_case{3, 243, 142, 6, 8}, {4, 258, 152, -1, -2}, {0, 256, 150, 0, 0}}) {
        lf::reset();
        // Body type 0 draws layer 0; other body types draw layer 48 + type, for example 51 for
        // type 3.
        unit* u = human({}, full_body_frame(c.body_type == 0 ? 0 : 48 + c.body_type));
        u->body_type = static_cast<i8>(c.body_type);
        u->scale = 1;
        view_main_pass = 1;
        draw_unit(lf::frame().data(), u, figure_x, figure_y);
        const box b = drawn_box();
        EXPECT_EQ(b.x0, figure_x + c.dx) << "body type " << c.body_type;
        EXPECT_EQ(b.y0, figure_y + c.dy) << "body type " << c.body_type;
        EXPECT_EQ(b.x1 - b.x0 + 1, c.width) << "body type " << c.body_type;
        EXPECT_EQ(b.y1 - b.y0 + 1, c.height) << "body type " << c.body_type;
    }
}

TEST_F(UnitFigure, OutsideTheMainPassTheFigureIsHalfTranslucent) {
    unit* u = human({}, full_body_frame());
    view_main_pass = 0;
    draw_unit(lf::frame().data(), u, figure_x, figure_y);
    const u16 s = lf::colour(body_slot, 7);
    EXPECT_EQ(lf::pixel(figure_x + 10, figure_y + 10),
              static_cast<u16>(half_colour_table[s] + half_colour_table[lf::background]));
    view_main_pass = 1;
    draw_unit(lf::frame().data(), u, figure_x, figure_y);
    EXPECT_EQ(lf::pixel(figure_x + 10, figure_y + 10), s);
}

TEST_F(UnitFigure, APhantomShowsOnlyAtNightOrUnderAFixedTint) {
    unit* u = human({}, full_body_frame());
    u->flags = unit_flag_phantom;
    hit_probe = {figure_x + 5, figure_y + 5};
    night = 0;
    draw_unit(lf::frame().data(), u, figure_x, figure_y);
    // Nothing is drawn, the unit is not hovered, and at 531 it is not collected even on a
    // see-through cell.
    EXPECT_EQ(drawn_box().x1, -1) << "nothing drawn at noon";
    EXPECT_EQ(hovered_unit, 0);
    see_through_count = 0;
    cell_at(u->row, u->col) |= cell_see_through;
    draw_unit(lf::frame().data(), u, figure_x, figure_y);
    EXPECT_EQ(see_through_count, 0) << "not even collected";

    night = 1;
    draw_unit(lf::frame().data(), u, figure_x, figure_y);
    EXPECT_EQ(lf::pixel(figure_x + 10, figure_y + 10),
              static_cast<u16>(half_colour_table[lf::colour(body_slot, 7)] + half_colour_table[lf::background]))
        << "translucent even in the main pass";
    EXPECT_EQ(hovered_unit, 2);
    night = 0;
    location_tint = 0x00010203;
    // The frame is cleared so pixels left from the night draw cannot satisfy the check.
    std::fill(lf::frame().begin(), lf::frame().end(), lf::background);
    draw_unit(lf::frame().data(), u, figure_x, figure_y);
    EXPECT_NE(lf::pixel(figure_x + 10, figure_y + 10), lf::background);
}

TEST_F(UnitFigure, APausedAttackTargetBlinksInEveryLayer) {
    unit* attacker = lf::add_human(0, 30, 30, full_body_frame(), lf::palette(1));
    unit* target = human({sword, 0, 0, helmet, 0}, lf::add_human_frame({{0, lf::solid8(30, 2, 7)},
                                                                         {form(helmet), lf::solid8(20, 2, 8)},
                                                                         {form(sword), lf::solid8(10, 2, 9)}}));
    target->flags = unit_flag_weapons_drawn;
    selection[0] = attacker;
    attacker->mode = order_attack;
    attacker->target = static_cast<i16>(unit_id_of(target));
    game_paused = 1;
    for (i32 tick : {4, 5, 6, 7, 8, 11, 12}) {
        game_ticks = tick;
        draw_unit(lf::frame().data(), target, figure_x, figure_y);
        // Blinking goes with bit 2 of the tick: ticks 4-7 and 12 blink, while 8 and 11 do not. In
        // every layer the blinking pixel's palette is slot 243.
        const bool blinking = (tick & 4) != 0;
        for (i32 x : {25, 15, 5}) {
            const u16 seen = lf::pixel(figure_x + x, figure_y);
            EXPECT_EQ(lf::palette_of(seen) == 243, blinking) << "tick " << tick << " column " << x;
        }
    }
    game_paused = 0;
    game_ticks = 4;
    draw_unit(lf::frame().data(), target, figure_x, figure_y);
    EXPECT_EQ(lf::palette_of(lf::pixel(figure_x + 25, figure_y)), body_slot) << "only while paused";
}

TEST_F(UnitFigure, UntintedCellsAndTheCreationSheetSkipTheTint) {
    unit* u = human({}, full_body_frame());
    global_tint = pack_tint(-50, -50, -50);
    const u16 tinted = tinted_palette(lf::palette(body_slot))->colour[7];
    ASSERT_NE(tinted, lf::colour(body_slot, 7));
    draw_unit(lf::frame().data(), u, figure_x, figure_y);
    // Normally the global tint applies.
    EXPECT_EQ(lf::pixel(figure_x + 1, figure_y + 1), tinted);
    cell_at(u->row, u->col) |= cell_untinted;
    draw_unit(lf::frame().data(), u, figure_x, figure_y);
    EXPECT_EQ(lf::pixel(figure_x + 1, figure_y + 1), lf::colour(body_slot, 7));
    cell_at(u->row, u->col) &= ~cell_untinted;
    game_mode = mode_new_hero;
    view_main_pass = 0;
    draw_unit(lf::frame().data(), u, figure_x, figure_y);
    // The draw before this one left the untinted colour here. A translucent draw that gives half +
    // half of that same colour shows that the creation sheet draws the figure untinted as well.
    EXPECT_EQ(lf::pixel(figure_x + 1, figure_y + 1),
              static_cast<u16>(half_colour_table[lf::colour(body_slot, 7)] + half_colour_table[lf::colour(body_slot, 7)]));
}

TEST_F(UnitFigure, ACreatureDrawsItsOwnFrameOpaqueAndTheDeadGiantDragonNothing) {
    lf::creature_frame_data frame;
    frame.picture = lf::solid8(40, 30, 3);
    lf::set_creature_set(4, {frame});
    lf::set_creature_set(15, {frame});
    unit* wolf = lf::add_creature(1, 'W', 4, 40, 40, 0, lf::palette(6));
    view_main_pass = 0;
    // The probe is on the bottom-right pixel of the 40 x 30 picture, so the wolf is hovered.
    hit_probe = {figure_x + 39, figure_y + 29};
    draw_unit(lf::frame().data(), wolf, figure_x, figure_y);
    EXPECT_EQ(lf::pixel(figure_x, figure_y), lf::colour(6, 3)) << "opaque in every pass";
    EXPECT_EQ(hovered_unit, 2);

    unit* dragon = lf::add_creature(2, 'X', 15, 40, 42, 0, lf::palette(6));
    std::fill(lf::frame().begin(), lf::frame().end(), lf::background);
    draw_unit(lf::frame().data(), dragon, figure_x, figure_y);
    EXPECT_NE(lf::pixel(figure_x, figure_y), lf::background) << "alive";
    // Type 15 with kind 'X' draws nothing once removed and dead, and nothing while dying.
    for (auto [kind, action] : {std::pair<u8, i8>{'X' | kind_removed, action_dead}, {'X', action_dying}}) {
        dragon->kind = kind;
        dragon->action = action;
        std::fill(lf::frame().begin(), lf::frame().end(), lf::background);
        draw_unit(lf::frame().data(), dragon, figure_x, figure_y);
        EXPECT_EQ(lf::pixel(figure_x, figure_y), lf::background) << "dead or dying";
    }
}

TEST_F(UnitFigure, HeroGroupMembersOnSeeThroughCellsAreCollectedInTheMainPass) {
    unit* member = human({}, full_body_frame());
    unit* stranger = lf::add_human(2, 40, 44, full_body_frame(), lf::palette(body_slot));
    stranger->group_index = 3;
    cell_at(member->row, member->col) |= cell_see_through;
    cell_at(stranger->row, stranger->col) |= cell_see_through;
    see_through_count = 0;
    draw_unit(lf::frame().data(), member, figure_x, figure_y);
    draw_unit(lf::frame().data(), stranger, figure_x, figure_y);
    // Only the member of the hero's group 0 is collected; the stranger in group 3 is not.
    ASSERT_EQ(see_through_count, 1);
    EXPECT_EQ(see_through_units[0], member);
    view_main_pass = 0;
    draw_unit(lf::frame().data(), member, figure_x, figure_y);
    // Outside the main pass the count stays 1.
    EXPECT_EQ(see_through_count, 1) << "the redraw collects nothing";
}

// ---------------------------------------------------------------- shadows

// Shadow layer L is one row at `row` L below the origin, so the darkened rows
// tell which layers were added.
std::vector<i32> shadow_rows_after(unit* u) {
    // Clears the frame, collects this unit's shadow spans, and applies them. It then lists which
    // of the 64 rows below the unit's screen origin were darkened.
    std::fill(lf::frame().begin(), lf::frame().end(), lf::background);
    shadow_begin();
    draw_unit_shadow(u);
    apply_shadow_spans(lf::frame().data());
    std::vector<i32> rows;
    const i32 x = u->sprite_x + view_offset_x;
    for (i32 r = 0; r < 64; ++r)
        if (lf::pixel(x, u->sprite_y + view_offset_y + r) != lf::background) rows.push_back(r);
    return rows;
}

u32 frame_with_shadow_rows(const std::vector<i32>& layers) {
    std::vector<lf::layer_picture> shadows;
    // Each layer gets a 4 x 1 mask whose row offset is the layer number itself, so a darkened row
    // names its layer.
    for (i32 layer : layers) shadows.push_back({layer, lf::solid_mask(4, 1), layer});
    return lf::add_human_frame({}, shadows);
}

TEST_F(UnitFigure, ShadowLayersFollowTheStanceAndArmourCastsNone) {
    const i32 f_sword = form(sword), f_bow = form(bow), f_shield = form(shield), f_helmet = form(helmet);
    const i32 f_armour = form(armour);
    std::vector<i32> every{0};
    for (i32 f : {f_sword, f_bow, f_shield, f_helmet, f_armour})
        for (i32 d : {0, 1, 2, 3, 6})
            if (f + d < 64) every.push_back(f + d);
    unit* u = human({sword, bow, armour, helmet, shield}, frame_with_shadow_rows(every));
    lf::look_at(0, 32);
    u->sprite_x = 300;
    u->sprite_y = 300;
    u->flags = unit_flag_weapons_drawn;
    u->weapon_choice = 0;
    // With the sword drawn, the bow is carried at +1. The armour's form never shows, because
    // armour casts no shadow.
    EXPECT_EQ(shadow_rows_after(u), (std::vector<i32>{0, f_sword, f_bow + 1, f_shield, f_helmet}));
    u->weapon_choice = 1;
    // With the bow chosen, the sword is carried at +1 and the shield at +6.
    EXPECT_EQ(shadow_rows_after(u), (std::vector<i32>{0, f_sword + 1, f_bow, f_shield + 6, f_helmet}));
    u->flags = 0;
    u->weapon_choice = 0;
    EXPECT_EQ(shadow_rows_after(u), (std::vector<i32>{0, f_sword + 1, f_bow + 1, f_shield + 6, f_helmet}));
    u->flags = unit_flag_phantom;
    EXPECT_TRUE(shadow_rows_after(u).empty()) << "a phantom casts no shadow";
}

}  // namespace

namespace {

TEST_F(UnitFigure, TheRedrawOfASelectedMemberShowsItsMarkerUnderItsFeet) {
    lf::set_interface_image(178, lf::solid8(8, 8, 3), lf::palette(32));
    unit* u = human({}, lf::add_human_frame({{0, lf::solid8(30, 30, 7), 20}}));
    selection[0] = u;
    ASSERT_TRUE(is_selected(u));
    view_main_pass = 0;
    draw_unit(lf::frame().data(), u, figure_x, figure_y);
    // Outside the main pass, a selected unit shows the 8 x 8 marker (index 3, slot 32) blended
    // half and half with the background at this pixel.
    EXPECT_EQ(lf::pixel(figure_x + 1, figure_y + 1),
              static_cast<u16>(half_colour_table[lf::colour(32, 3)] + half_colour_table[lf::background]));
    view_main_pass = 1;
    std::fill(lf::frame().begin(), lf::frame().end(), lf::background);
    draw_unit(lf::frame().data(), u, figure_x, figure_y);
    EXPECT_EQ(lf::pixel(figure_x + 1, figure_y + 1), lf::background) << "not in the main pass";
}

}  // namespace

namespace {

// The opaque figure is drawn from its kept picture, whose runs are merged;
// it must give the pixels its composed picture gives, also where the clip
// cuts it.
TEST_F(UnitFigure, AnOpaqueFigureGivesThePixelsOfItsComposedPicture) {
    const u32 frame = lf::add_human_frame({{0, lf::rows8({"..abcdefgh..ij", ".klmnopqrstuvwxyz", "abc...def"}), 3},
                                           {form(helmet), lf::rows8({".XY.", "ZZZZZZ"}), 4},
                                           {form(sword), lf::solid8(140, 2, 9), 0}});
    unit* u = human({sword, 0, 0, helmet, 0}, frame);
    u->flags = unit_flag_weapons_drawn;
    // Positions include one fully on screen and ones cut off at the left, at the bottom-right and
    // at the top.
    for (auto [x, y] : {std::pair{300, 200}, {-5, 200}, {1010, 766}, {100, -4}}) {
        // The fields are listed as x0, x1, y0, y1, and set_clip takes x0, y0, x1, y1. The second
        // clip also cuts 140 columns on the left and the rows below 708.
        for (const clip_rectangle clip : {clip_rectangle{0, 1023, 0, 767}, clip_rectangle{140, 1023, 0, 708}}) {
            set_clip(clip.x0, clip.y0, clip.x1, clip.y1);
            std::fill(lf::frame().begin(), lf::frame().end(), lf::background);
            draw_unit(lf::frame().data(), u, x, y);
            const std::vector<u16> direct = lf::frame();
            std::vector<u8> picture(compose_sprite_max_bytes);
            // compose_build_sprite takes no unit, so it builds from what the draw_unit just before
            // it composed; it must come right after that call.
            compose_build_sprite(picture.data());
            std::fill(lf::frame().begin(), lf::frame().end(), lf::background);
            draw_sprite16(lf::frame().data(), reinterpret_cast<const rle_sprite16*>(picture.data()), x, y);
            EXPECT_EQ(direct, lf::frame()) << "at (" << x << ", " << y << ")";
        }
    }
    // The clip is global, so it is set back to the full screen.
    set_clip(0, 0, 1023, 767);
}

}  // namespace
