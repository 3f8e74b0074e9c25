/*
 * Draws a unit at a screen point and adds its shadow to the shadow pass. draw_unit first sets
 * file-scope state: the position, whether layers skip the tint, whether the unit blinks, and the
 * body palette. It then blits a creature's ready picture, or composes a human. A human gets an
 * optional selection marker, then its body and body armour, then the equipment codes of
 * `figure_layer_order` for its facing, each layer taking the palette use_palette chose just before
 * it. The finished recipe may shift the origin, then is drawn and hit-tested to record the hovered
 * unit. Shadows repeat the equipment choices without palettes.
 */
#include "view/unit_figure.h"

#include "data/game_clock.h"
#include "data/game_state.h"
#include "data/interface_pictures.h"
#include "data/settings.h"
#include "gfx/kept_sprites.h"
#include "gfx/shadow.h"
#include "gfx/sprite.h"
#include "gfx/tint.h"
#include "items/item_types.h"
#include "items/items.h"
#include "ui/panels.h"
#include "ui/selection.h"
#include "units/units.h"
#include "view/camera.h"
#include "view/daylight.h"
#include "view/figure_pictures.h"
#include "view/ground.h"
#include "view/hover.h"
#include "view/location_view.h"
#include "view/unit_frames.h"
#include "world/cell_map.h"
#include "world/travel.h"

// Each row names all five codes, so every facing composes each equipment group once; compose_human
// sends a facing outside 0-7 to row 0.
const u8 figure_layer_order[8][figure_layer_codes] = {
    {100, 101, 3, 111, 110}, {100, 101, 3, 111, 110}, {100, 101, 3, 111, 110},
    {100, 101, 3, 111, 110}, {100, 101, 3, 111, 110}, {110, 111, 3, 101, 100},
    {110, 111, 3, 101, 100}, {110, 111, 3, 101, 100},
};

// Used only when a unit's `scale` is nonzero, and indexed through figure_body_type, so an unknown
// body type takes row 0's factors of 1.0.
const float figure_scales[figure_body_types][2] = {
    {1.0f, 1.0f},   {0.98f, 0.99f}, {0.97f, 0.96f}, {0.95f, 0.95f},
    {1.01f, 1.02f}, {1.02f, 1.03f}, {1.03f, 1.03f}, {0.97f, 1.02f},
};

