#pragma once
// Characters, creatures and the bands they act in. Both records are raw
// memory images shared by the world database and the save slots, so every
// field keeps its offset, width and signedness; the arrays live for the whole
// run.
#include <cstddef>

#include "base/types.h"

// The eight direction codes, clockwise from west. They are also unit facings
// and the steps of a unit's path.
enum direction : i32 {
    dir_west = 0,
    dir_north_west = 1,
    dir_north = 2,
    dir_north_east = 3,
    dir_east = 4,
    dir_south_east = 5,
    dir_south = 6,
    dir_south_west = 7,
};
constexpr i32 direction_count = 8;

constexpr i32 unit_count = 2000;
constexpr i32 group_count = 255;
constexpr i32 player_group_index = 0;
// The party never grows past the seven places of the side panel and the
// selection.
constexpr i32 party_places = 7;
constexpr i32 garrison_group_slot = 253;
constexpr i32 encounter_group_slot = 254;

constexpr i32 unit_path_length = 16;
constexpr u8 path_end = 0xFF;
constexpr i32 equipment_slot_count = 5;
constexpr i32 worn_slot_count = 5;
constexpr i32 bag_size = 42;
constexpr i32 attribute_count = 6;
constexpr i32 skill_count = 20;
constexpr i32 unit_waypoint_count = 8;
constexpr i32 group_point_count = 56;

constexpr i32 health_full = 1600;      // sixteenths of a point: 100 points
constexpr i32 attribute_max = 150;     // trained attributes
constexpr i32 skill_max = 100;

#pragma pack(push, 1)

struct unit {
    u8 path[unit_path_length];      // directions of the planned steps; path_end ends them
    i16 target;                     // > 0 unit id; < 0 -(map object or pile index + 1)
    u8 row;
    u8 dest_row;
    u8 col;
    u8 dest_col;
    u8 mode;                        // low nibble unit_mode, high bits mode_* flags
    i8 action;                      // unit_action
    i8 facing;                      // direction 0-7
    u8 flags;                       // unit_flag_*
    u8 kind;                        // kind_* bits; a creature's whole byte is its letter
    u8 group_index;
    u8 frame;
    i8 speed_bonus;
    // The animation code keeps the current frame's number here (a frame
    // number or a creature frame record number), never an address; a stored
    // value means nothing and is rebuilt after loading and entering.
    u32 frame_record;
    i32 experience;
    i32 money;
    i32 next_level_experience;
    i32 palette_offset;             // byte offset of a palette16, a multiple of 512
    i32 sprite_x;
    i32 cell_x;
    i32 sprite_y;
    i32 cell_y;
    i16 magic_armour;
    i16 magic_damage;
    i8 magic_hit;
    u8 balance;                     // bits 0-2: attack/defence balance 0..7
    u16 free_points;
    u16 effect_timer;
    u16 time_stamp;
    i16 health;                     // sixteenths of a point
    u16 ammo;                       // item index of the stack in use, 0 none
    u16 poison_level;
    u16 sprite_width;
    u16 sprite_height;
    u16 equipment[equipment_slot_count];
    u16 bag[bag_size];
    u16 worn[worn_slot_count];
    u8 base_attributes[attribute_count];
    u8 saved_attributes[attribute_count];
    u8 attributes[attribute_count];  // effective: base plus item magic
    u8 skills[skill_count];
    i8 waypoints[unit_waypoint_count];  // indices into the group's points; -1 ends
    i8 weapon_choice;
    u8 portrait;
    u8 first_name;
    u8 second_name;
    u8 person_id;                   // 255 none
    u8 level;
    u8 natural_armour;
    u8 wait_timer;                  // 16-tick units
    u8 creature_poison;
    u8 script_flags;
    i8 hit_bonus;
    i8 innate_magic;
    u8 magic_add_flags;             // bit 0 armour, 1 damage, 2 hit chance: add (1) or replace (0)
    u8 step_ticks;
    i8 body_type;
    i8 step_time;
    i8 frame_count;
    u8 scale;
};

struct group_point {
    u8 type_facing;   // high nibble point type, low nibble facing (8-15 none)
    u8 row;
    u8 col;
    u8 weight_stay;   // high nibble choice weight, low nibble stay factor
};

struct group {
    i16 first_unit;   // 0-based index in `units` of the leader
    u8 reserved_2[4];
    i16 enemy_group;
    i16 location_id;  // 1-99 on a map; 140-146 raider templates; 1000+ templates
    u8 reserved_10[2];
    u16 home_row_min;
    u16 alarm_row_min;
    u16 home_row_max;
    u16 alarm_row_max;
    u8 home_col_min;
    u8 alarm_col_min;
    u8 home_col_max;
    u8 alarm_col_max;
    u8 entry_facing;
    u8 member_limit;
    u8 capacity;
    i8 nation;
    i8 count;
    u8 alarm;
    u8 sides;         // faction bits; 0 inactive
    u8 hostility;
    group_point points[group_point_count];
};

