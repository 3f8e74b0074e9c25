#include "shell/load_game.h"

#include "data/interface_pictures.h"
#include "data/save_slot_image.h"
#include "data/save_slots.h"
#include "gfx/tint.h"
#include "items/held_item.h"
#include "items/location_piles.h"
#include "script/interpreter.h"
#include "shell/creation.h"
#include "shell/game_modes.h"
#include "shell/game_state.h"
#include "shell/input.h"
#include "ui/bag_strip.h"
#include "ui/frame.h"
#include "ui/game_screen.h"
#include "ui/panels.h"
#include "ui/status_line.h"
#include "units/animation.h"
#include "units/missiles.h"
#include "units/units.h"
#include "view/hover.h"
#include "world/enter_location.h"
#include "world/location_groups.h"
#include "world/locations.h"
#include "world/world_map.h"

namespace {

// What the interface of the game being left shows and holds goes, so that
// nothing of it acts on the loaded one: the selection, the panels, the
// scrolled lists, a pause, a band being dragged, a script waiting, a fade,
// the last frame's hover results.
void reset_interface_state() {
    current_unit = nullptr;
    shift_held = ctrl_held = 0;
    game_paused = 0;
    panel_mode = panel_map;
    band_drag = 0;
    bag_strip_saved = bag_strip_unit = 1;
    bag_scroll = 0;
    journal_scroll = 0;
    mixing_item = 0;
    script_wait = 0;
    fade_level = 0;
    global_tint = 0;
    clear_hover_results();
}

void select_the_hero_alone() {
    status_timer = 0;
    for (unit*& entry : selection) entry = nullptr;
    selection[0] = hero;
}

// The party's members stand on their cells again, each showing its frame.
void stand_the_party() {
    for (i32 k = 0; k < group_member_count(player_group); ++k) {
        unit* member = group_member(player_group, k);
        if (unit_is_able(member)) mark_unit_cell(member);
        unit_anim_refresh(member);
    }
}

// The party's location of the restored world entered again around the party
// as it stood; 1, or 0 after a fatal stop.
i32 enter_saved_location(const save_slot_header& header) {
    update_party_cell();
    current_location = player_group->location_id;
    if (!load_interf_res()) return 0;
    if (!enter_location(1)) {
        // A damaged map has already stopped the game naming its file.
        stop_unentered_location("Map not found!");
        return 0;
    }
    // Entering clears the missiles of the place left; those of the saved
    // game fly on.
    missile_count = header.missile_count;
    stand_the_party();
    link_location_piles();
    refill_random_locations();
    return 1;
}

}  // namespace

i32 load_game(i32 slot) {
    if (!read_save_slot(slot)) return 0;
    reset_interface_state();
    select_the_hero_alone();
    hero_backup = read_slot_hero();
    if (!restore_read_slot()) return 0;
    if (!enter_saved_location(read_slot_header())) return 0;
    center_view_on_hero();
    rebuild_action_bar();
    draw_side_panel();
    restore_bag_strip();
    return 1;
}