namespace {

constexpr i32 body_layer_base = 48;  // body types 1-7 are layers 49-55
// A shield's carried layer is its in-hand form plus this, e.g. form 20 carried is layer 26, in
// both drawing and shadows.
constexpr i32 shield_carried_layer = 6;
constexpr u8 phantom_hidden_by_day = unit_flag_phantom;
// A unit of this body type that is no longer able is not drawn at all.
constexpr i32 giant_dragon_set = 15;

// The figure being drawn: its position, its layers so far, the palette of
// the next layer, and whether its layers skip the frame tint.
i32 figure_x, figure_y;
// compose_human resets this for each human and compose_unit_layer appends to it, so every compose
// call adds to the figure of the last reset.
figure_recipe figure;
// Read by layer_palette at the moment a layer is appended, so use_palette must come before the
// compose call it is meant for.
u32 figure_palette;
bool figure_untinted;
bool figure_blinking;

// One piece of equipment as the figure shows it.
struct worn_piece {
    bool worn = false;
    i8 category = 0;
    i32 form = 0;
    u32 palette = 0;
};

// An empty slot, or an id item_at does not resolve, gives the all-default piece with `worn` false.
// The form and doll palette come from the item's type row, the category from the item itself.
worn_piece equipment_piece(const unit* u, i32 slot) {
    const baseobject* item = item_at(u->equipment[slot]);
    if (item == nullptr) return {};
    const item_type& type = item_type_row(item->type);
    return {true, item->category, type.form, type.doll_palette};
}

// A weapon whose kind has no form shows no layer, in hand or carried.
bool shows_weapon(const worn_piece& p) { return p.worn && p.form != 0; }

const palette16* layer_palette() {
    return figure_untinted ? untinted_palette(figure_palette) : tinted_palette(figure_palette);
}

void use_palette(u32 offset) { figure_palette = figure_blinking ? blink_palette : offset; }

// Body types without a figure of their own show body type 0's.
i32 figure_body_type(const unit* u) {
    return u->body_type >= 0 && u->body_type < figure_body_types ? u->body_type : 0;
}

// Type 0 uses layer 0, and type t in 1-7 uses layer 48 + t, e.g. type 3 uses layer 51.
i32 body_layer(const unit* u) {
    const i32 type = figure_body_type(u);
    return type == 0 ? 0 : body_layer_base + type;
}

// Any member of the hero's group counts, not only the hero.
bool in_hero_group(const unit* u) { return u->group_index == hero->group_index; }

bool weapons_drawn(const unit* u) { return (u->flags & unit_flag_weapons_drawn) != 0; }

// The cell bits under the unit while a location is shown (the creation sheet
// borrows the cell map's storage).
u32 unit_cell(const unit* u) {
    // Outside the game, or off the grid, no cell bits apply.
    if (game_mode != mode_in_game || !cell_on_grid(u->row, u->col)) return 0;
    return cell_at(u->row, u->col);
}

// The target of a paused attack order of the first selected unit blinks,
// four ticks on and four off.
bool blinking_target(const unit* u) {
    // This needs the game paused, a first selected unit in attack mode with a positive target, and
    // bit 2 of game_ticks set. Ticks 4-7 are on and 0-3 are off, repeating every 8.
    const unit* first = selection[0];
    if (!game_paused || first == nullptr || (game_ticks & 4) == 0) return false;
    if ((first->mode & mode_low_nibble) != unit_mode_attack || first->target <= 0) return false;
    // unit_id_or_none gives 0 for a record outside `units`, and the target must be positive, so
    // such a record never blinks.
    return first->target == unit_id_or_none(u);
}

void note_hover(const unit* u) { hovered_unit = unit_id_or_none(u); }

void collect_see_through(unit* u) {
    // Units past the capacity are not collected.
    if (see_through_count < see_through_capacity) see_through_units[see_through_count++] = u;
}

void draw_creature(u16* surface, unit* u) {
    if (u->body_type == giant_dragon_set && !unit_is_able(u)) return;
    creature_frame frame;
    if (!creature_frame_of(u, frame)) return;
    draw_kept_sprite8(surface, frame.picture, layer_palette(), figure_x, figure_y);
    // Every hit overwrites hovered_unit, so the last unit drawn under the pointer is the one
    // recorded.
    if (hit_test_sprite8(frame.picture, figure_x, figure_y)) note_hover(u);
}

// ---------------------------------------------------------------- layers

void compose_marker_layer(const unit* u) {
    const void* marker = interface_picture(selection_marker_image(u));
    if (marker == nullptr) return;
    // Called only right after compose_human resets the figure, so the marker is layer 0 of the
    // recipe, with first row 0.
    figure.layers[figure.count++] = {static_cast<const rle_sprite8*>(marker), interface_palette(marker_image_full), 0};
    // Interface images may be loaded anew over the same addresses.
    figure.keepable = false;
}

void compose_helmet(unit* u) {
    const worn_piece helmet = equipment_piece(u, slot_helmet);
    if (!helmet.worn) return;
    use_palette(helmet.palette);
    compose_unit_layer(u, helmet.form);
}

void compose_shield(unit* u, bool in_hand) {
    const worn_piece shield = equipment_piece(u, slot_off_hand);
    if (!shield.worn || shield.category != category_shield) return;
    // Held means weapons drawn and a weapon choice other than 1. Each call composes the shield
    // only when `in_hand` matches, so across the two codes a shield shows once, held or carried.
    const bool held = weapons_drawn(u) && u->weapon_choice != 1;
    if (held != in_hand) return;
    use_palette(shield.palette);
    compose_unit_layer(u, in_hand ? shield.form : shield.form + shield_carried_layer);
}

void compose_weapons_in_hand(unit* u) {
    if (!weapons_drawn(u)) return;
    use_palette(weapon_palette);
    // Choice 0 shows the main hand at its form and a non-shield off-hand piece at form + 2. Choice
    // 1 shows the ranged weapon. Any other choice shows nothing in hand.
    if (u->weapon_choice == 0) {
        const worn_piece main = equipment_piece(u, slot_main_hand);
        const worn_piece off = equipment_piece(u, slot_off_hand);
        if (shows_weapon(main)) compose_unit_layer(u, main.form);
        if (shows_weapon(off) && off.category != category_shield) compose_unit_layer(u, off.form + 2);
    } else if (u->weapon_choice == 1) {
        const worn_piece ranged = equipment_piece(u, slot_ranged);
        if (shows_weapon(ranged)) compose_unit_layer(u, ranged.form);
    }
}

void compose_weapons_carried(unit* u) {
    use_palette(weapon_palette);
    const bool sheathed = !weapons_drawn(u);
    const bool ranged_chosen = u->weapon_choice == 1;
    const worn_piece main = equipment_piece(u, slot_main_hand);
    const worn_piece ranged = equipment_piece(u, slot_ranged);
    const worn_piece off = equipment_piece(u, slot_off_hand);
    // A weapon is carried when sheathed, or when the other kind is chosen. With ranged chosen and
    // drawn, the main hand shows at form + 1 and the ranged weapon at its in-hand form.
    if ((sheathed || ranged_chosen) && shows_weapon(main)) compose_unit_layer(u, main.form + 1);
    if ((sheathed || !ranged_chosen) && shows_weapon(ranged)) compose_unit_layer(u, ranged.form + 1);
    // An off-hand melee weapon is carried at form + 3. An off-hand shield is left to
    // compose_shield.
    if ((sheathed || ranged_chosen) && shows_weapon(off) && off.category == category_melee)
        compose_unit_layer(u, off.form + 3);
}

void compose_layer_code(unit* u, u8 code) {
    switch (code) {
    case layer_code_helmet: compose_helmet(u); break;
    case layer_code_shield_in_hand: compose_shield(u, true); break;
    case layer_code_weapons_in_hand: compose_weapons_in_hand(u); break;
    case layer_code_shield_carried: compose_shield(u, false); break;
    case layer_code_weapons_carried: compose_weapons_carried(u); break;
    default: break;
    }
}

void compose_human(unit* u) {
    figure = {};
    // The marker is composed only outside the main pass, for a selected member of the hero's
    // group, while selection markers are on.
    if (!view_main_pass && in_hero_group(u) && selection_markers && is_selected(u)) compose_marker_layer(u);
    use_palette(static_cast<u32>(u->palette_offset));
    compose_unit_layer(u, body_layer(u));
    const worn_piece armour = equipment_piece(u, slot_body_armour);
    if (armour.worn) {
        use_palette(armour.palette);
        compose_unit_layer(u, armour.form);
    }
    // A facing outside 0-7 falls back to row 0 of the layer order.
    const i32 facing = u->facing >= 0 && u->facing < 8 ? u->facing : 0;
    for (const u8 code : figure_layer_order[facing]) compose_layer_code(u, code);
}

// The scale of a unit of another body size.
void set_figure_scale(const unit* u) {
    // A scale of 0 keeps the figure's own size.
    if (u->scale == 0) return;
    const float* factors = figure_scales[figure_body_type(u)];
    figure.scaled = true;
    figure.width_factor = factors[0];
    figure.height_factor = factors[1];
}

void draw_human(u16* surface, unit* u, bool phantom) {
    compose_human(u);
    set_figure_scale(u);
    const finished_figure finished = make_figure(figure);
    // make_figure's offset moves the origin, and the moved origin is kept for the hit test below.
    figure_x += finished.dx;
    figure_y += finished.dy;
    // Per the sheet's comment, main-pass figures are drawn opaque. This passes true outside the
    // main pass or for a phantom, so only non-phantom main-pass figures are drawn opaque.
    draw_finished_figure(surface, finished, figure_x, figure_y, !view_main_pass || phantom);
    if (hit_test_finished_figure(finished, figure_x, figure_y)) note_hover(u);
}

// ---------------------------------------------------------------- shadows

void shadow_weapon(unit* u, i32 slot, bool in_hand) {
    const worn_piece weapon = equipment_piece(u, slot);
    if (shows_weapon(weapon)) shadow_unit_layer(u, in_hand ? weapon.form : weapon.form + 1);
}

void shadow_off_hand(unit* u, bool in_hand) {
    const worn_piece off = equipment_piece(u, slot_off_hand);
    if (!off.worn) return;
    if (off.category == category_melee) {
        // An off-hand melee weapon's shadow uses form + 2 in hand and form + 3 carried. Any other
        // worn piece uses the shield layers, form or form + 6.
        if (shows_weapon(off)) shadow_unit_layer(u, in_hand ? off.form + 2 : off.form + 3);
    } else {
        shadow_unit_layer(u, in_hand ? off.form : off.form + shield_carried_layer);
    }
}

}  // namespace

