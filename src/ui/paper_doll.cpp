#include "ui/paper_doll.h"

#include "data/game_data.h"
#include "gfx/draw2d.h"
#include "gfx/sprite.h"
#include "items/held_item.h"
#include "items/item_types.h"
#include "items/items.h"
#include "ui/hit_test.h"
#include "ui/interface_queue.h"
#include "units/units.h"
#include "view/hover.h"

unit* doll_unit = nullptr;

namespace {

// The hit codes the doll's item pictures answer.
constexpr i32 doll_code_equipment = hit_first_equipment;  // + equipment slot 0-4
constexpr i32 doll_code_ammunition = hit_ammunition;
constexpr i32 doll_code_worn = hit_first_worn;  // + worn slot 0-4

// Body pictures of the colour variants the doll pictures hold.
constexpr std::array<i16, doll_body_picture_count> body_picture_table() {
    std::array<i16, doll_body_picture_count> t{};
    t[28] = 27;
    t[29] = 331;
    t[57] = 1;
    t[59] = 3;
    t[105] = 22;
    t[122] = 288;
    t[247] = 31;
    return t;
}

}  // namespace

const std::array<i16, doll_body_picture_count> doll_body_pictures = body_picture_table();

const doll_worn_place doll_worn_places[worn_slot_count] = {
    {0, 0, doll_code_worn + 0}, {0, 0, doll_code_worn + 1}, {0, 0, doll_code_worn + 2},
    {-3, -9, doll_code_worn + 3}, {-4, -9, doll_code_worn + 4},
};

namespace {

constexpr i32 screen_right = 1023, screen_bottom = 767;
constexpr i32 frame_image = 3;
constexpr i32 face_first_image = 274;
constexpr i32 face_unknown_first = 41;  // + body type: a member without a portrait
constexpr i32 face_dx = 18, face_dy = 11;
// The doll draws forms from here on behind the body when sheathed: the
// two-handed weapons.
constexpr u8 doll_two_handed_form = 10;
constexpr i32 creature_picture = 16;
constexpr i32 creature_body_plain = 16, creature_body_rising = 24;
constexpr i32 creature_down_picture = 2;
constexpr i32 variant_second_hand = 1, variant_held = 2, variant_other_body = 3;

// The pointer lies on the doll: a picture's pixels outside the doll's
// rectangle are never drawn, so they are never under the pointer either.
bool probe_on_doll() {
    return hit_probe.x >= doll_x0 && hit_probe.x <= doll_x1 && hit_probe.y >= doll_y0 && hit_probe.y <= doll_y1;
}

// Draws doll picture p at (x, y); a picture with a code reports it when an
// opaque pixel of it lies under the pointer.
void draw_picture(u16* surface, i32 p, i32 x, i32 y, i32 code) {
    const rle_sprite8* sprite = doll_sprite(p);
    const palette16* palette = doll_palette(p);
    if (sprite == nullptr || palette == nullptr) return;
    draw_sprite8(surface, sprite, palette, x, y);
    if (code != 0 && probe_on_doll() && hit_test_sprite8(sprite, x, y)) hovered_doll_slot = code;
}

// The item of an entry as the doll shows it: not the laid item, nothing for
// an entry that names no item in use.
const baseobject* shown_item(u16 index) {
    const baseobject* item = item_at(index);
    if (item == nullptr || item_is_free(item) || index == mixing_item) return nullptr;
    return item;
}

u8 form_of(u16 index) {
    const baseobject* item = item_at(index);
    return item ? item_type_row(item->type).form : 0;
}

// Draws the item with its kind's doll picture + variant.
void draw_item(u16* surface, u16 index, i32 variant, i32 x, i32 y, i32 code) {
    if (const baseobject* item = shown_item(index))
        draw_picture(surface, item_type_row(item->type).doll_sprite + variant, x, y, code);
}

i32 body_picture_of(const unit* u) {
    const i32 palette = u->palette_offset / 512;
    if (u->palette_offset < 0 || palette >= doll_body_picture_count) return 0;
    return doll_body_pictures[palette];
}

i32 creature_picture_of(const unit* u, i32 body) {
    if (u->body_type == creature_body_plain) return creature_picture;
    if (u->body_type == creature_body_rising) return u->action == action_rise ? creature_picture : creature_down_picture;
    return body;
}

// A shield in front shows its plain picture, a second weapon its held one.
void draw_off_hand_in_front(u16* surface, u16 index, i32 x, i32 y) {
    const baseobject* item = shown_item(index);
    if (item == nullptr || item_type_row(item->type).doll_sprite == 0) return;
    i32 variant = 0;
    if (item->category != category_shield) variant = item_type_row(item->type).form == 0 ? variant_second_hand : variant_held;
    draw_item(surface, index, variant, x, y, doll_code_equipment + slot_off_hand);
}

void draw_sheathed(u16* surface, const unit* u, i32 body, i32 x, i32 y) {
    const u16 main = u->equipment[slot_main_hand];
    const bool two_handed = form_of(main) >= doll_two_handed_form;
    if (two_handed) draw_item(surface, main, 0, x, y, doll_code_equipment + slot_main_hand);
    draw_item(surface, u->equipment[slot_off_hand], variant_second_hand, x, y, doll_code_equipment + slot_off_hand);
    draw_item(surface, u->equipment[slot_ranged], 0, x, y, doll_code_equipment + slot_ranged);
    draw_doll_body(surface, body, x, y);
    if (!two_handed) draw_item(surface, main, 0, x, y, doll_code_equipment + slot_main_hand);
}

void draw_drawn(u16* surface, const unit* u, i32 body, i32 x, i32 y) {
    const u16 main = u->equipment[slot_main_hand], off = u->equipment[slot_off_hand];
    const u16 ranged = u->equipment[slot_ranged];
    const u8 form = form_of(main);
    const bool two_handed = form >= doll_two_handed_form;
    const bool ranged_choice = u->weapon_choice == 1;
    if (ranged_choice) {
        draw_item(surface, off, variant_second_hand, x, y, doll_code_equipment + slot_off_hand);
        if (two_handed) draw_item(surface, main, 0, x, y, doll_code_equipment + slot_main_hand);
    } else {
        draw_item(surface, ranged, 0, x, y, doll_code_equipment + slot_ranged);
    }
    draw_doll_body(surface, body, x, y);
    if (ranged_choice) draw_item(surface, ranged, variant_second_hand, x, y, doll_code_equipment + slot_ranged);
    else draw_off_hand_in_front(surface, off, x, y);
    if (two_handed && ranged_choice) return;
    i32 variant = 0;
    if (!ranged_choice && form >= 1 && form < doll_two_handed_form) variant = variant_other_body;
    else if (!ranged_choice && two_handed) variant = variant_second_hand;
    draw_item(surface, main, variant, x, y, doll_code_equipment + slot_main_hand);
}

}  // namespace

