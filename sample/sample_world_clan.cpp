// The desert clan's people, camp and raider parties, and the hamlet of Dubki
// they come for: the world database's part of sample_world_clan.h.
#include "sample/sample_world_clan.h"

#include "items/item_types.h"
#include "sample/sample_world_camp.h"
#include "sample/sample_world_catalogue.h"
#include "sample/sample_world_hamlet.h"
#include "sample/sample_world_places.h"
#include "sample/sample_world_world.h"
#include "village/villages.h"
#include "world/geometry.h"

namespace sample_world {
namespace cat = catalogue;
namespace {

constexpr i32 sword = cat::sword.type, axe = cat::axe.type, bow = cat::bow.type, shield = cat::shield.type;
constexpr i32 helmet = cat::helmet.type, balm = cat::balm.type;

// Names of the game's table: a warrior of the clan, his commander, and the
// clan's chief.
constexpr u8 warrior_name = 173, commander_name = 174, chief_name = 183;

enum class raider_kind { warrior, archer, commander, chief };

person_sheet raider(raider_kind kind) {
    switch (kind) {
    case raider_kind::archer:
        return {warrior_name, 0, 1, cat::clansman.palette, {15, 30, 20, 20, 36, 16},
                {{skill_bow, 30}, {skill_sword, 30}}, 1, {.main = sword, .ranged = bow, .arrows = 30, .bag = {}}, 1};
    case raider_kind::commander:
        return {commander_name, 0, 6, cat::clansman.palette, {25, 30, 25, 25, 36, 23},
                {{skill_sword, 50}, {skill_unarmed, 15}}, 2, {.main = sword, .helmet = helmet, .off = shield, .bag = {}}};
    case raider_kind::chief:
        return {chief_name, 0, 6, cat::clansman.palette, {40, 45, 35, 35, 50, 50},
                {{skill_sword, 60}, {skill_unarmed, 30}}, 6, {.main = sword, .helmet = helmet, .off = shield, .bag = {}}};
    default:
        return {warrior_name, 0, 4, cat::clansman.palette, {15, 25, 20, 20, 36, 16},
                {{skill_sword, 40}, {skill_unarmed, 10}}, 1, {.main = sword, .bag = {}}};
    }
}

// A clansman of group `g`: his sword poisoned, a flask of brew in his bag.
// Only those at the camp stand where they are put; the others are placed on
// the map they come to.
unit& add_raider(fixture::world_db_contents& world, item_maker& make, i32 index, raider_kind kind, u8 g,
                 cell at = {100, 40}, i8 facing = dir_south) {
    unit& u = world.units[static_cast<std::size_t>(index)] = make_person(raider(kind), make, at, facing, g);
    if (u.equipment[slot_main_hand] != 0) world.items[u.equipment[slot_main_hand]].poison = clan::sword_poison;
    u.bag[0] = make.potion(cat::brew.type, clan::brew_potency);
    u.money = 10;
    return u;
}

void add_band(fixture::world_db_contents& world, item_maker& make, i32 g, i32 first_unit, i16 location,
              std::initializer_list<raider_kind> members) {
    const cell_area nowhere{0, 0, 0, 0};
    world.groups[static_cast<std::size_t>(g)] =
        make_group(static_cast<i16>(first_unit), static_cast<i8>(members.size()), location, clan::raiders_side,
                   hostility_on_sight | side_player | places::robbers_side | places::wolves_side, nowhere);
    world.groups[static_cast<std::size_t>(g)].nation = 2;
    i32 index = first_unit;
    for (const raider_kind kind : members) add_raider(world, make, index++, kind, static_cast<u8>(g));
}

}  // namespace

void add_desert_clan(fixture::world_db_contents& world, item_maker& make) {
    using enum raider_kind;
    add_band(world, make, clan::palace_group, clan::first_palace_unit, clan::palace, {chief, warrior, archer});
    const std::initializer_list<raider_kind> templates[clan::template_count] = {
        {commander, warrior}, {warrior, warrior}, {archer, warrior},   {warrior, commander},
        {warrior, warrior},   {commander, archer}, {warrior, archer},
    };
    for (i32 k = 0; k < clan::template_count; ++k) {
        const i32 g = clan::first_template_group + 2 * k, first = clan::first_template_unit + 6 * k;
        add_band(world, make, g, first, static_cast<i16>(raider_template_first + k), templates[k]);
        // The slot after the template, with its own unit records, holds the
        // copy a party rides out with.
        world.groups[static_cast<std::size_t>(g + 1)].first_unit = static_cast<i16>(first + clan::template_members_max);
    }
    auto party = [](i32 threshold, i32 row, i32 col) {
        raider_party p{};
        p.threshold = threshold;
        p.world_row = static_cast<i8>(row);
        p.start_row = static_cast<u8>(row);
        p.world_col = static_cast<i8>(col);
        p.start_col = static_cast<u8>(col);
        p.held_location = -1;
        return p;
    };
    world.raider_parties[clan::road_party] = party(clan::road_threshold, clan::road_row, clan::road_first_col);
    world.raider_parties[clan::heath_party] =
        party(clan::heath_threshold, clan::heath_start_row, clan::heath_start_col);
    world.raider_parties[clan::scouts_party] =
        party(clan::scouts_threshold, clan::scouts_start_row, clan::scouts_start_col);
}

void add_camp(fixture::world_db_contents& world, item_maker& make) {
    using enum raider_kind;
    const raider_kind band[] = {commander, warrior};
    constexpr i8 count = static_cast<i8>(std::size(band));
    // They stand where they are put and fall on strangers in the camp.
    group& g = world.groups[clan::camp_group] =
        make_group(clan::first_camp_unit, count, clan::camp,
                   clan::raiders_side | side_village_defenders | places::keeps_its_cells, side_player, camp::home);
    g.nation = 2;
    for (i32 k = 0; k < count; ++k)
        add_raider(world, make, clan::first_camp_unit + k, band[k], static_cast<u8>(clan::camp_group),
                   camp::band_stand(k), dir_south_east)
            .person_id = clan::clansman_person;
    // The clan's own, hostile to the party.
    village& v = begin_village(world, clan::camp_village, clan::camp_group, clan::camp, 500);
    v.smith_product = -1;
    v.tax_level = 1;
    v.village_flags = village_hostile;
}

void add_hamlet(fixture::world_db_contents& world, item_maker& make) {
    const std::vector<person_sheet> folk = {
        {26, 0, 0, cat::villager_blue.palette, {25, 25, 20, 20, 35, 30}, {{skill_axe, 15}}, 1, {.main = axe, .bag = {}}},  // Микула
        {66, 0, 1, cat::villager_green.palette, {35, 25, 25, 25, 20, 25}, {{skill_healing, 20}}, 1, {.bag = {balm}}},  // Ольга
        {53, 0, 2, cat::villager_blue.palette, {30, 20, 30, 30, 25, 25}, {{skill_trade, 15}}, 1, {.bag = {}}},  // Томил
    };
    // They stand where they are put and fall on strangers in the hamlet.
    world.groups[clan::hamlet_group] =
        make_group(clan::first_hamlet_unit, static_cast<i8>(folk.size()), clan::hamlet,
                   side_village_defenders | places::keeps_its_cells, side_player, hamlet::home);
    for (i32 k = 0; k < static_cast<i32>(folk.size()); ++k) {
        unit& u = world.units[static_cast<std::size_t>(clan::first_hamlet_unit + k)] =
            make_person(folk[static_cast<std::size_t>(k)], make, hamlet::folk_stand(k), dir_south_east, clan::hamlet_group);
        u.money = 5;
    }
    village& v = begin_village(world, clan::hamlet_village, clan::hamlet_group, clan::hamlet, 300);
    v.smith_product = -1;
    v.tax_level = 1;
}

}  // namespace sample_world