#pragma pack(pop)

static_assert(sizeof(unit) == 256);
static_assert(offsetof(unit, target) == 16 && offsetof(unit, row) == 18 && offsetof(unit, dest_row) == 19);
static_assert(offsetof(unit, col) == 20 && offsetof(unit, dest_col) == 21 && offsetof(unit, mode) == 22);
static_assert(offsetof(unit, action) == 23 && offsetof(unit, facing) == 24 && offsetof(unit, flags) == 25);
static_assert(offsetof(unit, kind) == 26 && offsetof(unit, group_index) == 27 && offsetof(unit, frame) == 28);
static_assert(offsetof(unit, speed_bonus) == 29 && offsetof(unit, frame_record) == 30);
static_assert(offsetof(unit, experience) == 34 && offsetof(unit, money) == 38);
static_assert(offsetof(unit, next_level_experience) == 42 && offsetof(unit, palette_offset) == 46);
static_assert(offsetof(unit, sprite_x) == 50 && offsetof(unit, cell_x) == 54);
static_assert(offsetof(unit, sprite_y) == 58 && offsetof(unit, cell_y) == 62);
static_assert(offsetof(unit, magic_armour) == 66 && offsetof(unit, magic_damage) == 68);
static_assert(offsetof(unit, magic_hit) == 70 && offsetof(unit, balance) == 71);
static_assert(offsetof(unit, free_points) == 72 && offsetof(unit, effect_timer) == 74);
static_assert(offsetof(unit, time_stamp) == 76 && offsetof(unit, health) == 78 && offsetof(unit, ammo) == 80);
static_assert(offsetof(unit, poison_level) == 82 && offsetof(unit, sprite_width) == 84);
static_assert(offsetof(unit, sprite_height) == 86 && offsetof(unit, equipment) == 88);
static_assert(offsetof(unit, bag) == 98 && offsetof(unit, worn) == 182);
static_assert(offsetof(unit, base_attributes) == 192 && offsetof(unit, saved_attributes) == 198);
static_assert(offsetof(unit, attributes) == 204 && offsetof(unit, skills) == 210);
static_assert(offsetof(unit, waypoints) == 230 && offsetof(unit, weapon_choice) == 238);
static_assert(offsetof(unit, portrait) == 239 && offsetof(unit, first_name) == 240);
static_assert(offsetof(unit, second_name) == 241 && offsetof(unit, person_id) == 242);
static_assert(offsetof(unit, level) == 243 && offsetof(unit, natural_armour) == 244);
static_assert(offsetof(unit, wait_timer) == 245 && offsetof(unit, creature_poison) == 246);
static_assert(offsetof(unit, script_flags) == 247 && offsetof(unit, hit_bonus) == 248);
static_assert(offsetof(unit, innate_magic) == 249 && offsetof(unit, magic_add_flags) == 250);
static_assert(offsetof(unit, step_ticks) == 251 && offsetof(unit, body_type) == 252);
static_assert(offsetof(unit, step_time) == 253 && offsetof(unit, frame_count) == 254);
static_assert(offsetof(unit, scale) == 255);

static_assert(sizeof(group_point) == 4);
static_assert(sizeof(group) == 256);
static_assert(offsetof(group, enemy_group) == 6 && offsetof(group, location_id) == 8);
static_assert(offsetof(group, home_row_min) == 12 && offsetof(group, alarm_row_min) == 14);
static_assert(offsetof(group, home_row_max) == 16 && offsetof(group, alarm_row_max) == 18);
static_assert(offsetof(group, home_col_min) == 20 && offsetof(group, alarm_col_min) == 21);
static_assert(offsetof(group, home_col_max) == 22 && offsetof(group, alarm_col_max) == 23);
static_assert(offsetof(group, entry_facing) == 24 && offsetof(group, member_limit) == 25);
static_assert(offsetof(group, capacity) == 26 && offsetof(group, nation) == 27);
static_assert(offsetof(group, count) == 28 && offsetof(group, alarm) == 29);
static_assert(offsetof(group, sides) == 30 && offsetof(group, hostility) == 31);
static_assert(offsetof(group, points) == 32);

extern unit units[unit_count];
extern group groups[group_count];
static_assert(sizeof(units) == 512000 && sizeof(groups) == 65280);

// The player's group (group 0) and its first member. Set again at start-up.
extern group* player_group;
extern unit* hero;
// The hero's reputation; saved with the game.
extern i32 reputation;

