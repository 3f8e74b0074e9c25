#include "shell/load_game.h"

#include "data/save_slots.h"
#include "gfx/tint.h"
#include "items/held_item.h"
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
#include "units/units.h"
#include "view/hover.h"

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

}  // namespace

i32 load_game(i32 slot) {
    if (!read_save_slot(slot)) return 0;
    reset_interface_state();
    select_the_hero_alone();
    hero_backup = read_slot_hero();
    if (!restore_read_slot()) return 0;
    center_view_on_hero();
    rebuild_action_bar();
    draw_side_panel();
    restore_bag_strip();
    return 1;
}
