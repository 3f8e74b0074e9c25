#include "script/conversation.h"

#include "data/game_state.h"
#include "data/interface_events.h"
#include "items/exchange.h"
#include "script/interpreter.h"
#include "script/script_data.h"
#include "script/script_ops.h"
#include "sound/sound.h"
#include "units/movement.h"
#include "units/units.h"
#include "village/villages.h"
#include "world/enter_location.h"
#include "world/locations.h"
#include "world/travel.h"

namespace {

// The end of the story: the hero of this class leaving this location while
// this quest state is set.
constexpr i8 victory_class = 1;
constexpr i32 victory_location = 19;
constexpr i32 victory_state = 1;

void close_conversation() {
    panel_mode = panel_map;
    post_bag_strip_restored();
    // A speaker kept listening by its wait timer goes back to its own ways.
    if (speaker && (speaker->mode & mode_low_nibble) == unit_mode_listen && speaker->wait_timer != 0)
        unit_stop(speaker);
}

// The dialogue page is to show a line: an exchange screen an operation
// opened gives way to it only once its rows are written back (a gift may lie
// in them alone), and the bag strip closes. False when the rows cannot be
// written back: the exchange screen then stays.
bool make_way_for_the_line() {
    if (!leave_exchange_screen()) return false;
    post_bag_strip_closed();
    return true;
}

// After a program has run to its end the conversation goes on to node
// `next`; true when that shows a line with answers.
bool show_next_line(i32 next) {
    if (next == script_none) return false;
    current_node = next;
    if (enter_dialogue_node() != 1 || !make_way_for_the_line()) return false;
    panel_mode = panel_dialogue;
    return true;
}

}  // namespace

i32 begin_conversation(unit* u, i32 id) {
    if (u && (u->kind & kind_removed) && id >= first_dialogue_of_living_only) return 0;
    if (panel_mode == panel_exchange) return 0;
    post_member_chosen(hero);
    dialogue_id = id;
    current_node = dialogue_start(id);
    speaker = u;
    script_location = current_location;
    script_village = current_village;
    const bool shown = enter_dialogue_node() == 1 && make_way_for_the_line();
    if (!shown) post_bag_strip_restored();
    return shown ? 1 : 0;
}

void choose_answer(i32 k) {
    if (hero->health <= 0 || script_wait != script_running || k < 1 || k > answer_count) return;
    current_node = static_cast<i32>(dialogue_lines[k].node);
    if (speech_handle != -1) stop_sound(speech_handle);
    const dialogue_node& answer = dialogue_node_at(current_node);
    if (answer.program != script_none) run_program(answer.program);
    if (script_wait != script_running) return;
    // Another page an operation opened (the exchange screen) stays open.
    if (!show_next_line(answer.next) && panel_mode == panel_dialogue) close_conversation();
}

void continue_conversation_tick() {
    if ((script_wait == script_waits_for_fade && fade_step == 0) || script_wait == script_waits_for_journey)
        resume_dialogue();
}

void resume_dialogue() {
    script_wait = script_running;
    run_program(static_cast<u32>(resume_word));
    if (script_wait != script_running) return;
    if (show_next_line(dialogue_node_at(current_node).next)) return;
    // A journey may have left the world map up, an operation the exchange
    // screen: that page stays.
    if (panel_mode == panel_map || panel_mode == panel_dialogue) close_conversation();
}

i32 check_victory_exit() {
    if (hero->body_type != victory_class || current_location != victory_location ||
        !quest_state_known(victory_state))
        return 0;
    // Cleared first, so that the victory is won once.
    quest_state_at(victory_state)->flags &= static_cast<u8>(~quest_state_set);
    leave_location(current_location);
    act_win_video(0);
    return 1;
}