// ---------------------------------------------------------------- enumerations

// Low nibble of `mode`.
enum unit_mode : u8 {
    unit_mode_idle = 0,
    unit_mode_attack = 1,
    unit_mode_talk = 2,
    unit_mode_go = 3,
    unit_mode_train = 4,
    unit_mode_rest = 5,
    unit_mode_move = 6,
    unit_mode_pause = 7,
    unit_mode_flee = 8,
    unit_mode_spar = 9,
    unit_mode_practice = 10,
    unit_mode_patrol = 11,
    unit_mode_listen = 12,
};

// The high bits of `mode`.
constexpr u8 mode_low_nibble = 0x0F;
constexpr u8 mode_follow_leader = 0x10;
constexpr u8 mode_replan = 0x20;
constexpr u8 mode_player_attack = 0x40;
constexpr u8 mode_reserved = 0x80;
// A stop keeps these bits.
constexpr u8 mode_stop_keep = 0xB0;

// Orders write the whole byte, re-plan bit included.
constexpr u8 order_attack = 0x21;
constexpr u8 order_talk = 0x22;
constexpr u8 order_go = 0x23;
constexpr u8 order_move = 0x26;
constexpr u8 order_flee = 0x28;

enum unit_action : i8 {
    action_stand = 0,
    action_walk = 1,
    action_hurt = 2,
    action_dying = 3,
    action_shoot_bow = 4,        // creatures: rise (a dormant creature wakes)
    action_blow = 5,             // creatures: attack (blow or shot)
    action_fidget = 6,
    action_run = 7,
    action_two_handed_blow = 8,
    action_double_blow = 9,
    action_shoot_crossbow = 10,
    action_dying_second = 11,
    action_dying_third = 12,
    action_dead = 13,
    action_dead_second = 14,
    action_dead_third = 15,
    action_stand_sheathed = 16,
    action_walk_sheathed = 17,
    action_fidget_sheathed = 18,
    action_run_sheathed = 19,
    action_parry = 20,
};
constexpr i8 action_rise = action_shoot_bow;
constexpr i8 action_attack = action_blow;
constexpr i32 action_table_size = 24;

// `magic_add_flags`: the unit's magic value of armour, damage or hit chance
// adds to its own value (bit set) or replaces it.
constexpr u8 magic_adds_armour = 0x01;
constexpr u8 magic_adds_damage = 0x02;
constexpr u8 magic_adds_hit = 0x04;

// `flags`.
constexpr u8 unit_flag_balm_below_50 = 0x01;
constexpr u8 unit_flag_balm_below_75 = 0x02;
constexpr u8 unit_flag_weapons_drawn = 0x04;
constexpr u8 unit_flag_phantom = 0x08;
constexpr u8 unit_flag_defend_leader = 0x10;
constexpr u8 unit_flag_keep_weapon = 0x20;
constexpr u8 unit_flag_hold_position = 0x40;
constexpr u8 unit_flag_running = 0x80;

// `kind`.
constexpr u8 kind_removed = 0x80;
constexpr u8 kind_creature = 0x40;
constexpr u8 kind_guard_post = 0x07;  // humans: guard post slot + 1

enum attribute : i32 {
    attr_charisma = 0,
    attr_dexterity = 1,
    attr_intelligence = 2,
    attr_learning = 3,
    attr_strength = 4,
    attr_endurance = 5,
};

enum skill : i32 {
    skill_unarmed = 0,
    skill_two_weapons = 1,
    skill_deadly_strike = 2,
    skill_sword = 3,
    skill_axe = 4,
    skill_club = 5,
    skill_two_handed_sword = 6,
    skill_two_handed_axe = 7,
    skill_two_handed_club = 8,
    skill_crossbow = 9,
    skill_bow = 10,
    skill_healing = 11,
    skill_mixing = 12,
    skill_tracking = 13,
    skill_trade = 14,
    skill_identification = 15,
    skill_sorcery = 16,
    skill_smithing = 17,
    skill_building = 18,
    skill_village_management = 19,
};

// The stats that item requirements, magic effects and `unit_stat_by_index`
// name. Codes 1-6 are attribute + 1.
enum stat_code : i32 {
    stat_none = 0,
    stat_level = 0,
    stat_charisma = 1,
    stat_dexterity = 2,
    stat_intelligence = 3,
    stat_learning = 4,
    stat_strength = 5,
    stat_endurance = 6,
    stat_armour = 7,
    stat_damage = 8,
    stat_hit_chance = 9,
    stat_health = 10,
};
constexpr i32 stat_code_count = 11;

