// The world databases GAME.0 to GAME.3 (the same empty world, each with the
// hero of its class), an empty script file QUESTS.RES, and FLAMES.RES with a
// few flickering flame frames.
#include <cstdlib>
#include <cstring>
#include <utility>

#include "support/flames_res_writer.h"
#include "support/sample_world_parts.h"
#include "support/script_builder.h"
#include "support/world_db_writer.h"

namespace sample_world {
namespace {

constexpr int class_count = 4;
constexpr i16 starting_location = 1;

// The four starting heroes, one a class: the vagabond with two knives, the
// hunter with his bow, the sellsword from the north and the prince's warrior.
struct hero_class {
    u8 first_name, second_name;      // first_names, second_names
    u8 attributes[attribute_count];  // charisma, dexterity, intelligence, learning, strength, endurance
    std::pair<int, u8> skills[5];
    u16 free_points;
    i8 weapon_choice;
};

const hero_class hero_classes[class_count] = {
    {23, 0, {25, 40, 25, 30, 30, 30},  // Лучезар
     {{skill_two_weapons, 25}, {skill_sword, 25}, {skill_bow, 15}, {skill_tracking, 15}, {skill_trade, 10}},
     20, 0},
    {11, 8, {25, 40, 30, 30, 25, 30},  // Вольга Ворон
     {{skill_bow, 30}, {skill_crossbow, 20}, {skill_tracking, 25}, {skill_healing, 10}, {skill_identification, 10}},
     25, 1},
    {113, 18, {20, 30, 20, 20, 40, 40},  // Хакон Тяжелорукий
     {{skill_sword, 25}, {skill_axe, 20}, {skill_two_handed_sword, 25}, {skill_unarmed, 20}, {skill_healing, 5}},
     15, 0},
    {44, 0, {40, 30, 30, 30, 35, 35},  // Светозар
     {{skill_axe, 25}, {skill_bow, 15}, {skill_healing, 10}, {skill_trade, 15}, {skill_village_management, 15}},
     30, 0},
};

unit starting_hero(int k) {
    const hero_class& c = hero_classes[k];
    unit hero{};
    std::memset(hero.path, path_end, sizeof hero.path);
    std::memset(hero.waypoints, -1, sizeof hero.waypoints);
    std::memcpy(hero.base_attributes, c.attributes, attribute_count);
    std::memcpy(hero.saved_attributes, c.attributes, attribute_count);
    std::memcpy(hero.attributes, c.attributes, attribute_count);
    for (const auto& [skill, value] : c.skills) hero.skills[skill] = value;
    hero.level = 1;
    hero.experience = 0;
    hero.next_level_experience = 100;  // 50 x 1 x 2
    hero.free_points = c.free_points;
    hero.health = health_full;
    hero.money = 100;
    hero.group_index = player_group_index;
    hero.body_type = static_cast<i8>(k);
    hero.portrait = static_cast<u8>(k);
    hero.first_name = c.first_name;
    hero.second_name = c.second_name;
    hero.person_id = 255;
    hero.facing = 6;
    hero.flags = unit_flag_weapons_drawn;
    hero.weapon_choice = c.weapon_choice;
    return hero;
}

fixture::world_db_contents world_of_class(int k) {
    fixture::world_db_contents world;
    for (std::size_t i = 1; i < world.items.size(); ++i) world.items[i].category = item_free_mark;
    group& party = world.groups[player_group_index];
    party.first_unit = 0;
    party.count = 1;
    party.location_id = starting_location;
    party.sides = side_player;
    world.units[0] = starting_hero(k);
    return world;
}

// Frame `phase` of a small flame: a tongue of fire whose tip sways and whose
// height flickers, yellow at its heart and red at its edge.
bytes flame_frame(int phase) {
    constexpr int w = 16, h = 26;
    const int sway[8] = {0, 1, 2, 1, 0, -1, -2, -1};
    const int tip_y = 2 + (phase * 3) % 5;
    canvas c(w, h);
    for (int y = tip_y; y < h; ++y) {
        const int from_tip = y - tip_y, span = h - tip_y;
        const int half = 1 + 6 * from_tip / span;
        const int cx = w / 2 + sway[phase] * (h - y) / h;
        for (int x = cx - half; x <= cx + half; ++x) {
            const int edge = std::abs(x - cx) * 8 / (half + 1);
            c.set(x, y, mix(rgb(31, 29, 12), rgb(26, 6, 1), edge, 8));
        }
    }
    return encode16(c);
}

}  // namespace

bool write_worlds(const std::string& folder) {
    for (int k = 0; k < class_count; ++k)
        if (!fixture::write_world_db(folder, k, world_of_class(k))) return false;
    fixture::flames_res_contents flames;
    for (int i = 0; i < 74; ++i) flames.frames.push_back(flame_frame(i % 8));
    return fixture::write_quests_res(folder, fixture::script_builder{}.file) && fixture::write_flames_res(folder, flames);
}

}  // namespace sample_world
