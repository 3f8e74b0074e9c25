#pragma once
// The status line below the map area (text from x 147, y 713): one text at a
// time, a hint for what lies under the pointer, an item's or a unit's
// description, or the short result of an action. Each text stands 12 ticks
// with a priority, and a text of lower priority cannot replace a timed one of
// higher priority. The game tick counts the time down.
#include "base/types.h"

struct unit;
struct baseobject;

constexpr i32 status_text_ticks = 12;
// Where the line's text stands, and the band a new text clears first.
constexpr i32 status_text_x = 147, status_text_y = 713;
constexpr i32 status_clear_left = 140, status_right = 1023, status_bottom = 766;
// The legend of an item, one line below its description.
constexpr i32 status_legend_y = 743;
// Descriptions are wrapped to this width.
constexpr i32 status_wrap_width = 871;
// Priorities: hints and descriptions, the notes of special items, refusals.
constexpr i32 status_hint = 0;
constexpr i32 status_note = 4;
constexpr i32 status_refusal = 8;

extern i32 status_timer;     // ticks the shown text still stands; 0 = the line is free
extern i32 status_priority;  // priority of the shown text

constexpr i32 first_name_count = 212;
constexpr i32 second_name_count = 21;
constexpr i32 reputation_title_count = 15;
constexpr i32 village_role_count = 6;
extern const char* const first_names[first_name_count];
extern const char* const second_names[second_name_count];
extern const char* const reputation_titles[reputation_title_count];
// What a village post adds to a name, by `village_role` (entry 0 is empty).
extern const char* const village_role_suffixes[village_role_count];

// Clears the line's text band (the screen frame queued over it again).
void clear_status_line();
// Shows the text at that priority; a null text only clears the line.
void show_status_text(const char* text, i32 priority);
// The item's description, and its legend below when legends are on.
void show_item_info(const baseobject* item);
// The unit's name with its level, health and standing.
void show_unit_info(unit* u);
// Run every tick: the hint for what lies under the pointer, and the repeat of
// a held scroll arrow.
void status_hint_update();

// The room a display name and a level and health text need, the zero included.
constexpr i32 unit_name_size = 64;
constexpr i32 unit_level_health_size = 40;
// Writes the unit's display name into the buffer (unit_name_size bytes) and
// returns the buffer.
char* unit_name(char* buffer, const unit* u);
// Writes ", Уров:" level ", Здор:" health points (unit_level_health_size
// bytes); returns the buffer.
char* unit_level_health_text(char* buffer, const unit* u);
const char* reputation_title(i32 reputation);
