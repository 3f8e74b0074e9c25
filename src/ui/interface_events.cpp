// The interface's side of what the rules tell it (data/interface_events.h):
// each event is shown before its post returns.
#include "data/interface_events.h"

#include <cassert>

#include "ui/bag_strip.h"
#include "ui/input_state.h"
#include "ui/panels.h"
#include "ui/paper_doll.h"
#include "ui/selection.h"
#include "ui/side_panel.h"
#include "ui/status_line.h"
#include "units/record_shift.h"
#include "units/units.h"
#include "view/hover.h"

namespace {

// On the character screen the unit's strip, elsewhere the strip a panel hid;
// the action bar shows the weapon the unit holds now.
void equipment_changed(unit* u) {
    if (panel_mode == panel_character) draw_bag_strip(u, 0);
    else restore_bag_strip();
    rebuild_action_bar();
}

void draw_shown_bag_strip() {
    if (unit* shown = unit_by_id(bag_strip_unit)) draw_bag_strip(shown, 0);
}

// The selection keeps the members still there, followed to their records;
// an emptied selection gets the hero.
template <typename Follow>
void follow_selection(const unit* gone, Follow followed) {
    i32 kept = 0;
    for (i32 k = 0; k < selection_size && selection[k] != nullptr; ++k)
        if (selection[k] != gone) selection[kept++] = followed(selection[k]);
    for (i32 k = kept; k < selection_size; ++k) selection[k] = nullptr;
    if (kept == 0) selection[0] = hero;
}

void follow_moved_records(const interface_event& event) {
    const record_shift shift{event.first, event.last, event.moved_to};
    follow_selection(&units[shift.leaving], [&](unit* u) { return shift.follow(u); });
    doll_unit = shift.follow(doll_unit);
    // The strip shows members of the party only.
    bag_strip_unit = shift.follow_id_dropping(bag_strip_unit);
    bag_strip_saved = shift.follow_id_dropping(bag_strip_saved);
    hovered_unit = shift.follow_id(hovered_unit);
    pending_click_hover.unit = shift.follow_id(pending_click_hover.unit);
}

void follow_removed_member(const interface_event& event) {
    unit* gone = &units[event.first];
    unit* last = &units[event.last];
    follow_selection(gone, [&](unit* p) { return p > gone && p <= last ? p - 1 : p; });
}

void handle(const interface_event& event) {
    unit* u = event.member;
    switch (event.kind) {
    case interface_event_kind::side_panel_changed: draw_side_panel(); break;
    case interface_event_kind::member_changed: draw_member_portrait(u); break;
    case interface_event_kind::unit_bag_changed:
        if (bag_strip_unit == unit_id_of(u)) draw_bag_strip(u, 0);
        break;
    case interface_event_kind::current_bag_changed:
        if (bag_strip_unit != 0 && current_unit) draw_bag_strip(current_unit, 0);
        break;
    case interface_event_kind::shown_bag_changed: draw_shown_bag_strip(); break;
    case interface_event_kind::bag_strip_shown: draw_bag_strip(u, 0); break;
    case interface_event_kind::bag_strip_restored: restore_bag_strip(); break;
    // Only the strip shown: the one a panel hid stays to come back.
    case interface_event_kind::bag_strip_closed: bag_strip_unit = 0; break;
    case interface_event_kind::stance_changed:
        if (selection[0] == u) rebuild_action_bar();
        break;
    case interface_event_kind::member_left_selection: deselect_unit(u); break;
    case interface_event_kind::member_chosen:
        select_unit(u, 0, 0);
        set_current_unit(u, 0);
        break;
    case interface_event_kind::current_member_followed: set_current_unit(selection[0], 1); break;
    case interface_event_kind::selection_sheathed: selection_sheathe_weapons(); break;
    case interface_event_kind::status_text: show_status_text(event.text, event.priority); break;
    case interface_event_kind::status_line_freed: status_timer = 0; break;
    case interface_event_kind::equipment_changed: equipment_changed(u); break;
    case interface_event_kind::unit_records_moved: follow_moved_records(event); break;
    case interface_event_kind::party_member_removed: follow_removed_member(event); break;
    }
}

// No screen function an event reaches may post again: the rules' state
// would change under a handler that is still showing it.
bool handling = false;

}  // namespace

void post_interface_event(const interface_event& event) {
    assert(!handling && "an interface event posted while one is handled");
    handling = true;
    handle(event);
    handling = false;
}