i32 compose_unit_layer(unit* u, i32 layer) {
    i32 first_row = 0;
    const rle_sprite8* picture = human_frame_picture(human_frame_of(u), layer, &first_row);
    // When the frame has no picture for the layer, or the recipe already holds figure_layer_max
    // layers, the layer is dropped and no slot is used.
    if (picture == nullptr || figure.count == figure_layer_max) return 0;
    figure.layers[figure.count++] = {picture, layer_palette(), first_row};
    return 1;
}

void draw_unit(u16* surface, unit* u, i32 x, i32 y) {
    const bool phantom = (u->flags & phantom_hidden_by_day) != 0;
    // A phantom is drawn only at night or while the location has a nonzero tint.
    if (phantom && !night && location_tint == 0) return;
    figure_x = x;
    figure_y = y;
    const u32 cell = unit_cell(u);
    // Collected only during the main pass, for members of the hero's group standing on a
    // see-through cell.
    if (view_main_pass && (cell & cell_see_through) && in_hero_group(u)) collect_see_through(u);
    figure_untinted = game_mode != mode_in_game || (cell & cell_untinted) != 0;
    figure_blinking = blinking_target(u);
    // The body palette is set before the branch, so a creature's picture is drawn with it too.
    use_palette(static_cast<u32>(u->palette_offset));
    if (u->kind & kind_creature)
        draw_creature(surface, u);
    else
        draw_human(surface, u, phantom);
}

