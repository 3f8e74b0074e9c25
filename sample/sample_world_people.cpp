// The people of the sample world: the party of each starting class, the
// folk of Kiringholm with their posts and day and night points, and the
// bands the forest thicket draws its garrison from.
#include <algorithm>
#include <cstring>

#include "sample/sample_world_catalogue.h"
#include "sample/sample_world_places.h"
#include "sample/sample_world_world.h"
#include "world/geometry.h"
#include "world/locations.h"

namespace sample_world {
namespace cat = catalogue;
namespace pl = places;

// Starts from a zeroed group; the home area also serves as the alarm area.
group make_group(i16 first_unit, i8 count, i16 location, u8 sides, u8 hostility, cell_area home) {
    group g{};
    g.first_unit = first_unit;
    g.count = count;
    g.location_id = location;
    g.sides = sides;
    g.hostility = hostility;
    g.home_row_min = g.alarm_row_min = home.row_min;
    g.home_row_max = g.alarm_row_max = home.row_max;
    g.home_col_min = g.alarm_col_min = home.col_min;
    g.home_col_max = g.alarm_col_max = home.col_max;
    return g;
}

namespace {

// Short names for the catalogue's item types, used in the outfits below.
constexpr i32 sword = cat::sword.type, axe = cat::axe.type, bow = cat::bow.type, shield = cat::shield.type;
constexpr i32 helmet = cat::helmet.type, armour = cat::armour.type, balm = cat::balm.type, arrows = cat::arrows.type;

// ---------------------------------------------------------------- the party

// The four starting heroes, one a class: the vagabond with two axes, the
// hunter with his bow, the sellsword from the north and the prince's warrior.
struct hero_class {
    person_sheet sheet;
    u16 free_points;
};

// Indexed by the class k given to add_party. The free points are 20, 25, 15 and 30 per class.
const hero_class hero_classes[4] = {
    {{23, 0, 0, cat::villager_blue.palette, {25, 40, 25, 30, 30, 30},  // Лучезар
      {{skill_two_weapons, 25}, {skill_sword, 25}, {skill_bow, 15}, {skill_tracking, 15}, {skill_trade, 10}},
      1, {axe, bow, armour, 0, axe, 30, {balm}}, 0},
     20},
    {{11, 8, 1, cat::villager_green.palette, {25, 40, 30, 30, 25, 30},  // Вольга Ворон
      {{skill_bow, 30}, {skill_crossbow, 20}, {skill_tracking, 25}, {skill_healing, 10}, {skill_identification, 10}},
      1, {0, bow, armour, helmet, 0, 30, {balm, arrows}}, 1},
     25},
    {{113, 18, 2, cat::guard.palette, {20, 30, 20, 20, 40, 40},  // Хакон Тяжелорукий
      {{skill_sword, 25}, {skill_axe, 20}, {skill_two_handed_sword, 25}, {skill_unarmed, 20}, {skill_healing, 5}},
      1, {sword, 0, armour, helmet, shield, 0, {balm}}, 0},
     15},
    {{44, 0, 3, cat::trader.palette, {40, 30, 30, 30, 35, 35},  // Светозар
      {{skill_axe, 25}, {skill_bow, 15}, {skill_healing, 10}, {skill_trade, 15}, {skill_village_management, 15}},
      1, {axe, bow, armour, helmet, shield, 20, {balm}}, 0},
     30},
};

// Добрыня, a woodsman of Kiringholm who goes with the hero.
person_sheet companion_sheet(int hero_class) {
    // Class 2's hero wears the guard palette, so the companion takes villager_blue; for the other
    // classes, whose heroes do not use the guard palette, the companion wears guard. The companion
    // therefore never shares the hero's palette.
    const i32 palette = hero_class == 2 ? cat::villager_blue.palette : cat::guard.palette;
    return {16, 0, 2, palette, {20, 30, 20, 20, 40, 40}, {{skill_axe, 30}, {skill_unarmed, 15}, {skill_bow, 10}},
            2, {axe, 0, armour, helmet, shield, 0, {balm}}, 0};
}

}  // namespace

// k must be 0 to 3. The hero starts on the village's centre entry and the companion one step
// north-west of it, both with facing 6.
void add_party(fixture::world_db_contents& world, item_maker& make, int k) {
    const entry_point arrival = location_row(pl::village).entries[entry_centre];
    const cell at{arrival.row, arrival.col};
    unit& hero = world.units[folk::hero] = make_person(hero_classes[k].sheet, make, at, 6, player_group_index);
    hero.free_points = hero_classes[k].free_points;
    hero.money = 100;
    hero.portrait = static_cast<u8>(k);
    unit& friend_ = world.units[folk::companion] =
        make_person(companion_sheet(k), make, step(at, dir_north_west), 6, player_group_index);
    // (k + 2) % 4 never equals k. For example, class 3 gives portrait 1.
    friend_.portrait = static_cast<u8>((k + 2) % 4);
    friend_.person_id = pl::companion_person;
    friend_.mode = mode_follow_leader;
    friend_.flags |= unit_flag_defend_leader;
    friend_.money = 20;
    // The group spans two units counted from folk::hero, so it covers the companion only while
    // folk::companion is the next index.
    group& party = world.groups[player_group_index] =
        make_group(folk::hero, 2, pl::village, side_player, 0, {arrival.row, arrival.col, arrival.row, arrival.col});
    party.entry_facing = arrival.facing;
    // Charisma / 20 + 1, capped at 7. For example, charisma 40 gives 3.
    party.member_limit = static_cast<u8>(std::min(hero.base_attributes[attr_charisma] / 20 + 1, 7));
}

// ---------------------------------------------------------------- Kiringholm's folk

namespace {

// A point of a group: its type (high nibble) and the facing to take there
// (8: none), its cell, how often it is chosen and how long the unit stays.
group_point point_at(u8 type, u8 facing, cell c, u8 weight = 1, u8 stay = 6) {
    // Type and facing share a byte, as do weight (high nibble) and stay (low nibble); weight 2
    // with stay 6 gives 0x26. Row and column are truncated to a byte each.
    return {static_cast<u8>(type | facing), static_cast<u8>(c.row), static_cast<u8>(c.col),
            static_cast<u8>(weight << 4 | stay)};
}
// Point types fill the high nibble and facings the low one. no_facing is 8, past the direction
// codes used here.
constexpr u8 by_day = 0x10, at_night = 0x20, day_patrol = 0x30, night_patrol = 0x40, no_facing = 8;

// A free cell of a house's floor for someone to spend the night on.
cell bed_cell(const village_layout& v, cell house, i32 pick) {
    // A cell is free when its low 13 bits are clear. The cell array is read in rows of 160.
    std::vector<cell> free;
    for (const cell c : location_painter::house_inside(house))
        if ((v.painter.map.cells[static_cast<std::size_t>(c.row * 160 + c.col)] & 0x1FFF) == 0) free.push_back(c);
    // pick wraps around the free cells; for example, pick 3 with two free cells gives the second.
    return free.at(static_cast<std::size_t>(pick) % free.size());
}

// The cell one step south-east of the door.
cell in_front_of_door(cell house) { return step(location_painter::house_door(house), dir_south_east); }

struct folk_member {
    i32 index;
    person_sheet sheet;
    i8 facing;
    std::vector<group_point> points;  // the first is where it stands at the start
};

// Each member's first point is its start cell. The trader and the commander each have a single
// point of type 0.
std::vector<folk_member> village_folk(const village_layout& v) {
    const cell fire_side = step(pl::smith_fire, dir_south_west);
    const cell at_well = step(pl::square, dir_west, 2), by_stall = step(pl::stall, dir_east, 2);
    return {
        {folk::headman, {91, 0, 0, cat::villager_blue.palette, {55, 30, 45, 40, 30, 35},  // Кетиль
                         {{skill_village_management, 40}, {skill_trade, 20}, {skill_building, 30}}, 3, {}},
         dir_south_east,
         {point_at(by_day, dir_south_east, in_front_of_door(pl::headman_house), 1, 8),
          point_at(at_night, no_facing, bed_cell(v, pl::headman_house, 0), 1, 8)}},
        {folk::healer, {65, 3, 1, cat::villager_green.palette, {35, 30, 45, 40, 20, 30},  // Малуша Знахарка
                        {{skill_mixing, 40}, {skill_healing, 80}, {skill_identification, 20}}, 3, {}},
         dir_south_east,
         {point_at(by_day, dir_south_east, in_front_of_door(pl::healer_house), 1, 8),
          point_at(at_night, no_facing, bed_cell(v, pl::healer_house, 0), 1, 8)}},
        {folk::trader, {39, 5, 2, cat::trader.palette, {45, 30, 40, 35, 30, 35},  // Путята Купец
                        {{skill_trade, 50}, {skill_identification, 30}}, 3, {}},
         dir_south_west, {point_at(0, dir_south_west, step(pl::stall, dir_east, 2), 1, 15)}},
        {folk::smith, {82, 6, 2, cat::villager_blue.palette, {25, 30, 30, 35, 50, 45},  // Бьорн Кузнец
                       {{skill_smithing, 40}, {skill_axe, 25}, {skill_building, 20}}, 3, {}},
         dir_north_east,
         {point_at(by_day, dir_north_east, fire_side, 1, 10),
          point_at(at_night, no_facing, bed_cell(v, pl::smith_house, 0), 1, 8)}},
        {folk::commander, {92, 7, 2, cat::guard.palette, {35, 40, 30, 35, 45, 45},  // Лейф Медведь
                           {{skill_sword, 45}, {skill_unarmed, 30}, {skill_deadly_strike, 10}}, 4,
                           {sword, 0, armour, helmet, shield, 0, {balm}}},
         dir_south, {point_at(0, dir_south, step(pl::square, dir_south_west, 2), 1, 15)}},
        {folk::archer_guard, {12, 0, 4, cat::guard.palette, {25, 45, 25, 30, 30, 35},  // Всеслав
                              {{skill_bow, 40}, {skill_sword, 15}}, 2, {0, bow, armour, helmet, 0, 30, {}}, 1},
         dir_north,
         {point_at(day_patrol, dir_north, cell_at({2790, 800}), 2, 6),
          point_at(day_patrol, no_facing, cell_at({2720, 1150}), 1, 4),
          point_at(day_patrol, no_facing, cell_at({2660, 1550}), 1, 4),
          point_at(night_patrol, dir_north, step(pl::square, dir_north, 3), 1, 8)}},
        {folk::axe_guard, {54, 0, 4, cat::guard.palette, {25, 35, 25, 30, 40, 40},  // Тур
                           {{skill_axe, 35}, {skill_unarmed, 20}}, 2, {axe, 0, armour, 0, shield, 0, {}}},
         dir_west,
         {point_at(by_day, dir_west, cell_at({1400, 2150}), 1, 6),
          point_at(by_day, no_facing, cell_at({900, 2560}), 1, 4),
          point_at(at_night, dir_west, step(pl::square, dir_west, 3), 1, 8)}},
        // Марфа gathers herbs for the healer and carries a root and a jar to
        // brew balm from.
        {folk::villager, {74, 0, 5, cat::villager_green.palette, {40, 35, 30, 30, 20, 30},  // Марфа
                          {{skill_healing, 15}, {skill_mixing, 30}}, 1,
                          {.bag = {cat::white_root.type, cat::empty_jar.type}}},
         dir_north_west,
         {point_at(by_day, dir_north_west, at_well, 2, 5), point_at(by_day, dir_south, by_stall, 1, 5),
          point_at(at_night, no_facing, bed_cell(v, pl::healer_house, 3), 1, 8)}},
    };
}

}  // namespace

void add_village_folk(fixture::world_db_contents& world, item_maker& make, const village_layout& v) {
    const std::vector<folk_member> members = village_folk(v);
    // The group's units are counted from folk::headman, so the members' indices must run on from
    // it without a gap.
    group& g = world.groups[pl::defenders_group] =
        make_group(folk::headman, static_cast<i8>(members.size()), pl::village,
                   side_village_defenders | pl::keeps_its_cells, pl::robbers_side | pl::wolves_side, pl::village_home);
    g.capacity = 12;
    g.nation = 0;
    i32 next_point = 0;
    for (const folk_member& m : members) {
        // Units start on the cell of their first point.
        const cell start{m.points[0].row, m.points[0].col};
        unit& u = world.units[m.index] = make_person(m.sheet, make, start, m.facing, pl::defenders_group);
        u.money = 30;
        // Points are laid out one after another across members. In the order given, the headman
        // takes 0–1, the healer 2–3, the trader 4, the smith 5–6, the commander 7, the archer
        // 8–11, the axe guard 12–14 and Марфа 15–17, which is 18 in all. Only members with more
        // than one point get waypoints, each holding the index of its group point.
        for (std::size_t k = 0; k < m.points.size(); ++k) {
            g.points[next_point] = m.points[k];
            if (m.points.size() > 1) u.waypoints[k] = static_cast<i8>(next_point);
            ++next_point;
        }
    }
    // Overrides the 30 given to every member in the loop above.
    world.units[folk::trader].person_id = pl::trader_person;
    world.units[folk::trader].money = 400;
    world.units[folk::headman].person_id = pl::headman_person;
    world.units[folk::villager].person_id = pl::villager_person;
    world.units[folk::healer].person_id = pl::healer_person;
}

// ---------------------------------------------------------------- the forest's bands

namespace {

// Every robber has the same attributes and skills; only the name, gear, level and weapon choice
// differ.
person_sheet robber(u8 first_name, outfit gear, u8 level, i8 weapon_choice = 0) {
    return {first_name, 0, 4, cat::guard.palette, {15, 35, 20, 20, 40, 35},
            {{skill_sword, 30}, {skill_axe, 30}, {skill_bow, 30}, {skill_unarmed, 20}}, level, gear, weapon_choice};
}

// Built field by field rather than through make_person: the path is filled with path_end and there
// are no waypoints. Base, saved and current attributes start equal, and the destination equals the
// position, with the pixel position at the cell's centre.
unit make_wolf(cell at, u8 group_index) {
    unit u{};
    std::memset(u.path, path_end, sizeof u.path);
    std::memset(u.waypoints, -1, sizeof u.waypoints);
    const u8 attributes[attribute_count] = {5, 45, 5, 10, 35, 30};
    std::memcpy(u.base_attributes, attributes, attribute_count);
    std::memcpy(u.saved_attributes, attributes, attribute_count);
    std::memcpy(u.attributes, attributes, attribute_count);
    u.kind = pl::wolf_letter;
    u.body_type = cat::wolf_set;
    u.palette_offset = cat::palette_wolf * 512;
    u.level = 2;
    u.next_level_experience = 300;
    u.natural_armour = 12;
    u.health = health_full;
    u.group_index = group_index;
    u.person_id = 255;
    u.row = u.dest_row = static_cast<u8>(at.row);
    u.col = u.dest_col = static_cast<u8>(at.col);
    const point p = centre(at);
    u.cell_x = u.sprite_x = p.x;
    u.cell_y = u.sprite_y = p.y;
    u.facing = dir_south;
    return u;
}

// A garrison template: its location id, side bits, robbers and the number of wolves that follow
// them.
struct band {
    i16 location;
    u8 sides;
    std::vector<person_sheet> robbers;
    i32 wolves;
};

}  // namespace

void add_garrison_templates(fixture::world_db_contents& world, item_maker& make) {
    // Both roam the whole thicket and fall on the party's side when they see it.
    constexpr u8 robbers = pl::robbers_side | side_wanders, wolves = pl::wolves_side | side_wanders;
    const std::vector<band> bands = {
        {pl::robbers_template, robbers,
         {robber(166, {sword, 0, armour, helmet, shield, 0, {balm}}, 3), robber(168, {axe, 0, armour, 0, 0, 0, {}}, 2),
          robber(169, {0, bow, 0, 0, 0, 30, {}}, 2, 1)},
         0},
        {pl::wolves_template, wolves, {}, 3},
        {pl::robbers_and_wolves_template, robbers,
         {robber(168, {axe, 0, armour, 0, shield, 0, {}}, 2), robber(168, {0, bow, armour, 0, 0, 30, {}}, 2, 1)}, 2},
    };
    // Where each member waits when the band is written: up the thicket's
    // south path, a few cells apart (the garrison is placed anew on entry).
    i32 index = folk::first_template_unit, spot = 0;
    // spot is increased before use, so the first member stands at (3059, 3540) and each next one
    // 15 pixels west and 60 pixels north of the one before.
    auto next_cell = [&] {
        ++spot;
        return cell_at({3074 - 15 * spot, 3600 - 60 * spot});
    };
    for (std::size_t b = 0; b < bands.size(); ++b) {
        const band& w = bands[b];
        // The bands take the groups just after the defenders, b 0 to 2. Their counts are 3, 3 and
        // 4, and their home is the forest's alarm area.
        const u8 g = static_cast<u8>(pl::defenders_group + 1 + b);
        const i8 count = static_cast<i8>(w.robbers.size() + w.wolves);
        world.groups[g] = make_group(static_cast<i16>(index), count, w.location, w.sides,
                                     hostility_on_sight | side_player, location_row(pl::forest).alarm);
        world.groups[g].nation = 1;
        for (const person_sheet& s : w.robbers) {
            // Robbers come before wolves and index carries on across bands, so each group's
            // first_unit plus count spans its own units, 10 in all.
            unit& u = world.units[index++] = make_person(s, make, next_cell(), dir_south, g);
            u.money = 15;
        }
        for (i32 k = 0; k < w.wolves; ++k) world.units[index++] = make_wolf(next_cell(), g);
    }
}

// The thicket's own robbers, a man and a woman with axes and no armour,
// still wounded from a fight with the wolves, who watch the north path and
// fall on the party when they see it; the headman asks the hero to be rid
// of them.
void add_thicket_robbers(fixture::world_db_contents& world, item_maker& make) {
    const std::array<u8, 6> ragged = {15, 25, 15, 15, 30, 20};
    const std::vector<std::pair<i32, u8>> skills = {{skill_axe, 15}, {skill_unarmed, 10}};
    const person_sheet pair[2] = {{168, 0, 4, cat::guard.palette, ragged, skills, 1, {.main = axe, .bag = {}}},
                                  {169, 0, 5, cat::villager_blue.palette, ragged, skills, 1, {.main = axe, .bag = {}}}};
    const cell watch = pl::robbers_watch;
    // The home area is 8 rows and 5 columns either side of the watch cell, narrowed to bytes.
    world.groups[pl::robbers_group] =
        make_group(static_cast<i16>(folk::first_thicket_robber), 2, pl::forest, pl::robbers_side | pl::keeps_its_cells,
                   hostility_on_sight | side_player,
                   {static_cast<u8>(watch.row - 8), static_cast<u8>(watch.col - 5), static_cast<u8>(watch.row + 8),
                    static_cast<u8>(watch.col + 5)});
    world.groups[pl::robbers_group].nation = 1;
    // The second robber stands one step south-east of the watch cell; both face north.
    const cell at[2] = {watch, step(watch, dir_south_east)};
    for (i32 k = 0; k < 2; ++k) {
        unit& u = world.units[folk::first_thicket_robber + k] =
            make_person(pair[k], make, at[k], dir_north, static_cast<u8>(pl::robbers_group));
        u.money = 25;
        // Both start at a quarter of full health.
        u.health = health_full / 4;
    }
}

}  // namespace sample_world