void draw_doll(u16* surface, unit* u) {
    doll_unit = u;
    set_clip(doll_x0, doll_y0, doll_x1, doll_y1);
    draw_interface_image(surface, frame_image, 0, 0);  // repaints the doll's background
    if (u != nullptr) {
        const i32 body = body_picture_of(u);
        if (unit_is_creature(u)) {
            draw_picture(surface, creature_picture_of(u, body), doll_x0, doll_y0, 0);
        } else {
            const i32 own_body = body + (u->body_type & 1);
            if (u->flags & unit_flag_weapons_drawn) draw_drawn(surface, u, own_body, doll_x0, doll_y0);
            else draw_sheathed(surface, u, own_body, doll_x0, doll_y0);
            draw_item(surface, u->equipment[slot_helmet], 0, doll_x0, doll_y0, doll_code_equipment + slot_helmet);
        }
    }
    set_clip(0, 0, screen_right, screen_bottom);
}

void draw_doll_body(u16* surface, i32 body_picture, i32 x, i32 y) {
    const unit* u = doll_unit;
    if (u == nullptr) return;
    draw_item(surface, u->ammo, 0, x, y, doll_code_ammunition);
    draw_picture(surface, body_picture, x, y, 0);
    i32 face = u->portrait;
    if (u != hero && face == 0) face = face_unknown_first + u->body_type;
    draw_interface_image(surface, face_first_image + face, x + face_dx, y + face_dy);
    draw_item(surface, u->equipment[slot_body_armour], u->body_type & 1, x, y, doll_code_equipment + slot_body_armour);
    for (i32 i = 0; i < worn_slot_count; ++i) {
        const doll_worn_place& place = doll_worn_places[i];
        const i32 variant = (i == worn_bracelet_2 || i == worn_bracelet_4) ? 1 : 0;  // the left arm
        draw_item(surface, u->worn[i], variant, x + place.dx, y + place.dy, place.code);
    }
}