void shadow_unit_layer(unit* u, i32 layer) {
    i32 rows_down = 0;
    const shadow_mask* mask = human_frame_shadow(human_frame_of(u), layer, &rows_down);
    if (mask != nullptr) add_shadow_spans(mask, figure_x, figure_y + rows_down);
}

void draw_unit_shadow(unit* u) {
    // A phantom casts no shadow, day or night.
    if (u->flags & phantom_hidden_by_day) return;
    // This origin is the sprite position plus the view offset; no creature frame offset is added.
    figure_x = u->sprite_x + view_offset_x;
    figure_y = u->sprite_y + view_offset_y;
    const bool drawn = weapons_drawn(u);
    shadow_unit_layer(u, body_layer(u));
    shadow_weapon(u, slot_main_hand, drawn && u->weapon_choice == 0);
    shadow_weapon(u, slot_ranged, drawn && u->weapon_choice == 1);
    const worn_piece helmet = equipment_piece(u, slot_helmet);
    if (helmet.worn) shadow_unit_layer(u, helmet.form);
    shadow_off_hand(u, drawn && u->weapon_choice != 1);
}

void add_unit_shadow(unit* u) {
    // Humans use their layer shadows. A creature's mask is added only when its frame is readable
    // and has a mask, moved by the frame's shadow offset.
    if (!(u->kind & kind_creature)) {
        draw_unit_shadow(u);
        return;
    }
    creature_frame frame;
    if (creature_frame_of(u, frame) && frame.shadow != nullptr)
        add_shadow_spans(frame.shadow, u->sprite_x + view_offset_x + frame.shadow_dx,
                         u->sprite_y + view_offset_y + frame.shadow_dy);
}
