#pragma once
// What the rules tell the interface: each event says what changed, and the
// interface shows it at once (ui/interface_events.cpp). The rules never call
// a screen; this is the one way they reach it.
//
// An event is handled before its post returns, never queued: the screens'
// state it sets (the current unit, the selection, the strip shown) is read
// by the rules later in the same call chain, and the pictures it queues must
// land on the draw lists in the order the rules meant.
#include "base/types.h"

struct unit;

enum class interface_event_kind : u8 {
    side_panel_changed,       // the party's panel (portraits and action bar) is queued again
    member_changed,           // one member's portrait (health, poison, selection frame)
    unit_bag_changed,         // a unit's bag: its strip is redrawn when it is the one shown
    current_bag_changed,      // the current unit's strip is redrawn when a strip is shown
    shown_bag_changed,        // the strip shown, whoever's it is, is redrawn
    bag_strip_shown,          // the strip of `member` is shown (character screen)
    bag_strip_restored,       // the strip a panel hid comes back
    bag_strip_closed,         // no strip
    stance_changed,           // a unit's stance: the action bar follows when it is the first selected
    member_left_selection,    // a member died or left: out of the selection
    member_chosen,            // a member alone in the selection and current
    current_member_followed,  // the current unit becomes the first selected, strip redrawn
    selection_sheathed,       // the selection puts its weapons away
    status_text,              // a text for the status line, with its priority
    status_line_freed,        // the status line's text stops standing
    equipment_changed,        // a unit's equipment
    unit_records_moved,       // records first..last: `first` went to moved_to, the rest down one
    party_member_removed,     // the party's record `first` was removed, those up to `last` moved down
};

struct interface_event {
    interface_event_kind kind;
    // Read during the post only: records move (a member leaves, a location
    // is left), so the interface never keeps it.
    unit* member = nullptr;
    unit* moved_to = nullptr;
    const char* text = nullptr;  // read during the post only
    i32 first = 0, last = 0, priority = 0;
};

// Defined by the interface. Handled before it returns.
void post_interface_event(const interface_event& event);

// One helper per kind, so that a call site reads as what changed.
inline void post_event_of(interface_event_kind kind, unit* member = nullptr) {
    interface_event event{kind};
    event.member = member;
    post_interface_event(event);
}
inline void post_side_panel_changed() { post_event_of(interface_event_kind::side_panel_changed); }
inline void post_member_changed(unit* u) { post_event_of(interface_event_kind::member_changed, u); }
inline void post_unit_bag_changed(unit* u) { post_event_of(interface_event_kind::unit_bag_changed, u); }
inline void post_current_bag_changed() { post_event_of(interface_event_kind::current_bag_changed); }
inline void post_shown_bag_changed() { post_event_of(interface_event_kind::shown_bag_changed); }
inline void post_bag_strip_shown(unit* u) { post_event_of(interface_event_kind::bag_strip_shown, u); }
inline void post_bag_strip_restored() { post_event_of(interface_event_kind::bag_strip_restored); }
inline void post_bag_strip_closed() { post_event_of(interface_event_kind::bag_strip_closed); }
inline void post_stance_changed(unit* u) { post_event_of(interface_event_kind::stance_changed, u); }
inline void post_member_left_selection(unit* u) { post_event_of(interface_event_kind::member_left_selection, u); }
inline void post_member_chosen(unit* u) { post_event_of(interface_event_kind::member_chosen, u); }
inline void post_current_member_followed() { post_event_of(interface_event_kind::current_member_followed); }
inline void post_selection_sheathed() { post_event_of(interface_event_kind::selection_sheathed); }
inline void post_status_line_freed() { post_event_of(interface_event_kind::status_line_freed); }
inline void post_equipment_changed(unit* u) { post_event_of(interface_event_kind::equipment_changed, u); }

inline void post_status_text(const char* text, i32 priority) {
    interface_event event{interface_event_kind::status_text};
    event.text = text;
    event.priority = priority;
    post_interface_event(event);
}

// Before the records move: the interface follows its own references to them.
inline void post_unit_records_moved(i32 leaving, i32 last, unit* moved_to) {
    interface_event event{interface_event_kind::unit_records_moved};
    event.first = leaving;
    event.last = last;
    event.moved_to = moved_to;
    post_interface_event(event);
}

inline void post_party_member_removed(i32 removed, i32 last) {
    interface_event event{interface_event_kind::party_member_removed};
    event.first = removed;
    event.last = last;
    post_interface_event(event);
}