// `sides`: the factions a group belongs to (0 = inactive).
constexpr u8 side_player = 0x01;          // the player's side (passive)
constexpr u8 side_rivals = 0x02 | 0x04 | 0x08 | 0x40;
constexpr u8 side_wanders = 0x20;         // wanders in its home area
constexpr u8 side_village_defenders = 0x80;
// `hostility`: the factions a group attacks, and its watch bits.
constexpr u8 hostility_faction_mask = 0xCF;
constexpr u8 hostility_on_sight = 0x20;
constexpr u8 watch_player_in_home = 0x01;
constexpr u8 watch_only_while_player_fights = 0x08;
constexpr u8 watch_rivals = 0x44;
constexpr u8 watch_village_defenders = 0x80;

// `location_id` values that keep a group off every map.
constexpr i16 raider_template_first = 140;
constexpr i16 raider_template_last = 146;
constexpr i16 template_location_first = 1000;

// Point types of a group point (high nibble of byte 0).
constexpr u8 point_any_time = 0x00;
constexpr u8 point_practice_day = 0x70;
constexpr u8 point_practice_night = 0x80;
constexpr u8 point_sparring_day = 0x90;
constexpr u8 point_sparring_night = 0xA0;
constexpr u8 point_no_facing_from = 8;

inline u8 point_type(const group_point& p) { return p.type_facing & 0xF0; }
inline u8 point_facing(const group_point& p) { return p.type_facing & 0x0F; }
inline bool point_has_facing(const group_point& p) { return point_facing(p) < point_no_facing_from; }
inline u8 point_weight(const group_point& p) { return p.weight_stay >> 4; }
inline u8 point_stay(const group_point& p) { return p.weight_stay & 0x0F; }
// Odd non-zero types are usable by day only, even non-zero ones at night only.
inline bool point_by_day_only(const group_point& p) { return (p.type_facing & 0x10) != 0; }
inline bool point_by_night_only(const group_point& p) {
    return point_type(p) != 0 && (p.type_facing & 0x10) == 0;
}

// ---------------------------------------------------------------- static tables

// Ticks per cell step of the movement actions (positive), minus the hit frame
// of the single blows, the double blow's two hit frames packed as 0xD9.
extern const i8 action_step_table[action_table_size];
extern const u8 sheathe_actions[action_table_size];
extern const u8 draw_actions[action_table_size];

extern const char* const creature_names[26];   // by letter 'A'-'Z'
extern const char* const attribute_names[attribute_count];
extern const char* const skill_names[skill_count];

// ---------------------------------------------------------------- lookups

// The record of a 1-based unit id; null for 0 or an id outside the array.
unit* unit_by_id(i32 id);
// The 1-based id of a record of `units`.
i32 unit_id_of(const unit* u);
// Not removed and not dying: the one test of whether a unit can act, be
// targeted, talk or trade.
i32 unit_is_able(const unit* u);
bool unit_is_creature(const unit* u);
bool unit_in_player_group(const unit* u);
// The unit's group; null when its index lies outside `groups`.
group* group_of(const unit* u);
// The group of a stored group index (`enemy_group`); null outside `groups`.
group* group_by_index(i32 index);
// The unit stands inside the group's home area (the edges included).
bool unit_in_home_area(const group* g, const unit* u);

// How many members of the group can be scanned: its count, limited to the
// records that exist from `first_unit` on; 0 for an empty or broken group.
i32 group_member_count(const group* g);
// Member k (0-based) of the group; the caller keeps k below group_member_count.
unit* group_member(const group* g, i32 k);
// Member k (0 = the hero) of the player's group; null beyond its members.
unit* player_group_member(i32 k);

// Every item entry of a unit as one list of 53: 0 the ammunition stack, 1-5
// the equipment slots, 6-47 the bag, 48-52 the worn slots. (The record is
// packed, so its arrays are reached by value, not by pointer.)
constexpr i32 unit_entry_ammo = 0;
constexpr i32 unit_entry_equipment = 1;
constexpr i32 unit_entry_bag = unit_entry_equipment + equipment_slot_count;
constexpr i32 unit_entry_worn = unit_entry_bag + bag_size;
constexpr i32 unit_entry_count = unit_entry_worn + worn_slot_count;
u16 unit_item_entry(const unit* u, i32 n);
void set_unit_item_entry(unit* u, i32 n, u16 item);

// Table entries by action; an action outside the tables (a placed unit holds
// -1 until its first animation) reads as 0 / itself.
i32 action_step(i32 action);
bool is_movement_action(i32 action);
i32 sheathed_action(i32 action);
i32 drawn_action(i32 action);

// The shown name of a creature letter; "" for a byte that is no letter.
const char* creature_name(u8 kind);
